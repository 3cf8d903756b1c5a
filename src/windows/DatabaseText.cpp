/*
 * Builds the refusal message for a text holding a character outside Windows-1252, naming the first
 * such character. Returns nothing when every character fits.
 */
#include "windows/DatabaseText.h"

#include "base/CodePage.h"

namespace windows {

std::optional<QString> refusedByDatabase(const QString& what, const QString& text)
{
    const std::optional<char32_t> found = base::codepage::firstOutsideWindows1252(text);
    if (!found)
        return std::nullopt;
    const char32_t c = *found;
    // At least four upper-case hex digits, or five above U+FFFF: 0xE9 gives U+00E9, and 0x1F600
    // gives U+1F600.
    const QString code =
        QStringLiteral("U+%1").arg(uint(c), c > 0xFFFF ? 5 : 4, 16, QLatin1Char('0')).toUpper();
    // Half of a surrogate pair has no picture of its own: only its number.
    const bool drawable = !QChar::isSurrogate(c);
    const QString shown = drawable ? u'"' + QString::fromUcs4(&c, 1) + u"\" (" + code + u')' : code;
    return QStringLiteral("%1 tiene el carácter %2, que la base de datos no puede guardar.\r"
                          "Escríbalo sin ese carácter.")
        .arg(what, shown);
}

QString refusedByDatabaseTitle()
{
    return QStringLiteral("Carácter no válido");
}

} // namespace windows
