/*
 * Builds one page's PDF content stream and the shared image objects. Shapes wait in m_graphics and
 * texts in m_text, which forms a single text object. flush moves both to m_out, shapes first, so a
 * shape normally lies beneath the page's texts. When a shape overlaps a text already buffered,
 * flush runs first, keeping drawing order wherever it matters. The current fill, stroke, font and
 * size are remembered so that unchanged state is not written again. content() must come last: it
 * flushes and closes the save opened in the constructor.
 */
#include "engine/pdf/PdfCanvas.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainterPath>
#include <QRawFont>

#include <cmath>

#include "engine/FontFace.h"
#include "engine/TextLayout.h"
#include "engine/pdf/PdfFile.h"
#include "engine/pdf/PdfFonts.h"

namespace engine::pdf {

namespace {

// 72 points to the inch over 254 tenths of a millimetre to the inch.
constexpr double kPointsPerTenthMm = 72.0 / 254.0;
// Bands of 5 mm down to 1.5 m: the last one takes whatever lies below.
constexpr double kBandHeight = 50.0;
constexpr int kBands = 300;

// A colour component with the thousandths a byte needs.
void appendComponent(QByteArray& out, int byte)
{
    // Example: byte 128 gives 501.96, rounded to 502, written ".502". Byte 51 gives 200, written
    // ".2". Byte 255 gives "1" and byte 0 gives "0".
    const int thousandths = int(std::lround(byte * 1000.0 / 255.0));
    if (thousandths >= 1000) {
        out += '1';
        return;
    }
    if (thousandths == 0) {
        out += '0';
        return;
    }
    char digits[5] = {'.', char('0' + thousandths / 100), char('0' + thousandths / 10 % 10),
                      char('0' + thousandths % 10), 0};
    int n = 4;
    // Trailing zeros are dropped. The value is not zero here, so at least one digit stays after
    // the point.
    while (digits[n - 1] == '0')
        --n;
    out.append(digits, n);
}

void appendColor(QByteArray& out, const QColor& color)
{
    appendComponent(out, color.red());
    out += ' ';
    appendComponent(out, color.green());
    out += ' ';
    appendComponent(out, color.blue());
}

QByteArray imageObject(PdfFile& file, const QImage& picture)
{
    // The image's object number is reserved before its soft mask's, so the mask always gets the
    // higher number.
    const int number = file.reserve();
    const QByteArray size = "/Type/XObject/Subtype/Image/Width " +
                            QByteArray::number(picture.width()) + "/Height " +
                            QByteArray::number(picture.height()) + "/BitsPerComponent 8";
    if (picture.hasAlphaChannel()) {
        // Colour and coverage apart: the coverage is the image's soft mask.
        const QImage rgba = picture.convertToFormat(QImage::Format_RGBA8888);
        QByteArray rgb, alpha;
        rgb.reserve(rgba.width() * rgba.height() * 3);
        alpha.reserve(rgba.width() * rgba.height());
        for (int y = 0; y < rgba.height(); ++y) {
            const uchar* line = rgba.constScanLine(y);
            for (int x = 0; x < rgba.width(); ++x) {
                // Keeps the three colour bytes of each four-byte pixel. The fourth byte goes to
                // the mask.
                rgb.append(reinterpret_cast<const char*>(line + 4 * x), 3);
                alpha.append(char(line[4 * x + 3]));
            }
        }
        const int mask = file.reserve();
        file.stream(mask, size + "/ColorSpace/DeviceGray", alpha);
        file.stream(number, size + "/ColorSpace/DeviceRGB/SMask " + QByteArray::number(mask) +
                                " 0 R",
                    rgb);
        return QByteArray::number(number);
    }
    if (picture.isGrayscale()) {
        const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
        QByteArray data;
        for (int y = 0; y < gray.height(); ++y)
            data.append(reinterpret_cast<const char*>(gray.constScanLine(y)), gray.width());
        file.stream(number, size + "/ColorSpace/DeviceGray", data);
        return QByteArray::number(number);
    }
    // Photographs compress far better as JPEG.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(90);
    if (writer.write(picture.convertToFormat(QImage::Format_RGB888))) {
        // The JPEG bytes are already compressed, so compression is turned off for this stream.
        file.stream(number, size + "/ColorSpace/DeviceRGB/Filter/DCTDecode", jpeg, false);
        return QByteArray::number(number);
    }
    // Reached when the JPEG writer fails: raw RGB rows, left for the file to deflate.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray data;
    for (int y = 0; y < rgb.height(); ++y)
        data.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    file.stream(number, size + "/ColorSpace/DeviceRGB", data);
    return QByteArray::number(number);
}

} // namespace

QByteArray PdfImages::resource(const QImage& image, const QString& source)
{
    const QString key = source + u'|' + QString::number(image.width()) + u'|' +
                        QString::number(image.height());
    // A named picture is matched by name and pixel size, so the same file drawn at another size
    // becomes a new object. An unnamed one is matched only by QImage::cacheKey.
    if (!source.isEmpty()) {
        if (const auto it = m_bySource.constFind(key); it != m_bySource.constEnd())
            return *it;
    }
    if (const auto it = m_byImage.constFind(image.cacheKey()); it != m_byImage.constEnd())
        return *it;
    // Each new picture is added to m_byImage, so names run Im1, Im2, and so on. Both caches then
    // map to the same name.
    const QByteArray name = "Im" + QByteArray::number(m_byImage.size() + 1);
    m_entries += '/' + name + ' ' + imageObject(m_file, image) + " 0 R";
    m_byImage.insert(image.cacheKey(), name);
    if (!source.isEmpty())
        m_bySource.insert(key, name);
    return name;
}

PdfCanvas::PdfCanvas(PdfFonts& fonts, PdfImages& images, const QSizeF& pageSize)
    : m_fonts(fonts), m_images(images)
{
    m_out.reserve(16 * 1024);
    m_graphics.reserve(4 * 1024);
    m_text.reserve(16 * 1024);
    // Tenths of a millimetre, the y axis downwards; saved and restored, for a
    // page may have a second stream (the texts that waited for the page count).
    m_out += "q 0.283465 0 0 -0.283465 0 ";
    // The matrix scales by 72/254 and flips y, then moves the origin down by the page height in
    // points, so y = 0 is the top edge.
    appendNumber(m_out, pageSize.height() * kPointsPerTenthMm);
    m_out += " cm\n";
}

namespace {

// A hundredth of a tenth of a millimetre is finer than any output needs.
double rounded(double value)
{
    // Keeps one decimal: 12.345 becomes 12.3.
    return std::round(value * 10.0) / 10.0;
}

} // namespace

void PdfCanvas::point(QByteArray& out, double x, double y)
{
    appendNumber(out, rounded(x));
    out += ' ';
    appendNumber(out, rounded(y));
    out += ' ';
}

void PdfCanvas::setFill(QByteArray& out, QColor& current, const QColor& color)
{
    // current is either m_graphicsFill or m_textFill. Shapes and texts go out in different buffers
    // whose order changes, so each keeps its own colour.
    if (color == current)
        return;
    current = color;
    appendColor(out, color);
    out += " rg\n";
}

void PdfCanvas::setStroke(const QColor& color, double width)
{
    if (color != m_stroke) {
        m_stroke = color;
        appendColor(m_graphics, color);
        m_graphics += " RG\n";
    }
    // m_strokeWidth starts at -1, so the first stroke always writes its width.
    if (width != m_strokeWidth) {
        m_strokeWidth = width;
        appendNumber(m_graphics, width);
        m_graphics += " w\n";
    }
}

// Shapes are written ahead of the texts met before them, as long as they cover
// none of those texts: a page's texts then share one text object. A shape
// over an earlier text writes out what came before it, in its order.
int PdfCanvas::band(double y)
{
    // Example: y = 1234 lands in band 24. Negative y lands in band 0, and anything past 15000 in
    // band 299.
    return qBound(0, int(y / kBandHeight), kBands - 1);
}

void PdfCanvas::addTextArea(const QRectF& area)
{
    // The bands are allocated on the first text only, so a page without text never builds them.
    if (m_textBands.empty())
        m_textBands.resize(kBands);
    for (int b = band(area.top()), last = band(area.bottom()); b <= last; ++b)
        m_textBands[size_t(b)].append(area);
    m_hasTextAreas = true;
}

void PdfCanvas::beforeShape(const QRectF& area)
{
    if (!m_hasTextAreas)
        return;
    for (int b = band(area.top()), last = band(area.bottom()); b <= last; ++b) {
        for (const QRectF& text : m_textBands[size_t(b)]) {
            // Any overlap writes out everything buffered so far. The shape then follows the texts
            // it covers instead of going beneath them.
            if (text.intersects(area)) {
                flush();
                return;
            }
        }
    }
}

void PdfCanvas::flush()
{
    // Shapes before texts: every shape buffered since the last flush paints beneath this text
    // object.
    m_out += m_graphics;
    if (!m_text.isEmpty())
        m_out += "BT\n" + m_text + "ET\n";
    m_graphics.clear();
    m_text.clear();
    if (m_hasTextAreas) {
        for (QList<QRectF>& areas : m_textBands)
            areas.clear();
        m_hasTextAreas = false;
    }
    // The fill colour the text object left set.
    if (m_textFill.isValid())
        m_graphicsFill = m_textFill;
    m_textFill = QColor();
    m_font = nullptr;
}

void PdfCanvas::outlines(const PlacedText& run, const QColor& color)
{
    // Flushing before and after puts the glyph shapes exactly between the earlier and later texts
    // in drawing order.
    flush();
    setFill(m_graphics, m_graphicsFill, color);
    const QRawFont& font = run.face->paintFont(run.size);
    for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
        const QPainterPath path =
            font.pathForGlyph(run.face->paintGlyph(run.text[i], run.glyphs[i]))
                .translated(run.origin.x() + run.x[i], run.origin.y());
        for (int e = 0; e < path.elementCount(); ++e) {
            const QPainterPath::Element& element = path.elementAt(e);
            point(m_graphics, element.x, element.y);
            if (element.isMoveTo()) {
                m_graphics += "m\n";
            } else if (element.isLineTo()) {
                m_graphics += "l\n";
            } else if (element.isCurveTo() && e + 2 < path.elementCount()) {
                point(m_graphics, path.elementAt(e + 1).x, path.elementAt(e + 1).y);
                point(m_graphics, path.elementAt(e + 2).x, path.elementAt(e + 2).y);
                m_graphics += "c\n";
                e += 2;
            }
        }
    }
    // The whole run is filled as one path.
    m_graphics += "f\n";
    flush();
}

