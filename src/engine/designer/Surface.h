#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include "engine/Layout.h"

// Where the things of a layout lie on the designer's canvas. The canvas uses the
// layout's own units (tenths of a millimetre). A list project shows its page with
// the header and footer objects at their places and, under the page, a band for
// the report-end area, whose objects are placed from the end of the table. A
// label project shows one label.
namespace engine::designer {

// The table, wherever an item id is expected (objects have ids from 1).
inline constexpr int kTableItem = 0;

// The zones of a list project's page, as the designer shows them.
enum class Zone
{
    Header, // above the table's bottom edge (or the whole page without a table)
    Footer, // under the table
    End     // the report-end band under the page
};

class Surface final
{
public:
    explicit Surface(const Layout& layout);

    // The page (list projects) or the label (label projects).
    QRectF pageRect() const { return m_page; }
    // The report-end band; empty for label projects.
    QRectF endBand() const { return m_endBand; }
    // Everything the canvas shows.
    QRectF sceneRect() const;

    // An item's rectangle on the canvas (a line's as stored: it may run upwards).
    QRectF sceneRect(int itemId) const;
    // Where a rectangle of the canvas belongs: its zone, and its rectangle in the
    // layout's terms (report-end objects measured from the band's top).
    Zone zoneAt(const QRectF& sceneRect) const;
    QRectF layoutRect(const QRectF& sceneRect) const;
    // The area of an object moved on the canvas from `from` to `to`: it keeps its
    // area while it stays in the same zone, and takes the new zone's area when it
    // crosses into another (a header object dragged under the table becomes a
    // footer object).
    Area areaAfterMove(const QRectF& from, const QRectF& to, Area current) const;
    static Area areaOf(Zone zone);

    // The topmost item under a point (objects over the table, later objects over
    // earlier ones); -1 when none. `tolerance` widens lines and frames.
    int itemAt(const QPointF& point, double tolerance) const;
    // The items lying wholly inside a rubber band, in drawing order.
    QList<int> itemsIn(const QRectF& band) const;

private:
    bool hits(const LayoutObject& object, const QPointF& point, double tolerance) const;

    const Layout& m_layout;
    QRectF m_page;
    QRectF m_endBand;
};

// The gap between the page and the report-end band.
inline constexpr double kEndBandGap = 150.0;

} // namespace engine::designer
