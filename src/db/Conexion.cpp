/*
 * Holds at most one back end and builds it in Open from the mapped connection string: the embedded
 * file back end for a Sqlite target, and the ODBC back end for both SQL Server and pass-through
 * ODBC targets. Every statement, including the three transaction commands, goes through backend(),
 * which throws DbError while nothing is open.
 */
#include "db/Conexion.h"

#include "db/Backend.h"
#include "db/ConnectionString.h"
#include "db/DbError.h"
#include "db/OdbcBackend.h"
#include "db/SqliteBackend.h"

namespace db {

Conexion::Conexion() = default;
Conexion::~Conexion() = default;

void Conexion::Open(const QString& connectionString, const ConnectOptions& options)
{
    // The old connection is closed first, so an open that throws leaves the object closed rather
    // than still on the previous database.
    m_backend.reset();
    const ConnectionTarget target = mapConnectionString(connectionString, options);
    if (target.kind == ConnectionTarget::Kind::Sqlite)
        m_backend = std::make_unique<SqliteBackend>(target.sqlitePath, options.createDatabase,
                                                    options.readOnly);
    else
        m_backend =
            std::make_unique<OdbcBackend>(target.odbcConnectionString, options.loginTimeoutSeconds);
}

void Conexion::Close()
{
    m_backend.reset();
}

bool Conexion::isOpen() const
{
    return m_backend != nullptr;
}

Backend& Conexion::backend()
{
    if (!m_backend)
        throw DbError(QStringLiteral("La conexión con la base de datos no está abierta."));
    return *m_backend;
}

void Conexion::Execute(const QString& sql)
{
    backend().execute(sql, {});
}

void Conexion::BeginTrans()
{
    Execute(QStringLiteral("BEGIN TRANSACTION"));
}

void Conexion::CommitTrans()
{
    Execute(QStringLiteral("COMMIT TRANSACTION"));
}

void Conexion::RollbackTrans()
{
    Execute(QStringLiteral("ROLLBACK TRANSACTION"));
}

} // namespace db
