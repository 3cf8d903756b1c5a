#pragma once

struct sqlite3;

namespace db::tsql {

// Registers the targets of CAST and CONVERT (tsql_char, tsql_int, ...) with
// SQL Server's ranges and errors. Part of registerFunctions.
int registerConversions(sqlite3* db);

} // namespace db::tsql
