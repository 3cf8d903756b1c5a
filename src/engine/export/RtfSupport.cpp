/*
 * Provides the number, unit and text conversions the RTF writers share, the font and colour
 * tables, and the encoding of pictures and barcodes into RTF picture groups. StyleTables is filled
 * by collect() before its tables are written; characterFormat() and colour() then find a style by
 * its position in those tables. PictureEncoder turns a picture file into either its own bytes or a
 * re-encoded image at the frame's size, keeping results in a cache bounded in kilobytes. Barcodes
 * are rendered afresh on each call and are not cached.
 */
#include "engine/export/RtfSupport.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"

namespace engine::rtf {

namespace {

// 254 tenths of a millimetre make an inch, so a frame 500 tenths wide needs ceil(500 * 300/254) =
// 591 dots.
constexpr double kDotsPerTenthMm = 300.0 / 254.0; // pictures at 300 dpi
// 600 dpi: a barcode box 300 tenths wide becomes ceil(708.7) = 709 pixels.
constexpr double kBarcodeDotsPerTenthMm = 600.0 / 254.0;
// The cache's whole budget, 8192 kilobytes; each entry costs its group size in kilobytes.
constexpr qint64 kEncodedBudgetKb = 8 * 1024;

QByteArray pictGroup(const char* kind, const QByteArray& data, const QSize& pixels,
                     const QSizeF& shown)
{
    // picw and pich give the pixel size of the data, picwgoal and pichgoal the size shown in
    // twips; the bytes follow as hexadecimal, two characters per byte.
    return QByteArray("{\\pict\\") + kind + "\\picw" + number(pixels.width()) + "\\pich" +
           number(pixels.height()) + "\\picwgoal" + number(twips(shown.width())) + "\\pichgoal" +
           number(twips(shown.height())) + '\n' + data.toHex() + '}';
}

QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives an empty array rather than partial data.
    if (!image.save(&buffer, format, quality))
        return {};
    return bytes;
}

} // namespace

int twips(double tenths)
{
    // One inch, 254 tenths, gives 1440 twips; 100 tenths gives 566.9, rounded to 567.
    return static_cast<int>(std::lround(tenths * kTwipsPerTenthMm));
}

QByteArray number(long long value)
{
    return QByteArray::number(value);
}

QByteArray escape(const QString& text)
{
    QByteArray rtf;
    rtf.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF syntax, so each gets a backslash in front.
        if (u == '\\' || u == '{' || u == '}') {
            rtf += '\\';
            rtf += static_cast<char>(u);
        } else if (u == '\n') {
            // The trailing space ends the control word and is not shown.
            rtf += "\\line ";
        } else if (u == '\t') {
            rtf += "\\tab ";
        } else if (u < 0x20) {
            continue; // other control characters have no place in a document
        } else if (u < 0x80) {
            rtf += static_cast<char>(u);
        } else {
            // \u takes a signed 16-bit number; the '?' is what readers that do not
            // know \u show instead. Surrogate pairs go as two \u, as RTF wants.
            rtf += "\\u" + number(static_cast<int16_t>(u)) + '?';
        }
    }
    return rtf;
}

QByteArray paragraphAlignment(int alignment)
{
    // Right is checked before centre; anything else becomes left.
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    return "\\ql";
}

void StyleTables::collect(const QList<DrawItem>& items)
{
    for (const DrawItem& item : items) {
        // Only text items carry fonts and colours; other kinds are skipped.
        if (item.kind != DrawItem::Kind::Text)
            continue;
        const QString family = item.style.family.trimmed();
        // Families are compared ignoring case here, so "arial" is not added beside the default
        // Arial; characterFormat() looks them up by exact match.
        if (!family.isEmpty() && !m_fonts.contains(family, Qt::CaseInsensitive))
            m_fonts << family;
        // A text without a valid colour counts as black, which the table already holds as number
        // 1.
        const QColor colour = item.style.color.isValid() ? item.style.color : QColor(Qt::black);
        if (!m_colours.contains(colour.rgb()))
            m_colours << colour.rgb();
    }
}

QByteArray StyleTables::fontTable() const
{
    QByteArray rtf = "{\\fonttbl";
    for (int i = 0; i < m_fonts.size(); ++i)
        rtf += "{\\f" + number(i) + "\\fswiss\\fcharset0 " + escape(m_fonts[i]) + ";}";
    return rtf + '}';
}

QByteArray StyleTables::colourTable() const
{
    // The lone ';' is entry 0, the reader's default colour, so m_colours[0] becomes number 1.
    QByteArray rtf = "{\\colortbl;";
    for (QRgb colour : m_colours)
        rtf += "\\red" + number(qRed(colour)) + "\\green" + number(qGreen(colour)) + "\\blue" +
               number(qBlue(colour)) + ';';
    return rtf + '}';
}

