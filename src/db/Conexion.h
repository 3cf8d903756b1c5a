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
    QString tdsVersion;          // FreeTDS protocol version; empty: 7.4
    bool createDatabase = false; // SQLITE: create the file when it does not exist
    // SQLITE: open for reading only, as a file the user may not write is opened.
    bool readOnly = false;
};

// ADO-shaped connection. The provider= of the connection string picks the back
// end: SQLOLEDB, SQLNCLI*, MSOLEDBSQL go to SQL Server through ODBC; MSDASQL hands
// the other attributes to ODBC as they stand; SQLITE opens the embedded database
// file named by database=, which runs the same T-SQL through a translator.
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

    // Runs one statement without rows (ADO's Connection.Execute).
    void Execute(const QString& sql);
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    Backend& backend(); // for Recordset; throws DbError when not open

private:
    std::unique_ptr<Backend> m_backend;
};

} // namespace db
