/*
 * Turns a band row's loose texts into rows of cells under the table's columns. placementOf picks
 * each text's column, plus a caption column just before a captioned value. bandRows then takes the
 * texts left to right and puts each in the first row whose needed cells are free, adding an
 * emptyRow when none is.
 */
#include "engine/export/BandLayout.h"

#include <algorithm>

#include "engine/export/ExportSupport.h"

namespace engine::exporting {

namespace {

// Where a text goes in a row: its value (or the whole text) in one column,
// its caption in the column before, when it has one there.
struct Placement
{
    int column = -1;
    int captionColumn = -1;
    Cell cell;
    Cell caption;
};

bool typed(const Cell& cell)
{
    return cell.type == ValueType::Number || cell.type == ValueType::Date;
}

// columnOf chooses by left edge, right edge or centre; with non-empty columns it always gives a
// valid index, since columnAt never returns below 0.
int anchorColumn(const QList<ColumnInfo>& columns, const Cell& cell)
{
    DrawItem item;
    item.rect = QRectF(cell.left, 0.0, cell.width, 1.0);
    item.style.alignment = cell.alignment;
    return columnOf(columns, item);
}

Placement placementOf(const Cell& cell, const QList<ColumnInfo>& columns)
{
    Placement placement;
    const QString caption = cell.caption.trimmed();
    if (typed(cell)) {
        // A summed column beyond the table counts as none. A right-aligned value then goes where
        // its edge stands; a left-aligned one is placed whole.
        int column = cell.summedColumn < columns.size() ? cell.summedColumn : -1;
        if (column < 0 && (cell.alignment & Qt::AlignRight))
            column = anchorColumn(columns, cell);
        // A caption needs a column before its value, so a captioned value in column 0 goes whole.
        // E.g. "Total 1,234.00" summed under column 3 puts "1,234.00" in column 3 and "Total" in
        // column 2.
        if (column >= 0 && (caption.isEmpty() || column > 0)) {
            placement.column = column;
            placement.cell = cell;
            placement.cell.text = valueText(cell);
            placement.cell.caption.clear();
            placement.cell.alignment = columns[column].alignment;
            if (!caption.isEmpty()) {
                placement.captionColumn = column - 1;
                placement.caption.text = caption;
                placement.caption.value = caption;
                placement.caption.alignment = Qt::AlignRight;
            }
            return placement;
        }
    }
    // The whole text where it stands; a value alone keeps its type.
    placement.column = anchorColumn(columns, cell);
    placement.cell = cell;
    placement.cell.text = cell.text.trimmed();
    placement.cell.summedColumn = -1;
    // A typed value without a caption keeps its value, type and format; anything else becomes
    // plain text.
    if (!caption.isEmpty() || !typed(cell)) {
        placement.cell.caption.clear();
        placement.cell.value = placement.cell.text;
        placement.cell.type = ValueType::Text;
        placement.cell.format.clear();
    }
    return placement;
}

Row emptyRow(const Row& band, const QList<ColumnInfo>& columns)
{
    Row row;
    row.kind = band.kind;
    row.level = band.level;
    for (const ColumnInfo& column : columns) {
        Cell cell;
        cell.value = QString();
        cell.alignment = column.alignment;
        cell.width = column.width;
        cell.left = column.left;
        row.cells << cell;
    }
    return row;
}

} // namespace

QString valueText(const Cell& cell)
{
    // E.g. caption "Total:" with text "Total: 500" gives "500".
    if (!cell.caption.isEmpty() && cell.text.startsWith(cell.caption))
        return cell.text.mid(cell.caption.size()).trimmed();
    return cell.text.trimmed();
}

QList<Row> bandRows(const Row& band, const QList<ColumnInfo>& columns)
{
    if (columns.isEmpty())
        return band.cells.isEmpty() ? QList<Row>() : QList<Row>{band};
    QList<Cell> cells = band.cells;
    // The sort is stable, so texts at the same left keep the band's order.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell& a, const Cell& b) { return a.left < b.left; });
    QList<Row> rows;
    QList<QList<bool>> taken;
    for (const Cell& cell : std::as_const(cells)) {
        if (cell.text.trimmed().isEmpty())
            continue;
        const Placement placement = placementOf(cell, columns);
        // The first row with room for it, or a new one below.
        int index = 0;
        for (; index < rows.size(); ++index) {
            // A row has room only when the text's column and its caption column, if any, are both
            // still free there.
            const QList<bool>& used = taken[index];
            if (!used[placement.column] &&
                (placement.captionColumn < 0 || !used[placement.captionColumn]))
                break;
        }
        if (index == rows.size()) {
            rows << emptyRow(band, columns);
            taken << QList<bool>(columns.size(), false);
        }
        Row& row = rows[index];
        auto put = [&](int column, Cell put) {
            put.width = columns[column].width;
            put.left = columns[column].left;
            row.cells[column] = put;
            taken[index][column] = true;
        };
        put(placement.column, placement.cell);
        if (placement.captionColumn >= 0)
            put(placement.captionColumn, placement.caption);
    }
    return rows;
}

} // namespace engine::exporting
