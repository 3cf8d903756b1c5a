#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include "engine/Layout.h"

// The columns of a list project's table on the canvas: where their borders are,
// which one lies under the mouse, where a dropped column goes.
namespace engine::designer {

// The narrowest a column gets (5 mm), by dragging or by making room.
inline constexpr double kMinimumColumnWidth = 50.0;
// The rows the canvas draws under the header as a sample of the body.
inline constexpr int kSampleRows = 3;

// The x of each column's left edge, then the right edge of the last.
QList<double> columnEdges(const TableObject& table);
QRectF headerRect(const TableObject& table);
// The column whose right border lies within `tolerance` of `point` (anywhere
// down the table), -1 when none.
int columnBorderAt(const TableObject& table, const QPointF& point, double tolerance);
// The column under x, -1 outside the columns.
int columnAt(const TableObject& table, double x);
// What a click on the table picks: the column under it when the click falls on
// the header or the sample rows, where the clerk sees the column; -1 (the
// whole table) on the table's frame (within `frameTolerance`), on the body
// under the sample rows, or past the last column.
int columnPickedAt(const TableObject& table, const QPointF& point, double frameTolerance);
// Where a column dropped at x goes: before the column whose middle lies right of x.
int insertionIndex(const TableObject& table, double x);
// What a column needs to be read whole: its header's width, and the width of a
// usual value of its data (at least the header's).
struct ColumnNeed
{
    double header = 0.0;
    double usual = 0.0;
};
// Narrows the columns, when they run past the table's right edge, so that all
// of them print on the page. `needs` (one per column; missing: none) and the
// column just `added` decide where the room comes from: first what columns
// have beyond their usual value, then down to their headers, then the added
// column alone, and last every column in proportion down to the minimum.
void fitColumns(TableObject& table, const QList<ColumnNeed>& needs = {}, int added = -1);

} // namespace engine::designer
