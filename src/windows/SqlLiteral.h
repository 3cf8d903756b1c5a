#pragma once

#include <QString>

namespace windows {

// A typed value placed between single quotes in an SQL text: every quote inside
// it is doubled, so no input can end the literal early.
inline QString doubledQuotes(const QString& value)
{
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

} // namespace windows
