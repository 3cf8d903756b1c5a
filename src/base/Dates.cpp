#include "base/Dates.h"

#include <QRegularExpression>

namespace base::dates {

QString format(const QDate& date)
{
    return date.isValid() ? date.toString(QLatin1String(kFormat)) : QString();
}

int expandYear(int twoDigitYear)
{
    const int centuryOfEpoch = kEpoch / 100 * 100;
    const int year = centuryOfEpoch + twoDigitYear;
    return year < kEpoch ? year + 100 : year;
}

QDate parse(const QString& text)
{
    // Day and month of one or two digits, a year of two or four digits. Blanks
    // around the parts are allowed: a masked edit pads with them.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})\s*/\s*(\d{1,2})\s*/\s*(\d{4}|\d{2})\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const int day = match.capturedView(1).toInt();
    const int month = match.capturedView(2).toInt();
    const QStringView yearText = match.capturedView(3);
    const int year = yearText.size() == 2 ? expandYear(yearText.toInt()) : yearText.toInt();
    return QDate(year, month, day); // invalid for 31/02 and the like
}

QString toSqlLiteral(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString today8()
{
    return toSqlLiteral(QDate::currentDate());
}

} // namespace base::dates
