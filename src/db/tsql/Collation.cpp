/*
 * Implements the collation's text comparison and LIKE matching. Each character maps to a two-level
 * key: the primary is its case-folded base letter with any canonical accent removed, and the
 * secondary is its case-folded form. Keys below 0x250 come from a table built once; other
 * characters are computed on each call. compareText drops trailing blanks, then decides on
 * primaries, then on length, then on secondaries. likeMatch compiles the pattern into items and
 * matches them with one backtracking point at the latest %.
 */
#include "db/tsql/Collation.h"

#include <array>
#include <vector>

namespace db::tsql {

namespace {

struct LetterKey
{
    char16_t primary;   // base letter, case folded ('á' and 'A' give 'a')
    char16_t secondary; // case folded letter ('Á' gives 'á')
};

// Example: 'Á' folds to 'á', whose canonical decomposition is 'a' plus a combining accent, so its
// key is {'a','á'}; 'B' gives {'b','b'}.
LetterKey computeKey(char16_t c)
{
    const QChar ch(c);
    const char16_t folded = QChar(ch.toCaseFolded()).unicode();
    char16_t base = folded;
    // Only canonical decompositions strip to a base letter; a character with any other
    // decomposition tag keeps its folded form as the primary key.
    if (QChar(folded).decompositionTag() == QChar::Canonical) {
        const QString parts = QChar(folded).decomposition();
        if (!parts.isEmpty())
            base = QChar(parts.at(0).toCaseFolded()).unicode();
    }
    return {base, folded};
}

// Keys of the Latin letters are computed once; others on demand.
const std::array<LetterKey, 0x250>& keyTable()
{
    static const std::array<LetterKey, 0x250> table = [] {
        std::array<LetterKey, 0x250> t{};
        for (char16_t c = 0; c < 0x250; ++c)
            t[c] = computeKey(c);
        return t;
    }();
    return table;
}

inline LetterKey keyOf(QChar c)
{
    const char16_t u = c.unicode();
    // 0x250 covers Latin-1 and Latin Extended-A and B, the letters of nearly all Spanish text.
    return u < 0x250 ? keyTable()[u] : computeKey(u);
}

QStringView trimTrailingBlanks(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.first(n);
}

inline unsigned char asciiFold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

} // namespace

// Because primaries come first and secondaries last, 'A' and 'a' tie completely (both secondaries
// are 'a'), while 'a' < 'á' only breaks a tie. Length sits between them: 'ab' against 'á' ties on
// the primary 'a', and the shorter 'á' sorts first.
int compareText(QStringView a, QStringView b)
{
    a = trimTrailingBlanks(a);
    b = trimTrailingBlanks(b);
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t pa = keyOf(a[i]).primary;
        const char16_t pb = keyOf(b[i]).primary;
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t sa = keyOf(a[i]).secondary;
        const char16_t sb = keyOf(b[i]).secondary;
        if (sa != sb)
            return sa < sb ? -1 : 1;
    }
    return 0;
}

