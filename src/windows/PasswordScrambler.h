#pragma once

#include <QByteArray>
#include <QString>

namespace windows {

// A typed password in the scrambled form the users table keeps
// (db::scramblePassword), with what went wrong when it could not be converted.
struct ScrambledPassword
{
    QByteArray bytes; // the scrambled bytes produced (all of them when complete)
    bool complete = true;
    QString operation; // on failure: what was being done
    QString description;
};

// Scrambles a typed password. A character that Windows-1252 cannot hold stops
// the conversion: the result then holds the bytes produced before it.
ScrambledPassword EncriptaPWD(const QString& password);

// Whether the scrambled bytes equal the stored password value exactly (same
// length, same bytes). A stored value with a character Windows-1252 cannot hold
// never matches.
bool matchesStored(const QByteArray& scrambled, const QString& stored);

} // namespace windows
