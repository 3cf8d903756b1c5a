/*
 * Turns a typed password into the scrambled bytes kept in the users table, and compares such bytes
 * with a stored value. Each code point is mapped to a single Windows-1252 byte before
 * db::scramblePassword runs. matchesStored converts the stored text the same way and compares the
 * bytes.
 */
#include "windows/PasswordScrambler.h"

#include "base/CodePage.h"
#include "db/UserPassword.h"

namespace windows {

namespace {

// The Windows-1252 byte of one code point, or -1 when the code page has none.
int windows1252Byte(const QString& codePoint)
{
    const QByteArray encoded = base::codepage::toWindows1252(codePoint);
    // The round trip rejects code points that the codec replaces with a substitute byte, and any
    // result that is not exactly one byte.
    if (encoded.size() != 1 || base::codepage::fromWindows1252(encoded) != codePoint)
        return -1;
    return static_cast<unsigned char>(encoded.at(0));
}

} // namespace

ScrambledPassword EncriptaPWD(const QString& password)
{
    ScrambledPassword result;
    QByteArray plain;
    plain.reserve(password.size());
    for (qsizetype index = 0; index < password.size();) {
        // A surrogate pair is taken whole, so a character outside the basic plane counts as one
        // code point. A lone high surrogate at the end is taken by itself.
        const qsizetype length =
            (password.at(index).isHighSurrogate() && index + 1 < password.size()) ? 2 : 1;
        const QString codePoint = password.mid(index, length);
        const int byte = windows1252Byte(codePoint);
        if (byte < 0) {
            result.complete = false;
            result.operation = QStringLiteral("Conversión de la contraseña a Windows-1252");
            // The position counts accepted code points, not UTF-16 units, because plain holds one
            // byte per code point already converted.
            result.description = QStringLiteral("El carácter \"%1\" de la posición %2 no "
                                                "existe en la página de códigos Windows-1252")
                                     .arg(codePoint)
                                     .arg(plain.size() + 1);
            break;
        }
        plain.append(static_cast<char>(byte));
        index += length;
    }
    // Runs on failure too, so bytes always holds the scramble of the prefix that converted.
    result.bytes = db::scramblePassword(plain);
    return result;
}

bool matchesStored(const QByteArray& scrambled, const QString& stored)
{
    const QByteArray storedBytes = base::codepage::toWindows1252(stored);
    // A stored text that does not survive the round trip cannot stand for any byte sequence, so it
    // is refused before any comparison.
    if (base::codepage::fromWindows1252(storedBytes) != stored)
        return false;
    return storedBytes == scrambled;
}

} // namespace windows
