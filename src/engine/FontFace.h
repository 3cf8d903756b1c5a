#pragma once

#include <QHash>
#include <QRawFont>
#include <QString>

#include <array>

namespace engine {

// One face of a font (a family in regular, bold or italic) as Qt resolves it on
// this system, with what laying out text needs, read from the font once: the
// glyph and advance of each character met, ascent, descent, underline. Every
// output (screen, printer, PDF) measures and places text with these same
// numbers, in font units (unitsPerEm to the em).
class FontFace final
{
public:
    // The face Qt uses for the family and style. Faces live for the process, like
    // Qt's own font cache: a family asked for again is not resolved again, and
    // two names of one font ("Arial" resolved to its substitute) share one face.
    static const FontFace& get(const QString& family, bool bold, bool italic);
    // The face of a font Qt chose for characters the first one lacks.
    static const FontFace& of(const QRawFont& font);

    struct Glyph
    {
        quint32 index = 0; // 0: the face has no glyph for the character
        float advance = 0; // font units
    };
    Glyph glyph(char32_t c) const;

    double unitsPerEm() const { return m_unitsPerEm; }
    double ascent() const { return m_ascent; } // font units, positive
    double descent() const { return m_descent; }
    double leading() const { return m_leading; } // between the lines of a paragraph
    double underlinePosition() const { return m_underlinePosition; } // below the baseline
    double lineThickness() const { return m_lineThickness; }
    // The font a painter draws this face with, at a size in the painter's
    // units, and the glyph it has for a character that is `glyph` here.
    const QRawFont& paintFont(double pixelSize) const;
    quint32 paintGlyph(char32_t c, quint32 glyph) const;
    // Whether the face's font file has the tables a PDF embeds.
    bool hasTables() const { return m_hasTables; }
    // A name that tells this face from every other: family and style.
    const QString& name() const { return m_name; }
    // A table of the font file ("head", "cmap", "CFF ", ...), for embedding.
    QByteArray table(const char* tag) const;
    // Whether the font's licence allows embedding it in a document.
    bool embeddable() const { return m_embeddable; }

private:
    explicit FontFace(const QRawFont& font);
    Glyph load(char32_t c) const;

    QRawFont m_font;  // at unitsPerEm pixels: advances come in font units
    QRawFont m_paint; // the font Qt chose, for painters
    bool m_twin = false; // m_font is m_paint's OpenType twin
    QString m_name;
    double m_unitsPerEm = 1000;
    double m_ascent = 0;
    double m_descent = 0;
    double m_leading = 0;
    double m_underlinePosition = 0;
    double m_lineThickness = 0;
    bool m_embeddable = true;
    bool m_hasTables = false;
    mutable std::array<Glyph, 0x250> m_latin{}; // the Latin letters, looked up once
    mutable std::array<bool, 0x250> m_latinRead{};
    mutable QHash<char32_t, Glyph> m_other;
    mutable QHash<double, QRawFont> m_sized;
    mutable QHash<char32_t, quint32> m_paintGlyphs;
};

} // namespace engine
