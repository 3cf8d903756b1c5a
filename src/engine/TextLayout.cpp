/*
 * Lays out and measures text in tenths of a millimetre from the font faces' own metrics. Each
 * public method builds a Shaper, which turns the string into characters carrying face, glyph and
 * scaled advance, taking faces Qt chooses when the style's face lacks a glyph. Widths are sums of
 * advances, wrap() splits the characters into lines, and emit() turns line ranges into runs of one
 * face each. layout() and wrappedHeight() wrap the same way, words kept whole, so a measured
 * height matches what is drawn; breakLines() alone may split a word.
 */
#include "engine/TextLayout.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

#include "engine/FontFace.h"

namespace engine {

namespace {

constexpr char32_t kEllipsis = 0x2026;
constexpr double kEpsilon = 1e-6;

// The face of a style; the last few are remembered, as every cell of a column
// asks for the same one.
const FontFace& faceOf(const TextStyle& style)
{
    // A four-entry cache filled round-robin: the fifth distinct style takes the first one's place.
    struct Entry
    {
        QString family;
        bool bold = false;
        bool italic = false;
        const FontFace* face = nullptr;
    };
    static std::array<Entry, 4> recent;
    static std::size_t next = 0;
    for (const Entry& e : recent) {
        if (e.face && e.bold == style.bold && e.italic == style.italic && e.family == style.family)
            return *e.face;
    }
    Entry& e = recent[next++ % recent.size()];
    e = {style.family, style.bold, style.italic,
         &FontFace::get(style.family, style.bold, style.italic)};
    return *e.face;
}

struct Char
{
    char32_t code = 0;
    const FontFace* face = nullptr;
    quint32 glyph = 0;
    double advance = 0.0; // tenths of a millimetre
};
using Chars = QVarLengthArray<Char, 64>;

// Characters of a text with the face, glyph and advance each is drawn with.
class Shaper
{
public:
    // The Shaper keeps references to text and style, so it is only used while both live, as in the
    // methods below.
    Shaper(const QString& text, const TextStyle& style)
        : m_text(text), m_style(style), m_primary(faceOf(style)), m_size(TextLayout::emSize(style))
    {
    }

    const FontFace& primary() const { return m_primary; }
    double size() const { return m_size; }
    // Font units to tenths of a millimetre: a 12 pt style has an em of 12 × 254 / 72 ≈ 42.33, so
    // an advance of 1024 in a 2048-unit face is about 21.17.
    double scale(const FontFace& face) const { return m_size / face.unitsPerEm(); }

    Char shape(char32_t code)
    {
        Char c;
        c.code = code;
        c.face = &m_primary;
        FontFace::Glyph glyph = m_primary.glyph(code);
        // Glyph index 0 means the face lacks the character; control characters below the blank are
        // not looked up in other faces.
        if (glyph.index == 0 && code >= u' ') {
            for (const FontFace* fallback : fallbacks()) {
                const FontFace::Glyph other = fallback->glyph(code);
                if (other.index != 0) {
                    c.face = fallback;
                    glyph = other;
                    break;
                }
            }
        }
        c.glyph = glyph.index;
        // Scaled by the face the glyph came from, whose units per em may differ from the
        // primary's.
        c.advance = glyph.advance * scale(*c.face);
        return c;
    }

    // The text as characters; line breaks kept only when asked (wrapped text),
    // else blanks as Qt draws a single line.
    void shapeAll(bool keepBreaks, Chars& out)
    {
        const qsizetype n = m_text.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t code = m_text[i].unicode();
            // A surrogate pair becomes one character, so each Char is one code point and one
            // glyph.
            if (QChar::isHighSurrogate(code) && i + 1 < n && m_text[i + 1].isLowSurrogate())
                code = QChar::surrogateToUcs4(char16_t(code), m_text[++i].unicode());
            if (code == u'\r' || code == u'\t')
                code = u' ';
            if (code == u'\n' || code == 0x2028)
                code = keepBreaks ? u'\n' : u' ';
            // Kept line breaks carry no glyph and no width.
            out.append(code == u'\n' ? Char{u'\n', &m_primary, 0, 0.0} : shape(code));
        }
    }

private:
    // Faces Qt picks for characters the style's font lacks, found once per text
    // that needs them by laying it out with Qt.
    const std::vector<const FontFace*>& fallbacks()
    {
        // Found lazily, so text whose characters the primary face all has never pays for a Qt
        // layout.
        if (!m_fallbacksFound) {
            m_fallbacksFound = true;
            QFont font(m_style.family);
            font.setBold(m_style.bold);
            font.setItalic(m_style.italic);
            font.setPixelSize(100);
            QTextLayout layout(m_text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // Only the faces of the runs are used, not their glyphs or positions; each face is
            // kept once, in run order, and shape() takes the first that has the glyph.
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const FontFace* face = &FontFace::of(run.rawFont());
                if (face != &m_primary &&
                    std::find(m_fallbacks.begin(), m_fallbacks.end(), face) == m_fallbacks.end())
                    m_fallbacks.push_back(face);
            }
        }
        return m_fallbacks;
    }

