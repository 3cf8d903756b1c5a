#pragma once

#include "db/Backend.h"
#include "db/tsql/Translator.h"
#include "db/tsql/Variables.h"

#include <QSqlDatabase>
#include <QString>

#include <chrono>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The embedded database: a SQLite file that runs the program's T-SQL through the
// translator. Stored procedures are kept as their CREATE PROCEDURE text in a
// catalog table and run from it, statement by statement (SqliteScript.cpp).
class SqliteBackend final : public Backend
{
public:
    // Throws DbError when the file cannot be opened (or does not exist and
    // `create` is false). A file that cannot be written (or `readOnly`) is read,
    // with what the session creates kept apart until it closes.
    SqliteBackend(const QString& path, bool create, bool readOnly = false);
    ~SqliteBackend() override;

    std::unique_ptr<Cursor> execute(const QString& sql, const StatementOptions& options) override;

private:
    struct ScriptRun; // the state of one run of a script or procedure
    // The stored procedures: name and CREATE PROCEDURE text.
    static constexpr char kCatalogTable[] = "tabulario_procedures";

    void prepareConnection();
    void closeConnection();
    void runSteps(const std::vector<tsql::PlanStep>& steps, const StatementOptions& options,
                  std::unique_ptr<Cursor>& result);
    std::unique_ptr<Cursor> runQuery(const QString& sql, const QString& countSql,
                                     const StatementOptions& options, int knownCount);
    void runCommand(const QString& sql, const StatementOptions& options);
    QVariant runScalar(const QString& sql, const StatementOptions& options);
    void execTimed(QSqlQuery& query, const QString& sql, int timeoutSeconds);
    // One step of a statement of a cursor: true on a row, false at the end;
    // the time-out is armed when given (the first step of a run).
    bool step(sqlite3_stmt* statement, int timeoutSeconds);
    QString lastErrorText() const;
    std::unique_ptr<Cursor> execProcedure(const tsql::PlanStep& step,
                                          const StatementOptions& options);
    // A batch's temporary tables last as long as the connection, a procedure's
    // as long as the procedure runs.
    std::unique_ptr<Cursor> runScript(const std::vector<tsql::StatementPtr>& statements,
                                      tsql::Variables variables, bool isProcedure,
                                      const StatementOptions& options);
    void runStatements(const std::vector<tsql::StatementPtr>& statements, ScriptRun& run,
                       const StatementOptions& options);
    void runStatement(const tsql::Statement& statement, ScriptRun& run,
                      const StatementOptions& options);
    QVariant evaluate(const tsql::Expr& e, ScriptRun& run, const StatementOptions& options);
    // A T-SQL text built at run time (EXEC (text)), one level deeper.
    std::unique_ptr<Cursor> runText(const QString& tsql, const StatementOptions& options);
    std::vector<tsql::ColumnInfo> columnsOf(const QString& table);

    static int onProgress(void* self);

    QString m_connectionName;
    QSqlDatabase m_db;
    sqlite3* m_handle = nullptr;
    tsql::Translator m_translator;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_deadlineArmed = false;
    bool m_timedOut = false;
    int m_nesting = 0;       // procedures and texts running inside one another
    bool m_readOnly = false; // the file cannot be written: the session's objects are temporary
};

} // namespace db
