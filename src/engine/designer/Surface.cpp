/*
 * Places a layout on the designer canvas and answers hit tests on it. The constructor sets the
 * page, or one label for label projects, and for list projects stacks the bands below the page.
 * sceneRect(int) shifts band objects by their band's origin, and placeAt reads a rectangle's
 * centre back against the same bands, so itemAt, itemsIn and the placement queries agree on where
 * things are. The layout is read again on each query, while the bands reflect it as it was when
 * the surface was built.
 */
#include "engine/designer/Surface.h"

#include <QLineF>

#include <cmath>

namespace engine::designer {

namespace {

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    // The point is projected onto the segment with t clamped to [0,1], so points beyond either end
    // measure to that end; a zero-length segment falls back to the distance to its single point.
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
    // Label projects get no bands, so endBand is empty, origin is always (0,0), and placeAt gives
    // Header.
    if (layout.type == ProjectType::Label) {
        m_page = QRectF(0, 0, layout.labels.labelWidth, layout.labels.labelHeight);
        return;
    }
    m_page = QRectF(QPointF(0, 0), layout.pageSize);
    // Gives the lowest bottom among the objects of the place's area; group 0 matches objects of
    // any group.
    auto reach = [&](const Place& place) {
        double bottom = 0.0;
        for (const LayoutObject& o : layout.objects)
            if (o.area == place.area && (place.group == 0 || o.group == place.group))
                bottom = qMax(bottom, o.rect.normalized().bottom());
        return bottom;
    };
    // The first band starts kEndBandGap below the page, and each later band starts kBandGap below
    // the previous one.
    double top = m_page.bottom() + kEndBandGap;
    auto add = [&](const Place& place, double printed, double minimum, const QString& caption) {
        // An empty band still shows, so that there is somewhere to put things.
        const double height = qMax(printed, reach(place));
        // For example, a printed height of 80 with objects reaching 120 gives height 120 and shown
        // max(170, 150) = 170, so the next band starts 170 + 120 lower.
        const double shown = qMax(height + 50.0, minimum);
        m_bands.append({place, QRectF(0, top, m_page.width(), shown), height, caption});
        top += shown + kBandGap;
    };
    const int levels = int(layout.groups.size());
    for (int i = 1; i <= levels; ++i)
        add({Area::GroupHeader, i}, layout.groups[i - 1].headerHeight, 150.0,
            QStringLiteral("Encabezado del grupo %1: %2").arg(i).arg(layout.groups[i - 1].key));
    for (int i = levels; i >= 1; --i)
        add({Area::GroupFooter, i}, layout.groups[i - 1].footerHeight, 150.0,
            QStringLiteral("Pie del grupo %1: %2").arg(i).arg(layout.groups[i - 1].key));
    // The report end passes a printed height of 0, so its height is just what its objects reach.
    add({Area::ReportEnd, 0}, 0.0, 300.0,
        QStringLiteral("Fin del informe (se imprime después de la última fila)"));
}

QRectF Surface::endBand() const
{
    return m_bands.isEmpty() ? QRectF() : m_bands.last().rect;
}

QRectF Surface::sceneRect() const
{
    QRectF all = m_page;
    for (const Band& band : m_bands)
        all = all.united(band.rect);
    return all;
}

QPointF Surface::origin(const Place& place) const
{
    for (const Band& band : m_bands)
        if (band.place == place)
            return band.rect.topLeft();
    return QPointF(0, 0);
}

QRectF Surface::sceneRect(int itemId) const
{
    // The table's rect is used as stored, with no band offset.
    if (itemId == kTableItem)
        return m_layout.table.present ? m_layout.table.rect : QRectF();
    const LayoutObject* o = m_layout.object(itemId);
    if (!o)
        return {};
    if (m_layout.type != ProjectType::List)
        return o->rect;
    // Header and footer objects have no band, so origin returns (0,0) for them and their rects
    // stay page coordinates.
    const bool grouped = o->area == Area::GroupHeader || o->area == Area::GroupFooter;
    return o->rect.translated(origin({o->area, grouped ? o->group : 0}));
}

Place Surface::placeAt(const QRectF& sceneRect) const
{
    const double y = sceneRect.normalized().center().y();
    // A centre more than half a gap below the page belongs to a band; a centre that falls in the
    // gap before the first band goes to that first band.
    if (m_layout.type == ProjectType::List && y > m_page.bottom() + kBandGap / 2) {
        // The band it lies in, or the nearest one above it.
        Place place = m_bands.isEmpty() ? Place{} : m_bands.first().place;
        for (const Band& band : m_bands)
            if (y >= band.rect.top() - kBandGap / 2)
                place = band.place;
        return place;
    }
    // On the page, a centre at or below the table's bottom edge is in the footer, and anything
    // else is in the header.
    if (m_layout.type == ProjectType::List && m_layout.table.present &&
        y >= m_layout.table.rect.bottom())
        return {Area::Footer, 0};
    return {Area::Header, 0};
}

Place Surface::placeAfterMove(const QRectF& from, const QRectF& to, const Place& current) const
{
    if (m_layout.type != ProjectType::List)
        return current;
    const Place before = placeAt(from);
    const Place after = placeAt(to);
    // The object keeps its stored place until the move crosses from one zone into another,
    // whatever placeAt reports for its old position.
    return before == after ? current : after;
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
            // The hit zone is a ring reaching `tolerance` inside and outside the border; when the
            // frame is narrower than twice the tolerance, inner is invalid and the whole frame
            // counts.
            const QRectF n = r.normalized();
            const QRectF outer = n.adjusted(-tolerance, -tolerance, tolerance, tolerance);
            const QRectF inner = n.adjusted(tolerance, tolerance, -tolerance, -tolerance);
            return outer.contains(point) && !(inner.isValid() && inner.contains(point));
        }
        break;
    default:
        break;
    }
    // Other objects, and filled rectangles, are hit anywhere within their rectangle grown by half
    // the tolerance on each side.
    return r.normalized()
        .adjusted(-tolerance / 2, -tolerance / 2, tolerance / 2, tolerance / 2)
        .contains(point);
}

int Surface::itemAt(const QPointF& point, double tolerance) const
{
    // Objects are scanned from last to first, so a later object, drawn on top, wins, and the table
    // is tried only when no object is hit.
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
    // Like the objects, the table is taken only when the band holds it wholly, and it comes first
    // in the list.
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
