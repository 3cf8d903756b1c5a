#pragma once

#include <QString>

#include <optional>

namespace windows {

// Texts the clerk types go into varchar columns and literals of a database
// kept in Windows-1252 (SQL Server's code page for Spanish). A character
// outside it would arrive as '?', silently changing a name or a filter, so it
// is refused instead. `what` names the text ("El nombre del primer nivel").
// Returns the message to show, or nothing when the database can hold the text.
std::optional<QString> refusedByDatabase(const QString& what, const QString& text);

// The title of the box that shows such a message.
QString refusedByDatabaseTitle();

} // namespace windows