// ASCII letters fold to lower case and are their own base, so the byte order here agrees with the
// primary keys the QString overload would compute.
int compareText(const char* a, int lengthA, const char* b, int lengthB)
{
    while (lengthA > 0 && a[lengthA - 1] == ' ')
        --lengthA;
    while (lengthB > 0 && b[lengthB - 1] == ' ')
        --lengthB;
    const int n = std::min(lengthA, lengthB);
    // ASCII runs compare byte by byte; the first non-ASCII byte hands over to the
    // full comparison (equal ASCII prefixes decide nothing there).
    for (int i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // Every earlier byte was ASCII, so i is the first byte of a character in both strings and
        // decoding from i never splits a multi-byte sequence.
        if (ca >= 0x80 || cb >= 0x80)
            return compareText(QString::fromUtf8(a + i, lengthA - i),
                               QString::fromUtf8(b + i, lengthB - i));
        const unsigned char fa = asciiFold(ca);
        const unsigned char fb = asciiFold(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    // Equal ASCII strings of equal trimmed length are equal; otherwise the shorter one sorts
    // first.
    if (lengthA == lengthB)
        return 0;
    return lengthA < lengthB ? -1 : 1;
}

bool sameLetter(QChar c1, QChar c2)
{
    // Comparing secondaries ignores case but keeps accents: 'a' matches 'A' but not 'á'.
    return c1 == c2 || keyOf(c1).secondary == keyOf(c2).secondary;
}

int compareLetter(QChar c1, QChar c2)
{
    // Primary first, then secondary, so a range [a-c] also contains 'á' and 'Á'.
    const LetterKey k1 = keyOf(c1);
    const LetterKey k2 = keyOf(c2);
    if (k1.primary != k2.primary)
        return k1.primary < k2.primary ? -1 : 1;
    if (k1.secondary != k2.secondary)
        return k1.secondary < k2.secondary ? -1 : 1;
    return 0;
}

namespace {

// One compiled pattern element; c is used only by Literal, and negated and ranges only by Set.
struct PatternItem
{
    enum Kind
    {
        Literal,
        AnyOne,
        AnyRun,
        Set
    };
    PatternItem(Kind k, QChar ch) : kind(k), c(ch) {}
    Kind kind;
    QChar c;
    bool negated = false;
    std::vector<std::pair<QChar, QChar>> ranges; // a single character is a range of one
};

// Where the set that opens at `open` closes: its first ']' after the opening
// bracket, or after the '^' that negates it, a ']' right after the '^' being
// a member ("[^]a]"). -1 when the bracket opens no set ("[]", "[^]", "[ab"):
// it is then a plain character.
qsizetype setEnd(QStringView pattern, qsizetype open)
{
    // Trace for "[^]a]": first is 1 and holds '^', so first becomes 2, which holds ']'; the search
    // starts at 3 and finds the closing ']' at 4.
    qsizetype first = open + 1;
    if (first >= pattern.size() || pattern[first] == u']')
        return -1;
    if (pattern[first] == u'^' && ++first >= pattern.size())
        return -1;
    return pattern.indexOf(u']', first + (pattern[first] == u']' ? 1 : 0));
}

std::vector<PatternItem> compile(QStringView pattern, QChar escape)
{
    std::vector<PatternItem> items;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // An escape character at the very end of the pattern has nothing to escape, so it falls
        // through and is handled as an ordinary pattern character.
        if (!escape.isNull() && c == escape && i + 1 < pattern.size()) {
            items.push_back({PatternItem::Literal, pattern[++i]});
        } else if (c == u'%') {
            // Consecutive % collapse into one AnyRun, which keeps the backtracking in matchItems
            // from revisiting the same positions.
            if (items.empty() || items.back().kind != PatternItem::AnyRun)
                items.push_back({PatternItem::AnyRun, c});
        } else if (c == u'_') {
            items.push_back({PatternItem::AnyOne, c});
        } else if (const qsizetype close = c == u'[' ? setEnd(pattern, i) : -1; close > 0) {
            PatternItem set{PatternItem::Set, c};
            qsizetype j = i + 1;
            if (pattern[j] == u'^') {
                set.negated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // A '-' counts as a range only with a character on each side inside the set:
                // "[a-f]" gives the range a..f, while in "[a-]" the '-' sits just before the
                // closing bracket, so 'a' and '-' are single members.
                if (j + 2 < close && pattern[j + 1] == u'-') {
                    set.ranges.emplace_back(pattern[j], pattern[j + 2]);
                    j += 2;
                } else {
                    set.ranges.emplace_back(pattern[j], pattern[j]);
                }
            }
            items.push_back(std::move(set));
            i = close;
        } else {
            items.push_back({PatternItem::Literal, c});
        }
    }
    return items;
}

bool matchesOne(const PatternItem& item, QChar c)
{
    switch (item.kind) {
    case PatternItem::Literal:
        return sameLetter(item.c, c);
    case PatternItem::AnyOne:
        return true;
    case PatternItem::Set: {
        bool inSet = false;
        for (const auto& [lo, hi] : item.ranges) {
            // Single members compare with sameLetter, so they must match accents exactly, while
            // ranges use the collation order of compareLetter.
            if (lo == hi ? sameLetter(lo, c)
                         : (compareLetter(lo, c) <= 0 && compareLetter(c, hi) <= 0)) {
                inSet = true;
                break;
            }
        }
        return inSet != item.negated;
    }
    // AnyRun never reaches here, because matchItems consumes it before calling matchesOne.
    case PatternItem::AnyRun:
        break;
    }
    return false;
}

// Greedy walk that remembers only the latest %. On a mismatch it returns to the item after that %
// and lets the % absorb one more character. For "abcb" against "%b", the 'b' first matches at 1,
// fails when 'c' is left over, and matches again at 3, consuming the whole string.
bool matchItems(QStringView s, const std::vector<PatternItem>& items)
{
    size_t p = 0;
    qsizetype i = 0;
    size_t runItem = SIZE_MAX;
    qsizetype runStart = 0;
    while (i < s.size()) {
        if (p < items.size() && items[p].kind == PatternItem::AnyRun) {
            runItem = p++;
            runStart = i;
        } else if (p < items.size() && matchesOne(items[p], s[i])) {
            ++p;
            ++i;
        } else if (runItem != SIZE_MAX) {
            p = runItem + 1;
            i = ++runStart;
        } else {
            return false;
        }
    }
    // Trailing % items match the empty rest of the value.
    while (p < items.size() && items[p].kind == PatternItem::AnyRun)
        ++p;
    return p == items.size();
}

} // namespace

bool likeMatch(QStringView value, QStringView pattern, QChar escape)
{
    const std::vector<PatternItem> items = compile(pattern, escape);
    if (matchItems(value, items))
        return true;
    const QStringView trimmed = trimTrailingBlanks(value);
    // The trimmed value is tried only when there were blanks, so 'ab ' matches the pattern 'ab'
    // here, and it also matches 'ab_' on the first try.
    return trimmed.size() != value.size() && matchItems(trimmed, items);
}

} // namespace db::tsql
