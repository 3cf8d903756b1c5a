#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fixed field lists of the report definition window: the fields a filter
// condition can be built on and the fields a report can be sorted by, for each
// kind of layout. They are the vocabulary shared with the print job (the sort
// expressions name the aliases of its listing query and of the badge procedure).
namespace windows {

// Kind of the layout selected for printing (nOpRepGaf): listings are *.LST list
// projects, badges *.GAF label projects.
enum class LayoutKind
{
    None = 0,
    Listing = 1,
    Badge = 2
};

// A row of the filter field list: SQL name, type letter ("N", "C", "D"), shown name.
struct FilterField
{
    QString campoDb;
    QString tipo;
    QString campo;
    bool operator==(const FilterField&) const = default;
};

// A row of a sort-field catalogue and of the sort list: report field name of the
// listing catalog (empty for badges), shown text, SQL sort expression. A row whose
// shown text begins with "*" is a section heading.
struct SortField
{
    QString nombreListado;
    QString campo;
    QString nombreDb;
    bool operator==(const SortField&) const = default;
    bool isHeading() const { return campo.startsWith(QLatin1Char('*')); }
    QStringList toRow() const { return {nombreListado, campo, nombreDb}; }
};

namespace catalogs {

const QList<FilterField>& badgeFilterFields();
const QList<FilterField>& listingFilterFields();
const QList<SortField>& badgeSortFields();   // 10 rows
const QList<SortField>& listingSortFields(); // 51 rows, three of them headings

// Column headers handed with each list when it is loaded into its grid.
QStringList filterFieldHeaders(); // "CampoDB", "Tipo", "Campo"
QStringList listingSortHeaders(); // "Nombre Listado", "Campo", "Nombre DB"
QStringList badgeSortHeaders();   // "Nombre Listado", "", "Nombre DB"
QStringList conditionHeaders();   // "Formula", "Formula Sql"

} // namespace catalogs
} // namespace windows
