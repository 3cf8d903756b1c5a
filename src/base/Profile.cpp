/*
 * Reads and writes single keys of INI-style profile files, opening and parsing the whole file with
 * IniDocument on every call. All getEntry overloads go through readEntry, which gives no value
 * when the file is missing, unreadable, too large or undecodable. They then convert the text with
 * toNumber or toLogical, and entryIn applies the length cut. setEntry parses any existing file
 * before changing one key and saving, so the other lines are kept.
 */
#include "base/Profile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFileInfo>
#include <QLocale>

#include "base/IniDocument.h"
#include "base/WholeFile.h"

namespace base::profile {

namespace {

// Reads the entry fresh from the file. An unreadable or missing file reads as
// if every key were missing; malformed lines are skipped, as Windows does.
std::optional<QString> readEntry(const QString& path, const QString& section, const QString& key)
{
    // A file larger than IniDocument::kMaxFileBytes fails here and so reads as if every key were
    // missing.
    const std::optional<QByteArray> bytes = wholefile::read(path, IniDocument::kMaxFileBytes);
    if (!bytes)
        return std::nullopt;
    IniDocument document;
    document.parse(*bytes);
    if (document.undecodable())
        return std::nullopt;
    return entryIn(document, section, key);
}

} // namespace

std::optional<QString> entryIn(const IniDocument& document, const QString& section,
                               const QString& key)
{
    std::optional<QString> value = document.value(section, key);
    // A 40,000-character value comes back as its first 32,765 characters.
    if (value && value->size() > kMaxValueLength)
        value->truncate(kMaxValueLength);
    return value;
}

QString getEntry(const QString& path, const QString& section, const QString& key,
                 const QString& defaultValue)
{
    // Only a missing key falls back: a key present with an empty value returns the empty string,
    // not the default.
    return readEntry(path, section, key).value_or(defaultValue);
}

QString getEntry(const QString& path, const QString& section, const QString& key,
                 const char* defaultValue)
{
    // Without this overload a string literal default would choose the bool overload, because
    // pointer-to-bool is a standard conversion while QString needs a user-defined one.
    return getEntry(path, section, key, QString::fromUtf8(defaultValue));
}

double getEntry(const QString& path, const QString& section, const QString& key,
                double defaultValue)
{
    const std::optional<QString> value = readEntry(path, section, key);
    // A present but empty value goes through toNumber and yields 0.0, not the default.
    return value ? toNumber(*value) : defaultValue;
}

int getEntry(const QString& path, const QString& section, const QString& key, int defaultValue)
{
    const std::optional<QString> value = readEntry(path, section, key);
    if (!value)
        return defaultValue;
    // Truncates toward zero and clamps before the cast, because converting an out-of-range double
    // to int is undefined. "-3.9" gives -3, and "9999999999" gives 2147483647.
    const double number = std::trunc(toNumber(*value));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(number, lowest, highest));
}

bool getEntry(const QString& path, const QString& section, const QString& key, bool defaultValue)
{
    const std::optional<QString> value = readEntry(path, section, key);
    return value ? toLogical(*value) : defaultValue;
}

bool setEntry(const QString& path, const QString& section, const QString& key, const QString& value)
{
    IniDocument document;
    // With no file, the empty document receives the key and its section and is saved as a new
    // file.
    if (QFileInfo::exists(path)) {
        // A file that exists but cannot be read must not be replaced by one that
        // holds only this key.
        const std::optional<QByteArray> bytes = wholefile::read(path, IniDocument::kMaxFileBytes);
        if (!bytes)
            return false;
        document.parse(*bytes);
        if (document.undecodable())
            return false;
    }
    // The save is skipped when setValue refuses the name.
    return document.setValue(section, key, value.trimmed()) && document.save(path);
}

bool toLogical(const QString& text)
{
    const QString upper = text.trimmed().toUpper();
    // " t " becomes "T" and is true; "TRUE", "F" and "" are false.
    return upper == u".T." || upper == u".T" || upper == u"T." || upper == u"T" || upper == u".";
}

double toNumber(const QString& text)
{
    // Optional sign, digits, optional decimal point and digits: the longest such
    // prefix is the number; whatever follows is ignored.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    const qsizetype digitsStart = end;
    // Only ASCII digits count, so a digit from another script ends the number.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    qsizetype digits = end - digitsStart;
    // "12.5x" stops after the 5, and ".5" has one digit. A lone "." or "-" has no digits and gives
    // 0.0.
    if (end < trimmed.size() && trimmed[end] == u'.') {
        qsizetype afterPoint = end + 1;
        while (afterPoint < trimmed.size() && trimmed[afterPoint].isDigit() &&
               trimmed[afterPoint].unicode() < 128)
            ++afterPoint;
        digits += afterPoint - end - 1;
        end = afterPoint;
    }
    if (digits == 0)
        return 0.0;
    bool ok = false;
    // The C locale always reads '.' as the decimal point, whatever the user's locale. A failed
    // conversion gives 0.0.
    const double number = QLocale::c().toDouble(QStringView(trimmed).left(end), &ok);
    return ok ? number : 0.0;
}

} // namespace base::profile
