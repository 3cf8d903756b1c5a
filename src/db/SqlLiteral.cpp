/*
 * Quotes text for SQL: sqlLiteral doubles single quotes, so O'Brien becomes 'O''Brien', and
 * likeLiteral first brackets %, _ and [, so 50%_ becomes '50[%][_]'.
 */
#include "db/SqlLiteral.h"

namespace db {

QString sqlLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString likeLiteral(const QString& text)
{
    QString pattern;
    pattern.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return sqlLiteral(pattern);
}

} // namespace db
