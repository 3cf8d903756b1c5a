#pragma once

#include <QString>
#include <QStringView>

// Texts counted and cut by characters, as a clerk counts them: a character
// outside the basic plane (an emoji) is one character, held in two UTF-16
// units, and is never cut in half.
namespace base::characters {

qsizetype count(QStringView text);

// The first `limit` characters of `text`.
QString left(const QString& text, qsizetype limit);

// Fits an edited text into a box of `limit` characters as a length-limited box
// does: the characters just typed or pasted (those before `cursor`) give way
// first, so a full box takes nothing more and a long paste is cut; what is
// still too long is cut at the end. `cursor` follows the cut.
void fit(QString& text, int& cursor, qsizetype limit);

} // namespace base::characters
