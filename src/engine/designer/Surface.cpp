#include "engine/designer/Surface.h"

#include <QLineF>

#include <cmath>

namespace engine::designer {

namespace {

constexpr double kMinimumEndBand = 300.0;

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    if (length2 <= 0.0)
        return QLineF(p, a).length();
    const double t = qBound(0.0, QPointF::dotProduct(p - a, ab) / length2, 1.0);
    return QLineF(p, a + t * ab).length();
}

} // namespace

Surface::Surface(const Layout& layout) : m_layout(layout)
{
    if (layout.type == ProjectType::Label) {
        m_page = QRectF(0, 0, layout.labels.labelWidth, layout.labels.labelHeight);
        return;
    }
    m_page = QRectF(QPointF(0, 0), layout.pageSize);
    double height = kMinimumEndBand;
    for (const LayoutObject& o : layout.objects)
        if (o.area == Area::ReportEnd)
            height = qMax(height, o.rect.normalized().bottom() + 100.0);
    m_endBand = QRectF(0, m_page.bottom() + kEndBandGap, m_page.width(), height);
}

QRectF Surface::sceneRect() const
{
    return m_endBand.isEmpty() ? m_page : m_page.united(m_endBand);
}

QRectF Surface::sceneRect(int itemId) const
{
    if (itemId == kTableItem)
        return m_layout.table.present ? m_layout.table.rect : QRectF();
    const LayoutObject* o = m_layout.object(itemId);
    if (!o)
        return {};
    if (o->area == Area::ReportEnd && m_layout.type == ProjectType::List)
        return o->rect.translated(0, m_endBand.top());
    return o->rect;
}

Zone Surface::zoneAt(const QRectF& sceneRect) const
{
    const double y = sceneRect.normalized().center().y();
    if (!m_endBand.isEmpty() && y > m_page.bottom() + kEndBandGap / 2)
        return Zone::End;
    if (m_layout.type == ProjectType::List && m_layout.table.present &&
        y >= m_layout.table.rect.bottom())
        return Zone::Footer;
    return Zone::Header;
}

QRectF Surface::layoutRect(const QRectF& sceneRect) const
{
    if (zoneAt(sceneRect) == Zone::End)
        return sceneRect.translated(0, -m_endBand.top());
    return sceneRect;
}

Area Surface::areaOf(Zone zone)
{
    switch (zone) {
    case Zone::Footer:
        return Area::Footer;
    case Zone::End:
        return Area::ReportEnd;
    case Zone::Header:
        break;
    }
    return Area::Header;
}

Area Surface::areaAfterMove(const QRectF& from, const QRectF& to, Area current) const
{
    if (m_layout.type != ProjectType::List)
        return current;
    const Zone before = zoneAt(from);
    const Zone after = zoneAt(to);
    return before == after ? current : areaOf(after);
}

bool Surface::hits(const LayoutObject& object, const QPointF& point, double tolerance) const
{
    const QRectF r = sceneRect(object.id);
    switch (object.kind) {
    case ObjectKind::Line:
        return distanceToSegment(point, r.topLeft(), r.bottomRight()) <= tolerance;
    case ObjectKind::Rect:
        // An empty frame is taken by its border, so that what lies inside it
        // stays within reach.
        if (!object.fill.isValid()) {
            const QRectF n = r.normalized();
            const QRectF outer = n.adjusted(-tolerance, -tolerance, tolerance, tolerance);
            const QRectF inner = n.adjusted(tolerance, tolerance, -tolerance, -tolerance);
            return outer.contains(point) && !(inner.isValid() && inner.contains(point));
        }
        break;
    default:
        break;
    }
    return r.normalized()
        .adjusted(-tolerance / 2, -tolerance / 2, tolerance / 2, tolerance / 2)
        .contains(point);
}

int Surface::itemAt(const QPointF& point, double tolerance) const
{
    for (qsizetype i = m_layout.objects.size() - 1; i >= 0; --i) {
        const LayoutObject& o = m_layout.objects[i];
        if (hits(o, point, tolerance))
            return o.id;
    }
    if (m_layout.type == ProjectType::List && m_layout.table.present &&
        m_layout.table.rect.contains(point))
        return kTableItem;
    return -1;
}

QList<int> Surface::itemsIn(const QRectF& band) const
{
    QList<int> ids;
    const QRectF b = band.normalized();
    if (m_layout.type == ProjectType::List && m_layout.table.present &&
        b.contains(m_layout.table.rect))
        ids << kTableItem;
    for (const LayoutObject& o : m_layout.objects) {
        const QRectF r = sceneRect(o.id).normalized();
        // A horizontal or vertical line has no area: its two ends must be inside.
        if (b.contains(r.topLeft()) && b.contains(r.bottomRight()))
            ids << o.id;
    }
    return ids;
}

} // namespace engine::designer
