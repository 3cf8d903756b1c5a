#pragma once

#include <QList>
#include <QSaveFile>
#include <QString>

#include "engine/OutputSink.h"
#include "engine/export/ExportSupport.h"

namespace engine {

// Writes a report as an RTF document: a list project as table rows (the header
// row repeats on every page of the word processor), a label project as a table
// with one cell per label holding its texts and pictures. Text outside ASCII is
// written as \uN? so the file reads the same under any code page. The file
// appears only when the whole report was written.
class RtfExporter final : public OutputSink
{
public:
    explicit RtfExporter(QString path);
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    void row(const Row& row) override;
    void label(const Label& label) override;
    bool end(QString* error) override;

    // The RTF form of a plain text: control characters escaped, line breaks as
    // \line, everything beyond ASCII as \uN?.
    static QByteArray escape(const QString& text);

private:
    void flushLabels();
    QByteArray labelCell(const Label& label) const;
    double usableWidth() const;

    QString m_path;
    QSaveFile m_file;
    ReportInfo m_info;
    exporting::RepeatedHeaderFilter m_headers;
    QList<Label> m_pendingLabels;
    int m_labelsAcross = 0;
    bool m_open = false;
};

} // namespace engine
