#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Recordset;

// The badge data procedure dbo.RhGafetteV11: its CREATE PROCEDURE text, built
// from one definition of the FROM clause with its aliases and the result
// columns. SQL Server and the embedded database run that very text.
namespace rhgafette {

inline constexpr char kName[] = "RhGafetteV11";

// The tables of the procedure, joined to the employees a: "empleados as a LEFT JOIN ...".
QString fromClause();
// The 44 result columns before TotalRecords, as a select list.
QString selectList();
QString dropStatement();   // the first statement of Actualizadb
QString createStatement(); // the second: CREATE PROCEDURE dbo.RhGafetteV11 ...

} // namespace rhgafette

// Installs the procedure afresh: drops it when it exists and creates it again,
// both statements through the given recordset (bound to the open connection).
void Actualizadb(Recordset& recordset);

} // namespace db
