#pragma once

#include "db/Backend.h"
#include "db/EmulatedProcedure.h"
#include "db/tsql/Translator.h"

#include <QSqlDatabase>
#include <QString>

#include <chrono>

struct sqlite3;

namespace db {

// The embedded database: a SQLite file that runs the program's T-SQL through the
// translator, with procedures kept in a catalog table and emulated in C++.
class SqliteBackend final : public Backend, private ProcedureHost
{
public:
    // Throws DbError when the file cannot be opened (or does not exist and
    // `create` is false). A file that cannot be written (or `readOnly`) is read,
    // with what the session creates kept apart until it closes.
    SqliteBackend(const QString& path, bool create, bool readOnly = false);
    ~SqliteBackend() override;

    std::unique_ptr<Cursor> execute(const QString& sql, const StatementOptions& options) override;

private:
    std::unique_ptr<Cursor> open(const QString& tsql, const StatementOptions& options,
                                 int knownCount) override;
    QVariant scalar(const QString& tsql, const StatementOptions& options) override;

    void prepareConnection();
    void closeConnection();
    void runSteps(const std::vector<tsql::PlanStep>& steps, const StatementOptions& options,
                  std::unique_ptr<Cursor>& result);
    std::unique_ptr<Cursor> runQuery(const QString& sql, const QString& countSql,
                                     const StatementOptions& options, int knownCount);
    void runCommand(const QString& sql, const StatementOptions& options);
    QVariant runScalar(const QString& sql, const StatementOptions& options);
    void execTimed(QSqlQuery& query, const QString& sql, int timeoutSeconds);
    std::unique_ptr<Cursor> execProcedure(const tsql::PlanStep& step,
                                          const StatementOptions& options);
    std::vector<tsql::ColumnInfo> columnsOf(const QString& table);

    static int onProgress(void* self);

    QString m_connectionName;
    QSqlDatabase m_db;
    sqlite3* m_handle = nullptr;
    tsql::Translator m_translator;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_deadlineArmed = false;
    bool m_timedOut = false;
    bool m_readOnly = false; // the file cannot be written: the session's objects are temporary
};

} // namespace db
