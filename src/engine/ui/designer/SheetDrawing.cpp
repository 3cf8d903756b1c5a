/*
 * Draws a label sheet scaled to fit the widget and maps clicks back to label places. sheetToWidget
 * is recomputed from the page size, the grid and the widget size on every paint, every labelArea
 * call and every click, so setSheet and setLabelItems only store their data and repaint. Painting
 * fills the background, then the paper with its shadow, then each place in turn. A place is shaded
 * if it comes before startAt, or shows the label items when there are any. Its outline follows,
 * and outlines-only or used places also get their number.
 */
#include "engine/ui/designer/SheetDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/designer/LabelSheet.h"

namespace engine::ui {

namespace {

constexpr int kMargin = 10; // pixels round the paper, for its shadow

} // namespace

SheetDrawing::SheetDrawing(QWidget* parent) : QWidget(parent)
{
    // Expands in both directions so the sheet grows with the space it is given.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void SheetDrawing::setSheet(const QSizeF& pageSize, const LabelGrid& grid)
{
    m_page = pageSize;
    m_grid = grid;
    update();
}

void SheetDrawing::setLabelItems(const QList<DrawItem>& items)
{
    m_items = items;
    // Drops the picture cache along with the old items, so nothing cached for them stays.
    m_images.clear();
    update();
}

// Fits the union of the paper and the labels into the widget, less kMargin on each side, keeping
// the aspect ratio and centring it. Example: at 260×340 with a 2100×2970 page and labels inside
// it, the room is 240×320. The scale is min(0.114, 0.108) = 0.108 and the offset is about (16.9,
// 10). An empty drawing or widget gives the identity, which paintEvent takes as nothing to draw.
QTransform SheetDrawing::sheetToWidget() const
{
    // Everything drawn must show, the paper and any label that runs off it.
    QRectF drawn(QPointF(0, 0), m_page);
    for (int i = 0; i < m_grid.perPage(); ++i)
        drawn |= m_grid.labelRect(i);
    const QRectF room = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    if (drawn.width() <= 0 || drawn.height() <= 0 || room.width() <= 0 || room.height() <= 0)
        return {};
    const double scale = qMin(room.width() / drawn.width(), room.height() / drawn.height());
    const QPointF offset(room.center().x() - drawn.center().x() * scale,
                         room.center().y() - drawn.center().y() * scale);
    return QTransform::fromTranslate(offset.x(), offset.y()).scale(scale, scale);
}

QRectF SheetDrawing::labelArea(int index) const
{
    return sheetToWidget().mapRect(m_grid.labelRect(index));
}

void SheetDrawing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const QTransform toWidget = sheetToWidget();
    if (toWidget.isIdentity())
        return;
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF paper = toWidget.mapRect(QRectF(QPointF(0, 0), m_page));
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(paper, Qt::white);

    const bool numbersOnly = m_items.isEmpty();
    QFont number = font();
    for (int i = 0; i < m_grid.perPage(); ++i) {
        const QRectF place = m_grid.labelRect(i);
        const QRectF area = toWidget.mapRect(place);
        // Half a unit of tolerance keeps a label flush with the paper edge from being flagged
        // because of rounding.
        const bool offPaper =
            !QRectF(QPointF(0, 0), m_page).adjusted(-0.5, -0.5, 0.5, 0.5).contains(place);
        // startAt is 1-based: with startAt 3, places 0 and 1 are shaded as used.
        const bool used = i + 1 < m_grid.startAt;
        if (used)
            painter.fillRect(area, QColor(0xD0, 0xD0, 0xD0));
        else if (!numbersOnly) {
            painter.save();
            painter.setClipRect(area);
            // Items are relative to the label's top-left corner, so the painter maps them into the
            // sheet first and then onto the widget; the clip keeps any overflow inside the place.
            painter.setTransform(QTransform::fromTranslate(place.left(), place.top()) * toWidget);
            renderItems(painter, m_items, m_images);
            painter.restore();
        }
        // Red marks a label that runs off the paper; a dashed outline marks a place that shows
        // content.
        painter.setPen(QPen(offPaper ? QColor(Qt::red) : QColor(0x60, 0x80, 0xB0), 1,
                            numbersOnly || used ? Qt::SolidLine : Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        if (numbersOnly || used) {
            // The number is a third of the place's shorter side, kept between 7 and 28 px: a 60×30
            // px place gets 10 px.
            number.setPixelSize(qBound(7, int(qMin(area.width(), area.height()) / 3), 28));
            painter.setFont(number);
            painter.setPen(used ? QColor(0x70, 0x70, 0x70) : QColor(0x60, 0x80, 0xB0));
            painter.drawText(area, Qt::AlignCenter, QString::number(i + 1));
        }
    }
}

void SheetDrawing::mousePressEvent(QMouseEvent* event)
{
    bool invertible = false;
    // Maps the click back into sheet units; labelAt gives a negative index when no label is hit.
    const QTransform toSheet = sheetToWidget().inverted(&invertible);
    if (!invertible)
        return;
    const int index = designer::labelAt(m_grid, toSheet.map(event->position()));
    if (index >= 0)
        Q_EMIT labelClicked(index);
}

} // namespace engine::ui
