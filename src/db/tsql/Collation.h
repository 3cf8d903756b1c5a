#pragma once

#include <QString>
#include <QStringView>

namespace db::tsql {

// SQL Server's default text comparison: case-insensitive, accent-sensitive,
// trailing blanks ignored. Accented letters sort right after their base letter
// ('a' < 'á' < 'b'). Returns <0, 0 or >0.
int compareText(const char* a, int lengthA, const char* b, int lengthB);
int compareText(QStringView a, QStringView b);

// True when `c1` and `c2` are the same letter for the collation (case folded).
bool sameLetter(QChar c1, QChar c2);
// Collation order of single characters, for LIKE ranges such as [a-f].
int compareLetter(QChar c1, QChar c2);

// T-SQL LIKE: % any run, _ one character, [abc] [a-f] [^abc] sets, optional escape
// character; letters compare as the collation does; trailing blanks of the value
// are ignored.
bool likeMatch(QStringView value, QStringView pattern, QChar escape = QChar());

} // namespace db::tsql
