#include "engine/Renderer.h"

#include <QPainter>

#include <zint.h>

#include "engine/Barcodes.h"
#include "engine/FontFace.h"
#include "engine/PainterCanvas.h"
#include "engine/TextLayout.h"

namespace engine {

namespace {

const QColor kBlack(Qt::black);

QColor textColor(const TextStyle& style)
{
    return style.color.isValid() ? style.color : kBlack;
}

// Draws a text in its rectangle, with its underline when the style has one.
void drawText(Canvas& canvas, const QRectF& rect, const QString& text, const TextStyle& style)
{
    thread_local std::vector<PlacedText> runs;
    runs.clear();
    TextLayout::layout(rect, text, style, runs);
    const QColor color = textColor(style);
    for (const PlacedText& run : runs) {
        canvas.text(run, color);
        if (style.underline) {
            const double scale = run.size / run.face->unitsPerEm();
            const double y = run.origin.y() + run.face->underlinePosition() * scale;
            canvas.line(QPointF(run.origin.x(), y), QPointF(run.origin.x() + run.width, y), color,
                        qMax(0.1, run.face->lineThickness() * scale));
        }
    }
}

void drawImage(Canvas& canvas, const DrawItem& item, PictureCache& pictures)
{
    const QImage image = pictures.picture(item.imagePath, item.rect.size());
    if (image.isNull()) {
        // A missing picture leaves its place visible, never an error.
        canvas.rect(item.rect, QColor(), QColor(160, 160, 160), 2.0);
        return;
    }
    QSizeF size = image.size();
    size.scale(item.rect.size(), Qt::KeepAspectRatio);
    const QRectF target(item.rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    canvas.image(target, image, item.imagePath);
    if (item.pen.isValid())
        canvas.rect(item.rect, QColor(), item.pen, item.penWidth);
}

void drawBarcode(Canvas& canvas, const DrawItem& item)
{
    if (item.text.isEmpty())
        return;
    QString problem;
    const barcode::SymbolPtr symbol = barcode::encode(item.barcodeType, item.text, &problem);
    if (!symbol) {
        // The place stays marked with the rule the data broke, so that the clerk
        // sees which badge to correct instead of a code no scanner reads.
        canvas.rect(item.rect, QColor(), Qt::red, 2.0);
        TextStyle style = item.style;
        style.pointSize = 6;
        style.alignment = Qt::AlignCenter;
        style.wordWrap = true;
        style.underline = false;
        drawText(canvas, item.rect, QStringLiteral("Código inválido: ") + problem, style);
        return;
    }
    const bool square = barcode::symbology(item.barcodeType).square;

    QRectF area = item.rect;
    if (!square && item.style.pointSize > 0) {
        // The human-readable line under a linear code, in the item's font.
        const double captionHeight = qMin(TextLayout::lineHeight(item.style), area.height() / 2);
        const QRectF caption(area.left(), area.bottom() - captionHeight, area.width(),
                             captionHeight);
        area.setBottom(caption.top());
        // EAN-13 prints the check digit zint added to a twelve-digit number.
        const QString text = barcode::symbology(item.barcodeType).id == QLatin1String("EAN13")
                                 ? QString::fromUtf8(reinterpret_cast<const char*>(symbol->text))
                                 : item.text;
        TextStyle style = item.style;
        style.alignment = Qt::AlignHCenter | Qt::AlignTop;
        style.wordWrap = false;
        drawText(canvas, caption, text, style);
    }

    const zint_vector* vector = symbol->vector;
    double sx = area.width() / vector->width;
    double sy = area.height() / vector->height;
    QPointF origin = area.topLeft();
    if (square) {
        sx = sy = qMin(sx, sy);
        origin += QPointF((area.width() - vector->width * sx) / 2,
                          (area.height() - vector->height * sy) / 2);
    }
    QList<QRectF> bars;
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour == 8) // a white module: leave the paper
            continue;
        bars.append(
            QRectF(origin.x() + r->x * sx, origin.y() + r->y * sy, r->width * sx, r->height * sy));
    }
    canvas.bars(bars);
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

void renderItems(Canvas& canvas, const QList<DrawItem>& items, PictureCache& pictures)
{
    for (const DrawItem& item : items) {
        switch (item.kind) {
        case DrawItem::Kind::Text:
            drawText(canvas, item.rect, item.text, item.style);
            break;
        case DrawItem::Kind::Line:
            canvas.line(item.rect.topLeft(), item.rect.bottomRight(), item.pen, item.penWidth);
            break;
        case DrawItem::Kind::Rect:
            canvas.rect(item.rect, item.fill, item.pen, item.penWidth);
            break;
        case DrawItem::Kind::Image:
            drawImage(canvas, item, pictures);
            break;
        case DrawItem::Kind::Barcode:
            drawBarcode(canvas, item);
            break;
        }
    }
}

void renderItems(QPainter& painter, const QList<DrawItem>& items, PictureCache& pictures)
{
    PainterCanvas canvas(painter);
    renderItems(canvas, items, pictures);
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
