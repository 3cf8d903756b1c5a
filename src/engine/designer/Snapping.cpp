/*
 * Computes snap corrections for dragged rectangles and points. The constructor collects, as
 * targets, the left, centre and right x and the top, centre and bottom y of every item that stays
 * still and of the page. snapMove and snapPoint each call snapAxis once per axis, which prefers
 * the nearest target within the tolerance and otherwise falls back to the grid.
 */
#include "engine/designer/Snapping.h"

#include <cmath>

namespace engine::designer {

Snapper::Snapper(const SnapSettings& settings, const QList<QRectF>& others, const QRectF& page)
    : m_settings(settings)
{
    QList<QRectF> rects = others;
    rects << page;
    for (const QRectF& r : rects) {
        const QRectF n = r.normalized();
        m_targetsX << n.left() << n.center().x() << n.right();
        m_targetsY << n.top() << n.center().y() << n.bottom();
    }
}

double Snapper::snapAxis(const QList<double>& edges, const QList<double>& targets,
                         std::optional<double>* guide) const
{
    if (m_settings.toObjects) {
        // The search starts at the tolerance, so farther targets never count, and ties go to the
        // later edge–target pair; with tolerance 20, a left edge at 103 and a target at 100 give a
        // shift of -3 and a guide at 100.
        double best = m_settings.tolerance;
        std::optional<double> shift;
        for (double edge : edges) {
            for (double target : targets) {
                const double d = std::abs(target - edge);
                if (d <= best) {
                    best = d;
                    shift = target - edge;
                    *guide = target;
                }
            }
        }
        if (shift)
            return *shift;
    }
    // The grid aligns only the first edge and sets no guide; a left edge at 123 with step 50 gives
    // round(2.46)·50 − 123 = −23.
    if (m_settings.toGrid && m_settings.gridStep > 0) {
        const double first = edges.first();
        return std::round(first / m_settings.gridStep) * m_settings.gridStep - first;
    }
    return 0.0;
}

Snapped Snapper::snapMove(const QRectF& rect, const QPointF& offset) const
{
    const QRectF moved = rect.normalized().translated(offset);
    Snapped result;
    const double dx =
        snapAxis({moved.left(), moved.center().x(), moved.right()}, m_targetsX, &result.guideX);
    const double dy =
        snapAxis({moved.top(), moved.center().y(), moved.bottom()}, m_targetsY, &result.guideY);
    result.value = offset + QPointF(dx, dy);
    return result;
}

Snapped Snapper::snapPoint(const QPointF& point) const
{
    Snapped result;
    result.value = point + QPointF(snapAxis({point.x()}, m_targetsX, &result.guideX),
                                   snapAxis({point.y()}, m_targetsY, &result.guideY));
    return result;
}

} // namespace engine::designer
