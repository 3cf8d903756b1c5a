#include "engine/Renderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <zint.h>

namespace engine {

namespace {

// 1 point is 254/72 tenths of a millimetre. Qt turns a point size into device
// pixels with the device's logical resolution; as the painter is scaled to
// tenths of a millimetre, the size handed to Qt is corrected by that resolution.
QFont fontFor(const TextStyle& style, const QPainter& painter)
{
    QFont font(style.family);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(qMax(0.1, style.pointSize * 254.0 / qMax(1, dpi)));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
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

int symbologyFor(const QString& type)
{
    const QString t = type.trimmed().toUpper();
    if (t == QLatin1String("CODE39"))
        return BARCODE_CODE39;
    if (t == QLatin1String("QR") || t == QLatin1String("QRCODE"))
        return BARCODE_QRCODE;
    if (t == QLatin1String("EAN13"))
        return BARCODE_EANX;
    return BARCODE_CODE128;
}

void drawBarcode(QPainter& painter, const DrawItem& item)
{
    if (item.text.isEmpty())
        return;
    const int symbology = symbologyFor(item.barcodeType);
    const bool square = symbology == BARCODE_QRCODE;

    zint_symbol* symbol = ZBarcode_Create();
    if (!symbol)
        return;
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    const QByteArray data = item.text.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer_Vector(
        symbol, reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);

    painter.save();
    if (result >= ZINT_ERROR || !symbol->vector || symbol->vector->width <= 0 ||
        symbol->vector->height <= 0) {
        painter.setPen(penFor(Qt::red, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        TextStyle style = item.style;
        style.pointSize = 6;
        painter.setFont(fontFor(style, painter));
        painter.drawText(item.rect, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Código inválido: ") + item.text);
        painter.restore();
        ZBarcode_Delete(symbol);
        return;
    }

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
        painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, item.text);
    }

    const zint_vector* vector = symbol->vector;
    double sx = bars.width() / vector->width;
    double sy = bars.height() / vector->height;
    QPointF origin = bars.topLeft();
    if (square) {
        sx = sy = qMin(sx, sy);
        origin += QPointF((bars.width() - vector->width * sx) / 2,
                          (bars.height() - vector->height * sy) / 2);
    }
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
    ZBarcode_Delete(symbol);
}

} // namespace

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
