#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace base {

// Windows profile (INI) file access with GetPrivateProfileString semantics:
// section and key names compare without regard to case, values are trimmed and
// cut at 32,765 characters, a missing key yields the default while a present but
// empty key yields the empty value of the default's type. Every call opens the
// file afresh (no cache). Files are read in UTF-16 or UTF-8 (by their mark, or
// UTF-8 when valid) else as Windows-1252, and written back in the encoding they
// were read in (see IniDocument); writes are atomic (temporary file, then
// rename). A file that cannot be read or decoded reads as if every key were
// missing and is never written over.
class IniDocument;

namespace profile {

inline constexpr int kMaxValueLength = 32765;

// The value of a key in a document already read, as getEntry finds it (trimmed,
// cut at kMaxValueLength); no value when the key is missing. For reading several
// keys of one file with one read.
std::optional<QString> entryIn(const IniDocument& document, const QString& section,
                               const QString& key);

QString getEntry(const QString& path, const QString& section, const QString& key,
                 const QString& defaultValue = {});
QString getEntry(const QString& path, const QString& section, const QString& key,
                 const char* defaultValue);
double getEntry(const QString& path, const QString& section, const QString& key,
                double defaultValue);
int getEntry(const QString& path, const QString& section, const QString& key, int defaultValue);
bool getEntry(const QString& path, const QString& section, const QString& key, bool defaultValue);

// Writes key=value (value trimmed) creating file and section when missing and
// leaving every other line alone. Returns false when the file cannot be read,
// decoded or written, or the name cannot be held in it (see
// IniDocument::setValue).
bool setEntry(const QString& path, const QString& section, const QString& key,
              const QString& value);

// The ".T." rule: true for ".T.", ".T", "T.", "T" or "." (case ignored).
bool toLogical(const QString& text);
// The leading-number rule: "45abc" is 45, "" and "abc" are 0.
double toNumber(const QString& text);

} // namespace profile

} // namespace base
