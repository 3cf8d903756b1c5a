#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A failed open or statement, carrying the driver's (or translator's) message.
class DbError : public std::runtime_error
{
public:
    // Why a connection could not be opened, so that the sign-in can tell the
    // clerk what to do; Statement for every error after a connection opened.
    enum class Cause
    {
        Statement,
        Configuration,       // the connection string names no usable provider or server
        ServerUnreachable,   // the server cannot be reached or refused the login
        DatabaseMissing,     // the embedded database file does not exist
        DatabaseUnavailable, // the file cannot be opened (rights, folder, disk)
        DatabaseDamaged,     // the file is not a database, or a damaged one
        DatabaseLocked,      // another program holds the database locked
    };

    explicit DbError(const QString& message, Cause cause = Cause::Statement)
        : std::runtime_error(message.toStdString()), m_message(message), m_cause(cause)
    {
    }
    const QString& message() const { return m_message; }
    Cause cause() const { return m_cause; }

private:
    QString m_message;
    Cause m_cause;
};

} // namespace db
