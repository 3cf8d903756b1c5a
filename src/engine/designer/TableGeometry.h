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
// Narrows the columns in proportion, when they run past the table's right edge,
// so that all of them print on the page.
void fitColumns(TableObject& table);

} // namespace engine::designer
