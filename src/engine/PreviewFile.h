#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "engine/OutputSink.h"

class QFile;

namespace engine {

// A finished report kept on disk: its pages (vector display lists) and its
// structured content, so the preview can show any page without holding them all
// in memory, print them, and export to the other targets. Written by the engine
// while it paginates (PreviewWriter is an output), read by the preview window.
class PreviewWriter final : public OutputSink
{
public:
    explicit PreviewWriter(QString path);
    ~PreviewWriter() override;
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    void heading(const Heading& heading) override;
    void row(const Row& row) override;
    void label(const Label& label) override;
    bool end(QString* error) override;

    // Called after each page, once it can be read back (see PreviewReader::follow).
    void setPageWritten(std::function<void()> written);
    // The file being written, and where its pages start so far.
    QString partPath() const;
    const QList<quint64>& pageOffsets() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class PreviewReader final
{
public:
    PreviewReader();
    ~PreviewReader();
    bool open(const QString& path, QString* error);
    // Reads the pages of a report still being written, as the writer adds them
    // (in the same process): the page count grows, and a text that shows it has
    // an ellipsis until the report is opened whole (open()).
    bool follow(const PreviewWriter& writer, QString* error);
    bool growing() const;
    // Lets the file go (until open() again): a file being renamed must not be open.
    void close();
    const ReportInfo& info() const;
    int pageCount() const;
    Page page(int index) const; // 0-based, read from disk on demand
    // Replays the whole report into another output (print, export from preview).
    bool replay(OutputSink& sink, QString* error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace engine
