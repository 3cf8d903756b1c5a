#pragma once

#include <QString>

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
