#pragma once

#include "db/EmulatedProcedure.h"

#include <QString>
#include <QStringList>

namespace db {

class Recordset;

// The badge data procedure dbo.RhGafetteV11. One definition (FROM clause with its
// aliases, the result columns, the WHERE assembly, the count) yields both the
// CREATE PROCEDURE text sent to SQL Server and the procedure's emulation on the
// embedded database, so the two cannot drift apart.
namespace rhgafette {

inline constexpr char kName[] = "RhGafetteV11";

// The tables of the procedure, joined to the employees a: "empleados as a LEFT JOIN ...".
QString fromClause();
// The 44 result columns before TotalRecords, as a select list.
QString selectList();
// " WHERE ..." built as the procedure builds @Where.
QString whereClause(qlonglong empresa, const QString& nominas);
// The procedure's count statement and final statement for given arguments.
QString countQuery(const QString& where);
QString rowsQuery(qlonglong totalRecords, const QString& where, const QString& orderBy);

QString dropStatement();   // the first statement of Actualizadb
QString createStatement(); // the second: CREATE PROCEDURE dbo.RhGafetteV11 ...

} // namespace rhgafette

EmulatedProcedure rhGafetteEmulation();

// Installs the procedure afresh: drops it when it exists and creates it again,
// both statements through the given recordset (bound to the open connection).
void Actualizadb(Recordset& recordset);

} // namespace db
