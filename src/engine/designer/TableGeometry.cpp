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

void fitColumns(TableObject& table)
{
    double total = 0.0;
    for (const TableColumn& c : table.columns)
        total += c.width;
    const double available = table.rect.width();
    if (total <= available + 1e-6 || total <= 0.0)
        return;
    // Columns already at the minimum keep it; the others share what is left.
    double fixed = 0.0;
    double flexible = 0.0;
    for (const TableColumn& c : table.columns)
        (c.width <= kMinimumColumnWidth ? fixed : flexible) += c.width;
    const double scale = flexible > 0.0 ? qMax(0.0, available - fixed) / flexible : 1.0;
    for (TableColumn& c : table.columns)
        if (c.width > kMinimumColumnWidth)
            c.width = qMax(kMinimumColumnWidth, std::floor(c.width * scale));
}

} // namespace engine::designer
