#pragma once

#include "engine/PageModel.h"

class QPainter;

namespace engine {

// Draws a page onto any painter (screen, printer, PDF, picture). `dotsPerTenthMm`
// converts the page's tenths of a millimetre into device units.
void renderPage(QPainter& painter, const Page& page, double dotsPerTenthMm);

} // namespace engine
