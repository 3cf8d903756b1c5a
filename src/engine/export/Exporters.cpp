/*
 * Maps an export target to the file output that writes it: RTF, XLSX, HTML or PDF, each built on
 * the given path; the printer and the preview get null.
 */
#include "engine/export/Exporters.h"

#include "engine/PdfSink.h"
#include "engine/PdfSink.h"
#include "engine/export/HtmlExporter.h"
#include "engine/export/RtfExporter.h"
#include "engine/export/XlsxExporter.h"

namespace engine {

std::unique_ptr<OutputSink> makeExporter(Target target, const QString& path)
{
    switch (target) {
    case Target::Rtf:
        return std::make_unique<RtfExporter>(path);
    case Target::Xls:
        return std::make_unique<XlsxExporter>(path);
    case Target::Html:
        return std::make_unique<HtmlExporter>(path);
    case Target::Pdf:
        return std::make_unique<PdfSink>(path);
    // Not file targets: they fall through to null.
    case Target::Printer:
    case Target::Preview:
        break;
    }
    return nullptr;
}

} // namespace engine