    const QString& m_text;
    const TextStyle& m_style;
    const FontFace& m_primary;
    double m_size;
    std::vector<const FontFace*> m_fallbacks;
    bool m_fallbacksFound = false;
};

double widthOf(const Char* begin, const Char* end)
{
    double width = 0.0;
    for (const Char* c = begin; c != end; ++c)
        width += c->advance;
    return width;
}

// Appends the characters [begin, end) as runs of one face each, from `origin`.
void emit(const Char* begin, const Char* end, QPointF origin, double size,
          std::vector<PlacedText>& out)
{
    // A new run starts wherever the face changes, and each run's origin moves right by the width
    // of the one before: "ab" in one face and "c" in another make two runs, the second starting
    // after the advances of a and b.
    const Char* c = begin;
    while (c != end) {
        PlacedText& run = out.emplace_back();
        run.face = c->face;
        run.size = size;
        run.origin = origin;
        double x = 0.0;
        for (; c != end && c->face == run.face; ++c) {
            run.glyphs.append(c->glyph);
            // Glyph positions are relative to the run's own origin.
            run.x.append(float(x));
            run.text.append(c->code);
            x += c->advance;
        }
        run.width = x;
        origin.rx() += x;
    }
}

double alignedX(const QRectF& rect, double width, int alignment)
{
    // Right wins when both right and centre bits are set; anything else starts at the left edge.
    if (alignment & Qt::AlignRight)
        return rect.right() - width;
    if (alignment & Qt::AlignHCenter)
        return rect.left() + (rect.width() - width) / 2;
    return rect.left();
}

// Top of a block of `height` in the rectangle.
double alignedTop(const QRectF& rect, double height, int alignment)
{
    if (alignment & Qt::AlignBottom)
        return rect.bottom() - height;
    if (alignment & Qt::AlignVCenter)
        return rect.top() + (rect.height() - height) / 2;
    return rect.top();
}

struct Metrics
{
    double ascent;
    double descent;
    double leading;
};

Metrics metricsOf(const FontFace& face, double size)
{
    const double scale = size / face.unitsPerEm();
    return {face.ascent() * scale, face.descent() * scale, face.leading() * scale};
}

// Lines of a wrapped text: [begin, end) of each, the blanks a line breaks at
// left out. Breaks at blanks; a word wider than the width stays whole, or with
// `anywhere` breaks where it no longer fits; line breaks in the text stay.
struct Line
{
    qsizetype begin;
    qsizetype end;
};

QVarLengthArray<Line, 8> wrap(const Chars& chars, double width, bool anywhere)
{
    QVarLengthArray<Line, 8> lines;
    const qsizetype n = chars.size();
    const auto isBlank = [&](qsizetype i) { return chars[i].code == u' '; };
    const auto isBreak = [&](qsizetype i) { return chars[i].code == u'\n'; };
    qsizetype start = 0;
    // Every pass appends one line, so even empty text gives one; text ending in a line break gives
    // an empty last line.
    for (;;) {
        qsizetype end = start; // end of what the line shows so far
        double used = 0.0;
        qsizetype i = start;
        bool forced = false;
        while (i < n) {
            if (isBreak(i)) {
                forced = true;
                break;
            }
            // The blanks before the next word, and the word.
            qsizetype wordStart = i;
            double blanks = 0.0;
            while (wordStart < n && isBlank(wordStart))
                blanks += chars[wordStart++].advance;
            qsizetype wordEnd = wordStart;
            double word = 0.0;
            while (wordEnd < n && !isBlank(wordEnd) && !isBreak(wordEnd))
                word += chars[wordEnd++].advance;
            // A word fits together with the blanks before it, within kEpsilon; without anywhere,
            // the first word on a line is always taken, so it may overflow. With width 25 and
            // advances of 10, "ab cd" takes "ab" (20), then " cd" would reach 50 and ends the
            // line.
            if (used + blanks + word <= width + kEpsilon || (end == start && !anywhere)) {
                used += blanks + word;
                i = end = wordEnd;
                continue;
            }
            if (end == start && anywhere) {
                // A word wider than the line: as much of it as fits, a
                // character at least.
                double part = blanks;
                qsizetype cut = wordStart;
                // The first character is taken even if it alone is too wide, so every line
                // advances; width 25 over "abcd" keeps "ab".
                while (cut < wordEnd && (cut == wordStart || part + chars[cut].advance <=
                                                                  width + kEpsilon))
                    part += chars[cut++].advance;
                end = cut;
                i = cut;
            }
            break;
        }
        lines.append({start, end});
        if (forced) {
            // The break character itself belongs to neither line.
            start = i + 1;
            continue;
        }
        // The next line starts at its first word: blanks at a break are dropped.
        start = i;
        while (start < n && isBlank(start))
            ++start;
        if (start >= n)
            break;
    }
    return lines;
}

Metrics styleMetrics(const TextStyle& style)
{
    return metricsOf(faceOf(style), TextLayout::emSize(style));
}

} // namespace

