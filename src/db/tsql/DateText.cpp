/*
 * Parses T-SQL date literals into a date and a time of day, and writes dates back in the stored
 * text form. parseDateTextParts does the work: it reads the date part in one of two layouts,
 * validates it with QDate, then reads an optional time after a blank or 'T'. parseDateText only
 * wraps that result in a QDateTime. Any text that is not read to its end yields nullopt rather
 * than a partial value.
 */
#include "db/tsql/DateText.h"

namespace db::tsql {

namespace {

// Reads exactly count decimal digits starting at from. It returns false when the text is too short
// or any character is not a digit, and then out is left untouched.
bool digits(QStringView s, qsizetype from, qsizetype count, int& out)
{
    if (from + count > s.size())
        return false;
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!s[i].isDigit())
            return false;
        v = v * 10 + s[i].digitValue();
    }
    out = v;
    return true;
}

} // namespace

std::optional<QDateTime> parseDateText(QStringView text)
{
    const std::optional<DateTimeParts> parts = parseDateTextParts(text);
    if (!parts)
        return std::nullopt;
    return QDateTime(parts->date, parts->time);
}

std::optional<DateTimeParts> parseDateTextParts(QStringView text)
{
    const QStringView s = text.trimmed();
    int year = 0, month = 0, day = 0;
    qsizetype i = 0;
    // Eight digits not followed by a ninth: '20261212' gives year 2026, month 12 and day 12. They
    // are re-read from fixed slices because digits stored the whole eight-digit number in year.
    if (digits(s, 0, 8, year) && (s.size() == 8 || !s[8].isDigit())) {
        year = s.first(4).toInt();
        month = s.sliced(4, 2).toInt();
        day = s.sliced(6, 2).toInt();
        i = 8;
    } else if (digits(s, 0, 4, year) && s.size() >= 10 && (s[4] == u'-' || s[4] == u'/') &&
               s[7] == s[4] && digits(s, 5, 2, month) && digits(s, 8, 2, day)) {
        i = 10;
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (i == s.size())
        return DateTimeParts{date, QTime(0, 0)};
    if (s[i] != u' ' && s[i] != u'T')
        return std::nullopt;
    const QStringView rest = s.sliced(i + 1).trimmed();
    int hour = 0, minute = 0, second = 0, ms = 0;
    if (!digits(rest, 0, 2, hour) || rest.size() < 5 || rest[2] != u':' ||
        !digits(rest, 3, 2, minute))
        return std::nullopt;
    qsizetype j = 5;
    if (j < rest.size() && rest[j] == u':') {
        if (!digits(rest, j + 1, 2, second))
            return std::nullopt;
        j += 3;
        if (j < rest.size() && rest[j] == u'.') {
            qsizetype k = j + 1;
            // Fraction digits fill milliseconds from the hundreds place down: '.5' gives 500 and
            // '.123' gives 123. From the fourth digit on, scale is 0, so further digits are
            // consumed but add nothing.
            int scale = 100;
            while (k < rest.size() && rest[k].isDigit()) {
                ms += rest[k].digitValue() * scale;
                scale /= 10;
                ++k;
            }
            j = k;
        }
    }
    if (j != rest.size())
        return std::nullopt;
    const QTime time(hour, minute, second, ms);
    if (!time.isValid())
        return std::nullopt;
    return DateTimeParts{date, time};
}

QString storedDateText(const QDateTime& value)
{
    const QTime t = value.time();
    // Only hour, minute and second are checked, and neither format writes milliseconds.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return value.date().toString(QStringLiteral("yyyyMMdd"));
    return value.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

} // namespace db::tsql
