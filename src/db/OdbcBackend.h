#pragma once

#include "db/Backend.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

// A database reached through the ODBC driver manager (SQL Server through FreeTDS
// or the system driver); statements go to the server as they are written.
class OdbcBackend final : public Backend
{
public:
    // Throws DbError with the driver's message when the connection fails.
    OdbcBackend(const QString& odbcConnectionString, int loginTimeoutSeconds);
    ~OdbcBackend() override;

    std::unique_ptr<Cursor> execute(const QString& sql, const StatementOptions& options) override;

private:
    void prepareAndExec(QSqlQuery& query, const QString& sql, int timeoutSeconds);

    QString m_connectionName;
    QSqlDatabase m_db;
};

} // namespace db
