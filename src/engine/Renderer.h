#pragma once

#include <QFont>

#include "engine/PageModel.h"
#include "engine/PictureCache.h"

class QPainter;

namespace engine {

class Canvas;

// The font that draws `style` on a painter scaled to tenths of a millimetre,
// on a device of `logicalDpi`.
QFont fontForStyle(const TextStyle& style, int logicalDpi);

// Draws a page onto any painter (screen, printer, PDF, picture). `dotsPerTenthMm`
// converts the page's tenths of a millimetre into device units. Pass a cache
// that lives as long as the document when several pages are drawn.
void renderPage(QPainter& painter, const Page& page, double dotsPerTenthMm,
                PictureCache* pictures = nullptr);

// Draws a list of items in the painter's current coordinate system, which must
// already be in tenths of a millimetre (used for pages and single labels).
void renderItems(QPainter& painter, const QList<DrawItem>& items, PictureCache& pictures);

// The one drawing path of every output: lays out each item (text placed glyph
// by glyph from the fonts' metrics, pictures fitted, barcodes encoded) and
// hands the canvas what to draw.
void renderItems(Canvas& canvas, const QList<DrawItem>& items, PictureCache& pictures);

} // namespace engine
