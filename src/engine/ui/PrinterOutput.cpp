/*
 * Prints a range of a preview's pages on a QPrinter. The range is checked against the reader's
 * page count and clamped, and the printer gets the report's paper, orientation, zero margins and
 * title. Each page is then drawn with renderPage at the printer's resolution. Copies the driver
 * cannot make itself are printed as repeated rounds over the range. Every failure returns false
 * with a Spanish message through the optional error pointer.
 */
#include "engine/ui/PrinterOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "engine/PreviewFile.h"
#include "engine/Renderer.h"

namespace engine::ui {

namespace {

// The paper of the report: a standard size when it is one (so the printer
// picks the right tray), in the orientation the page has.
QPageLayout layoutFor(const QSizeF& tenthsMm)
{
    // A square page counts as portrait.
    const bool landscape = tenthsMm.width() > tenthsMm.height();
    // QPageSize gets the short side first, in millimetres: 2970×2100 tenths becomes 210×297 mm
    // with landscape set.
    const QSizeF portraitMm = landscape ? QSizeF(tenthsMm.height() / 10.0, tenthsMm.width() / 10.0)
                                        : QSizeF(tenthsMm.width() / 10.0, tenthsMm.height() / 10.0);
    // FuzzyMatch lets a size close to a standard one be taken as that standard size; anything else
    // stays a custom size.
    const QPageSize size(portraitMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

bool printPages(const PreviewReader& reader, QPrinter& printer, int first, int last, QString* error)
{
    const int count = reader.pageCount();
    if (count == 0) {
        if (error)
            *error = QStringLiteral("El informe no tiene páginas que imprimir.");
        return false;
    }
    // A first page of 0 or below means page 1.
    first = std::max(first, 1);
    if (first > count) {
        // Asked before the report was laid out, a range may lie past its end.
        if (error)
            *error = QStringLiteral("El informe tiene %1; no hay página %2 que imprimir.")
                         .arg(count == 1 ? QStringLiteral("una página")
                                         : QStringLiteral("%1 páginas").arg(count))
                         .arg(first);
        return false;
    }
    // A last page of 0 or below means the report's end; otherwise it is held within [first,
    // count]. With 10 pages and first 3, last 2 becomes 3 and last 50 becomes 10.
    last = last <= 0 ? count : std::clamp(last, first, count);

    // Full page puts the painter's origin at the paper's corner, to match the zero margins of the
    // layout.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(reader.info().pageSize));
    printer.setDocName(reader.info().title);
    // A driver that cannot make copies itself gets the pages several times.
    int rounds = 1;
    // With copyCount 3 and no driver copies, the count drops to 1 and the range is printed three
    // times.
    if (printer.copyCount() > 1 && !printer.supportsMultipleCopies()) {
        rounds = printer.copyCount();
        printer.setCopyCount(1);
    }

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("No se pudo iniciar la impresión en \"%1\".")
                         .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                              : printer.printerName());
        return false;
    }
    // Printer dots per inch over 254 tenths of a millimetre per inch: 600 dpi gives about 2.36
    // dots per tenth.
    const double dotsPerTenthMm = printer.resolution() / 254.0;
    // One picture cache serves every page of every round.
    PictureCache pictures;
    bool firstSheet = true;
    for (int round = 0; round < rounds; ++round) {
        for (int number = first; number <= last; ++number) {
            // begin() already opened the first sheet, so only the later ones need newPage.
            if (!firstSheet && !printer.newPage()) {
                painter.end();
                if (error)
                    *error = QStringLiteral("La impresora rechazó la página %1.").arg(number);
                return false;
            }
            firstSheet = false;
            // The page numbers here are 1-based and the reader's indices 0-based.
            renderPage(painter, reader.page(number - 1), dotsPerTenthMm, &pictures);
        }
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("No se pudo terminar la impresión.");
        return false;
    }
    return true;
}

} // namespace engine::ui
