#pragma once

#include <QSaveFile>
#include <QString>

#include <memory>

#include "engine/OutputSink.h"
#include "engine/export/ExportSupport.h"
#include "engine/export/RtfShapes.h"
#include "engine/export/RtfSupport.h"

namespace engine {

// Writes a report as an RTF document. A list project: the page header's texts
// once at the top, in the lines, places and fonts of the page, then the table
// at the layout's column widths (its header row repeats on every page of the
// word processor) with the totals under their columns. A label project: the
// sheets as the layout has them, one page each (a single card where the
// layout prints one card per page), every card's texts, frames, photograph and
// barcode placed as on the printed sheet, pictures embedded. Text outside ASCII
// is written as \uN? so the file reads the same under any code page. The file
// appears only when the whole report was written.
class RtfExporter final : public OutputSink
{
public:
    explicit RtfExporter(QString path);
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    bool drawsListRows() const override { return false; }
    void heading(const Heading& heading) override;
    void row(const Row& row) override;
    bool end(QString* error) override;

    // The RTF form of a plain text (see rtf::escape).
    static QByteArray escape(const QString& text);

private:
    void writeHead(const QList<DrawItem>& styled);
    QByteArray tableFont() const;
    void writeRow(const Row& row);
    double usableWidth() const;
    double margin() const;

    QString m_path;
    QSaveFile m_file;
    ReportInfo m_info;
    exporting::RepeatedHeaderFilter m_headers;
    rtf::StyleTables m_styles;
    rtf::PictureEncoder m_pictures;
    std::unique_ptr<rtf::ShapeWriter> m_shapes;
    bool m_open = false;
    bool m_headWritten = false;
    bool m_headingDone = false;
    int m_pages = 0;
};

} // namespace engine
