#pragma once

#include "db/Backend.h"
#include "db/QueryCursor.h"

#include <functional>
#include <vector>

struct sqlite3_stmt;

namespace db {

// The rows of one statement of the embedded database, read straight through
// SQLite's own interface: a value becomes a QVariant only when it is asked for,
// so a caller that reads six columns of a hundred pays for six.
class SqliteCursor final : public Cursor
{
public:
    // Steps the statement to its first row (or the end); throws DbError.
    using Step = std::function<bool(sqlite3_stmt*)>;

    // Takes over the prepared statement; `firstStep` runs it from the start
    // (the back end arms its time-out there), later rows step without it. With
    // `countColumn` the statement's last column holds the number of rows: it is
    // the record count and no column of the result.
    SqliteCursor(sqlite3_stmt* statement, std::vector<ColumnKind> kinds, int recordCount,
                 bool countColumn, Step firstStep, Step nextStep, std::weak_ptr<const void> connection);
    ~SqliteCursor() override;
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;

    const QStringList& names() const override { return m_names; }
    bool eof() const override;
    void moveFirst() override;
    void moveNext() override;
    QVariant value(int column) const override;
    QVariant dateValue(int column) const override;
    int recordCount() const override { return m_recordCount; }

private:
    void checkConnection() const; // throws DbError once the connection is closed

    sqlite3_stmt* m_statement;
    std::vector<ColumnKind> m_kinds;
    QStringList m_names;
    int m_recordCount;
    Step m_firstStep;
    Step m_nextStep;
    std::weak_ptr<const void> m_connection;
    bool m_onRow = false;
    bool m_atFirst = true;
};

} // namespace db
