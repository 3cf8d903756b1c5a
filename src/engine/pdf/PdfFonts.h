#pragma once

#include <QByteArray>
#include <QList>

#include <memory>
#include <vector>

namespace engine {
class FontFace;
}

// The fonts of a PDF: each face that draws text is one composite font,
// written at the end of the document with only the glyphs the pages used
// (subset by HarfBuzz, glyph ids kept) and a map back to the characters, so
// that the text can be selected and searched. Pages show a glyph by a one-byte
// code, given in the order glyphs are first met and mapped to the glyph by the
// font's own encoding: half the bytes of two-byte glyph ids, which a report's
// pages of text are mostly made of. A face that shows more than 255 glyphs goes
// on in a second font (and so on) of the same face.
namespace engine::pdf {

class PdfFile;

class PdfFonts final
{
public:
    explicit PdfFonts(PdfFile& file);
    ~PdfFonts();

    struct Code
    {
        const QByteArray* resource = nullptr; // "F1", "F2", ...: lives as long as the fonts
        char code = 0;
    };
    // The code that shows `glyph` of `face` (the glyph of character `c`).
    Code code(const FontFace& face, quint32 glyph, char32_t c);

    // Writes every font used; the entries for the shared resources dictionary.
    QByteArray write();

private:
    struct Font;
    struct Face;
    Face& faceOf(const FontFace& face);
    void writeFont(Font& font);

    PdfFile& m_file;
    std::vector<std::unique_ptr<Face>> m_faces;
    std::vector<std::unique_ptr<Font>> m_fonts;
    const FontFace* m_last = nullptr; // the face of the last look-up
    Face* m_lastFace = nullptr;
};

// The glyphs of a font file kept (by id), the others emptied; the font's tables
// as QRawFont gives them. Empty when the font cannot be subset.
QByteArray subsetFont(const FontFace& face, const std::vector<quint32>& glyphs);

} // namespace engine::pdf
