#include "base/CodePage.h"

#include <array>
#include <stdexcept>

#include <QHash>
#include <QStringDecoder>

#include <iconv.h>

namespace base::codepage {

namespace {

// A single-byte code page as two lookup tables. iconv decodes every byte once;
// afterwards a conversion is a table look-up, which matters because the print
// job converts text field by field, row by row.
struct SingleByteTable
{
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;
};

SingleByteTable buildTable(const char* iconvName)
{
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv does not know the code page ") + iconvName);

    SingleByteTable table;
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D in
        // Windows-1252) map to the control character of the same number, as
        // Windows does, so that no byte is ever lost on a round trip.
        const char16_t unit = (done == static_cast<size_t>(-1) || outLeft != 2)
                                  ? char16_t(byte)
                                  : char16_t(out[0] | (out[1] << 8));
        table.toUnicode[byte] = unit;
        table.fromUnicode.insert(unit, static_cast<char>(byte));
    }
    iconv_close(cd);
    return table;
}

const SingleByteTable& windows1252()
{
    static const SingleByteTable table = buildTable("WINDOWS-1252");
    return table;
}

const SingleByteTable& cp850()
{
    static const SingleByteTable table = buildTable("CP850");
    return table;
}

QString decode(const SingleByteTable& table, const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes)
        *out++ = QChar(table.toUnicode[static_cast<unsigned char>(c)]);
    return text;
}

QByteArray encode(const SingleByteTable& table, const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const auto found = table.fromUnicode.constFind(c.unicode());
        if (found != table.fromUnicode.cend()) {
            bytes.append(found.value());
        } else {
            bytes.append('?');
            // A character outside the basic plane is one character, not two.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    return bytes;
}

} // namespace

QByteArray toWindows1252(const QString& text)
{
    return encode(windows1252(), text);
}

std::optional<char32_t> firstOutsideWindows1252(QStringView text)
{
    const SingleByteTable& table = windows1252();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(c, text[i + 1]);
        if (!table.fromUnicode.contains(c.unicode()))
            return c.unicode();
    }
    return std::nullopt;
}

QString fromWindows1252(const QByteArray& bytes)
{
    return decode(windows1252(), bytes);
}

QString oemToAnsi(const QString& misread)
{
    // Undo the wrong reading to get the stored bytes back, then read them in the
    // code page they were written in.
    return decode(cp850(), encode(windows1252(), misread));
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

} // namespace base::codepage
