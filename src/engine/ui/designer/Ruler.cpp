/*
 * Paints a millimetre ruler beside a graphics view, mapping scene positions through the view's
 * current transform so the ticks follow its zoom and scrolling. The setters only store the
 * stretches or the cursor and ask for a repaint. paintEvent then lays out every stretch from its
 * own zero, followed by the cursor mark and the border line.
 */
#include "engine/ui/designer/Ruler.h"

#include <QGraphicsView>
#include <QPainter>

#include <cmath>

namespace engine::ui {

// Only the cross axis is fixed, at kThickness; the length follows the layout.
Ruler::Ruler(Qt::Orientation orientation, QGraphicsView& view, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_view(view)
{
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

QSize Ruler::sizeHint() const
{
    return {kThickness, kThickness};
}

void Ruler::setStretches(const QList<Stretch>& stretches)
{
    m_stretches = stretches;
    update();
}

void Ruler::setCursor(double scenePosition)
{
    m_cursor = scenePosition;
    update();
}

// Maps a scene coordinate to viewport pixels with the view's viewport transform, then shifts it
// into this widget's coordinates. The shift is the viewport's place in the view plus the view's
// place, less the ruler's own place, so the two line up when ruler and view share a parent.
double Ruler::toPixels(double scene) const
{
    const QPointF p = m_orientation == Qt::Horizontal ? QPointF(scene, 0) : QPointF(0, scene);
    const QPointF mapped = m_view.viewportTransform().map(p);
    // The view's viewport sits inside its frame; the ruler lines up with it.
    const int offset = m_orientation == Qt::Horizontal ? m_view.viewport()->x() + m_view.x() - x()
                                                       : m_view.viewport()->y() + m_view.y() - y();
    return (m_orientation == Qt::Horizontal ? mapped.x() : mapped.y()) + offset;
}

void Ruler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xF3, 0xF4, 0xF6));
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    // Scene units are tenths of a millimetre, so 10 units span one millimetre; abs keeps the step
    // positive whatever the transform's sign. A zero step leaves only the background.
    const double pixelsPerMm = std::abs(toPixels(10.0) - toPixels(0.0));
    if (pixelsPerMm <= 0)
        return;
    // Numbers every 10 mm, or every 50 mm when they would crowd.
    const int labelEvery = pixelsPerMm * 10 >= 28 ? 10 : 50;
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    for (const Stretch& stretch : m_stretches) {
        const double start = toPixels(stretch.from);
        const double end = toPixels(stretch.to);
        // Skips millimetres that fall before the widget's pixel 0: with start at -45 px and 4 px
        // per mm, floor(11.25) gives 11, so the first tick is at -1 px. lastMm is the stretch
        // length in millimetres, rounded up.
        const int firstMm = qMax(0, int(std::floor((0 - start) / pixelsPerMm)));
        const int lastMm = int(std::ceil((stretch.to - stretch.from) / 10.0));
        painter.fillRect(horizontal ? QRectF(start, 0, end - start, kThickness)
                                    : QRectF(0, start, kThickness, end - start),
                         Qt::white);
        painter.setPen(QColor(0x55, 0x5F, 0x6D));
        for (int mm = firstMm; mm <= lastMm; ++mm) {
            const double at = start + mm * pixelsPerMm;
            // The loop stops at the first tick past the widget's far end.
            if (at > length)
                break;
            // Ticks are 10 px every centimetre, 6 px at each half and 3 px otherwise; the 3 px
            // ones are dropped below 3 px per millimetre, where they would merge.
            int tick = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 6 : 3;
            if (tick == 3 && pixelsPerMm < 3)
                continue;
            if (horizontal)
                painter.drawLine(QPointF(at, kThickness), QPointF(at, kThickness - tick));
            else
                painter.drawLine(QPointF(kThickness, at), QPointF(kThickness - tick, at));
            // Numbers count from the stretch's start, not from scene zero.
            if (mm % labelEvery == 0) {
                const QString text = QString::number(mm);
                if (horizontal)
                    painter.drawText(QPointF(at + 2, 10), text);
                else
                    painter.drawText(QRectF(1, at + 1, kThickness - 4, 10),
                                     Qt::AlignLeft | Qt::AlignTop, text);
            }
        }
    }
    // m_cursor starts at -1e9, so nothing is marked until setCursor is called; positions off the
    // widget are not drawn either.
    const double cursor = toPixels(m_cursor);
    if (cursor >= 0 && cursor <= length) {
        painter.setPen(QColor(0xE0, 0x3C, 0x8C));
        if (horizontal)
            painter.drawLine(QPointF(cursor, 0), QPointF(cursor, kThickness));
        else
            painter.drawLine(QPointF(0, cursor), QPointF(kThickness, cursor));
    }
    // A border line along the edge that faces the canvas.
    painter.setPen(QColor(0xB0, 0xB6, 0xC0));
    if (horizontal)
        painter.drawLine(0, kThickness - 1, width(), kThickness - 1);
    else
        painter.drawLine(kThickness - 1, 0, kThickness - 1, height());
}

} // namespace engine::ui
