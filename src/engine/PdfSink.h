#pragma once

#include <QString>

#include <memory>

#include "engine/OutputSink.h"

namespace engine {

// Writes the pages to a PDF file through QPdfWriter: real, selectable text,
// vector lines and barcodes, a picture drawn again while in use (a logo on
// every card) stored once. Pages are drawn as they arrive and pictures leave
// memory when no longer drawn, so memory does not grow with the report. The file appears only
// when the whole document was written.
class PdfSink final : public OutputSink
{
public:
    explicit PdfSink(QString path);
    ~PdfSink() override;
    bool begin(const ReportInfo& info, QString* error) override;
    void page(const Page& page) override;
    bool end(QString* error) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace engine
