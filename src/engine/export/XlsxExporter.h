#pragma once

#include <QHash>
#include <QString>

#include "engine/OutputSink.h"
#include "engine/export/ExportSupport.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace engine {

// Writes a report as an Excel workbook on one sheet named after the layout.
// A list project: the page header's texts once at the top, in their fonts,
// then the header row (frozen, so it stays in view), one row per record with
// typed cells (numbers as numbers and dates as dates, in the number or date
// format of their column in the layout) and the totals as numbers under their
// columns (a plain sum of a column as a formula); column widths as in the
// layout. A label project: a header row naming what the labels show, then one
// row per label with its typed values (for a photograph, its file name).
// Rows stream to disk, so memory stays flat however long the report. A sheet
// that reaches Excel's row limit continues on a new sheet under the same
// header. The file appears only when the whole workbook was written.
class XlsxExporter final : public OutputSink
{
public:
    explicit XlsxExporter(QString path);
    ~XlsxExporter() override;
    XlsxExporter(const XlsxExporter&) = delete;
    XlsxExporter& operator=(const XlsxExporter&) = delete;

    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    bool drawsListRows() const override { return false; }
    void heading(const Heading& heading) override;
    void row(const Row& row) override;
    void label(const Label& label) override;
    bool end(QString* error) override;

private:
    enum class Style
    {
        Data,
        Header,
        Group,    // a group's heading
        Subtotal, // a group's footer
        Total
    };
    bool startRow();
    void addSheet();
    void writeRow(const Row& row);
    void writeHeaderRow(const Row& row);
    void setColumnWidths();
    void writeCell(int column, const Cell& cell, Style style);
    void writeText(int column, const QString& text, Style style, int alignment = 0);
    void writeSum(int column, const Cell& cell, lxw_format* format);
    lxw_format* format(Style style, const QString& numberFormat, int alignment = 0);
    lxw_format* headingFormat(const TextStyle& style);
    QString columnNumberFormat(int column, const Cell& cell, Style style) const;
    // The format of a data cell: its column's, for a number or for a date.
    lxw_format* dataFormat(int column, const Cell& cell);
    void noteError(int result);
    void discard();

    QString m_path;
    QString m_temporary;
    ReportInfo m_info;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    int m_sheetCount = 0;
    int m_row = 0;           // next row to write on the current sheet
    int m_firstDataRow = -1; // of the current sheet, for the sums' formulas
    int m_lastDataRow = -1;
    QList<int> m_groupStarts; // per group level: the row of its first record
    int m_scopeStart = -1;    // first record of the band row being written
    bool m_headingDone = false;
    Row m_header; // repeated at the top of a continuation sheet
    exporting::RepeatedHeaderFilter m_headers;
    QHash<QString, lxw_format*> m_formats;
    QHash<int, lxw_format*> m_dataFormats; // by column * 2 + (1 for a date)
    QString m_writeError;
};

} // namespace engine
