// The T-SQL translator: any text is translated or refused with a message, and
// what it translates runs on SQLite (with the T-SQL functions) to an answer or
// an error, never a crash. What SQLite has no statement for (a script with
// variables, IF, EXEC of a built text, procedures) runs through the embedded
// back end itself, which carries it out. Lines holding only GO split the text
// into batches run one after another on one database, as SQL Server's tools
// do, so that a procedure can be created in one batch and run in the next.
#include <cstddef>
#include <cstdint>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include "FuzzCheck.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/tsql/Functions.h"
#include "db/tsql/Translator.h"

namespace {

// A fresh database for every input, so that no input depends on another.
sqlite3* smallDatabase(int* budget)
{
    sqlite3* db = nullptr;
    fuzzCheck(sqlite3_open(":memory:", &db) == SQLITE_OK, "an in-memory database opens");
    fuzzCheck(db::tsql::registerFunctions(db) == SQLITE_OK, "the T-SQL functions register");
    sqlite3_exec(db,
                 "CREATE TABLE personas (id INTEGER, nombre TEXT, fecha TEXT, sueldo REAL);"
                 "INSERT INTO personas VALUES (1, 'Ana', '20261212', 100.5),"
                 " (2, 'Núñez ', NULL, NULL), (3, NULL, '20000229 08:30:00', -2);",
                 nullptr, nullptr, nullptr);
    // A statement that runs too long (a cross join of cross joins) is stopped.
    sqlite3_progress_handler(
        db, 1000, [](void* left) { return --*static_cast<int*>(left) < 0 ? 1 : 0; }, budget);
    return db;
}

void run(sqlite3* db, const std::vector<db::tsql::PlanStep>& steps)
{
    for (const db::tsql::PlanStep& step : steps) {
        run(db, step.thenSteps);
        run(db, step.elseSteps);
        if (step.sql.isEmpty())
            continue;
        const QByteArray sql = step.sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK) {
            fuzzCheck(sqlite3_errmsg(db) != nullptr, "SQLite says why it refused");
            continue;
        }
        for (int row = 0; row < 1000 && sqlite3_step(statement) == SQLITE_ROW; ++row) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                sqlite3_column_text(statement, column);
        }
        sqlite3_finalize(statement);
    }
}

// Steps with no SQLite text of their own are the back end's to carry out.
bool needsBackEnd(const std::vector<db::tsql::PlanStep>& steps)
{
    using Kind = db::tsql::PlanStep::Kind;
    for (const db::tsql::PlanStep& step : steps) {
        if (step.kind == Kind::Script || step.kind == Kind::CreateProcedure ||
            step.kind == Kind::DropProcedure || step.kind == Kind::Exec ||
            needsBackEnd(step.thenSteps) || needsBackEnd(step.elseSteps))
            return true;
    }
    return false;
}

QStringList batchesOf(const QString& text)
{
    static const QRegularExpression go(QStringLiteral("^\\s*GO\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList batches;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (go.match(line).hasMatch()) {
            batches << current;
            current.clear();
        } else {
            current += line + QLatin1Char('\n');
        }
    }
    batches << current;
    return batches;
}

// Through the back end, on a fresh in-memory database with the same table.
void runThroughBackEnd(const QStringList& batches)
{
    db::Conexion connection;
    db::ConnectOptions options;
    options.createDatabase = true;
    connection.Open(QStringLiteral("provider=SQLITE;database=:memory:"), options);
    db::Recordset statement(&connection);
    statement.setTimeout(2);
    statement.Open(QStringLiteral("CREATE TABLE personas (id int, nombre varchar(20), "
                                  "fecha datetime, sueldo numeric(12,2))"));
    statement.Open(QStringLiteral("INSERT INTO personas VALUES (1, 'Ana', '20261212', 100.5), "
                                  "(2, 'Núñez ', NULL, NULL)"));
    for (const QString& batch : batches) {
        try {
            statement.Open(batch);
            for (int row = 0; row < 1000 && statement.isOpen() && !statement.Eof(); ++row)
                statement.MoveNext();
        } catch (const db::DbError& e) {
            fuzzCheck(!e.message().isEmpty(), "a refused batch says why");
        }
    }
}

} // namespace

// The back end's SQLite driver is a Qt plugin: it wants an application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList batches = batchesOf(text);
    db::tsql::Translator translator;
    std::shared_ptr<const db::tsql::Plan> plan;
    bool backEnd = batches.size() > 1;
    for (const QString& batch : batches) {
        try {
            plan = translator.translate(batch);
            backEnd = backEnd || needsBackEnd(plan->steps);
        } catch (const db::DbError& e) {
            fuzzCheck(!e.message().isEmpty(), "a refused statement says why");
            if (batches.size() == 1)
                return 0;
        }
    }
    if (backEnd) {
        runThroughBackEnd(batches);
        return 0;
    }
    int budget = 2000; // thousands of SQLite instructions
    sqlite3* db = smallDatabase(&budget);
    run(db, plan->steps);
    sqlite3_close(db);
    return 0;
}
