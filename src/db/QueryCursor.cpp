/*
 * Provides two cursors. QueryCursor reads a live QSqlQuery one row ahead; RowsCursor walks rows
 * already held in memory. QueryCursor fetches its first row in the constructor and checks the
 * connection token on each call. It restarts by rerunning its statement through the given
 * callback. Columns marked Date or DateTime that arrive as text are parsed into dates.
 */
#include "db/QueryCursor.h"

#include "db/DbError.h"
#include "db/tsql/DateText.h"

#include <QSqlError>
#include <QSqlRecord>

namespace db {

QueryCursor::QueryCursor(QSqlQuery query, std::vector<ColumnKind> kinds, int recordCount,
                         Rerun rerun, std::weak_ptr<const void> connection)
    : m_query(std::move(query)), m_kinds(std::move(kinds)), m_recordCount(recordCount),
      m_rerun(std::move(rerun)), m_connection(std::move(connection))
{
    const QSqlRecord record = m_query.record();
    for (int i = 0; i < record.count(); ++i)
        m_names << record.fieldName(i);
    // Kinds not supplied default to Plain, so an empty list leaves every value untouched.
    m_kinds.resize(size_t(record.count()), ColumnKind::Plain);
    m_onRow = m_query.next();
}

void QueryCursor::checkConnection() const
{
    if (m_connection.expired())
        throw DbError(QStringLiteral("La conexión con la base de datos se cerró."));
}

bool QueryCursor::eof() const
{
    checkConnection();
    return !m_onRow;
}

void QueryCursor::moveFirst()
{
    checkConnection();
    // Still on the first row fetched, so no rerun is needed. moveNext clears the flag, so
    // moveFirst after moving reruns the statement.
    if (m_atFirst)
        return;
    m_rerun(m_query);
    m_onRow = m_query.next();
    m_atFirst = true;
}

void QueryCursor::moveNext()
{
    checkConnection();
    if (!m_onRow)
        throw DbError(QStringLiteral("No hay registro actual: el recordset está al final."));
    m_onRow = m_query.next();
    m_atFirst = false;
    // A fetch that ends with an error throws it instead of reporting a normal end.
    if (!m_onRow && m_query.lastError().isValid())
        throw DbError(m_query.lastError().text());
}

QVariant QueryCursor::value(int column) const
{
    checkConnection();
    QVariant v = m_query.value(column);
    if (v.isNull())
        return QVariant();
    switch (m_kinds[size_t(column)]) {
    case ColumnKind::Plain:
        return v;
    case ColumnKind::DateTime:
    case ColumnKind::Date:
        // Only text is parsed. A Date column keeps the date part of the parsed text, while
        // DateTime keeps the whole date-time.
        if (v.typeId() == QMetaType::QString) {
            const auto d = tsql::parseDateText(v.toString());
            if (!d)
                return v; // not a date after all: hand out what is stored
            if (m_kinds[size_t(column)] == ColumnKind::Date)
                return d->date();
            return *d;
        }
        return v;
    }
    return v;
}

RowsCursor::RowsCursor(QStringList names, std::vector<QVariantList> rows)
    : m_names(std::move(names)), m_rows(std::move(rows))
{
}

void RowsCursor::moveNext()
{
    if (eof())
        throw DbError(QStringLiteral("No hay registro actual: el recordset está al final."));
    ++m_row;
}

QVariant RowsCursor::value(int column) const
{
    // QVariantList::value gives an invalid QVariant for a column past the row's end.
    return m_rows[m_row].value(column);
}

} // namespace db
