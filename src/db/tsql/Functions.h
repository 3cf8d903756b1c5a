#pragma once

struct sqlite3;

namespace db::tsql {

// Registers the collation and the functions that translated T-SQL calls
// (tsql_add, tsql_len, tsql_like, ...) on one SQLite connection. Must run before
// the first statement. Returns an SQLite result code.
int registerFunctions(sqlite3* db);

} // namespace db::tsql
