#pragma once

#include <QString>

namespace db {
class DbError;
}

namespace windows {

// What a window tells the clerk when a connection cannot be opened.
struct ConnectionFailure
{
    QString text;
    QString title;
};

// A server that cannot be reached or refuses the login gets the window's own
// words (`serverText`); a configuration the program cannot use, or an embedded
// database that is missing, damaged, locked or cannot be opened, gets a message
// that says so, for each calls for something else to be done.
ConnectionFailure connectionFailure(const db::DbError& error, const QString& serverText);

} // namespace windows
