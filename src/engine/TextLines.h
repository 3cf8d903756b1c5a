#pragma once

#include <QString>
#include <QStringList>

#include "engine/PageModel.h"

namespace engine {

// Breaks a table cell's text into the lines it shows and tells their height,
// in tenths of a millimetre, with the fonts' own metrics, as every output
// draws them (TextLayout). Lines are kept a little short of the width, so that
// a line never comes near being cut with an ellipsis. Fonts need a GUI
// application (offscreen will do).
class TextLines final
{
public:
    // At least one line (an empty text is one empty line). Breaks at blanks and,
    // in a word longer than the width, anywhere; line breaks in the text stay.
    QStringList wrap(const QString& text, const TextStyle& style, double width);
    // Distance from one line to the next.
    double lineHeight(const TextStyle& style);
};

} // namespace engine
