/*
 * Implements the geometry and lookup helpers of the layout model: how many table rows fit on a
 * page, where each label sits for either fill order, clamping a rectangle to the file's limits,
 * and resolving picture paths against a folder. It also implements Layout's lookup by id, the
 * choice of a fresh object id, and the ordered list of names its expressions use.
 */
#include "engine/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Expression.h"

namespace engine {

int TableObject::rowsPerPage() const
{
    if (rowHeight <= 0.0)
        return 0;
    // The 1e-9 keeps an exact fit from being lost to rounding: (960 − 60) / 45 = 20 rows. qMax
    // returns 0 when the header is taller than the table.
    return qMax(0, int(std::floor((rect.height() - headerHeight) / rowHeight + 1e-9)));
}

QRectF LabelGrid::labelRect(int index) const
{
    // The counts are forced to at least 1 so the modulo and division cannot divide by zero. With 2
    // columns, index 3 across then down lands at column 1, row 1. With 5 rows, down then across
    // lands at row 3, column 0.
    const int cols = qMax(1, columns);
    const int rws = qMax(1, rows);
    int col = 0, row = 0;
    if (order == FillOrder::AcrossThenDown) {
        col = index % cols;
        row = index / cols;
    } else {
        row = index % rws;
        col = index / rws;
    }
    return QRectF(marginLeft + col * (labelWidth + gapX), marginTop + row * (labelHeight + gapY),
                  labelWidth, labelHeight);
}

QRectF withinLayoutLimits(const QRectF& rect)
{
    const auto bound = [](double n) {
        return qBound(-kLayoutCoordinateLimit, n, kLayoutCoordinateLimit);
    };
    return QRectF(bound(rect.x()), bound(rect.y()), bound(rect.width()), bound(rect.height()));
}

QString inFolder(const QString& folder, const QString& path)
{
    // A leading slash or backslash (including "\\server") or a drive letter such as "C:" marks the
    // path as absolute.
    const bool absolute = path.startsWith(u'/') || path.startsWith(u'\\') ||
                          (path.size() >= 2 && path[0].isLetter() && path[1] == u':');
    if (folder.trimmed().isEmpty() || path.isEmpty() || absolute)
        return path;
    const QString base = folder.trimmed();
    const bool separated = base.endsWith(u'/') || base.endsWith(u'\\');
    // "D:\fotos" and "0001.jpg" give "D:\fotos\0001.jpg"; a folder that already ends in a
    // separator gets none added.
    return separated ? QString(base + path) : QString(base + u'\\' + path);
}

LayoutObject* Layout::object(int id)
{
    for (LayoutObject& o : objects)
        if (o.id == id)
            return &o;
    return nullptr;
}

const LayoutObject* Layout::object(int id) const
{
    // The non-const lookup only searches, so the const overload reuses it.
    return const_cast<Layout*>(this)->object(id);
}

int Layout::nextObjectId() const
{
    int highest = 0;
    for (const LayoutObject& o : objects)
        highest = qMax(highest, o.id);
    // Usually the id is one above the highest: ids {3, 7} give 8.
    if (highest < std::numeric_limits<int>::max())
        return highest + 1;
    // A file may number an object with the largest id there is: take the
    // smallest one free instead of running past it.
    std::vector<int> ids;
    ids.reserve(size_t(objects.size()));
    for (const LayoutObject& o : objects)
        ids.push_back(o.id);
    std::sort(ids.begin(), ids.end());
    // Scans the sorted ids for the first gap from 1: {1, 2, 4, max} gives 3. Duplicates and ids
    // below 1 never advance `free`.
    int free = 1;
    for (const int id : ids) {
        if (id == free)
            ++free;
        else if (id > free)
            break;
    }
    return free;
}

QStringList Layout::usedNames() const
{
    QStringList names;
    // Each name is kept once, where it first appears. Text objects are read as templates; other
    // objects' text is read as a plain expression.
    auto add = [&](const QString& text, bool isTemplate) {
        for (const QString& name : ExpressionCompiler::referencedNames(text, isTemplate))
            if (!names.contains(name))
                names << name;
    };
    for (const LayoutObject& o : objects)
        add(o.text, o.kind == ObjectKind::Text);
    // Table columns and group keys count only in list projects; a label project uses only its
    // objects.
    if (type == ProjectType::List && table.present) {
        for (const TableColumn& c : table.columns) {
            add(c.header, true);
            add(c.expression, false);
        }
    }
    if (type == ProjectType::List) {
        for (const Group& g : groups)
            add(g.key, false);
    }
    return names;
}

} // namespace engine
