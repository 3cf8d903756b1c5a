/*
 * Converts expression values between text, number and date, compares them, and formats them with
 * the clerk's number and date patterns. Value's own conversions rely on two local helpers:
 * plainNumber writes a number without a pattern, and groupThousands puts commas into a digit
 * string. valueFromDeclared builds values from declared text, and formatValue hands a value to
 * formatNumber or formatDate by its type. The only state kept between calls is formatDate's
 * per-thread cache of the last pattern it converted.
 */
#include "engine/Value.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Dates.h"

namespace engine {

namespace {

// Writes ten fixed decimals, then strips trailing zeros and a bare point: 2.5 gives "2.5000000000"
// and then "2.5", and 3.0 ends as "3". Anything past ten decimals is rounded away.
QString plainNumber(double number)
{
    if (!std::isfinite(number))
        return QStringLiteral("#¡Número!");
    // Up to 10 decimals, trailing zeros dropped; never scientific notation.
    QString text = QString::number(number, 'f', 10);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A negative value that rounds to zero, such as -1e-12, strips down to "-0" and is shown as
    // "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// Puts a comma before each digit whose distance from the end is a multiple of three: "1234567"
// gives "1,234,567". It is given the integer digits only, with no sign or point.
QString groupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

} // namespace

QString Value::toText() const
{
    switch (type) {
    case Type::Text:
    case Type::Error:
        return text;
    case Type::Number:
        return plainNumber(number);
    case Type::Date:
        return base::dates::format(date);
    }
    return {};
}

double Value::toNumber() const
{
    switch (type) {
    case Type::Number:
        return number;
    case Type::Text: {
        // Takes the leading number with optional blanks and sign: "  -12.5abc" gives -12.5, ".5"
        // gives 0.5 and "12." gives 12; a text with no leading number gives 0.
        static const QRegularExpression leading(QStringLiteral(R"(^\s*[-+]?(\d+\.?\d*|\.\d+))"));
        const QRegularExpressionMatch match = leading.match(text);
        return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
    }
    default:
        return 0.0;
    }
}

int compareValues(const Value& a, const Value& b)
{
    if (a.type == Value::Type::Number && b.type == Value::Type::Number)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.type == Value::Type::Date && b.type == Value::Type::Date)
        return a.date < b.date ? -1 : (a.date > b.date ? 1 : 0);
    // With either side a number, both sides go through toNumber, so a date against a number counts
    // as 0; dates against texts compare by their shown text.
    if (a.type == Value::Type::Number || b.type == Value::Type::Number) {
        const double x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toText().trimmed(), b.toText().trimmed(), Qt::CaseInsensitive);
}

bool Value::toBool() const
{
    switch (type) {
    case Type::Number:
        return number != 0.0;
    case Type::Text:
        // A text made only of blanks is false.
        return !text.trimmed().isEmpty();
    case Type::Date:
        return date.isValid();
    case Type::Error:
        return false;
    }
    return false;
}

ValueType Value::valueType() const
{
    switch (type) {
    case Type::Number:
        return ValueType::Number;
    case Type::Date:
        return ValueType::Date;
    default:
        return ValueType::Text;
    }
}

ValueType typeFromCode(int code)
{
    // The date bit is tested first: it is the narrower code.
    if ((code & 0x04000000) != 0)
        return ValueType::Date;
    if ((code & 0x08000000) != 0)
        return ValueType::Number;
    return ValueType::Text;
}

Value valueFromDeclared(const QString& text, ValueType type)
{
    if (type == ValueType::Number) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        // A text that does not read as a number keeps its original, untrimmed form.
        return ok ? Value::fromNumber(number) : Value::fromText(text);
    }
    if (type == ValueType::Date) {
        const QString t = text.trimmed();
        // Tries the shared date reader first, then an ISO date in the first ten characters, so a
        // timestamp with a time after the date still reads, then eight compact digits as yyyyMMdd.
        QDate date = base::dates::parse(t);
        if (!date.isValid())
            date = QDate::fromString(t.left(10), Qt::ISODate);
        if (!date.isValid() && t.size() >= 8)
            date = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
        return date.isValid() ? Value::fromDate(date) : Value::fromText(text);
    }
    return Value::fromText(text);
}

