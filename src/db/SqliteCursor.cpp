/*
 * Wraps one prepared SQLite statement as a forward-moving cursor whose rows are produced by the
 * two step callbacks it is given: `m_firstStep` starts or restarts the statement and `m_nextStep`
 * advances it. Column values are turned into QVariants only when read, chosen by SQLite's storage
 * type, and text in columns marked as dates is parsed into QDate or QDateTime. Every public read
 * first checks the weak pointer to the connection, so a cursor that outlives its connection throws
 * DbError instead of touching a finalized statement.
 */
#include "db/SqliteCursor.h"

#include "db/DbError.h"
#include "db/tsql/DateText.h"

#include <sqlite3.h>

namespace db {

namespace {

// The length is taken in bytes and divided by the size of a QChar, so 10 bytes give 5 characters;
// the text is fetched before its byte count, as SQLite expects.
QString textOf(sqlite3_stmt* statement, int column)
{
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(statement, column));
    return QString(text, sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
}

} // namespace

SqliteCursor::SqliteCursor(sqlite3_stmt* statement, std::vector<ColumnKind> kinds, int recordCount,
                           bool countColumn, Step firstStep, Step nextStep, std::weak_ptr<const void> connection)
    : m_statement(statement), m_kinds(std::move(kinds)), m_recordCount(recordCount),
      m_firstStep(std::move(firstStep)), m_nextStep(std::move(nextStep)),
      m_connection(std::move(connection))
{
    // A count column is the statement's last column and gets no name: with 4 columns, 3 names are
    // kept and the count is read from index 3.
    const int count = sqlite3_column_count(m_statement) - (countColumn ? 1 : 0);
    for (int i = 0; i < count; ++i)
        m_names << QString::fromUtf8(sqlite3_column_name(m_statement, i));
    // Kinds are padded with Plain, or cut, to one per visible column, so `m_kinds[column]` is
    // valid for every named column.
    m_kinds.resize(size_t(count), ColumnKind::Plain);
    // The cursor stands on its first row as soon as it is built, so `eof()` is meaningful at once.
    m_onRow = m_firstStep(m_statement);
    if (countColumn)
        m_recordCount = m_onRow ? int(sqlite3_column_int64(m_statement, count)) : 0;
}

SqliteCursor::~SqliteCursor()
{
    // A closed connection has finalized its statements already.
    if (!m_connection.expired())
        sqlite3_finalize(m_statement);
}

void SqliteCursor::checkConnection() const
{
    if (m_connection.expired())
        throw DbError(QStringLiteral("La conexión con la base de datos se cerró."));
}

bool SqliteCursor::eof() const
{
    checkConnection();
    return !m_onRow;
}

void SqliteCursor::moveFirst()
{
    checkConnection();
    // Already on the first row: no reset and no second run of the statement.
    if (m_atFirst)
        return;
    sqlite3_reset(m_statement);
    m_onRow = m_firstStep(m_statement);
    m_atFirst = true;
}

void SqliteCursor::moveNext()
{
    checkConnection();
    // Moving past the end is an error, not a no-op.
    if (!m_onRow)
        throw DbError(QStringLiteral("No hay registro actual: el recordset está al final."));
    m_onRow = m_nextStep(m_statement);
    m_atFirst = false;
}

QVariant SqliteCursor::value(int column) const
{
    checkConnection();
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        break;
    }
    const QString text = textOf(m_statement, column);
    // Plain text is returned as stored; only Date and the other non-plain kinds try to parse it.
    if (m_kinds[size_t(column)] == ColumnKind::Plain)
        return text;
    const auto parts = tsql::parseDateTextParts(text);
    if (!parts)
        return text; // not a date after all: hand out what is stored
    // A Date column yields only the date; any other non-plain kind yields date and time together.
    if (m_kinds[size_t(column)] == ColumnKind::Date)
        return parts->date;
    return QDateTime(parts->date, parts->time);
}

QVariant SqliteCursor::dateValue(int column) const
{
    checkConnection();
    // Text of a non-plain column is cut to its date part; every other case gives what `value`
    // gives.
    if (m_kinds[size_t(column)] == ColumnKind::Plain ||
        sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return value(column);
    const QString text = textOf(m_statement, column);
    const auto parts = tsql::parseDateTextParts(text);
    return parts ? QVariant(parts->date) : QVariant(text);
}

} // namespace db
