#pragma once

#include <QSaveFile>
#include <QString>

#include "engine/OutputSink.h"
#include "engine/export/ExportSupport.h"

namespace engine {

// Writes a report as one UTF-8 HTML page: a list project as a table (header,
// data and total rows), a label project as a grid of boxes that place each
// label's texts, frames and images (images are linked, not embedded).
// The file appears only when the whole report was written.
class HtmlExporter final : public OutputSink
{
public:
    explicit HtmlExporter(QString path);
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    void row(const Row& row) override;
    void label(const Label& label) override;
    bool end(QString* error) override;

private:
    void write(const QString& text);
    void closeOpenElements();
    QString imageReference(const QString& imagePath) const;
    QString itemHtml(const DrawItem& item) const;

    QString m_path;
    QSaveFile m_file;
    ReportInfo m_info;
    exporting::RepeatedHeaderFilter m_headers;
    bool m_open = false;
    bool m_inTable = false;
    bool m_inBody = false;
    bool m_inSheet = false;
    int m_sheetPage = 0;
};

} // namespace engine
