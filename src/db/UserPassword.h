#pragma once

#include <QByteArray>

namespace db {

// How the users table keeps a password: its Windows-1252 bytes scrambled one by
// one, byte i (counting from 1) gaining 10 - (i mod 3), modulo 256. "abc" gives
// "jjm". Sign-in compares with it; the demo database stores it.
QByteArray scramblePassword(const QByteArray& plain);

} // namespace db
