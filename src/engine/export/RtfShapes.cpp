/*
 * Turns each drawn item of a page into an RTF shape group and strings the groups on one paragraph
 * per page. page() resets the stacking counter and calls item() for every item in order. item()
 * builds the property list for the item's kind and hands it to shape(), which wraps it with the
 * position in twips, a stacking number and a shape id. Shape ids run on across pages for the
 * writer's whole life, while stacking restarts on each page. Pictures and barcodes come from the
 * shared PictureEncoder, and text formatting comes from the StyleTables.
 */
#include "engine/export/RtfShapes.h"

#include <algorithm>

namespace engine::rtf {

namespace {

// English metric units per tenth of a millimetre; a 2-tenth pen becomes a lineWidth of 7200.
constexpr double kEmuPerTenthMm = 3600.0;

QByteArray property(const char* name, const QByteArray& value)
{
    // Each drawing property is its own name/value group; the value goes in unescaped, so callers
    // pass ready RTF: numbers or a picture group.
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + value + "}}";
}

QByteArray property(const char* name, long long value)
{
    return property(name, number(value));
}

// Shape colours are numbers with red in the low byte.
long long colourValue(const QColor& colour)
{
    // For grey 160,160,160 this gives 160 + 40960 + 10485760 = 10526880.
    return colour.red() + 256LL * colour.green() + 65536LL * colour.blue();
}

QByteArray lineProperties(const QColor& pen, double width)
{
    // An invalid pen means no outline at all.
    if (!pen.isValid())
        return property("fLine", 0);
    // Widths under one tenth of a millimetre are raised to one, so the thinnest line is 3600
    // units.
    return property("fLine", 1) + property("lineColor", colourValue(pen)) +
           property("lineWidth", std::llround(std::max(1.0, width) * kEmuPerTenthMm));
}

int anchorFor(int alignment)
{
    // Top wins when both top and bottom flags are set; anything else, vertical centre included,
    // gives 1.
    if (alignment & Qt::AlignTop)
        return 0;
    if (alignment & Qt::AlignBottom)
        return 2;
    return 1;
}

} // namespace

ShapeWriter::ShapeWriter(const StyleTables& styles, PictureEncoder& pictures)
    : m_styles(styles), m_pictures(pictures)
{
}

QByteArray ShapeWriter::shape(const QRectF& rect, const QByteArray& properties,
                              const QByteArray& text)
{
    // Normalising swaps the corners of a rectangle with negative width or height, so shpleft is
    // the smaller x; a line's direction survives only in the flips item() adds.
    const QRectF r = rect.normalized();
    // shpz rises with each shape of the page, so a later item lies on top; shplid takes the next
    // id and is never reset.
    QByteArray rtf = "{\\shp{\\*\\shpinst\\shpleft" + number(twips(r.left())) + "\\shptop" +
                     number(twips(r.top())) + "\\shpright" + number(twips(r.right())) +
                     "\\shpbottom" + number(twips(r.bottom())) +
                     "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0"
                     "\\shpfblwtxt0\\shpz" +
                     number(m_order++) + "\\shplid" + number(m_nextId++) + '\n';
    rtf += property("posrelh", 1) + property("posrelv", 1) + properties;
    if (!text.isEmpty())
        rtf += "\n{\\shptxt " + text + '}';
    return rtf + "}}\n";
}

QByteArray ShapeWriter::item(const DrawItem& item)
{
    switch (item.kind) {
    case DrawItem::Kind::Text: {
        // Texts that are empty or only whitespace produce no shape, not an empty box.
        if (item.text.trimmed().isEmpty())
            return {};
        // Inner margins are zero so the text starts exactly at the item's rectangle.
        const QByteArray box =
            property("shapeType", 202) + property("fFilled", 0) + property("fLine", 0) +
            property("dxTextLeft", 0) + property("dyTextTop", 0) + property("dxTextRight", 0) +
            property("dyTextBottom", 0) + property("anchorText", anchorFor(item.style.alignment)) +
            property("WrapText", item.style.wordWrap ? 0 : 2);
        // The character format sits inside its own group, so it ends with the closing brace.
        const QByteArray text = "\\pard\\plain" + paragraphAlignment(item.style.alignment) + '{' +
                                m_styles.characterFormat(item.style) + ' ' + escape(item.text) +
                                "}\\par";
        return shape(item.rect, box, text);
    }
    case DrawItem::Kind::Rect: {
        QByteArray properties = property("shapeType", 1);
        properties += item.fill.isValid()
                          ? property("fFilled", 1) + property("fillColor", colourValue(item.fill))
                          : property("fFilled", 0);
        return shape(item.rect, properties + lineProperties(item.pen, item.penWidth));
    }
    case DrawItem::Kind::Line: {
        // A line without a valid pen would draw nothing, so no shape is written.
        if (!item.pen.isValid())
            return {};
        QByteArray properties = property("shapeType", 20);
        // The box of a line runs from its top-left corner; a line that rises
        // or runs leftwards is that box flipped.
        const QPointF from = item.rect.topLeft(), to = item.rect.bottomRight();
        if (to.x() < from.x())
            properties += property("fFlipH", 1);
        if (to.y() < from.y())
            properties += property("fFlipV", 1);
        return shape(item.rect, properties + lineProperties(item.pen, item.penWidth));
    }
    case DrawItem::Kind::Image: {
        const EncodedPicture picture = m_pictures.picture(item.imagePath, item.rect.size());
        if (picture.group.isEmpty()) {
            // A missing picture leaves its place visible, as on the printed page.
            return shape(item.rect, property("shapeType", 1) + property("fFilled", 0) +
                                        lineProperties(QColor(160, 160, 160), 2.0));
        }
        // The picture keeps its proportions, centred in its frame.
        const QRectF fitted(item.rect.center() -
                                QPointF(picture.shown.width() / 2, picture.shown.height() / 2),
                            picture.shown);
        QByteArray rtf = shape(fitted, property("shapeType", 75) + property("fLine", 0) +
                                           property("pib", picture.group));
        // The border is written after the picture, so with its higher stacking number it lies over
        // the picture's edges.
        if (item.pen.isValid())
            rtf += shape(item.rect, property("shapeType", 1) + property("fFilled", 0) +
                                        lineProperties(item.pen, item.penWidth));
        return rtf;
    }
    case DrawItem::Kind::Barcode: {
        const EncodedPicture picture = m_pictures.barcode(item);
        // A barcode that could not be drawn is dropped without a placeholder, unlike a missing
        // picture.
        if (picture.group.isEmpty())
            return {};
        return shape(item.rect, property("shapeType", 75) + property("fLine", 0) +
                                    property("pib", picture.group));
    }
    }
    return {};
}

QByteArray ShapeWriter::page(const Page& page, bool first)
{
    // Stacking numbers start afresh on every page; shape ids do not.
    m_order = 0;
    // The shapes hang on a tiny paragraph after a page break for every sheet
    // but the first. (A paragraph that breaks the page itself, \\pagebb,
    // lets some readers spread its shapes over several pages.)
    QByteArray rtf = first ? "\\pard\\plain\\fs2 " : "\\page\\pard\\plain\\fs2 ";
    for (const DrawItem& drawn : page.items)
        rtf += item(drawn);
    // The closing \par is written even for a page without items, so an empty sheet still yields a
    // page.
    return rtf + "\\par\n";
}

} // namespace engine::rtf
