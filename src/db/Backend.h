#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace db {

struct StatementOptions
{
    int timeoutSeconds = 0; // 0 waits for ever
    bool countRows = false; // the caller wants RecordCount (keyset open)
    // The only columns the caller reads, by name; empty: all of them. A back end
    // may then leave the others out of the rows (the embedded database computes
    // nothing else per row); one that cannot hands out every column.
    QStringList columns;
};

// The rows of one result, read forwards.
class Cursor
{
public:
    virtual ~Cursor() = default;
    virtual const QStringList& names() const = 0;
    virtual bool eof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveNext() = 0;
    virtual QVariant value(int column) const = 0; // null reads as QVariant()
    // A date or date-time column read as a QDate (other values as value()): all
    // a report's date field keeps, without building a local date-time.
    virtual QVariant dateValue(int column) const;
    virtual int recordCount() const = 0; // -1 when not counted
};

// One open database connection. Errors throw DbError.
class Backend
{
public:
    virtual ~Backend() = default;
    // Runs one SQL text; returns its rows, or nullptr for a statement without rows.
    virtual std::unique_ptr<Cursor> execute(const QString& sql,
                                            const StatementOptions& options) = 0;

    // Cursors keep this to notice that their connection has been closed.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

protected:
    // First thing in a derived destructor, before the driver goes away.
    void endLifetime() { m_lifetime.reset(); }

private:
    std::shared_ptr<const void> m_lifetime = std::make_shared<int>(0);
};

} // namespace db
