// Profile (INI) documents: any bytes are read without failing, every entry can
// be looked up, and what is written reads back as written.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "base/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    base::IniDocument document;
    document.parse(bytes);
    for (const QString& section : document.sections()) {
        for (const QString& key : document.keys(section)) {
            fuzzCheck(document.value(section, key).has_value(), "a listed key has a value", key);
            fuzzCheck(document.lineOf(section, key) > 0, "a listed key has a line", key);
        }
    }
    document.malformedLine();

    // Written once, a document reads back to the same text.
    const QByteArray written = document.serialize();
    base::IniDocument reread;
    reread.parse(written);
    fuzzCheck(reread.serialize() == written, "serialize(parse(serialize(x))) is stable");

    // A value set is the value read after writing, trimmed and on one line.
    const QString value = QString::fromUtf8(bytes.left(80));
    base::IniDocument edited = document;
    if (edited.setValue(QStringLiteral("CONEXION"), QStringLiteral("SERVER"), value)) {
        base::IniDocument again;
        again.parse(edited.serialize());
        QString expected = value;
        expected.replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString read = again.value(QStringLiteral("CONEXION"), QStringLiteral("SERVER"))
                                 .value_or(u"<falta>"_qs);
        fuzzCheck(read == expected.trimmed(), "a value set reads back", read);
    }
    return 0;
}
