#include "engine/FontFace.h"

#include <QFile>
#include <QFont>

#include <memory>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

namespace {

// Faces by the name of the font that backs them; never removed (a report uses a
// handful).
QHash<QString, std::shared_ptr<FontFace>>& facesByName()
{
    static QHash<QString, std::shared_ptr<FontFace>> faces;
    return faces;
}

// The glyph `font` draws `c` with, 0 (the missing glyph) when it has none.
quint32 glyphIndex(const QRawFont& font, char32_t c)
{
    QChar units[2];
    int count = 0;
    if (QChar::requiresSurrogates(c)) {
        units[count++] = QChar::highSurrogate(c);
        units[count++] = QChar::lowSurrogate(c);
    } else {
        units[count++] = QChar(char16_t(c));
    }
    quint32 indexes[2] = {0, 0};
    int glyphs = 2;
    if (!font.glyphIndexesForChars(units, count, indexes, &glyphs) || glyphs < 1)
        return 0;
    return indexes[0];
}

// A font file in the OpenType format (TrueType or CFF outlines) of the same
// family and style as a font Qt read from a file of another kind (Type 1): the
// same design, and tables that a PDF can embed a subset of. Invalid when the
// system has none.
QRawFont openTypeTwin(const QRawFont& font)
{
    QRawFont twin;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(font.familyName().toUtf8().constData()));
    FcPatternAddString(pattern, FC_STYLE,
                       reinterpret_cast<const FcChar8*>(font.styleName().toUtf8().constData()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_FONTFORMAT, nullptr);
    if (FcFontSet* found = FcFontList(nullptr, pattern, wanted)) {
        for (int i = 0; i < found->nfont && !twin.isValid(); ++i) {
            FcChar8* format = nullptr;
            FcChar8* file = nullptr;
            if (FcPatternGetString(found->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch ||
                FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            const QByteArray kind(reinterpret_cast<const char*>(format));
            if (kind != "TrueType" && kind != "CFF")
                continue;
            QFile data(QString::fromUtf8(reinterpret_cast<const char*>(file)));
            if (data.open(QIODevice::ReadOnly))
                twin.loadFromData(data.readAll(), 100, font.hintingPreference());
        }
        FcFontSetDestroy(found);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
#else
    Q_UNUSED(font);
#endif
    return twin;
}

quint16 bigEndian16(const QByteArray& data, int offset)
{
    if (offset + 2 > data.size())
        return 0;
    return quint16((quint8(data[offset]) << 8) | quint8(data[offset + 1]));
}

} // namespace

const FontFace& FontFace::get(const QString& family, bool bold, bool italic)
{
    static QHash<QString, const FontFace*> byRequest;
    const QString key = family + (bold ? u"|b" : u"|") + (italic ? u"i" : u"");
    if (const FontFace* known = byRequest.value(key))
        return *known;
    QFont font(family);
    font.setBold(bold);
    font.setItalic(italic);
    font.setPixelSize(100);
    const FontFace& face = of(QRawFont::fromFont(font));
    byRequest.insert(key, &face);
    return face;
}

const FontFace& FontFace::of(const QRawFont& font)
{
    const QString name = font.familyName() + u' ' + font.styleName();
    auto& faces = facesByName();
    auto it = faces.find(name);
    if (it == faces.end())
        it = faces.insert(name, std::shared_ptr<FontFace>(new FontFace(font)));
    return **it;
}

FontFace::FontFace(const QRawFont& font) : m_font(font), m_paint(font)
{
    m_name = font.familyName() + u' ' + font.styleName();
    if (font.fontTable("head").isEmpty()) {
        // No tables: a Type 1 file. Text is laid out and embedded from its
        // OpenType twin, the same design; painters keep the font Qt chose, whose
        // file their own PDF output can embed.
        const QRawFont twin = openTypeTwin(font);
        if (twin.isValid()) {
            m_font = twin;
            m_twin = true;
        }
    }
    m_unitsPerEm = m_font.unitsPerEm() > 0 ? m_font.unitsPerEm() : 1000.0;
    m_font.setPixelSize(m_unitsPerEm);
    m_ascent = m_font.ascent();
    m_descent = m_font.descent();
    m_leading = m_font.leading();
    m_underlinePosition = m_font.underlinePosition();
    m_lineThickness = m_font.lineThickness();
    m_hasTables = !m_font.fontTable("head").isEmpty();
    // OS/2 fsType: 2 is a restricted licence, which forbids embedding.
    m_embeddable = (bigEndian16(m_font.fontTable("OS/2"), 8) & 0x000F) != 0x0002;
}

FontFace::Glyph FontFace::load(char32_t c) const
{
    Glyph glyph;
    glyph.index = glyphIndex(m_font, c);
    QPointF advance;
    if (glyph.index != 0 &&
        m_font.advancesForGlyphIndexes(&glyph.index, &advance, 1, QRawFont::UseDesignMetrics))
        glyph.advance = float(advance.x());
    return glyph;
}

FontFace::Glyph FontFace::glyph(char32_t c) const
{
    if (c < m_latin.size()) {
        if (!m_latinRead[c]) {
            m_latin[c] = load(c);
            m_latinRead[c] = true;
        }
        return m_latin[c];
    }
    auto it = m_other.constFind(c);
    if (it == m_other.constEnd())
        it = m_other.insert(c, load(c));
    return *it;
}

const QRawFont& FontFace::paintFont(double pixelSize) const
{
    auto it = m_sized.constFind(pixelSize);
    if (it == m_sized.constEnd()) {
        QRawFont sized = m_paint;
        sized.setPixelSize(pixelSize);
        it = m_sized.insert(pixelSize, sized);
    }
    return *it;
}

quint32 FontFace::paintGlyph(char32_t c, quint32 glyph) const
{
    if (!m_twin)
        return glyph;
    auto it = m_paintGlyphs.constFind(c);
    if (it == m_paintGlyphs.constEnd())
        it = m_paintGlyphs.insert(c, glyphIndex(m_paint, c));
    return *it;
}

QByteArray FontFace::table(const char* tag) const
{
    return m_font.fontTable(tag);
}

} // namespace engine
