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

// The terms that sort by `columns` in `listingSql`, the listing query the
// sort goes into: an aliased result by its alias, a plain one by its qualified
// name ("a.codigo"), as both SQL Server and SQLite take them. A column the query
// does not return ends the list.
QStringList groupSortTerms(const QStringList& columns, const QString& listingSql);

// The result columns of a SELECT text, in order: each one's name and the term
// that names it in an ORDER BY (both empty for an unnamed expression). None
// for a text that is not one SELECT.
struct ResultColumn
{
    QString name;
    QString term;
};
QList<ResultColumn> resultColumns(const QString& selectSql);

// The sort clause with the group terms first: " Order by " and the terms,
// then the clerk's keys from `orderBy` (a clause of orderByClause, or empty).
QString groupedOrderBy(const QStringList& groupTerms, const QString& orderBy);

} // namespace report
