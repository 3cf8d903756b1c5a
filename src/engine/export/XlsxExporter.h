#pragma once

#include <QHash>
#include <QString>

#include "engine/OutputSink.h"
#include "engine/export/ExportSupport.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace engine {

// Writes a report as an Excel workbook: a list project as a header row and one
// row per record with typed cells (numbers as numbers, dates as dates shown
// dd/mm/yyyy, the rest as text); a label project as one row per label holding
// its texts. Rows stream to disk, so memory stays flat however long the report.
// A sheet that reaches Excel's row limit continues on a new sheet under the same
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
    void row(const Row& row) override;
    void label(const Label& label) override;
    bool end(QString* error) override;

private:
    enum class Style
    {
        Data,
        Header,
        Total
    };
    bool startRow();
    void addSheet();
    void writeRow(const Row& row);
    void setColumnWidths(const QList<Cell>& cells);
    void writeCell(int column, const Cell& cell, Style style);
    void writeText(int column, const QString& text, Style style);
    lxw_format* format(Style style, const QString& numberFormat);
    void discard();

    QString m_path;
    QString m_temporary;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    int m_sheetCount = 0;
    int m_row = 0; // next row to write on the current sheet
    bool m_widthsSet = false;
    Row m_header; // repeated at the top of a continuation sheet
    exporting::RepeatedHeaderFilter m_headers;
    QHash<QString, lxw_format*> m_formats;
    QString m_writeError;
};

} // namespace engine
