#pragma once

#include <QList>
#include <QRectF>

// Aligning and distributing the selected items. Several items align on the box
// around them all; one item alone aligns on the page.
namespace engine::designer {

enum class Alignment
{
    Left,
    HCenter,
    Right,
    Top,
    VCenter,
    Bottom
};

enum class Distribution
{
    Horizontal, // equal gaps between the items, the outermost staying in place
    Vertical
};

enum class SameSize
{
    Width, // every item as wide as the first one selected
    Height
};

QList<QRectF> align(const QList<QRectF>& rects, Alignment alignment, const QRectF& page);
// Needs three items or more; fewer come back unchanged.
QList<QRectF> distribute(const QList<QRectF>& rects, Distribution distribution);
QList<QRectF> sameSize(const QList<QRectF>& rects, SameSize size);

} // namespace engine::designer
