/*
 * Computes new rectangles for aligning, spacing out and resizing a selection of designer items,
 * and returns them in the order they were given. Each function decides positions on normalized
 * copies and moves the original rectangles with movedTo, so a line drawn right to left or bottom
 * to top keeps its direction.
 */
#include "engine/designer/Alignment.h"

#include <algorithm>
#include <numeric>

namespace engine::designer {

namespace {

// Moves a rectangle so that its normalized form's top-left corner goes to
// `topLeft`, keeping the direction a line runs in.
QRectF movedTo(const QRectF& rect, const QPointF& topLeft)
{
    // Translating the rectangle, rather than rebuilding it, leaves a negative width or height as
    // it was.
    return rect.translated(topLeft - rect.normalized().topLeft());
}

} // namespace

QList<QRectF> align(const QList<QRectF>& rects, Alignment alignment, const QRectF& page)
{
    if (rects.isEmpty())
        return rects;
    // Example: boxes spanning x 10 to 30 and 50 to 100, aligned Right, both end at 100, and the
    // first moves to x 80.
    QRectF bounds = rects.size() == 1 ? page : rects.first().normalized();
    if (rects.size() > 1)
        for (const QRectF& r : rects)
            bounds = bounds.united(r.normalized());
    QList<QRectF> out;
    for (const QRectF& rect : rects) {
        const QRectF n = rect.normalized();
        QPointF to = n.topLeft();
        switch (alignment) {
        case Alignment::Left:
            to.setX(bounds.left());
            break;
        case Alignment::HCenter:
            to.setX(bounds.center().x() - n.width() / 2);
            break;
        case Alignment::Right:
            to.setX(bounds.right() - n.width());
            break;
        case Alignment::Top:
            to.setY(bounds.top());
            break;
        case Alignment::VCenter:
            to.setY(bounds.center().y() - n.height() / 2);
            break;
        case Alignment::Bottom:
            to.setY(bounds.bottom() - n.height());
            break;
        }
        out << movedTo(rect, to);
    }
    return out;
}

QList<QRectF> distribute(const QList<QRectF>& rects, Distribution distribution)
{
    if (rects.size() < 3)
        return rects;
    const bool horizontal = distribution == Distribution::Horizontal;
    auto start = [&](const QRectF& r) {
        return horizontal ? r.normalized().left() : r.normalized().top();
    };
    auto extent = [&](const QRectF& r) {
        return horizontal ? r.normalized().width() : r.normalized().height();
    };
    QList<int> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    // Items are placed in order of their near edge, and the stable sort keeps tied items in
    // selection order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return start(rects[a]) < start(rects[b]); });
    const QRectF& first = rects[order.first()];
    double end = 0.0;
    for (const QRectF& r : rects)
        end = qMax(end, start(r) + extent(r));
    double used = 0.0;
    for (const QRectF& r : rects)
        used += extent(r);
    // Example: three items 10 wide that start at 0, 15 and 90 end at 100 and use 30, so the gap is
    // 35 and they go to 0, 45 and 90. Items that overlap give a negative gap and end up
    // overlapping by equal amounts.
    const double gap = (end - start(first) - used) / (rects.size() - 1);

    QList<QRectF> out = rects;
    double position = start(first);
    for (int index : order) {
        const QRectF n = rects[index].normalized();
        const QPointF to = horizontal ? QPointF(position, n.top()) : QPointF(n.left(), position);
        out[index] = movedTo(rects[index], to);
        position += extent(rects[index]) + gap;
    }
    return out;
}

QList<QRectF> sameSize(const QList<QRectF>& rects, SameSize size)
{
    QList<QRectF> out = rects;
    if (rects.isEmpty())
        return out;
    const QRectF model = rects.first().normalized();
    for (QRectF& r : out) {
        // setWidth and setHeight keep the top-left corner, and a negative size stays negative so
        // that a line keeps its direction.
        if (size == SameSize::Width)
            r.setWidth(r.width() < 0 ? -model.width() : model.width());
        else
            r.setHeight(r.height() < 0 ? -model.height() : model.height());
    }
    return out;
}

} // namespace engine::designer
