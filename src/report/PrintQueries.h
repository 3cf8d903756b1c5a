#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The queries of the print job: the listing query assembled from fixed pieces and
// the optional pieces of the field groups a layout uses, and the call of the badge
// procedure.
namespace report {

// Rows of the main window's sort list: report field name, shown text, SQL sort
// expression.
using SortRows = QList<QStringList>;

// "" for no rows, else " Order by " and every row's sort expression joined by ",".
QString orderByClause(const SortRows& rows);

struct ListingQueryInput
{
    QString used;         // the layout's used field names
    QString cNiveles;     // level columns of the application data
    QString cJoinNiveles; // level joins of the application data
    int ejercicio = 0;    // the company's fiscal year
    bool lAvi_Imss = false;
    QString condition; // the main window's filter text, " Where m.empresa=..."
    QString orderBy;   // from orderByClause
};

QString listingQuery(const ListingQueryInput& input);

// The piece numbers that listingQuery puts together for this input, in order.
QList<int> listingQueryPieces(const ListingQueryInput& input);

// "Exec RhGafetteV11 " with the company number, the payroll condition and the
// sort clause as the procedure's three arguments.
QString badgeQuery(int empresa, const QString& payrolls, const QString& orderBy);

// Whether an SQL text names a table alias ("h" in "h.nombre"), ignoring case and
// text literals.
bool namesAlias(const QString& sql, const QString& alias);

} // namespace report
