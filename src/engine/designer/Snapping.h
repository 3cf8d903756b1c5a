#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// Snapping of what the mouse moves: to the edges and centres of the other
// objects and of the page when one lies within the tolerance, otherwise to the
// grid.
namespace engine::designer {

struct SnapSettings
{
    bool toGrid = true;
    double gridStep = 50.0; // 5 mm
    bool toObjects = true;
    double tolerance = 20.0; // the canvas sets it to a few pixels at its zoom
};

struct Snapped
{
    QPointF value;                // the snapped offset or point
    std::optional<double> guideX; // an object or page edge it snapped to
    std::optional<double> guideY;
};

class Snapper final
{
public:
    // `others` are the rectangles of the items that do not move.
    Snapper(const SnapSettings& settings, const QList<QRectF>& others, const QRectF& page);

    // The offset that puts `rect`, moved by `offset`, where it snaps: one of its
    // edges or its centre on a target, else its top-left corner on the grid.
    Snapped snapMove(const QRectF& rect, const QPointF& offset) const;
    // A dragged point (a resize handle, the end of a line, a new object's corner).
    Snapped snapPoint(const QPointF& point) const;

private:
    // Adjusts one coordinate: `edges` are the candidate positions of the moved
    // thing, the first being the one the grid takes.
    double snapAxis(const QList<double>& edges, const QList<double>& targets,
                    std::optional<double>* guide) const;

    SnapSettings m_settings;
    QList<double> m_targetsX;
    QList<double> m_targetsY;
};

} // namespace engine::designer
