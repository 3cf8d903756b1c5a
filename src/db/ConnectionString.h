#pragma once

#include "db/Conexion.h"

#include <QList>
#include <QPair>
#include <QString>

namespace db {

// Where an ADO connection string leads.
struct ConnectionTarget
{
    enum class Kind
    {
        SqlServer,
        Odbc,
        Sqlite
    };
    Kind kind = Kind::SqlServer;
    QString odbcConnectionString; // SqlServer, Odbc: DSN-less ODBC string
    QString sqlitePath;           // Sqlite: absolute file path
};

// key=value pairs of a connection string, keys trimmed, values trimmed, in order.
QList<QPair<QString, QString>> parseConnectionString(const QString& text);

// ODBC's quoting of one attribute value: braces when it holds ; { } or blanks
// at its ends, or begins with a quote, a closing brace doubled.
QString odbcValue(const QString& value);

// The default ODBC driver of the platform: FreeTDS on Linux, the system's SQL
// Server driver on Windows.
QString defaultOdbcDriver();

// Maps an ADO connection string (provider SQLOLEDB, SQLNCLI*, MSOLEDBSQL, MSDASQL
// or SQLITE) to what the back end opens. Throws DbError for an unknown provider or
// a missing server or database.
ConnectionTarget mapConnectionString(const QString& adoConnectionString,
                                     const ConnectOptions& options);

} // namespace db
