#pragma once

#include <QString>

#include <memory>

#include "engine/OutputSink.h"

namespace engine {

// Writes the pages to a PDF file of our own making (engine/pdf): real,
// selectable text in the fonts the screen shows, embedded as subsets, vector
// lines and barcodes, each picture stored once. Pages are written as they
// arrive; a text that shows the page count waits for the end, when the count is
// known, in a small stream of its own. The file appears only when the whole
// document was written.
class PdfSink final : public OutputSink
{
public:
    explicit PdfSink(QString path);
    ~PdfSink() override;
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    bool end(QString* error) override;
    bool fillsPageCount() const override { return true; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace engine
