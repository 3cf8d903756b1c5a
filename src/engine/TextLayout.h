#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <vector>

#include "engine/PageModel.h"

namespace engine {

class FontFace;

// Glyphs of one face placed on a baseline, in tenths of a millimetre.
struct PlacedText
{
    const FontFace* face = nullptr;
    double size = 0.0; // the em, in tenths of a millimetre
    QPointF origin;    // where the baseline starts
    QVarLengthArray<quint32, 40> glyphs;
    QVarLengthArray<float, 40> x;       // each glyph's distance from origin.x()
    QVarLengthArray<char32_t, 40> text; // the character each glyph shows
    double width = 0.0;
};

// A text laid out as every output draws it, from the fonts' own metrics: one
// line cut with an ellipsis when too wide, or lines wrapped at blanks (a word
// wider than the rectangle stays whole), aligned in the rectangle; characters
// the font lacks come from the face Qt would choose for them.
class TextLayout final
{
public:
    // The runs of a text drawn in `rect`, added to `out` (reused between calls
    // to spare allocations), and the underlines when the style asks for them.
    static void layout(const QRectF& rect, const QString& text, const TextStyle& style,
                       std::vector<PlacedText>& out);

    // The em of a style in tenths of a millimetre (a point is 254/72 of them).
    static double emSize(const TextStyle& style) { return style.pointSize * 254.0 / 72.0; }
    // Height of one line of the style (ascent and descent).
    static double lineHeight(const TextStyle& style);
    // From one line of a paragraph to the next: the height and the font's leading.
    static double lineSpacing(const TextStyle& style);
    // A text broken into lines no wider than `width`: at blanks and, in a word
    // wider than the width, anywhere; line breaks in the text stay; the blank a
    // line breaks at belongs to neither line. At least one line.
    static QStringList breakLines(const QString& text, const TextStyle& style, double width);
    // Height of the text wrapped at `width` as layout() wraps it.
    static double wrappedHeight(const QString& text, const TextStyle& style, double width);
    // Width of one line of text in the style.
    static double width(const QString& text, const TextStyle& style);
};

} // namespace engine