QString formatNumber(double number, const QString& pattern)
{
    if (pattern.trimmed().isEmpty())
        return plainNumber(number);
    if (!std::isfinite(number))
        return QStringLiteral("#¡Número!");
    // Split prefix, digit pattern (#, 0, comma and one point) and suffix.
    const auto isDigitMark = [](QChar c) { return c == u'#' || c == u'0'; };
    // Everything before the first # or 0 is the prefix; a pattern with no digit mark at all falls
    // back to the plain text.
    int start = 0;
    while (start < pattern.size() && !isDigitMark(pattern[start]))
        ++start;
    if (start == pattern.size())
        return plainNumber(number);
    int end = start;
    bool seenPoint = false;
    while (end < pattern.size()) {
        const QChar c = pattern[end];
        // Commas are taken only before the point, and a point only once and only when a digit mark
        // follows it, so in "0." the point goes to the suffix.
        if (isDigitMark(c) || (c == u',' && !seenPoint)) {
            ++end;
        } else if (c == u'.' && !seenPoint && end + 1 < pattern.size() &&
                   isDigitMark(pattern[end + 1])) {
            seenPoint = true;
            ++end;
        } else {
            break;
        }
    }
    const QString core = pattern.mid(start, end - start);
    const QString prefix = pattern.left(start);
    const QString suffix = pattern.mid(end);
    const int point = int(core.indexOf(QLatin1Char('.')));
    // Worked: "$#,##0.00" with 1234.5 gives prefix "$", core "#,##0.00", two decimals and
    // grouping, then "1234.50" and finally "$1,234.50".
    const int decimals = point < 0 ? 0 : int(core.size()) - point - 1;
    const bool thousands = core.left(point < 0 ? core.size() : point).contains(QLatin1Char(','));

    const QString fixed = QString::number(std::fabs(number), 'f', decimals);
    const int dot = int(fixed.indexOf(QLatin1Char('.')));
    QString integer = dot < 0 ? fixed : fixed.left(dot);
    const QString fraction = dot < 0 ? QString() : fixed.mid(dot);
    if (thousands)
        integer = groupThousands(integer);
    // No minus sign on a value that rounds to zero ("-0.00").
    const bool negative = number < 0 && std::any_of(fixed.begin(), fixed.end(),
                                                    [](QChar c) { return c > u'0' && c <= u'9'; });
    // The minus goes between the prefix and the digits: -5 with "$0" gives "$-5".
    return prefix + (negative ? QStringLiteral("-") : QString()) + integer + fraction + suffix;
}

QString formatDate(const QDate& date, const QString& pattern)
{
    if (!date.isValid())
        return {};
    if (pattern.trimmed().isEmpty())
        return base::dates::format(date);
    // The usual pattern, written out directly: a listing shows dates on every row.
    if (pattern == QLatin1String("dd/mm/yyyy") && date.year() >= 1 && date.year() <= 9999) {
        char text[11];
        // Years 1 to 9999 keep the text at exactly ten characters, which fit the buffer with its
        // terminator.
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day(), date.month(), date.year());
        return QString::fromLatin1(text, 10);
    }
    // Clerks write "mm" for months; Qt reads it as minutes. The last pattern is
    // kept converted.
    static const QLocale spanish(QLocale::Spanish, QLocale::Mexico);
    // Each thread keeps the last pattern and its Qt form, so repeating a pattern skips the
    // replacements.
    thread_local QString lastPattern;
    thread_local QString qtPattern;
    if (pattern != lastPattern) {
        lastPattern = pattern;
        qtPattern = pattern;
        // Month and day names come out in Mexican Spanish.
        qtPattern.replace(QStringLiteral("mm"), QStringLiteral("MM"));
        qtPattern.replace(QStringLiteral("DD"), QStringLiteral("dd"));
        qtPattern.replace(QStringLiteral("YY"), QStringLiteral("yy"));
    }
    return spanish.toString(date, qtPattern);
}

QString formatValue(const Value& value, const QString& pattern)
{
    switch (value.type) {
    case Value::Type::Number:
        return formatNumber(value.number, pattern);
    case Value::Type::Date:
        return formatDate(value.date, pattern);
    default:
        // Texts and errors come back as they are, whatever the pattern.
        return value.text;
    }
}

} // namespace engine