void PdfCanvas::text(const PlacedText& run, const QColor& color)
{
    if (run.glyphs.isEmpty())
        return;
    if (!run.face->hasTables()) {
        // A font with no file a PDF can embed (Type 1 with no OpenType twin):
        // its glyphs are drawn as shapes.
        outlines(run, color);
        return;
    }
    // Positions go as moves from the last line start, as written (rounded), so
    // that rounding never adds up along a page.
    const QPointF origin(rounded(run.origin.x()), rounded(run.origin.y()));
    if (m_text.isEmpty()) {
        // Text space upright again in the page's downward y.
        m_text += "1 0 0 -1 ";
        point(m_text, origin.x(), origin.y());
        m_text += "Tm\n";
    } else if (origin != m_lineStart) {
        // The y difference is negated because text space points upward. Example: from line start
        // (100, 200) to (100, 245) writes "0 -45 Td".
        point(m_text, origin.x() - m_lineStart.x(), m_lineStart.y() - origin.y());
        m_text += "Td\n";
    }
    m_lineStart = origin;
    setFill(m_text, m_textFill, color);
    // One byte a glyph, in the font the glyph's code belongs to.
    QVarLengthArray<char, 80> codes;
    for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
        const PdfFonts::Code code = m_fonts.code(*run.face, run.glyphs[i], run.text[i]);
        // A font operator is written when the glyph's font resource or the run's size changes.
        // Codes collected for the previous font are emitted first.
        if (code.resource != m_font || run.size != m_fontSize) {
            if (!codes.isEmpty()) {
                appendLiteral(m_text, codes.constData(), codes.size());
                m_text += "Tj\n";
                codes.clear();
            }
            m_font = code.resource;
            m_fontSize = run.size;
            m_text += '/' + *code.resource + ' ';
            appendNumber(m_text, run.size);
            m_text += " Tf\n";
        }
        codes.append(code.code);
    }
    if (!codes.isEmpty()) {
        appendLiteral(m_text, codes.constData(), codes.size());
        m_text += "Tj\n";
    }
    // What the glyphs may cover: the face's ascent and descent.
    const double scale = run.size / run.face->unitsPerEm();
    // The covered box runs from ascent above the baseline to descent below it, scaled from font
    // units to the run's size.
    addTextArea(QRectF(run.origin.x(), run.origin.y() - run.face->ascent() * scale, run.width,
                       (run.face->ascent() + run.face->descent()) * scale));
}

