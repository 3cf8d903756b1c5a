#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace db::tsql {

// Dates live in the embedded database as text 'YYYYMMDD' or 'YYYYMMDD HH:MM:SS', so
// that T-SQL literals such as '20261212' compare with them as text.

// Reads the forms T-SQL accepts without a style: 'YYYYMMDD', 'YYYY-MM-DD',
// 'YYYY/MM/DD', each optionally followed by a blank or 'T' and 'HH:MM[:SS[.fff]]'.
std::optional<QDateTime> parseDateText(QStringView text);
// The same, as a date and a time of day: no local-time look-up, which a
// QDateTime costs on every construction.
struct DateTimeParts
{
    QDate date;
    QTime time;
};
std::optional<DateTimeParts> parseDateTextParts(QStringView text);
// The stored form: the time is left out at midnight.
QString storedDateText(const QDateTime& value);

} // namespace db::tsql
