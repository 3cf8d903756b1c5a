/*
 * Paints one preview page centred on a grey background, with a drop shadow and a thin border, then
 * overlays the search hits, the current one in a stronger orange with an outline. setPage stores
 * the image, its scale and the hit rectangles, then asks for a new layout and a repaint. pageRect
 * places the image, and mapFromPage converts page coordinates in tenths of a millimetre into
 * widget pixels through that same rectangle. Painting and a caller that scrolls to a hit therefore
 * agree on positions.
 */
#include "engine/ui/PageView.h"

#include <QPainter>
#include <QPaintEvent>

namespace engine::ui {

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    // paintEvent fills the whole exposed rectangle itself, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PageView::setPage(const QImage& image, double dotsPerTenthMm, const QList<QRectF>& hits,
                       const QRectF& current)
{
    m_image = image;
    m_scale = dotsPerTenthMm;
    m_hits = hits;
    m_current = current;
    // sizeHint depends on the image, so the layout has to be told before adjustSize can pick up
    // the new size.
    updateGeometry();
    adjustSize();
    update();
}

QSize PageView::sizeHint() const
{
    // deviceIndependentSize divides by the image's device pixel ratio, so a 1600-pixel image at
    // ratio 2 takes 800 logical pixels.
    const QSize page =
        m_image.isNull() ? QSize(200, 280) : m_image.deviceIndependentSize().toSize();
    return page + QSize(2 * kMargin, 2 * kMargin);
}

QRect PageView::pageRect() const
{
    const QSize page = m_image.isNull() ? QSize() : m_image.deviceIndependentSize().toSize();
    // Centred when the window is wider or taller than the page.
    const int x = std::max(kMargin, (width() - page.width()) / 2);
    const int y = std::max(kMargin, (height() - page.height()) / 2);
    return QRect(QPoint(x, y), page);
}

QRect PageView::mapFromPage(const QRectF& rect) const
{
    const QRect page = pageRect();
    // Example: scale 0.5, page at (16, 16), a hit at (200, 400) sized 100 by 20 tenths gives (116,
    // 216) sized 50 by 10; toAlignedRect rounds outward.
    return QRectF(page.left() + rect.left() * m_scale, page.top() + rect.top() * m_scale,
                  rect.width() * m_scale, rect.height() * m_scale)
        .toAlignedRect();
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0x80, 0x86, 0x8c));
    if (m_image.isNull())
        return;
    const QRect page = pageRect();
    painter.fillRect(page.translated(4, 4), QColor(0, 0, 0, 70));
    painter.drawImage(page.topLeft(), m_image);
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.drawRect(page.adjusted(0, 0, -1, -1));
    for (const QRectF& hit : std::as_const(m_hits)) {
        // Exact QRectF equality, which matches because the window builds both from the same
        // normalized item rectangle.
        const bool current = hit == m_current;
        // Widened by two pixels left and right and by one above and below the hit.
        const QRect area = mapFromPage(hit).adjusted(-2, -1, 2, 1);
        painter.fillRect(area, current ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 90));
        if (current) {
            painter.setPen(QPen(QColor(230, 100, 0), 2));
            painter.drawRect(area);
        }
    }
}

} // namespace engine::ui

// The meta-object code is compiled here, so that using this class does not
// pull in every other window of the library.
#include "moc_PageView.cpp"
