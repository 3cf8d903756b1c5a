#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "engine/Layout.h"

// Where the things of a layout lie on the designer's canvas. The canvas uses the
// layout's own units (tenths of a millimetre). A list project shows its page
// with the header and footer objects at their places and, under the page, one
// band per area whose objects are placed from the area's own top: the group
// headers (outermost first), the group footers (innermost first) and the
// report end. A label project shows one label.
namespace engine::designer {

// The table, wherever an item id is expected (objects have ids from 1).
inline constexpr int kTableItem = 0;

// The gap between the page and the first band, and between bands.
inline constexpr double kEndBandGap = 150.0;
inline constexpr double kBandGap = 120.0;

// An area of the layout as a place on the canvas: the page's header zone
// (above the table's bottom edge, or the whole page without a table), its
// footer zone (under the table), or a band.
struct Place
{
    Area area = Area::Header;
    int group = 0; // group bands: the 1-based level

    bool operator==(const Place&) const = default;
};

struct Band
{
    Place place;
    QRectF rect;     // on the canvas
    double height;   // what it takes when printed (0: nothing)
    QString caption; // "Encabezado del grupo 1: [clave]"
};

class Surface final
{
public:
    explicit Surface(const Layout& layout);

    // The page (list projects) or the label (label projects).
    QRectF pageRect() const { return m_page; }
    // The bands under the page, in the order shown; none for label projects.
    const QList<Band>& bands() const { return m_bands; }
    // The report-end band; empty for label projects.
    QRectF endBand() const;
    // Everything the canvas shows.
    QRectF sceneRect() const;

    // An item's rectangle on the canvas (a line's as stored: it may run upwards).
    QRectF sceneRect(int itemId) const;
    // Where the coordinates of a place start on the canvas.
    QPointF origin(const Place& place) const;
    // The place a rectangle of the canvas lies in (by its centre).
    Place placeAt(const QRectF& sceneRect) const;
    // The place of an object moved on the canvas from `from` to `to`: it keeps
    // `current` while it stays in the same place, and takes the new one when
    // it crosses into another (a header object dragged under the table becomes
    // a footer object; one dragged into a group's band belongs to that band).
    Place placeAfterMove(const QRectF& from, const QRectF& to, const Place& current) const;

    // The topmost item under a point (objects over the table, later objects over
    // earlier ones); -1 when none. `tolerance` widens lines and frames.
    int itemAt(const QPointF& point, double tolerance) const;
    // The items lying wholly inside a rubber band, in drawing order.
    QList<int> itemsIn(const QRectF& band) const;

private:
    bool hits(const LayoutObject& object, const QPointF& point, double tolerance) const;

    const Layout& m_layout;
    QRectF m_page;
    QList<Band> m_bands;
};

} // namespace engine::designer
