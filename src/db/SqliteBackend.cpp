/*
 * Runs T-SQL text against an SQLite file through Qt's SQLite driver and the raw sqlite3 handle
 * behind it. execute has the translator turn each text into a plan of steps, and runSteps walks
 * that plan: queries become SqliteCursor objects that step raw statements, while commands and
 * scalars go through QSqlQuery. Procedures are stored as rows of the catalog table, and IF steps
 * branch on a scalar. Time-outs work through a progress handler that reads m_deadline,
 * m_deadlineArmed and m_timedOut, which execTimed and step set before each call and clear after
 * it. The constructor must prepare the connection (handle, T-SQL functions, catalog, sysobjects
 * view) before any statement runs, and SQLite's English error texts are rewritten in SQL Server's
 * Spanish wording.
 */
#include "db/SqliteBackend.h"

#include "db/DbError.h"
#include "db/SqliteCursor.h"
#include "db/tsql/Functions.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace db {

namespace {

// Qt keys each QSqlDatabase by name, so every backend needs its own, such as "tabulario-sqlite-0"
// and then "tabulario-sqlite-1". The counter is atomic so that backends created on different
// threads never get the same name.
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("tabulario-sqlite-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The declared type is matched by prefix, ignoring case. "datetime" and "smalldatetime" are tested
// before "date" because "date" is a prefix of "datetime": DATETIME gives DateTime and DATE gives
// Date. A null declaration, as SQLite gives for an expression column, and any other type give
// Plain.
ColumnKind kindOfDeclared(const char* declared)
{
    if (!declared)
        return ColumnKind::Plain;
    const QByteArray t = QByteArray(declared).toLower();
    if (t.startsWith("datetime") || t.startsWith("smalldatetime"))
        return ColumnKind::DateTime;
    if (t.startsWith("date"))
        return ColumnKind::Date;
    return ColumnKind::Plain;
}

// SQLite's commonest messages in the words SQL Server uses for the same fault,
// so the clerk's error report reads the same on both back ends.
QString spanishMessage(const QString& sqliteText)
{
    struct Mapping
    {
        const char* pattern;
        const char* spanish;
    };
    static const Mapping mappings[] = {
        {"^no such column: (.+)$", "El nombre de columna '%1' no es válido."},
        {"^no such table: (.+)$", "El nombre de objeto '%1' no es válido."},
        {"^ambiguous column name: (.+)$", "El nombre de columna '%1' es ambiguo."},
        {"^near \"(.+)\": syntax error$", "Sintaxis incorrecta cerca de '%1'."},
        {"^table \"?([^\" ]+)\"? already exists$",
         "Ya existe un objeto con el nombre '%1' en la base de datos."},
        {"^view \"?([^\" ]+)\"? already exists$",
         "Ya existe un objeto con el nombre '%1' en la base de datos."},
        {"^UNIQUE constraint failed: (.+)$", "Infracción de la restricción de clave única (%1)."},
        {"^NOT NULL constraint failed: (.+)$",
         "No se puede insertar el valor NULL en la columna '%1'."},
        {"^database (table )?is locked(.*)$",
         "La base de datos está bloqueada por otro programa; intente de nuevo en unos momentos."},
        {"^attempt to write a readonly database$",
         "La base de datos es de solo lectura: no se puede modificar."},
        {"^database disk image is malformed$", "La base de datos está dañada."},
        {"^file is not a database$", "El archivo no es una base de datos."},
        {"^disk I/O error$", "Error de lectura o escritura en el disco."},
        {"^database or disk is full$", "El disco está lleno."},
        {"^unable to open database file$", "No se puede abrir el archivo de la base de datos."},
        {"^no such function: (.+)$", "'%1' no es un nombre de función integrada reconocido."},
        {"^wrong number of arguments to function (.+)\\(\\)$",
         "La función %1 requiere otro número de argumentos."},
        {"^misuse of aggregate: (.+)\\(\\)$", "Uso incorrecto de la función de agregado %1."},
        {"^string or blob too big$", "El texto es demasiado largo."},
        // SQLite's parser holds about forty nested calls (a+b+c... becomes
        // nested tsql_add calls), fewer than the translator's own limit.
        {"^parser stack overflow$|^Expression tree is too large",
         "Alguna parte de la instrucción SQL está anidada a demasiada profundidad. Vuelva a "
         "escribir la consulta o divídala en consultas más pequeñas."},
    };
    // The first pattern that matches wins, and each pattern is compiled on every call. Only
    // capture group 1 is used: "no such column: x.y" becomes "El nombre de columna 'x.y' no es
    // válido.". A text that matches no pattern comes back unchanged, in English.
    for (const Mapping& m : mappings) {
        const QRegularExpression re(QString::fromUtf8(m.pattern));
        const QRegularExpressionMatch match = re.match(sqliteText);
        if (!match.hasMatch())
            continue;
        const QString spanish = QString::fromUtf8(m.spanish);
        return spanish.contains(QLatin1StringView("%1")) ? spanish.arg(match.captured(1)) : spanish;
    }
    return sqliteText;
}

// The error of a connection that could not be opened, by SQLite's result code:
// what the clerk can do about it depends on the cause.
DbError openError(const QString& path, int code, const QString& detail)
{
    const QString file = QDir::toNativeSeparators(path);
    // Masking with 0xFF reduces an extended result code to its primary code, so
    // SQLITE_BUSY_SNAPSHOT (517) is handled as SQLITE_BUSY (5). A code of 0, which is what a
    // non-numeric native code gives through toInt, falls to the default case.
    switch (code & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbError(
            QStringLiteral("El archivo \"%1\" no es una base de datos o está dañado.").arg(file),
            DbError::Cause::DatabaseDamaged);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError(QStringLiteral("La base de datos \"%1\" está bloqueada por otro programa; "
                                      "intente de nuevo en unos momentos.")
                           .arg(file),
                       DbError::Cause::DatabaseLocked);
    default:
        return DbError(
            QStringLiteral("No se puede abrir la base de datos \"%1\": %2").arg(file, detail),
            DbError::Cause::DatabaseUnavailable);
    }
}

QString errorText(const QSqlError& error)
{
    // The database's own text, translated, is preferred; the driver's text is used only when the
    // database gave none.
    const QString db = spanishMessage(error.databaseText().trimmed());
    const QString driver = error.driverText().trimmed();
    if (db.isEmpty())
        return driver;
    return db;
}

} // namespace

SqliteBackend::SqliteBackend(const QString& path, bool create, bool readOnly)
    : m_connectionName(nextConnectionName()),
      m_translator([this](const QString& table) { return columnsOf(table); })
{
    // The file is checked before opening so that a missing one is reported as DatabaseMissing
    // rather than opened as a new, empty database.
    if (!create && !QFileInfo::exists(path))
        throw DbError(QStringLiteral("No existe la base de datos \"%1\".")
                          .arg(QDir::toNativeSeparators(path)),
                      DbError::Cause::DatabaseMissing);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    // The busy time-out makes a locked database wait up to 5000 ms before failing. A read-only
    // open also blocks writes at the SQLite level.
    m_db.setConnectOptions(readOnly
                               ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                               : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        // The local handle is released before removeDatabase, because Qt expects no QSqlDatabase
        // copy of that connection to be alive when the connection is removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw openError(path, error.nativeErrorCode().toInt(), errorText(error));
    }
    // SQLite opens the file lazily: a damaged or locked one shows at the first
    // statement, which preparing the connection runs.
    try {
        prepareConnection();
    } catch (const DbError& error) {
        // The extended code is read before closeConnection clears m_handle. When no handle was
        // ever obtained, SQLITE_ERROR sends openError to its default "cannot open" message.
        const int code = m_handle ? sqlite3_extended_errcode(m_handle) : SQLITE_ERROR;
        closeConnection();
        throw openError(path, code, error.message());
    } catch (...) {
        closeConnection();
        throw;
    }
}

void SqliteBackend::closeConnection()
{
    if (m_handle) {
        // The progress handler is detached first, so nothing calls back into this object while the
        // connection is torn down.
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
        // Statements of cursors still open: their cursors see the connection
        // closed and leave them alone; the connection cannot close with them.
        while (sqlite3_stmt* statement = sqlite3_next_stmt(m_handle, nullptr))
            sqlite3_finalize(statement);
    }
    // The order matters: the raw handle is forgotten, the Qt connection is closed, the local copy
    // is released, and only then is the name removed.
    m_handle = nullptr;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

SqliteBackend::~SqliteBackend()
{
    // This runs before closeConnection, so cursors given lifetime() already find the connection
    // gone when their statements are finalized.
    endLifetime();
    closeConnection();
}

void SqliteBackend::prepareConnection()
{
    // Qt hands out the raw handle as a QVariant; it is used only when its type name is exactly
    // "sqlite3*".
    const QVariant h = m_db.driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3* const*>(h.constData());
    if (!m_handle)
        throw DbError(QStringLiteral("El controlador de SQLite no entregó su conexión."));
    // A double-quoted name that matches no column must be an error, not a text.
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // These are the T-SQL functions that translated statements call, for example tsql_add.
    if (tsql::registerFunctions(m_handle) != SQLITE_OK)
        throw DbError(QStringLiteral("No se pudieron registrar las funciones de T-SQL: %1")
                          .arg(QString::fromUtf8(sqlite3_errmsg(m_handle))));
    // SQLite calls onProgress every 1000 virtual-machine steps, and that callback is what lets a
    // time-out interrupt a running statement.
    sqlite3_progress_handler(m_handle, 1000, &SqliteBackend::onProgress, this);
    // Read-only status comes from SQLite itself, so it holds both for a read-only open and for a
    // file SQLite could only open for reading.
    m_readOnly = sqlite3_db_readonly(m_handle, "main") == 1;
    const QLatin1StringView catalog(kCatalogTable);
    if (m_readOnly) {
        // A database the clerk may only read still prints: what a session creates
        // (the badge procedure installed at sign-in, the table of level names)
        // lives in SQLite's temporary schema until the connection closes.
        runCommand(QStringLiteral("CREATE TEMP TABLE %1 (name TEXT COLLATE TSQL PRIMARY KEY, "
                                  "definition TEXT)")
                       .arg(catalog),
                   {});
        // Procedures already stored in the file are copied into the temporary catalog so they stay
        // callable, and the translator is told that new tables go to the temporary schema.
        if (runScalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name = '%1'")
                          .arg(catalog),
                      {})
                .toInt() > 0)
            runCommand(QStringLiteral("INSERT INTO temp.%1 SELECT name, definition FROM main.%1")
                           .arg(catalog),
                       {});
        m_translator.setTablesTemporary(true);
    } else {
        // Readers and a writer on another connection (the level-names window opens
        // its own) must not block each other.
        sqlite3_exec(m_handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // IF NOT EXISTS lets an existing database keep its catalog and its stored procedures.
        runCommand(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (name TEXT COLLATE TSQL PRIMARY "
                                  "KEY, definition TEXT)")
                       .arg(catalog),
                   {});
    }
    // Tables of the session are listed too, but not the temporary tables of a
    // batch (#name), which SQL Server keeps apart from the database's objects.
    runCommand(
        QStringLiteral("CREATE TEMP VIEW sysobjects AS "
                       "SELECT name COLLATE TSQL AS name, "
                       "CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS type, "
                       "CASE type WHEN 'table' THEN 'U' ELSE 'V' END AS xtype, rowid AS id "
                       "FROM main.sqlite_master WHERE type IN ('table','view') "
                       "AND substr(name, 1, 7) <> 'sqlite_' AND name <> '%1' "
                       "UNION ALL SELECT name, 'U', 'U', rowid + 2000000 "
                       "FROM temp.sqlite_master WHERE type = 'table' AND name <> '%1' "
                       "AND substr(name, 1, 1) <> '#' "
                       "UNION ALL SELECT name, 'P', 'P', rowid + 1000000 FROM %2.%1")
            .arg(catalog, m_readOnly ? QLatin1StringView("temp") : QLatin1StringView("main")),
        {});
}

// The handler returns nonzero only when a deadline is armed and has passed; SQLite then aborts the
// statement. m_timedOut lets the caller tell this abort apart from any other failure.
int SqliteBackend::onProgress(void* self)
{
    auto* backend = static_cast<SqliteBackend*>(self);
    if (backend->m_deadlineArmed && std::chrono::steady_clock::now() >= backend->m_deadline) {
        backend->m_timedOut = true;
        return 1; // interrupts the statement
    }
    return 0;
}

void SqliteBackend::execTimed(QSqlQuery& query, const QString& sql, int timeoutSeconds)
{
    m_timedOut = false;
    // A time-out of 0 or less arms no deadline. A time-out of 30 sets the deadline to now plus 30
    // seconds.
    m_deadlineArmed = timeoutSeconds > 0;
    if (m_deadlineArmed)
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    const bool ok = query.exec(sql);
    // The deadline is disarmed as soon as exec returns, so a later statement run without a
    // time-out is never cut off by an old deadline.
    m_deadlineArmed = false;
    if (ok)
        return;
    if (m_timedOut)
        throw DbError(
            QStringLiteral("Se agotó el tiempo de espera de %1 segundos al ejecutar la consulta.")
                .arg(timeoutSeconds));
    throw DbError(errorText(query.lastError()));
}

std::unique_ptr<Cursor> SqliteBackend::execute(const QString& sql, const StatementOptions& options)
{
    // A plan with no row-producing step leaves result null, and Recordset::Open then stays closed.
    const std::shared_ptr<const tsql::Plan> plan = m_translator.translate(sql);
    std::unique_ptr<Cursor> result;
    runSteps(plan->steps, options, result);
    return result;
}

void SqliteBackend::runSteps(const std::vector<tsql::PlanStep>& steps,
                             const StatementOptions& options, std::unique_ptr<Cursor>& result)
{
    using K = tsql::PlanStep::Kind;
    // Steps run in plan order, and every Query, Exec or Script step replaces result. For "DROP
    // ...; SELECT ..." the caller receives the SELECT's rows, and for two queries only the last
    // one's rows.
    for (const tsql::PlanStep& step : steps) {
        switch (step.kind) {
        case K::Query:
            result = runQuery(step.sql, step.countSql, options, -1);
            break;
        case K::Command:
            runCommand(step.sql, options);
            break;
        case K::If:
            // The condition is run as a scalar, and any nonzero value runs thenSteps. The branch
            // shares result, so a query inside it reaches the caller.
            runSteps(runScalar(step.sql, options).toInt() != 0 ? step.thenSteps : step.elseSteps,
                     options, result);
            break;
        case K::CreateProcedure: {
            // The check goes through the sysobjects view, so a table or view with the same name
            // also blocks the create, with SQL Server's message. Both statements run with default
            // options, that is, without a time-out.
            if (runScalar(QStringLiteral("SELECT count(*) FROM sysobjects WHERE name = %1")
                              .arg(tsql::SqliteWriter::quoteText(step.name)),
                          {})
                    .toInt() > 0)
                throw DbError(
                    QStringLiteral("Ya existe un objeto con el nombre '%1' en la base de datos.")
                        .arg(step.name));
            runCommand(QStringLiteral("INSERT INTO %1 (name, definition) VALUES (%2, %3)")
                           .arg(QLatin1StringView(kCatalogTable),
                                tsql::SqliteWriter::quoteText(step.name),
                                tsql::SqliteWriter::quoteText(step.text)),
                       {});
            break;
        }
        case K::DropProcedure: {
            // A separate QSqlQuery is used so that numRowsAffected can be read. When 0 rows are
            // deleted and the drop had no IF EXISTS, SQL Server's error is raised.
            QSqlQuery query(m_db);
            execTimed(query,
                      QStringLiteral("DELETE FROM %1 WHERE name = %2")
                          .arg(QLatin1StringView(kCatalogTable),
                               tsql::SqliteWriter::quoteText(step.name)),
                      0);
            if (query.numRowsAffected() == 0 && !step.ifExists)
                throw DbError(QStringLiteral("No se puede quitar el procedimiento '%1' porque no "
                                             "existe o no tiene permiso.")
                                  .arg(step.name));
            break;
        }
        case K::Exec:
            result = execProcedure(step, options);
            break;
        case K::Script:
            result = runScript(*step.script, {}, false, options);
            break;
        case K::Noop:
            break;
        }
        // This runs after the step itself, whatever kind it was, whenever the plan marks the step
        // as changing the schema.
        if (step.changesSchema)
            m_translator.invalidate();
    }
}

// knownCount of -1 means the row count is still unknown; runSteps always passes -1.
std::unique_ptr<Cursor> SqliteBackend::runQuery(const QString& sql, const QString& countSql,
                                                const StatementOptions& options, int knownCount)
{
    int count = knownCount;
    sqlite3_stmt* statement = nullptr;
    bool countColumn = false;
    if (!options.columns.isEmpty()) {
        // Only the columns asked for: SQLite then computes no other expression
        // and skips the outer joins that only they needed. Names the result does
        // not hold once (or at all) leave the statement whole.
        QStringList quoted;
        for (const QString& column : options.columns)
            quoted << tsql::SqliteWriter::quoteName(column);
        // The narrowed text wraps the query, for example SELECT <codigo>,<nombre> FROM (<sql>),
        // with each name quoted by quoteName.
        QString narrowed = QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
                           QStringLiteral(" FROM (") + sql + QLatin1Char(')');
        countColumn = options.countRows && count < 0;
        // The count column is added only when a count was asked for and is not known yet. With 3
        // rows, every row carries 3 in this extra last column, and SqliteCursor is told that the
        // column is there.
        if (countColumn) {
            // The count comes with the rows, in a last column, instead of from
            // running the joins a second time: SQLite keeps the rows it has
            // read until it knows their number.
            narrowed = QStringLiteral("SELECT *,count(*) OVER () FROM (") + narrowed +
                       QLatin1Char(')');
        }
        const QByteArray text = narrowed.toUtf8();
        if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement,
                               nullptr) != SQLITE_OK) {
            // If the narrowed text fails to prepare (a name missing or repeated in the result),
            // the fallback below prepares the whole statement, and the count is then run
            // separately.
            sqlite3_finalize(statement);
            statement = nullptr;
            countColumn = false;
        }
    }
    // The count runs through countSql before the row statement is prepared, and only when the
    // count did not come in a count column.
    if (options.countRows && count < 0 && !countColumn)
        count = runScalar(countSql, options).toInt();
    if (!statement) {
        const QByteArray whole = sql.toUtf8();
        if (sqlite3_prepare_v2(m_handle, whole.constData(), int(whole.size()), &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            throw DbError(lastErrorText());
        }
    }
    // Result columns take their kinds from their declared types. Expression columns, including the
    // count column, have no declared type and come out Plain.
    std::vector<ColumnKind> kinds;
    const int n = sqlite3_column_count(statement);
    for (int i = 0; i < n; ++i)
        kinds.push_back(kindOfDeclared(sqlite3_column_decltype(statement, i)));
    // The cursor receives two stepping functions, one bound to the statement's time-out and one
    // with none, plus lifetime() so it can tell when the connection has closed.
    const int timeout = options.timeoutSeconds;
    try {
        return std::make_unique<SqliteCursor>(
            statement, std::move(kinds), count, countColumn,
            [this, timeout](sqlite3_stmt* s) { return step(s, timeout); },
            [this](sqlite3_stmt* s) { return step(s, 0); }, lifetime());
    } catch (...) {
        // If the cursor cannot be built, it never holds the statement, so the statement is
        // finalized here.
        sqlite3_finalize(statement);
        throw;
    }
}

// The deadline works as in execTimed, but around a single sqlite3_step: a row gives true, the end
// gives false, and anything else throws. An interrupted step reports the number of seconds it
// waited.
bool SqliteBackend::step(sqlite3_stmt* statement, int timeoutSeconds)
{
    m_timedOut = false;
    m_deadlineArmed = timeoutSeconds > 0;
    if (m_deadlineArmed)
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    const int result = sqlite3_step(statement);
    m_deadlineArmed = false;
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    if (m_timedOut)
        throw DbError(
            QStringLiteral("Se agotó el tiempo de espera de %1 segundos al ejecutar la consulta.")
                .arg(timeoutSeconds));
    throw DbError(lastErrorText());
}

QString SqliteBackend::lastErrorText() const
{
    // The message is read from the raw handle, so it describes the last call made on that
    // connection.
    return spanishMessage(QString::fromUtf8(sqlite3_errmsg(m_handle)));
}

void SqliteBackend::runCommand(const QString& sql, const StatementOptions& options)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    execTimed(query, sql, options.timeoutSeconds);
}

QVariant SqliteBackend::runScalar(const QString& sql, const StatementOptions& options)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // LowPrecisionDouble makes numeric results come back as numbers rather than text. The value is
    // column 0 of the first row, or an invalid QVariant when there is no row, which toInt reads as
    // 0.
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    execTimed(query, sql, options.timeoutSeconds);
    return query.next() ? query.value(0) : QVariant();
}

// This is the translator's way of learning a table's columns. A failed query gives an empty list
// instead of throwing, and each column is flagged when its declared type is a date kind, so a
// column declared DATETIME is flagged true.
std::vector<tsql::ColumnInfo> SqliteBackend::columnsOf(const QString& table)
{
    std::vector<tsql::ColumnInfo> columns;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name, type FROM pragma_table_info(%1)")
                        .arg(tsql::SqliteWriter::quoteText(table))))
        return columns;
    while (query.next()) {
        const QString type = query.value(1).toString();
        columns.push_back({query.value(0).toString(),
                           kindOfDeclared(type.toUtf8().constData()) != ColumnKind::Plain});
    }
    return columns;
}

} // namespace db
