#pragma once

#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace db::demo {

// Writes many rows into an embedded database file fast: one transaction and one
// prepared INSERT per table, values bound as the translator stores them (dates as
// 'YYYYMMDD' text, amounts as reals). The schema itself goes through db::Conexion;
// this is only the bulk path for the generated rows, which would otherwise pay
// for translating one statement per row.
class SqliteBulkWriter final
{
public:
    // Opens the file (which must exist) and begins the transaction; throws DbError.
    explicit SqliteBulkWriter(const QString& databaseFile);
    ~SqliteBulkWriter(); // rolls back unless commit() ran
    SqliteBulkWriter(const SqliteBulkWriter&) = delete;
    SqliteBulkWriter& operator=(const SqliteBulkWriter&) = delete;

    // One row, values in the order of the table's columns as the schema declares
    // them; a null QVariant is NULL, a QDate becomes 'YYYYMMDD'. Throws DbError.
    void insert(const QString& tableName, const std::vector<QVariant>& values);
    void commit();

private:
    struct Statement;
    sqlite3* m_db = nullptr;
    std::map<QString, std::unique_ptr<Statement>> m_statements;
    bool m_committed = false;
    void exec(const char* sql);
    Statement& prepare(const QString& tableName);
    [[noreturn]] void fail(const QString& what);
};

} // namespace db::demo
