#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

class Conexion;
class Cursor;

// ADO-shaped recordset bound to a connection. Open runs one SQL text, with rows
// or without; NULL reads as an empty (null) QVariant, dates as QDate/QDateTime,
// numbers as numbers. Errors throw DbError.
class Recordset final
{
public:
    enum CursorType
    {
        adOpenForwardOnly = 0,
        adOpenKeyset = 1
    };

    explicit Recordset(Conexion* activeConnection = nullptr);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    void setActiveConnection(Conexion* connection);
    Conexion* activeConnection() const { return m_connection; }
    // Statement time-out in seconds (ADO's Properties(31)); 0 waits for ever.
    void setTimeout(int seconds) { m_timeoutSeconds = seconds; }
    int timeout() const { return m_timeoutSeconds; }
    void setCursorType(CursorType type) { m_cursorType = type; }
    // The only columns the next Opens are read for (empty: all). The embedded
    // database then leaves the others out, and Fields does not know them; a
    // server hands out every column.
    void setColumnsUsed(QStringList names) { m_columnsUsed = std::move(names); }

    void Open(const QString& sql);
    void Close();
    bool isOpen() const;

    bool Eof() const; // ADO's EOF (a C macro name, hence the spelling)
    void MoveFirst();
    void MoveNext();
    QVariant Fields(const QString& name) const;
    QVariant Fields(int index) const; // 0-based
    // A date or date-time column as a QDate: what a report's date field keeps.
    QVariant FieldDate(int index) const;
    // Position of a column, found once so that rows are read by position; -1
    // when the result has no such column.
    int columnIndex(const QString& name) const;
    int fieldCount() const;
    QStringList fieldNames() const;
    // Number of rows; exact after a keyset open, -1 otherwise.
    int RecordCount() const;

private:
    const Cursor& openCursor() const; // throws DbError when closed
    // The cursor on a row that has column `index`; throws DbError otherwise.
    const Cursor& currentRow(int index) const;

    Conexion* m_connection = nullptr;
    int m_timeoutSeconds = 0;
    CursorType m_cursorType = adOpenForwardOnly;
    QStringList m_columnsUsed;
    std::unique_ptr<Cursor> m_cursor;
    QHash<QString, int> m_columnIndex; // lower-case name -> position
};

} // namespace db
