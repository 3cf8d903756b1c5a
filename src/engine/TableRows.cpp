/*
 * Turns a list project's table into rows and draw items. The constructor compiles one header
 * template and one expression per column, in column order, and later calls index them alongside
 * the table's columns. evaluate() builds a record's typed cells and lines, height() and cut() size
 * them against the room the caller gives, and place() draws them at the caller's top. The table is
 * held by reference, so it must outlive this object.
 */
#include "engine/TableRows.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kCellPadding = 10.0; // 1 mm inside each table cell
constexpr double kEpsilon = 1e-6;
const QString kCutMark = QStringLiteral(" …");

DrawItem textItem(const QRectF& rect, const QString& text, const TextStyle& style)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.style = style;
    return item;
}

DrawItem rectItem(const QRectF& rect, const QColor& fill)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.rect = rect;
    item.fill = fill;
    item.pen = QColor();
    return item;
}

DrawItem lineItem(double x1, double x2, double y, const QColor& color)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    item.pen = color;
    item.penWidth = 2.0;
    return item;
}

} // namespace

// Unlike valueCell(), the shown text comes from the caller, already formatted, and no alignment is
// set.
Cell cellOf(const Value& value, const QString& text)
{
    Cell cell;
    cell.text = text;
    cell.type = value.valueType();
    switch (value.type) {
    case Value::Type::Number:
        cell.value = value.number;
        break;
    case Value::Type::Date:
        cell.value = value.date;
        break;
    default:
        cell.value = text;
    }
    return cell;
}

TableRows::TableRows(const TableObject& table, ExpressionCompiler& compiler) : m_table(table)
{
    for (const TableColumn& column : table.columns) {
        m_headers.append(compiler.compileTemplate(column.header));
        m_columns.append(compiler.compile(column.expression));
    }
}

Row TableRows::placeHeader(const EvalContext& c, QList<DrawItem>& out) const
{
    const TableObject& t = m_table;
    // The header band spans the table's width from its top, headerHeight tall; a height of zero
    // draws nothing but still yields the header row.
    const QRectF band(t.rect.left(), t.rect.top(), t.rect.width(), t.headerHeight);
    if (t.headerFill.isValid() && t.headerHeight > 0)
        out.append(rectItem(band, t.headerFill));
    Row header;
    header.kind = Row::Kind::Header;
    double x = t.rect.left();
    for (int i = 0; i < t.columns.size(); ++i) {
        const TableColumn& column = t.columns[i];
        const QString text = m_headers[i].evaluate(c);
        if (t.headerHeight > 0) {
            TextStyle style = t.headerStyle;
            // The column's horizontal alignment with vertical centring, so header text sits in the
            // middle of the band.
            style.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            // Text is inset by kCellPadding on both sides: a column 300 wide gets text 280 wide.
            out.append(textItem(QRectF(x + kCellPadding, band.top(),
                                       column.width - 2 * kCellPadding, band.height()),
                                text, style));
        }
        Cell cell;
        cell.value = text;
        cell.text = text;
        cell.alignment = column.alignment;
        cell.width = column.width;
        cell.left = x;
        cell.wrap = column.wrap;
        header.cells.append(cell);
        x += column.width;
    }
    if (t.lineColor.isValid() && t.headerHeight > 0)
        out.append(lineItem(band.left(), band.right(), band.bottom(), t.lineColor));
    return header;
}

TableRows::Lines TableRows::evaluate(const EvalContext& c)
{
    const TableObject& t = m_table;
    Lines out;
    out.row.kind = Row::Kind::Data;
    double x = t.rect.left();
    for (int i = 0; i < t.columns.size(); ++i) {
        const TableColumn& column = t.columns[i];
        const Value value = m_columns[i].evaluate(c);
        // The cell shows the column's formatted text but keeps the raw number or date as its
        // value.
        Cell cell = cellOf(value, formatValue(value, column.format));
        cell.alignment = column.alignment;
        cell.width = column.width;
        cell.left = x;
        cell.format = column.format;
        cell.wrap = column.wrap;
        // Only wrapping columns are broken, at the column width less both paddings; others stay
        // one line whatever their length.
        const QStringList lines =
            column.wrap ? m_textLines.wrap(cell.text, t.rowStyle, column.width - 2 * kCellPadding)
                        : QStringList{cell.text};
        // The row's line count is that of its tallest column.
        out.lineCount = qMax(out.lineCount, int(lines.size()));
        out.lines.append(lines);
        out.row.cells.append(std::move(cell));
        x += column.width;
    }
    return out;
}

double TableRows::height(const Lines& row)
{
    if (row.lineCount <= 1)
        return m_table.rowHeight; // no font measured: rows of one line need no GUI application
    // With rowHeight 50, a line height of 40 and three lines: 50 + 2 × 40 = 130.
    return m_table.rowHeight + (row.lineCount - 1) * m_textLines.lineHeight(m_table.rowStyle);
}

bool TableRows::cut(Lines& row, double room)
{
    const double lineHeight = m_textLines.lineHeight(m_table.rowStyle);
    const int keep = qBound(
        1, 1 + int(std::floor((room - m_table.rowHeight) / lineHeight + kEpsilon)), row.lineCount);
    if (keep >= row.lineCount)
        return false;
    for (QStringList& lines : row.lines) {
        if (lines.size() > keep) {
            lines = lines.mid(0, keep);
            // Only columns that lost lines get the mark; shorter columns are left as they are.
            lines.last() += kCutMark;
        }
    }
    row.lineCount = keep;
    return true;
}

void TableRows::place(const Lines& row, double top, bool shaded, QList<DrawItem>& out)
{
    const TableObject& t = m_table;
    const QRectF band(t.rect.left(), top, t.rect.width(), height(row));
    if (shaded && t.zebraFill.isValid())
        out.append(rectItem(band, t.zebraFill));
    for (int i = 0; i < t.columns.size(); ++i) {
        const Cell& cell = row.row.cells[i];
        TextStyle style = t.rowStyle;
        style.alignment = (cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        const double x = cell.left + kCellPadding;
        const double width = cell.width - 2 * kCellPadding;
        const QStringList& lines = row.lines[i];
        if (lines.size() == 1) {
            out.append(textItem(QRectF(x, band.top(), width, t.rowHeight), lines.first(), style));
            continue;
        }
        // The first line where a one-line cell has its text, the others under it.
        const double lineHeight = m_textLines.lineHeight(t.rowStyle);
        const double first = band.top() + (t.rowHeight - lineHeight) / 2;
        for (int k = 0; k < lines.size(); ++k)
            out.append(
                textItem(QRectF(x, first + k * lineHeight, width, lineHeight), lines[k], style));
    }
    if (t.lineColor.isValid())
        out.append(lineItem(band.left(), band.right(), band.bottom(), t.lineColor.lighter(130)));
}

} // namespace engine
