#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "engine/PageModel.h"

namespace engine {

// Breaks a table cell's text into the lines it shows and tells their height,
// in tenths of a millimetre, with the fonts the renderer draws with. Lines are
// measured on a device of one dot per tenth of a millimetre and a little short
// of the width, so that no output device, whatever its font hinting, finds a
// line too wide and cuts it. Fonts need a GUI application (offscreen will do).
class TextLines final
{
public:
    TextLines();
    // At least one line (an empty text is one empty line). Breaks at blanks and,
    // in a word longer than the width, anywhere; line breaks in the text stay.
    QStringList wrap(const QString& text, const TextStyle& style, double width);
    // Distance from one line to the next.
    double lineHeight(const TextStyle& style);

private:
    const QFont& font(const TextStyle& style);

    QImage m_device;
    QHash<QString, QFont> m_fonts;
    QHash<QString, double> m_lineHeights;
};

} // namespace engine
