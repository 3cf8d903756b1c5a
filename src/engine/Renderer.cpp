#include "engine/Renderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <zint.h>

#include "engine/Barcodes.h"

namespace engine {

namespace {

QFont fontFor(const TextStyle& style, const QPainter& painter)
{
    return fontForStyle(style, painter.device() ? painter.device()->logicalDpiY() : 96);
}

QPen penFor(const QColor& color, double width)
{
    if (!color.isValid())
        return Qt::NoPen;
    QPen pen(color);
    pen.setWidthF(qMax(0.0, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawText(QPainter& painter, const DrawItem& item)
{
    painter.setFont(fontFor(item.style, painter));
    painter.setPen(item.style.color.isValid() ? item.style.color : QColor(Qt::black));
    const auto alignment = Qt::Alignment(item.style.alignment);
    if (item.style.wordWrap) {
        painter.drawText(item.rect, int(alignment) | Qt::TextWordWrap, item.text);
        return;
    }
    // A single line that does not fit is cut with an ellipsis rather than
    // running into the next column.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QString shown = metrics.horizontalAdvance(item.text) > item.rect.width()
                              ? metrics.elidedText(item.text, Qt::ElideRight, item.rect.width())
                              : item.text;
    painter.drawText(item.rect, int(alignment) | Qt::TextSingleLine, shown);
}

void drawImage(QPainter& painter, const DrawItem& item, PictureCache& pictures)
{
    const QImage image = pictures.picture(item.imagePath, item.rect.size());
    if (image.isNull()) {
        // A missing picture leaves its place visible, never an error.
        painter.setPen(penFor(QColor(160, 160, 160), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        return;
    }
    QSizeF size = image.size();
    size.scale(item.rect.size(), Qt::KeepAspectRatio);
    const QRectF target(item.rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, image);
    if (item.pen.isValid()) {
        painter.setPen(penFor(item.pen, item.penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
    }
}

void drawBarcode(QPainter& painter, const DrawItem& item)
{
    if (item.text.isEmpty())
        return;
    QString problem;
    const barcode::SymbolPtr symbol = barcode::encode(item.barcodeType, item.text, &problem);

    painter.save();
    if (!symbol) {
        // The place stays marked with the rule the data broke, so that the clerk
        // sees which badge to correct instead of a code no scanner reads.
        painter.setPen(penFor(Qt::red, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        TextStyle style = item.style;
        style.pointSize = 6;
        painter.setFont(fontFor(style, painter));
        painter.drawText(item.rect, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Código inválido: ") + problem);
        painter.restore();
        return;
    }
    const bool square = barcode::symbology(item.barcodeType).square;

    QRectF bars = item.rect;
    if (!square && item.style.pointSize > 0) {
        // The human-readable line under a linear code, in the item's font.
        painter.setFont(fontFor(item.style, painter));
        const QFontMetricsF metrics(painter.font(), painter.device());
        const double captionHeight = qMin(metrics.height(), bars.height() / 2);
        const QRectF caption(bars.left(), bars.bottom() - captionHeight, bars.width(),
                             captionHeight);
        bars.setBottom(caption.top());
        painter.setPen(item.style.color.isValid() ? item.style.color : QColor(Qt::black));
        // EAN-13 prints the check digit zint added to a twelve-digit number.
        const QString text = barcode::symbology(item.barcodeType).id == QLatin1String("EAN13")
                                 ? QString::fromUtf8(reinterpret_cast<const char*>(symbol->text))
                                 : item.text;
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
    }

    const zint_vector* vector = symbol->vector;
    const QRectF placed = barcode::placeSymbol(barcode::symbology(item.barcodeType),
                                               QSizeF(vector->width, vector->height), bars);
    const double sx = placed.width() / vector->width;
    const double sy = placed.height() / vector->height;
    const QPointF origin = placed.topLeft();
    // Crisp module edges: a scanner reads hard bars better than smoothed ones.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour == 8) // a white module: leave the paper
            continue;
        painter.drawRect(
            QRectF(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy));
    }
    painter.restore();
}

} // namespace

// 1 point is 254/72 tenths of a millimetre. Qt turns a point size into device
// pixels with the device's logical resolution; as the painter is scaled to
// tenths of a millimetre, the size handed to Qt is corrected by that resolution.
QFont fontForStyle(const TextStyle& style, int logicalDpi)
{
    QFont font(style.family);
    font.setPointSizeF(qMax(0.1, style.pointSize * 254.0 / qMax(1, logicalDpi)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

void renderItems(QPainter& painter, const QList<DrawItem>& items, PictureCache& pictures)
{
    for (const DrawItem& item : items) {
        switch (item.kind) {
        case DrawItem::Kind::Text:
            drawText(painter, item);
            break;
        case DrawItem::Kind::Line:
            painter.setPen(penFor(item.pen, item.penWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case DrawItem::Kind::Rect:
            painter.setPen(penFor(item.pen, item.penWidth));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case DrawItem::Kind::Image:
            drawImage(painter, item, pictures);
            break;
        case DrawItem::Kind::Barcode:
            drawBarcode(painter, item);
            break;
        }
    }
}

void renderPage(QPainter& painter, const Page& page, double dotsPerTenthMm, PictureCache* pictures)
{
    PictureCache local;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.scale(dotsPerTenthMm, dotsPerTenthMm);
    renderItems(painter, page.items, pictures ? *pictures : local);
    painter.restore();
}

} // namespace engine
