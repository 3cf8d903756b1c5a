/*
 * Builds a ready-to-print identity badge layout on the CR80 label stock from the words a clerk
 * chose. Two local helpers make text and rectangle objects. badgeTemplate places the coloured
 * band, the photo, the text column, the barcode and the frame, measured from the card's top-left
 * corner, and then gives each object the next id in list order.
 */
#include "engine/designer/BadgeTemplate.h"

#include "engine/LabelStocks.h"

namespace engine::designer {

namespace {

const QColor kBand(0x1F, 0x38, 0x64);

// Sets only the kind, rectangle, text and style fields; everything else keeps LayoutObject's
// defaults.
LayoutObject text(const QRectF& rect, const QString& content, double points, bool bold,
                  int alignment, bool wrap = false, const QColor& color = Qt::black)
{
    LayoutObject o;
    o.kind = ObjectKind::Text;
    o.rect = rect;
    o.text = content;
    o.style.pointSize = points;
    o.style.bold = bold;
    o.style.alignment = alignment;
    o.style.wordWrap = wrap;
    o.style.color = color;
    return o;
}

LayoutObject rectangle(const QRectF& rect, const QColor& pen, double penWidth, const QColor& fill)
{
    LayoutObject o;
    o.kind = ObjectKind::Rect;
    o.rect = rect;
    o.pen = pen;
    o.penWidth = penWidth;
    o.fill = fill;
    return o;
}

} // namespace

Layout badgeTemplate(const BadgeWords& words)
{
    Layout layout;
    layout.type = ProjectType::Label;
    layout.name = words.name;
    applyLabelStock(layout, *findLabelStock(QStringLiteral("CR80")));
    const double width = layout.labels.labelWidth;
    const double height = layout.labels.labelHeight;
    // The text column starts 20 to the right of the photo's right edge at 300 and stops 20 short
    // of the card's right edge.
    const double textLeft = 320, textWidth = width - textLeft - 20;

    QList<LayoutObject> objects;
    // The band covers the top 110 units at full width with an invalid pen colour and a zero pen
    // width; the heading sits inside it, inset by 20 and 10, in white.
    objects << rectangle(QRectF(0, 0, width, 110), QColor(), 0, kBand);
    objects << text(QRectF(20, 10, width - 40, 90), words.heading, 10, true,
                    Qt::AlignHCenter | Qt::AlignVCenter, true, Qt::white);

    LayoutObject photo;
    photo.kind = ObjectKind::Image;
    photo.rect = QRectF(30, 135, 270, 330);
    photo.text = words.photo;
    photo.imageFolder = words.photoFolder;
    photo.pen = QColor(0x8E, 0xA0, 0xC0);
    objects << photo;

    objects << text(QRectF(textLeft, 135, textWidth, 70), words.givenNames, 11, true,
                    Qt::AlignLeft | Qt::AlignBottom, true);
    objects << text(QRectF(textLeft, 205, textWidth, 60), words.surnames, 10, true,
                    Qt::AlignLeft | Qt::AlignTop);
    objects << text(QRectF(textLeft, 270, textWidth, 50), words.role, 8, false,
                    Qt::AlignLeft | Qt::AlignVCenter, false, QColor(0x33, 0x33, 0x33));
    objects << text(QRectF(textLeft, 320, textWidth, 45), words.numberLine, 8, false,
                    Qt::AlignLeft | Qt::AlignVCenter);

    LayoutObject code;
    code.kind = ObjectKind::Barcode;
    code.rect = QRectF(textLeft + 10, 375, textWidth - 26, 140);
    code.text = words.code;
    code.barcodeType = QStringLiteral("CODE128");
    code.barcodeCaption = true;
    code.style.pointSize = 7;
    objects << code;

    // The footnote fills the strip from 470 to 515 under the photo, and only when one is given.
    if (!words.footnote.isEmpty())
        objects << text(QRectF(30, 470, 270, 45), words.footnote, 6, false,
                        Qt::AlignLeft | Qt::AlignVCenter);
    // The frame goes last in the list: a 6-wide pen in the band's colour round the whole card,
    // with an invalid fill colour.
    objects << rectangle(QRectF(0, 0, width, height), kBand, 6, QColor());

    for (LayoutObject& o : objects) {
        o.id = layout.nextObjectId();
        layout.objects << o;
    }
    return layout;
}

} // namespace engine::designer
