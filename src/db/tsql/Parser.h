#pragma once

#include "db/tsql/Ast.h"

#include <QString>

#include <vector>

namespace db::tsql {

// Parses a T-SQL batch (one or more statements) into statements. A construct the
// parser does not know throws DbError naming it and its position.
std::vector<StatementPtr> parseBatch(const QString& source);

} // namespace db::tsql
