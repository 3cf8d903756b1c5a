#pragma once

#include "db/Backend.h"

#include <QSqlQuery>

#include <functional>
#include <vector>

namespace db {

// How a column's values are handed out: as they come, or text read as a date.
enum class ColumnKind
{
    Plain,
    DateTime,
    Date
};

// Rows of a forward-only QSqlQuery. MoveFirst after moving runs the query again.
class QueryCursor final : public Cursor
{
public:
    using Rerun = std::function<void(QSqlQuery&)>; // executes again; throws DbError

    QueryCursor(QSqlQuery query, std::vector<ColumnKind> kinds, int recordCount, Rerun rerun,
                std::weak_ptr<const void> connection);

    const QStringList& names() const override { return m_names; }
    bool eof() const override;
    void moveFirst() override;
    void moveNext() override;
    QVariant value(int column) const override;
    int recordCount() const override { return m_recordCount; }

private:
    void checkConnection() const; // throws DbError once the connection is closed

    QSqlQuery m_query;
    std::vector<ColumnKind> m_kinds;
    QStringList m_names;
    int m_recordCount;
    Rerun m_rerun;
    std::weak_ptr<const void> m_connection;
    bool m_onRow = false;
    bool m_atFirst = true;
};

// Rows held in memory (a keyset open on a server that cannot count them).
class RowsCursor final : public Cursor
{
public:
    RowsCursor(QStringList names, std::vector<QVariantList> rows);

    const QStringList& names() const override { return m_names; }
    bool eof() const override { return m_row >= m_rows.size(); }
    void moveFirst() override { m_row = 0; }
    void moveNext() override;
    QVariant value(int column) const override;
    int recordCount() const override { return int(m_rows.size()); }

private:
    QStringList m_names;
    std::vector<QVariantList> m_rows;
    size_t m_row = 0;
};

} // namespace db
