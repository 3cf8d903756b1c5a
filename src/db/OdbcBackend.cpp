/*
 * Opens an ODBC connection through Qt's QODBC driver under a name unique to each instance, and
 * runs statements on it. execute prepares each statement and sets the query time-out on the raw
 * ODBC statement handle. A statement without rows returns nullptr. When a count is wanted, every
 * row is copied into a RowsCursor; otherwise the live forward-only query goes to a QueryCursor,
 * which can rerun the same statement to start over. The destructor ends the lifetime token before
 * closing, so cursors still held report a closed connection.
 */
#include "db/OdbcBackend.h"

#include "db/DbError.h"
#include "db/QueryCursor.h"

#include <QAtomicInteger>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace db {

namespace {

// Qt keys connections by name, so each back end needs its own. The atomic counter keeps names
// distinct across threads: tabulario-odbc-0, tabulario-odbc-1, and so on.
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("tabulario-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Prefers the database's own message and falls back to the driver's.
QString errorText(const QSqlError& error)
{
    const QString db = error.databaseText().trimmed();
    return db.isEmpty() ? error.driverText().trimmed() : db;
}

SQLHANDLE statementHandle(const QSqlQuery& query)
{
    // QODBC exposes the statement handle as a QVariant named SQLHANDLE. Any other result yields
    // nullptr, and the time-out is then skipped.
    const QVariant h = query.result() ? query.result()->handle() : QVariant();
    if (h.isValid() && qstrcmp(h.typeName(), "SQLHANDLE") == 0)
        return *static_cast<const SQLHANDLE*>(h.constData());
    return nullptr;
}

} // namespace

OdbcBackend::OdbcBackend(const QString& odbcConnectionString, int loginTimeoutSeconds)
    : m_connectionName(nextConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    if (!m_db.isValid()) {
        // The handle is dropped before removeDatabase, so Qt does not see the connection as still
        // in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(QStringLiteral("No está disponible el controlador ODBC de Qt (QODBC)."),
                      DbError::Cause::Configuration);
    }
    m_db.setDatabaseName(odbcConnectionString);
    // A zero or negative value leaves the driver's own login time-out in place.
    if (loginTimeoutSeconds > 0)
        m_db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeoutSeconds));
    if (!m_db.open()) {
        const QString message = errorText(m_db.lastError());
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(message.isEmpty() ? QStringLiteral("No se pudo conectar por ODBC.") : message,
                      DbError::Cause::ServerUnreachable);
    }
}

OdbcBackend::~OdbcBackend()
{
    // Cursors that check the token see the connection as gone before the driver closes it.
    endLifetime();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void OdbcBackend::prepareAndExec(QSqlQuery& query, const QString& sql, int timeoutSeconds)
{
    // CREATE PROCEDURE / VIEW must open its batch; a prepared statement may be
    // wrapped by the driver, so these go to the server directly.
    static const QRegularExpression batchOpener(
        QStringLiteral("^\\s*CREATE\\s+(PROC|PROCEDURE|VIEW|FUNCTION|TRIGGER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    if (batchOpener.match(sql).hasMatch()) {
        if (!query.exec(sql))
            throw DbError(errorText(query.lastError()));
        return;
    }
    // The statement handle exists between prepare and exec: the time-out goes there.
    if (!query.prepare(sql))
        throw DbError(errorText(query.lastError()));
    // A time-out of 0 leaves the statement without a query time-out.
    if (timeoutSeconds > 0) {
        if (SQLHANDLE stmt = statementHandle(query))
            SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT,
                           reinterpret_cast<SQLPOINTER>(SQLULEN(timeoutSeconds)), 0);
    }
    if (!query.exec())
        throw DbError(errorText(query.lastError()));
}

std::unique_ptr<Cursor> OdbcBackend::execute(const QString& sql, const StatementOptions& options)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // Numeric columns are fetched as double rather than as text.
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    prepareAndExec(query, sql, options.timeoutSeconds);
    // A statement that produced no result set, such as an UPDATE, gives no cursor.
    if (!query.isSelect())
        return nullptr;
    if (options.countRows) {
        // Servers seldom report the number of rows of a forward-only result, and
        // a scrollable server cursor cannot run a procedure: keep the rows.
        const QSqlRecord record = query.record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        std::vector<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            row.reserve(record.count());
            for (int i = 0; i < record.count(); ++i) {
                const QVariant v = query.value(i);
                // Nulls are stored as an invalid QVariant, the same null that value() hands out.
                row << (v.isNull() ? QVariant() : v);
            }
            rows.push_back(std::move(row));
        }
        // An error that ended the fetch loop is thrown instead of returning a short result.
        if (query.lastError().isValid())
            throw DbError(errorText(query.lastError()));
        return std::make_unique<RowsCursor>(std::move(names), std::move(rows));
    }
    const int timeout = options.timeoutSeconds;
    // The rerun callback captures this, so it relies on the back end outliving the cursor. The
    // lifetime token passed alongside makes the cursor throw before rerunning once the back end is
    // gone. The empty kinds leave every column Plain.
    return std::make_unique<QueryCursor>(
        std::move(query), std::vector<ColumnKind>(), -1,
        [this, sql, timeout](QSqlQuery& q) { prepareAndExec(q, sql, timeout); }, lifetime());
}

} // namespace db
