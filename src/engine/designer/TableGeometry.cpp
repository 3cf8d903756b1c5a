#include "engine/designer/TableGeometry.h"

#include <cmath>

namespace engine::designer {

QList<double> columnEdges(const TableObject& table)
{
    QList<double> edges{table.rect.left()};
    for (const TableColumn& c : table.columns)
        edges << edges.last() + c.width;
    return edges;
}

QRectF headerRect(const TableObject& table)
{
    return QRectF(table.rect.left(), table.rect.top(), table.rect.width(), table.headerHeight);
}

int columnBorderAt(const TableObject& table, const QPointF& point, double tolerance)
{
    if (point.y() < table.rect.top() - tolerance || point.y() > table.rect.bottom() + tolerance)
        return -1;
    const QList<double> edges = columnEdges(table);
    int best = -1;
    double bestDistance = tolerance;
    for (int i = 1; i < edges.size(); ++i) {
        const double d = std::abs(point.x() - edges[i]);
        if (d <= bestDistance) {
            best = i - 1;
            bestDistance = d;
        }
    }
    return best;
}

int columnAt(const TableObject& table, double x)
{
    const QList<double> edges = columnEdges(table);
    for (int i = 0; i + 1 < edges.size(); ++i)
        if (x >= edges[i] && x < edges[i + 1])
            return i;
    return -1;
}

int columnPickedAt(const TableObject& table, const QPointF& point, double frameTolerance)
{
    const QRectF& r = table.rect;
    const QRectF inside = r.adjusted(frameTolerance, frameTolerance, 0, -frameTolerance);
    if (!inside.contains(point))
        return -1;
    const double rowsBottom = r.top() + table.headerHeight + kSampleRows * table.rowHeight;
    if (point.y() >= rowsBottom)
        return -1;
    return columnAt(table, point.x());
}

int insertionIndex(const TableObject& table, double x)
{
    const QList<double> edges = columnEdges(table);
    for (int i = 0; i + 1 < edges.size(); ++i)
        if (x < (edges[i] + edges[i + 1]) / 2)
            return i;
    return int(table.columns.size());
}

namespace {

double totalWidth(const TableObject& table)
{
    double total = 0.0;
    for (const TableColumn& c : table.columns)
        total += c.width;
    return total;
}

// Takes up to `excess` from the columns' width above `floorOf(i)`, each in
// proportion to what it has above its floor; returns what is still missing.
template <typename Floor>
double narrowDownTo(TableObject& table, double excess, Floor floorOf)
{
    double room = 0.0;
    for (int i = 0; i < table.columns.size(); ++i)
        room += qMax(0.0, table.columns[i].width - floorOf(i));
    if (room <= 1e-6)
        return excess;
    const double share = qMin(1.0, excess / room);
    for (int i = 0; i < table.columns.size(); ++i) {
        TableColumn& c = table.columns[i];
        const double floor = floorOf(i);
        if (c.width > floor)
            // Whole tenths of a millimetre, never under the floor (floors are whole).
            c.width = qMax(floor, std::floor(c.width - (c.width - floor) * share));
    }
    return totalWidth(table) - table.rect.width();
}

} // namespace

void fitColumns(TableObject& table, const QList<ColumnNeed>& needs, int added)
{
    double excess = totalWidth(table) - table.rect.width();
    if (excess <= 1e-6 || table.columns.isEmpty())
        return;
    auto floorAt = [&](int i, double ColumnNeed::*what) {
        const double need = i < needs.size() ? needs[i].*what : 0.0;
        return std::ceil(qMax(kMinimumColumnWidth, need));
    };
    // Room nobody misses: what columns have beyond a usual value.
    excess = narrowDownTo(table, excess, [&](int i) { return floorAt(i, &ColumnNeed::usual); });
    // Then every column gives up its value's room, keeping its header whole.
    if (excess > 1e-6)
        excess = narrowDownTo(table, excess,
                              [&](int i) { return floorAt(i, &ColumnNeed::header); });
    // Then the column just added, which the clerk sees and can widen.
    if (excess > 1e-6 && added >= 0 && added < table.columns.size())
        excess = narrowDownTo(table, excess, [&](int i) {
            return i == added ? kMinimumColumnWidth : table.columns[i].width;
        });
    // Last, everything in proportion down to the minimum.
    if (excess > 1e-6)
        narrowDownTo(table, excess, [](int) { return kMinimumColumnWidth; });
}

} // namespace engine::designer
