#pragma once

#include <QDate>
#include <QString>

// The one place that knows how dates are shown and read: dd/mm/yyyy, four-digit
// years, and two-digit years placed in 1950..2049 (49 is 2049, 50 is 1950).
namespace base::dates {

inline constexpr int kEpoch = 1950;
inline constexpr const char* kFormat = "dd/MM/yyyy";

QString format(const QDate& date);       // "" for a null date
QDate parse(const QString& text);        // dd/mm/yyyy or dd/mm/yy; invalid on failure
int expandYear(int twoDigitYear);        // 0..99 -> 1950..2049
QString toSqlLiteral(const QDate& date); // eight digits yyyymmdd
QString today8();                        // today's local date as yyyymmdd

} // namespace base::dates