void PdfCanvas::line(const QPointF& from, const QPointF& to, const QColor& color, double width)
{
    if (!color.isValid())
        return;
    const double half = width / 2;
    // The overlap box is widened by half the stroke width, which is how far the line's ink reaches
    // beyond its path.
    beforeShape(QRectF(from, to).normalized().adjusted(-half, -half, half, half));
    setStroke(color, width);
    point(m_graphics, from.x(), from.y());
    m_graphics += "m ";
    point(m_graphics, to.x(), to.y());
    m_graphics += "l S\n";
}

void PdfCanvas::rect(const QRectF& rect, const QColor& fill, const QColor& pen, double penWidth)
{
    if (!fill.isValid() && !pen.isValid())
        return;
    const double half = pen.isValid() ? penWidth / 2 : 0.0;
    beforeShape(rect.normalized().adjusted(-half, -half, half, half));
    if (fill.isValid())
        setFill(m_graphics, m_graphicsFill, fill);
    if (pen.isValid())
        setStroke(pen, penWidth);
    point(m_graphics, rect.x(), rect.y());
    // The "re" operator takes x, y, width and height. It is then painted with B for fill and
    // stroke, f for fill only, or S for stroke only.
    point(m_graphics, rect.width(), rect.height());
    m_graphics += fill.isValid() && pen.isValid() ? "re B\n" : fill.isValid() ? "re f\n" : "re S\n";
}

