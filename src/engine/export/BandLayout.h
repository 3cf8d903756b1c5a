#pragma once

#include <QList>

#include "engine/OutputSink.h"
#include "engine/PageModel.h"

namespace engine::exporting {

// A band's row (report end, group header or footer: its texts left to right,
// each where it stands on the page) as rows of cells under the table's
// columns, for outputs that are tables. A value stands under the column it
// stands under on the page (a sum of a column's field under that column) with
// its caption in the cell before it; any other text whole in the column where
// it starts (ends, when right-aligned; has its middle, when centred). Texts
// are taken left to right; one that finds its cells taken goes to a row below.
// Without columns the band's cells come as they are.
QList<Row> bandRows(const Row& band, const QList<ColumnInfo>& columns);

// The text of a band cell's value, without its caption.
QString valueText(const Cell& cell);

} // namespace engine::exporting