QByteArray StyleTables::characterFormat(const TextStyle& style) const
{
    // A family not found by exact match gives -1, lifted to 0, so the text falls back to \f0.
    const int font = std::max(0, int(m_fonts.indexOf(style.family.trimmed())));
    // \fs counts half-points: 10.5 pt gives 21, and nothing goes below 2.
    QByteArray rtf = "\\f" + number(font) + "\\fs" +
                     number(std::max(2, static_cast<int>(std::lround(style.pointSize * 2.0))));
    if (style.bold)
        rtf += "\\b";
    if (style.italic)
        rtf += "\\i";
    if (style.underline)
        rtf += "\\ul";
    rtf += "\\cf" + number(colour(style.color.isValid() ? style.color : QColor(Qt::black)));
    return rtf;
}

int StyleTables::colour(const QColor& colour) const
{
    // indexOf gives -1 for an unknown colour, which becomes 0, the default entry.
    return int(m_colours.indexOf(colour.rgb())) + 1;
}

PictureEncoder::PictureEncoder() : m_encoded(kEncodedBudgetKb) {}

EncodedPicture PictureEncoder::picture(const QString& path, const QSizeF& frame)
{
    // An empty path or frame, or a path that is not a regular file, gives an empty group, which
    // callers treat as no picture.
    if (path.isEmpty() || frame.isEmpty() || !QFileInfo(path).isFile())
        return {};
    // The key joins the path with the frame rounded to whole tenths, such as "logo.png|400x200",
    // so one file at two frame sizes is encoded twice.
    const QString key = path + QLatin1Char('|') + QString::number(qRound(frame.width())) +
                        QLatin1Char('x') + QString::number(qRound(frame.height()));
    if (const EncodedPicture* known = m_encoded.object(key))
        return *known;

    QImageReader reader(path);
    const QByteArray format = reader.format();
    const QSize full = reader.size();
    const QSize needed(std::max(1, int(std::ceil(frame.width() * kDotsPerTenthMm))),
                       std::max(1, int(std::ceil(frame.height() * kDotsPerTenthMm))));
    EncodedPicture picture;
    // Example: a 500x300 frame needs 591x355 dots; an 800x500 picture stays within 886.5x532.5 and
    // counts as small.
    const bool small = full.isValid() && full.width() <= needed.width() * 1.5 &&
                       full.height() <= needed.height() * 1.5;
    // Only these two formats, as the reader names them, are embedded without decoding.
    if (small && (format == "jpeg" || format == "png")) {
        // Embedded as it is: no quality lost, nothing decoded.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            picture.shown = QSizeF(full).scaled(frame, Qt::KeepAspectRatio);
            // If the file cannot be opened the group stays empty, so nothing is cached.
            picture.group = pictGroup(format == "jpeg" ? "jpegblip" : "pngblip", file.readAll(),
                                      full, picture.shown);
        }
    } else {
        // Larger pictures and other formats go through the picture cache at the frame's size.
        const QImage image = m_pictures.picture(path, frame);
        if (image.isNull())
            return {};
        picture.shown = QSizeF(image.size()).scaled(frame, Qt::KeepAspectRatio);
        // Pictures with an alpha channel go to PNG, which keeps transparency; the rest go to JPEG
        // at quality 90.
        picture.group =
            image.hasAlphaChannel()
                ? pictGroup("pngblip", encoded(image, "PNG"), image.size(), picture.shown)
                : pictGroup("jpegblip", encoded(image, "JPG", 90), image.size(), picture.shown);
    }
    // Cost in whole kilobytes, at least 1, so even a tiny group counts against the budget; the
    // cache owns the copy.
    if (!picture.group.isEmpty())
        m_encoded.insert(key, new EncodedPicture(picture),
                         std::max<qint64>(1, picture.group.size() / 1024));
    return picture;
}

EncodedPicture PictureEncoder::barcode(const DrawItem& item)
{
    if (item.text.isEmpty() || item.rect.isEmpty())
        return {};
    const QSize pixels(std::max(1, int(std::ceil(item.rect.width() * kBarcodeDotsPerTenthMm))),
                       std::max(1, int(std::ceil(item.rect.height() * kBarcodeDotsPerTenthMm))));
    // Filled white first, so the bars are drawn on an opaque background.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // Scaling lets the item be drawn in tenths of a millimetre while the image is in pixels.
        painter.scale(kBarcodeDotsPerTenthMm, kBarcodeDotsPerTenthMm);
        DrawItem placed = item;
        // A copy is moved to the origin so it lands inside the image; the caller's item keeps its
        // page position.
        placed.rect.moveTopLeft(QPointF(0, 0));
        renderItems(painter, {placed}, m_pictures);
    }
    // Black bars on white: a grey-level PNG is a fraction of a colour one.
    const QByteArray png = encoded(image.convertToFormat(QImage::Format_Grayscale8), "PNG");
    if (png.isEmpty())
        return {};
    // Shown at the box's own size, since the image was made to fill it exactly.
    return {pictGroup("pngblip", png, pixels, item.rect.size()), item.rect.size()};
}

} // namespace engine::rtf
