#include "engine/TextLines.h"

#include "engine/TextLayout.h"

namespace engine {

namespace {

// Room left at the end of each line.
constexpr double kWidthReserve = 0.97;

} // namespace

QStringList TextLines::wrap(const QString& text, const TextStyle& style, double width)
{
    return TextLayout::breakLines(text, style, qMax(1.0, width * kWidthReserve));
}

double TextLines::lineHeight(const TextStyle& style)
{
    return TextLayout::lineSpacing(style);
}

} // namespace engine
