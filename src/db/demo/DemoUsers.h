#pragma once

#include <QByteArray>

namespace db::demo {

// The payroll system's password scrambling, on Windows-1252 bytes: byte i
// (counting from 1) gains 10 - (i mod 3), modulo 256. "abc" gives "jjm".
inline QByteArray scramblePassword(const QByteArray& plain)
{
    QByteArray scrambled(plain.size(), '\0');
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const int position = int(i) + 1;
        const int value = static_cast<unsigned char>(plain.at(i)) + 10 - position % 3;
        scrambled[i] = static_cast<char>(value % 256);
    }
    return scrambled;
}

} // namespace db::demo
