/*
 * Counts and cuts texts by characters, where a high surrogate followed by a low surrogate is one
 * character of two UTF-16 units. isPair makes that test, unitsOf turns a character count into a
 * unit offset, and fit uses both to shorten an edited text before its cursor first and at its end
 * afterwards.
 */
#include "base/Characters.h"

#include <algorithm>

namespace base::characters {

namespace {

bool isPair(QStringView text, qsizetype i)
{
    // A lone surrogate fails this test and counts as one character by itself.
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

// UTF-16 units taken by the first `limit` characters of `text`.
qsizetype unitsOf(QStringView text, qsizetype limit)
{
    qsizetype i = 0;
    for (qsizetype taken = 0; taken < limit && i < text.size(); ++taken)
        i += isPair(text, i) ? 2 : 1;
    return i;
}

} // namespace

qsizetype count(QStringView text)
{
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); i += isPair(text, i) ? 2 : 1)
        ++characters;
    return characters;
}

QString left(const QString& text, qsizetype limit)
{
    return text.left(unitsOf(text, std::max<qsizetype>(limit, 0)));
}

void fit(QString& text, int& cursor, qsizetype limit)
{
    // Example: "abcdef", limit 4, cursor 5 gives excess 2 and five characters before the cursor;
    // keep is 3, so "de" goes, the text is "abcf" and the cursor is 3.
    qsizetype excess = count(text) - limit;
    if (excess <= 0)
        return;
    // The cursor is clamped because it may lie outside the text.
    cursor = int(std::clamp<qsizetype>(cursor, 0, text.size()));
    // Back from the cursor over whole characters: a pair is removed together.
    const QStringView before = QStringView(text).left(cursor);
    const qsizetype available = count(before);
    const qsizetype removed = std::min(excess, available);
    const qsizetype keep = unitsOf(before, available - removed);
    text.remove(keep, cursor - keep);
    cursor = int(keep);
    excess -= removed;
    // This happens only when fewer characters lie before the cursor than the excess.
    if (excess > 0) {
        text = left(text, limit);
        cursor = int(std::min<qsizetype>(cursor, text.size()));
    }
}

} // namespace base::characters
