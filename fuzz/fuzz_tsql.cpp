// The T-SQL translator: any text is translated or refused with a message, and
// what it translates runs on SQLite (with the T-SQL functions) to an answer or
// an error, never a crash.
#include <cstddef>
#include <cstdint>

#include <sqlite3.h>

#include "FuzzCheck.h"
#include "db/DbError.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    db::tsql::Translator translator;
    std::shared_ptr<const db::tsql::Plan> plan;
    try {
        plan = translator.translate(text);
    } catch (const db::DbError& e) {
        fuzzCheck(!e.message().isEmpty(), "a refused statement says why");
        return 0;
    }
    int budget = 2000; // thousands of SQLite instructions
    sqlite3* db = smallDatabase(&budget);
    run(db, plan->steps);
    sqlite3_close(db);
    return 0;
}
