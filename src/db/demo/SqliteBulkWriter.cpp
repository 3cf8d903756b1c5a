/*
 * Opens an existing database file, installs the tsql functions on the connection, relaxes
 * durability and begins one transaction, all in the constructor. insert lazily prepares one INSERT
 * per table, caches it in m_statements under the table name, and binds each row's values by their
 * QVariant type. The calls must go construct, insert any number of rows, then commit. commit and
 * the destructor both clear the cached statements before ending the transaction, and destroying
 * the writer without commit rolls every row back.
 */
#include "SqliteBulkWriter.h"

#include <cstdio>

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include "db/DbError.h"
#include "db/tsql/Functions.h"

namespace db::demo {

// Owns one prepared INSERT and the number of placeholders it has; the destructor finalizes the
// handle, so clearing m_statements releases every prepared statement.
struct SqliteBulkWriter::Statement
{
    sqlite3_stmt* handle = nullptr;
    int columns = 0;
    ~Statement() { sqlite3_finalize(handle); }
};

SqliteBulkWriter::SqliteBulkWriter(const QString& databaseFile)
{
    const QByteArray path = databaseFile.toUtf8();
    // Without SQLITE_OPEN_CREATE a missing file fails here instead of producing an empty database.
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // The message is read before the handle is closed, since sqlite3_errmsg needs the live
        // connection.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError(
            QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(databaseFile, message));
    }
    // The text columns use the translator's collation, and the views its functions:
    // this connection needs them to maintain the keys.
    if (tsql::registerFunctions(m_db) != SQLITE_OK)
        fail(QStringLiteral("tsql"));
    // The file is being built from nothing: a crash loses it anyway, so the
    // journal would only slow the load down.
    exec("PRAGMA synchronous=OFF");
    exec("PRAGMA journal_mode=MEMORY");
    // Keeps the primary-key and index pages of a large load in memory (64 MB).
    exec("PRAGMA cache_size=-65536");
    // Every row inserted until commit() belongs to this single transaction.
    exec("BEGIN");
}

SqliteBulkWriter::~SqliteBulkWriter()
{
    // Prepared statements are finalized first, because SQLite refuses to close a connection that
    // still has unfinalized statements.
    m_statements.clear();
    if (m_db && !m_committed)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}

void SqliteBulkWriter::exec(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sql));
}

void SqliteBulkWriter::fail(const QString& what)
{
    throw DbError(what + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

SqliteBulkWriter::Statement& SqliteBulkWriter::prepare(const QString& name)
{
    QStringList columns;
    {
        const QByteArray pragma = (QStringLiteral("PRAGMA table_info(") + name + u')').toUtf8();
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &info, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(pragma));
        while (sqlite3_step(info) == SQLITE_ROW)
            columns << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        sqlite3_finalize(info);
    }
    // table_info yields no rows for an unknown table instead of failing, so an empty list is the
    // only sign the table does not exist.
    if (columns.isEmpty())
        throw DbError(QStringLiteral("No existe la tabla ") + name);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") +
                        columns.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') +
                        QStringLiteral(")");
    auto statement = std::make_unique<Statement>();
    statement->columns = int(columns.size());
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement->handle, nullptr) !=
        SQLITE_OK)
        fail(sql);
    // The reference is taken before the unique_ptr moves into the map; the Statement itself stays
    // where it is, so the reference remains valid.
    Statement& prepared = *statement;
    m_statements[name] = std::move(statement);
    return prepared;
}

void SqliteBulkWriter::insert(const QString& tableName, const std::vector<QVariant>& values)
{
    const auto found = m_statements.find(tableName);
    Statement& statement = found == m_statements.end() ? prepare(tableName) : *found->second;
    // A row with too few or too many values is refused before anything is bound.
    if (int(values.size()) != statement.columns)
        throw DbError(QStringLiteral("Número de valores incorrecto para ") + tableName);
    sqlite3_stmt* handle = statement.handle;
    for (int i = 0; i < statement.columns; ++i) {
        const QVariant& value = values[size_t(i)];
        // SQLite numbers bind parameters from 1.
        const int column = i + 1;
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            sqlite3_bind_null(handle, column);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            // Bool binds as 0 or 1, like the other integer types.
            sqlite3_bind_int64(handle, column, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(handle, column, value.toDouble());
            break;
        case QMetaType::QDate: {
            const QByteArray text = value.toDate().toString(u"yyyyMMdd").toLatin1();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is
            // destroyed at the end of this case.
            sqlite3_bind_text(handle, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        // Strings and every other type are bound as the UTF-8 text of QVariant::toString.
        default: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(handle, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (sqlite3_step(handle) != SQLITE_DONE)
        fail(QStringLiteral("INSERT INTO ") + tableName);
    // Reset lets the same statement run again for the next row; every column is rebound then, so
    // no old value survives.
    sqlite3_reset(handle);
}

void SqliteBulkWriter::commit()
{
    // Statements are released before COMMIT; m_committed then stops the destructor from rolling
    // back.
    m_statements.clear();
    exec("COMMIT");
    m_committed = true;
}

} // namespace db::demo
