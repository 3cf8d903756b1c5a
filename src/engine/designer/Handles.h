#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// The grips of a selected item and what dragging them does. A box has eight
// (corners and the middle of each side); a line has one at each end.
namespace engine::designer {

enum class Handle
{
    None,
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    LineStart, // a line's first point (its rectangle's top-left corner)
    LineEnd    // its second point (bottom-right, which may lie above or left)
};

// The smallest box a resize leaves (1 mm); lines may shrink to a point.
inline constexpr double kMinimumSize = 10.0;

// Where each handle of `rect` sits.
QList<std::pair<Handle, QPointF>> handlePositions(const QRectF& rect, bool isLine);
// The handle within `tolerance` of `point`, or None.
Handle handleAt(const QRectF& rect, bool isLine, const QPointF& point, double tolerance);
// The rectangle after dragging `handle` to `point`. Boxes never turn inside out
// nor shrink under kMinimumSize; a line's dragged end goes where it is put.
QRectF dragHandle(const QRectF& rect, Handle handle, const QPointF& point);
// Which coordinates of the rectangle a handle moves (for snapping them).
bool movesLeft(Handle handle);
bool movesRight(Handle handle);
bool movesTop(Handle handle);
bool movesBottom(Handle handle);

} // namespace engine::designer
