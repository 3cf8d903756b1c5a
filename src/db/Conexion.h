#pragma once

#include <QString>

#include <memory>

namespace db {

class Backend;

// Options that do not travel in the ADO connection string.
struct ConnectOptions
{
    QString odbcDriver;       // Report.ini ODBCDRIVER; empty: the platform default
    QString programDirectory; // base of a relative SQLITE database path
    int loginTimeoutSeconds = 10;
};

// ADO-shaped connection. The provider= of the connection string picks the back
// end: SQLOLEDB, SQLNCLI*, MSOLEDBSQL go to SQL Server through ODBC; SQLITE opens
// the embedded database file named by database=.
class Conexion final
{
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Throws DbError with the driver's message when the open fails.
    void Open(const QString& connectionString, const ConnectOptions& options = {});
    void Close();
    bool isOpen() const;

    Backend& backend(); // for Recordset; throws DbError when not open

private:
    std::unique_ptr<Backend> m_backend;
};

} // namespace db
