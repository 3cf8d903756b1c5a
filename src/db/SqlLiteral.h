#pragma once

#include <QString>

namespace db {

// A text as an SQL string literal: between single quotes, with every quote inside
// it doubled, so that no typed value can end the literal early. Every SQL text
// the program builds from user input or stored names goes through here.
QString sqlLiteral(const QString& text);

// A text as the literal pattern of LIKE that matches only that text: each of
// LIKE's pattern characters (%, _ and [) stands alone in brackets, which SQL
// Server reads as that very character. Case and trailing blanks compare as
// LIKE compares them.
QString likeLiteral(const QString& text);

} // namespace db
