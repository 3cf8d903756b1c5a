/*
 * Turns the glyphs that pages show into PDF composite fonts. While pages are drawn, code() finds
 * the face's record through faceOf and gives each new glyph the next one-byte code in that face's
 * newest font. It starts another font once one holds 256 codes, and it reserves the font's object
 * number at once so pages can name the font. write() is called once at the end. Through writeFont
 * it emits, for every font, the embedded subset from subsetFont, a descriptor, the CID font with
 * its widths, the encoding and ToUnicode CMaps, and last the Type0 object under the reserved
 * number.
 */
#include "engine/pdf/PdfFonts.h"

#include <QHash>
#include <QString>

#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/FontFace.h"
#include "engine/pdf/PdfFile.h"

namespace engine::pdf {

namespace {

// The tables a font file may hold that a subset can use; QRawFont hands out
// tables by name, not the file.
constexpr const char* kTables[] = {"head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "name",
                                   "post", "CFF ", "glyf", "loca", "cvt ", "fpgm", "prep",
                                   "gasp", "vhea", "vmtx", "VORG"};

hb_tag_t tagOf(const char* name)
{
    // Every name in kTables is exactly four characters, the short ones padded with spaces, so
    // reading four is enough.
    return HB_TAG(name[0], name[1], name[2], name[3]);
}

qint16 signed16(const QByteArray& data, int offset)
{
    // Font tables are big-endian; an offset past the end, as in an empty table, reads 0 rather
    // than failing.
    if (offset + 2 > data.size())
        return 0;
    return qint16((quint8(data[offset]) << 8) | quint8(data[offset + 1]));
}

void appendHex16(QByteArray& out, unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    // Four hex digits, high nibble first: 0x3A7 gives "03A7".
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

// The character as UTF-16 code units in hex, for the ToUnicode map.
void appendUtf16Hex(QByteArray& out, char32_t c)
{
    // A character beyond the basic plane takes a surrogate pair, so U+1F600 gives D83DDE00; any
    // other character is a single unit.
    if (QChar::requiresSurrogates(c)) {
        appendHex16(out, QChar::highSurrogate(c));
        appendHex16(out, QChar::lowSurrogate(c));
    } else {
        appendHex16(out, unsigned(c));
    }
}

void appendHex8(QByteArray& out, unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

// A CMap of one-byte codes: each code's CID (the glyph id, for these fonts
// show glyphs by id) for the encoding, or its character for ToUnicode.
template<typename Value>
QByteArray codeMap(const QByteArray& name, const QByteArray& systemInfo, int type,
                   const char* entries, const std::vector<Value>& values,
                   void (*appendValue)(QByteArray&, Value))
{
    // The code space <00><FF> makes every code one byte, matching the codes PdfFonts::code hands
    // out.
    QByteArray map = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo" +
                     systemInfo + "def\n/CMapName/" + name + " def\n/CMapType " +
                     QByteArray::number(type) +
                     " def\n1 begincodespacerange\n<00><FF>\nendcodespacerange\n";
    // At most a hundred entries to a block.
    for (std::size_t start = 0; start < values.size(); start += 100) {
        // A font holds at most 256 codes, so 256 values make blocks of 100, 100 and 56 entries;
        // the code written is the vector index.
        const std::size_t end = std::min(values.size(), start + 100);
        map += QByteArray::number(qulonglong(end - start)) + " begin" + entries + "\n";
        for (std::size_t code = start; code < end; ++code) {
            map += '<';
            appendHex8(map, unsigned(code));
            map += '>';
            appendValue(map, values[code]);
            map += '\n';
        }
        map += QByteArray("end") + entries + "\n";
    }
    map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    return map;
}

void appendCid(QByteArray& out, quint32 cid)
{
    out += QByteArray::number(cid);
}

void appendUnicode(QByteArray& out, char32_t c)
{
    out += '<';
    appendUtf16Hex(out, c);
    out += '>';
}

const QByteArray kIdentity = "<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>";

QByteArray postScriptName(const FontFace& face)
{
    QByteArray name;
    // Spaces, non-ASCII characters and other signs are dropped, so "Mi Fuente 2" becomes
    // "MiFuente2"; a name left empty becomes "Font".
    for (const QChar c : face.name()) {
        if (c == u' ')
            continue;
        // Names are PDF name tokens: plain ASCII letters, digits, a few signs.
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-' || c == u'_'))
            name += char(c.unicode());
    }
    return name.isEmpty() ? QByteArray("Font") : name;
}

} // namespace

// The three vectors are indexed by code and always grow together, so their sizes match the number
// of codes given out, code 0 included.
struct PdfFonts::Font
{
    const FontFace* face = nullptr;
    QByteArray resource;
    int number = 0;                // the Type0 font object
    std::vector<quint32> glyphs;   // by code: the glyph it shows
    std::vector<char32_t> unicode; // by code: the character
    std::vector<float> widths;     // by code: the glyph's advance, font units
};

// A face's fonts, and the font and code of each glyph shown.
struct PdfFonts::Face
{
    const FontFace* face = nullptr;
    std::vector<Font*> fonts;
    struct Where
    {
        Font* font = nullptr;
        char code = 0;
    };
    // Grows to the highest glyph id asked for; a Where with a null font marks a glyph that has no
    // code yet.
    std::vector<Where> byGlyph; // by glyph id
};

PdfFonts::PdfFonts(PdfFile& file) : m_file(file) {}

PdfFonts::~PdfFonts() = default;

PdfFonts::Face& PdfFonts::faceOf(const FontFace& face)
{
    // Pages draw runs of one face, so the last face is cached; each Face lives behind a
    // unique_ptr, so the cached pointer stays valid as m_faces grows.
    if (m_last == &face)
        return *m_lastFace;
    auto it = std::find_if(m_faces.begin(), m_faces.end(),
                           [&face](const auto& known) { return known->face == &face; });
    if (it == m_faces.end()) {
        auto known = std::make_unique<Face>();
        known->face = &face;
        m_faces.push_back(std::move(known));
        it = m_faces.end() - 1;
    }
    m_last = &face;
    m_lastFace = it->get();
    return *m_lastFace;
}

PdfFonts::Code PdfFonts::code(const FontFace& face, quint32 glyph, char32_t c)
{
    Face& known = faceOf(face);
    // resize keeps the existing entries; asking for glyph 5000 makes 5001 of them.
    if (glyph >= known.byGlyph.size())
        known.byGlyph.resize(glyph + 1);
    Face::Where& where = known.byGlyph[glyph];
    if (!where.font) {
        // A new font starts when the face has none or its newest already holds 256 codes (0 plus
        // 255 glyphs); a glyph once placed keeps its font and code.
        if (known.fonts.empty() || known.fonts.back()->glyphs.size() >= 256) {
            auto font = std::make_unique<Font>();
            font->face = &face;
            // Resource names count fonts across all faces: the third font made is F3.
            font->resource = "F" + QByteArray::number(qulonglong(m_fonts.size() + 1));
            font->number = m_file.reserve();
            // Code 0 is left to the missing glyph, which a PDF reader shows for
            // a code it has no glyph for anyway.
            font->glyphs.push_back(0);
            font->unicode.push_back(0xFFFD);
            font->widths.push_back(0.0f);
            known.fonts.push_back(font.get());
            m_fonts.push_back(std::move(font));
        }
        Font& font = *known.fonts.back();
        where.font = &font;
        where.code = char(font.glyphs.size());
        font.glyphs.push_back(glyph);
        font.unicode.push_back(c ? c : 0xFFFD);
        // With no character the text maps to U+FFFD and the width is 0; otherwise the advance is
        // looked up through the face by the character c.
        font.widths.push_back(c ? face.glyph(c).advance : 0.0f);
    }
    // The resource pointer stays valid because every Font is owned by m_fonts through a
    // unique_ptr.
    return {&where.font->resource, where.code};
}

QByteArray PdfFonts::write()
{
    QByteArray entries;
    for (const auto& font : m_fonts) {
        writeFont(*font);
        // Entries are joined with no separator, as "/F1 12 0 R/F2 15 0 R", in the order the fonts
        // were made.
        entries += '/' + font->resource + ' ' + QByteArray::number(font->number) + " 0 R";
    }
    return entries;
}

void PdfFonts::writeFont(Font& font)
{
    const FontFace& face = *font.face;
    // Converts font units to thousandths of an em: at 2048 units per em, an advance of 1229
    // becomes about 600.
    const double toPdf = 1000.0 / face.unitsPerEm();
    // The subsetter and the width runs need sorted, unique ids; font.glyphs itself stays in code
    // order for the encoding.
    std::vector<quint32> glyphs = font.glyphs;
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    QHash<quint32, float> advances;
    // A glyph id listed under several codes, such as 0, which code 0 holds, keeps the width of its
    // last code.
    for (std::size_t code = 0; code < font.glyphs.size(); ++code)
        advances.insert(font.glyphs[code], font.widths[code]);
    const bool cff = !face.table("CFF ").isEmpty();

    // A subset is named with six capitals before the font's own name.
    QByteArray tag(6, 'A');
    // The letters are base-26 digits of a number mixed from font count, glyph count and object
    // number. For example, 3 fonts, 40 glyphs and object 12 give 295, read as J, L and then four
    // A's: "JLAAAA".
    for (int i = 0, n = int(m_fonts.size() + glyphs.size() * 7 + font.number); i < 6; ++i, n /= 26)
        tag[i] = char('A' + n % 26);
    const QByteArray name = tag + '+' + postScriptName(face);

    QByteArray fileEntry;
    // A face that may not be embedded, or whose subset comes back empty, gets a descriptor with no
    // font file entry.
    if (face.embeddable()) {
        const QByteArray program = subsetFont(face, glyphs);
        if (!program.isEmpty()) {
            const int fileNumber = m_file.reserve();
            // A CFF table means PostScript outlines: these go in as FontFile3 with CIDFontType0,
            // and the rest as FontFile2 with CIDFontType2.
            if (cff) {
                m_file.stream(fileNumber, "/Subtype/OpenType", program);
                fileEntry = "/FontFile3 " + QByteArray::number(fileNumber) + " 0 R";
            } else {
                // Length1 is the size of the program before the stream deflates it.
                m_file.stream(fileNumber, "/Length1 " + QByteArray::number(program.size()),
                              program);
                fileEntry = "/FontFile2 " + QByteArray::number(fileNumber) + " 0 R";
            }
        }
    }

    const QByteArray head = face.table("head");
    QByteArray descriptor = "<</Type/FontDescriptor/FontName/" + name + "/Flags 32/FontBBox[";
    // Offsets 36 to 42 of the head table hold its xMin, yMin, xMax and yMax, here scaled and
    // rounded; a missing table gives a box of zeros.
    for (int offset : {36, 38, 40, 42}) {
        appendNumber(descriptor, std::round(signed16(head, offset) * toPdf));
        descriptor += offset < 42 ? " " : "]";
    }
    descriptor += "/ItalicAngle 0/Ascent ";
    appendNumber(descriptor, std::round(face.ascent() * toPdf));
    descriptor += "/Descent ";
    // The descent is negated, so face.descent() is taken as a positive distance below the
    // baseline.
    appendNumber(descriptor, -std::round(face.descent() * toPdf));
    descriptor += "/CapHeight ";
    appendNumber(descriptor, std::round(face.ascent() * toPdf));
    descriptor += "/StemV 80" + fileEntry + ">>";
    const int descriptorNumber = m_file.reserve();
    m_file.object(descriptorNumber, descriptor);

    // Widths of runs of consecutive glyphs: "first [w w w]".
    QByteArray widths = "[";
    // Consecutive ids share one entry, so [3, 4, 5, 9] gives "3[w w w]9[w]". The inner loop always
    // accepts j == i, so each pass moves on.
    for (std::size_t i = 0; i < glyphs.size();) {
        std::size_t j = i;
        widths += QByteArray::number(glyphs[i]) + '[';
        while (j < glyphs.size() && glyphs[j] == glyphs[i] + (j - i)) {
            if (j > i)
                widths += ' ';
            appendNumber(widths, advances.value(glyphs[j]) * toPdf);
            ++j;
        }
        widths += ']';
        i = j;
    }
    widths += ']';
    const int cidNumber = m_file.reserve();
    // The Identity CIDToGIDMap makes each CID the glyph id itself, which is what the encoding CMap
    // maps codes to.
    m_file.object(cidNumber,
                  "<</Type/Font/Subtype/" + QByteArray(cff ? "CIDFontType0" : "CIDFontType2") +
                      "/BaseFont/" + name +
                      "/CIDSystemInfo" + kIdentity + "/FontDescriptor " +
                      QByteArray::number(descriptorNumber) + " 0 R/W " + widths +
                      (cff ? "" : "/CIDToGIDMap/Identity") + ">>");
    // The tag and the resource name make each font's encoding CMap name distinct.
    const QByteArray cmapName = "Tabulario-" + tag + '-' + font.resource;
    const int encodingNumber = m_file.reserve();
    // CMap type 1 maps each code to a CID, here the glyph id.
    m_file.stream(encodingNumber,
                  "/Type/CMap/CMapName/" + cmapName + "/CIDSystemInfo" + kIdentity,
                  codeMap(cmapName, kIdentity, 1, "cidchar", font.glyphs, appendCid));
    const int unicodeNumber = m_file.reserve();
    // CMap type 2 maps each code to its character in UTF-16, so text can be selected and searched.
    m_file.stream(unicodeNumber, QByteArray(),
                  codeMap(QByteArray("Adobe-Identity-UCS"),
                          QByteArray("<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>"), 2,
                          "bfchar", font.unicode, appendUnicode));
    // Written last, under the number reserved in code(); it ties the encoding, the CID font and
    // ToUnicode together.
    m_file.object(font.number, "<</Type/Font/Subtype/Type0/BaseFont/" + name + "/Encoding " +
                                   QByteArray::number(encodingNumber) + " 0 R/DescendantFonts[" +
                                   QByteArray::number(cidNumber) + " 0 R]/ToUnicode " +
                                   QByteArray::number(unicodeNumber) + " 0 R>>");
}

QByteArray subsetFont(const FontFace& face, const std::vector<quint32>& glyphs)
{
    // The font file again, from its tables.
    hb_face_t* builder = hb_face_builder_create();
    for (const char* name : kTables) {
        const QByteArray table = face.table(name);
        if (table.isEmpty())
            continue;
        // DUPLICATE copies the bytes, so the blob does not depend on `table`, which goes at the
        // end of each pass; the builder holds its own reference, so the local one is dropped at
        // once.
        hb_blob_t* blob = hb_blob_create(table.constData(), unsigned(table.size()),
                                         HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        hb_face_builder_add_table(builder, tagOf(name), blob);
        hb_blob_destroy(blob);
    }
    // Serializes the builder into one font file; the new face keeps the blob alive, so the local
    // references can go.
    hb_blob_t* whole = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t* source = hb_face_create(whole, 0);
    hb_blob_destroy(whole);

    QByteArray result;
    if (hb_subset_input_t* input = hb_subset_input_create_or_fail()) {
        hb_set_t* keep = hb_subset_input_glyph_set(input);
        for (quint32 glyph : glyphs)
            hb_set_add(keep, glyph);
        // Glyph ids stay what the pages name; a PDF reader needs no hinting
        // instructions nor layout tables.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        if (hb_face_t* subset = hb_subset_or_fail(source, input)) {
            hb_blob_t* blob = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char* data = hb_blob_get_data(blob, &length);
            result = QByteArray(data, qsizetype(length));
            hb_blob_destroy(blob);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    // Every path ends here, so `source` is released whether or not the subset succeeded; result
    // stays empty on any failure.
    hb_face_destroy(source);
    return result;
}

} // namespace engine::pdf
