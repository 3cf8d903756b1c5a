/*
 * Finds a selected item's grips, picks the grip under the mouse, and turns a grip drag into a new
 * rectangle. handleAt searches the grips that handlePositions gives, and dragHandle uses the
 * moves* predicates to decide which sides follow the mouse: a line has only its two end grips,
 * while a box has eight placed on its normalized rectangle.
 */
#include "engine/designer/Handles.h"

#include <QLineF>

namespace engine::designer {

QList<std::pair<Handle, QPointF>> handlePositions(const QRectF& rect, bool isLine)
{
    // A line's grips use the rectangle as stored, because topLeft and bottomRight are its two real
    // points and may run upwards or leftwards.
    if (isLine)
        return {{Handle::LineStart, rect.topLeft()}, {Handle::LineEnd, rect.bottomRight()}};
    // Normalizing puts TopLeft at the visual top-left even when the stored width or height is
    // negative.
    const QRectF r = rect.normalized();
    const double cx = r.center().x();
    const double cy = r.center().y();
    return {{Handle::TopLeft, r.topLeft()},         {Handle::Top, QPointF(cx, r.top())},
            {Handle::TopRight, r.topRight()},       {Handle::Right, QPointF(r.right(), cy)},
            {Handle::BottomRight, r.bottomRight()}, {Handle::Bottom, QPointF(cx, r.bottom())},
            {Handle::BottomLeft, r.bottomLeft()},   {Handle::Left, QPointF(r.left(), cy)}};
}

Handle handleAt(const QRectF& rect, bool isLine, const QPointF& point, double tolerance)
{
    Handle best = Handle::None;
    // Starting at the tolerance means only grips that close can win; with `<=`, a later grip at
    // equal distance replaces an earlier one, so on a tiny box whose grips coincide the last in
    // list order wins.
    double bestDistance = tolerance;
    for (const auto& [handle, position] : handlePositions(rect, isLine)) {
        const double d = QLineF(point, position).length();
        if (d <= bestDistance) {
            best = handle;
            bestDistance = d;
        }
    }
    return best;
}

bool movesLeft(Handle h)
{
    return h == Handle::TopLeft || h == Handle::Left || h == Handle::BottomLeft;
}

bool movesRight(Handle h)
{
    return h == Handle::TopRight || h == Handle::Right || h == Handle::BottomRight;
}

bool movesTop(Handle h)
{
    return h == Handle::TopLeft || h == Handle::Top || h == Handle::TopRight;
}

bool movesBottom(Handle h)
{
    return h == Handle::BottomLeft || h == Handle::Bottom || h == Handle::BottomRight;
}

QRectF dragHandle(const QRectF& rect, Handle handle, const QPointF& point)
{
    // A line's dragged end takes the point and the other end stays; with no normalizing or
    // minimum, the line may flip or shrink to a point.
    if (handle == Handle::LineStart)
        return QRectF(point, rect.bottomRight());
    if (handle == Handle::LineEnd)
        return QRectF(rect.topLeft(), point);
    QRectF r = rect.normalized();
    // Each moved side is clamped against the opposite one; on a box spanning 0..100, dragging Left
    // to x=95 gives left = min(95, 90) = 90, leaving kMinimumSize. A corner grip moves two sides.
    if (movesLeft(handle))
        r.setLeft(qMin(point.x(), r.right() - kMinimumSize));
    if (movesRight(handle))
        r.setRight(qMax(point.x(), r.left() + kMinimumSize));
    if (movesTop(handle))
        r.setTop(qMin(point.y(), r.bottom() - kMinimumSize));
    if (movesBottom(handle))
        r.setBottom(qMax(point.y(), r.top() + kMinimumSize));
    return r;
}

} // namespace engine::designer
