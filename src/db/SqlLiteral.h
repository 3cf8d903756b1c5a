#pragma once

#include <QString>

namespace db {

// A text as an SQL string literal: between single quotes, with every quote inside
// it doubled, so that no typed value can end the literal early. Every SQL text
// the program builds from user input or stored names goes through here.
QString sqlLiteral(const QString& text);

} // namespace db