double TextLayout::lineHeight(const TextStyle& style)
{
    const Metrics m = styleMetrics(style);
    return m.ascent + m.descent;
}

double TextLayout::lineSpacing(const TextStyle& style)
{
    const Metrics m = styleMetrics(style);
    return m.ascent + m.descent + m.leading;
}

QStringList TextLayout::breakLines(const QString& text, const TextStyle& style, double width)
{
    Shaper shaper(text, style);
    Chars chars;
    shaper.shapeAll(true, chars);
    QStringList out;
    // Words wider than the width are split here, unlike in layout().
    for (const Line& line : wrap(chars, width, true)) {
        QString piece;
        for (qsizetype i = line.begin; i < line.end; ++i) {
            const char32_t code = chars[i].code;
            // Characters are turned back to UTF-16, a pair for those outside the basic plane.
            if (QChar::requiresSurrogates(code)) {
                piece += QChar(QChar::highSurrogate(code));
                piece += QChar(QChar::lowSurrogate(code));
            } else {
                piece += QChar(char16_t(code));
            }
        }
        out << piece;
    }
    return out;
}

double TextLayout::width(const QString& text, const TextStyle& style)
{
    Shaper shaper(text, style);
    Chars chars;
    // Line breaks count as blanks, as in a single drawn line.
    shaper.shapeAll(false, chars);
    return widthOf(chars.cbegin(), chars.cend());
}

double TextLayout::wrappedHeight(const QString& text, const TextStyle& style, double width)
{
    Shaper shaper(text, style);
    Chars chars;
    shaper.shapeAll(true, chars);
    const Metrics m = metricsOf(shaper.primary(), shaper.size());
    const qsizetype lines = wrap(chars, width, false).size();
    // Leading only between lines: three lines with ascent 30, descent 10 and leading 5 give 3 × 40
    // + 2 × 5 = 130.
    return lines * (m.ascent + m.descent) + (lines - 1) * m.leading;
}

void TextLayout::layout(const QRectF& rect, const QString& text, const TextStyle& style,
                        std::vector<PlacedText>& out)
{
    // Empty text adds no runs at all.
    if (text.isEmpty())
        return;
    Shaper shaper(text, style);
    const Metrics m = metricsOf(shaper.primary(), shaper.size());
    const int alignment = style.alignment;
    Chars chars;
    if (!style.wordWrap) {
        shaper.shapeAll(false, chars);
        double width = widthOf(chars.cbegin(), chars.cend());
        if (width > rect.width() + kEpsilon) {
            // Too wide: as much as fits, then an ellipsis.
            const Char ellipsis = shaper.shape(kEllipsis);
            // Characters drop from the end until the rest and the ellipsis fit: width 100, four
            // characters of 30 and an ellipsis of 20 keep two, 80 in all; if even the ellipsis
            // alone is too wide it is drawn by itself.
            while (!chars.isEmpty() && width + ellipsis.advance > rect.width() + kEpsilon) {
                width -= chars.last().advance;
                chars.removeLast();
            }
            chars.append(ellipsis);
            width += ellipsis.advance;
        }
        // One line is aligned as a block of ascent plus descent; its baseline lies one ascent
        // below that top.
        const double top = alignedTop(rect, m.ascent + m.descent, alignment);
        emit(chars.cbegin(), chars.cend(),
             QPointF(alignedX(rect, width, alignment), top + m.ascent), shaper.size(), out);
        return;
    }
    shaper.shapeAll(true, chars);
    const auto lines = wrap(chars, rect.width(), false);
    const double height = lines.size() * (m.ascent + m.descent) + (lines.size() - 1) * m.leading;
    // The whole block is aligned vertically, then each line horizontally by its own width.
    double top = alignedTop(rect, height, alignment);
    for (const Line& line : lines) {
        const Char* begin = chars.cbegin() + line.begin;
        const Char* end = chars.cbegin() + line.end;
        emit(begin, end, QPointF(alignedX(rect, widthOf(begin, end), alignment), top + m.ascent),
             shaper.size(), out);
        // Lines step by ascent, descent and leading, matching wrappedHeight().
        top += m.ascent + m.descent + m.leading;
    }
}

} // namespace engine
