#pragma once

#include <QSaveFile>
#include <QString>

#include "engine/OutputSink.h"
#include "engine/export/CompanionFolder.h"
#include "engine/export/ExportSupport.h"

namespace engine {

// Writes a report as one UTF-8 HTML page. A list project: the page header's
// texts once at the top, in the lines and styles of the page, then the table
// at the layout's column widths with its header row, the data rows and the
// totals under their columns. A label project: the sheets as grids of labels
// that place each label's texts, frames and pictures; photographs are copied
// and barcodes drawn as SVG into the folder "<name>_archivos" beside the page,
// linked relatively, so the page keeps them when both are moved together.
// The page and its folder appear only when the whole report was written.
class HtmlExporter final : public OutputSink
{
public:
    explicit HtmlExporter(QString path);
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    bool drawsListRows() const override { return false; }
    void heading(const Heading& heading) override;
    void row(const Row& row) override;
    void label(const Label& label) override;
    bool end(QString* error) override;

private:
    void write(const QString& text);
    void closeOpenElements();
    void openTable();
    QString itemHtml(const DrawItem& item);
    QString barcodeHtml(const DrawItem& item);
    double tableLeft() const;

    QString m_path;
    QSaveFile m_file;
    exporting::CompanionFolder m_folder;
    ReportInfo m_info;
    exporting::RepeatedHeaderFilter m_headers;
    bool m_open = false;
    bool m_headingDone = false;
    bool m_inTable = false;
    bool m_inBody = false;
    bool m_inSheet = false;
    int m_sheetPage = 0;
};

} // namespace engine
