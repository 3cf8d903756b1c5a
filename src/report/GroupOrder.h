#pragma once

#include <QString>
#include <QStringList>

namespace engine {
struct Layout;
}

// A grouped listing prints a group's records together only when they come
// together: the print job sorts by the group keys first and by the clerk's
// sort within the groups.
namespace report {

// The listing query's columns of the layout's group keys, outermost first, for
// the keys that are one catalog field with a column of its own (a cost-centre
// level's name among them, for the company's `levels`). A key without one (a
// name built from several columns, an expression) ends the list: sorting by
// the keys inside it would part its groups.
QStringList groupSortColumns(const engine::Layout& layout, int levels);
// The same for a layout file; none when it cannot be read (the engine tells
// the clerk why when it loads it).
QStringList groupSortColumns(const QString& layoutFile, int levels);

// The sort clause with the group columns first: " Order by " and the columns,
// then the clerk's keys from `orderBy` (a clause of orderByClause, or empty).
QString groupedOrderBy(const QStringList& groupColumns, const QString& orderBy);

} // namespace report