void PdfCanvas::bars(const QList<QRectF>& bars)
{
    if (bars.isEmpty())
        return;
    QRectF area;
    // The overlap test uses one box around all the bars, not each bar on its own.
    for (const QRectF& bar : bars)
        area |= bar;
    beforeShape(area);
    setFill(m_graphics, m_graphicsFill, Qt::black);
    for (const QRectF& bar : bars) {
        point(m_graphics, bar.x(), bar.y());
        point(m_graphics, bar.width(), bar.height());
        m_graphics += "re\n";
    }
    m_graphics += "f\n";
}

void PdfCanvas::image(const QRectF& target, const QImage& image, const QString& source)
{
    if (image.isNull())
        return;
    beforeShape(target);
    const QByteArray name = m_images.resource(image, source);
    m_graphics += "q ";
    // The matrix maps the image's unit square onto the target. The negative height, with the
    // origin at the target's bottom, keeps the picture upright under the page's flipped y. q and Q
    // keep the matrix from affecting later drawing.
    point(m_graphics, target.width(), 0);
    point(m_graphics, 0, -target.height());
    point(m_graphics, target.x(), target.bottom());
    m_graphics += "cm /" + name + " Do Q\n";
}

QByteArray PdfCanvas::content()
{
    // The closing Q matches the q written by the constructor.
    flush();
    return m_out + "Q\n";
}

} // namespace engine::pdf
