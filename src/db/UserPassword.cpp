/*
 * Scrambles a password byte by byte, wrapping modulo 256: byte 250 in third position becomes (250
 * + 10 - 0) % 256 = 4.
 */
#include "db/UserPassword.h"

namespace db {

QByteArray scramblePassword(const QByteArray& plain)
{
    QByteArray out(plain.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < plain.size(); ++index) {
        const int position = int(index) + 1;
        const int byte = static_cast<unsigned char>(plain.at(index));
        out[index] = static_cast<char>((byte + 10 - position % 3) % 256);
    }
    return out;
}

} // namespace db
