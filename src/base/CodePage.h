#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// Conversions between Unicode and the Windows code pages the payroll database and
// files written by Windows tools use, through iconv.
namespace base::codepage {

QByteArray toWindows1252(const QString& text); // unmappable characters become '?'
// The first character of `text` that Windows-1252 cannot hold (an emoji, a
// Greek letter, half of a surrogate pair), or nothing when it holds them all.
std::optional<char32_t> firstOutsideWindows1252(QStringView text);
QString fromWindows1252(const QByteArray& bytes);
// OEM-to-ANSI: text stored in the OEM code page (CP850) but read as Windows-1252.
QString oemToAnsi(const QString& misread);
bool isValidUtf8(const QByteArray& bytes);

} // namespace base::codepage
