/*
 * Converts database values into what the report engine receives. engineText gives the text form
 * used in declarations. engineValue gives the typed value for a field record. It handles strings,
 * integers, doubles and dates directly when they already match the field's engine type. Every
 * other case goes the long way: the value is written with engineText and read back with
 * valueFromDeclared, so both paths end at the same value.
 */
#include "report/EngineValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <QDate>
#include <QDateTime>

namespace report {

QString engineText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // A date-time at midnight is written as the date alone; any other time is written with its
        // time.
        if (dateTime.time() == QTime(0, 0))
            return dateTime.date().toString(Qt::ISODate);
        return dateTime.toString(Qt::ISODate);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        // Whole amounts (most of them) without the cost of a fraction.
        if (std::abs(number) < 1e15 && number == std::trunc(number))
            return QString::number(qint64(number));
        QString text = QString::number(number, 'g', 15);
        if (!text.contains(u'e'))
            return text;
        // When 'g' gives an exponent, fixed notation with 10 decimals is used and its trailing
        // zeros and dot are removed. For example, 1e-7 gives "0.0000001000", which becomes
        // "0.0000001".
        text = QString::number(number, 'f', 10);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    default:
        return value.toString();
    }
}

engine::Value engineValue(const QVariant& value, int typeCode)
{
    using engine::Value;
    using engine::ValueType;
    const ValueType type = engine::typeFromCode(typeCode);
    // Null gives empty text whatever the field's type.
    if (value.isNull())
        return Value::fromText({});
    switch (value.metaType().id()) {
    case QMetaType::QString:
        if (type == ValueType::Text)
            return Value::fromText(value.toString());
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        // Integers below 2^53 in size convert to double exactly; larger ones go the text way.
        if (type == ValueType::Number && std::abs(value.toLongLong()) < (1LL << 53))
            return Value::fromNumber(double(value.toLongLong()));
        break;
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (type != ValueType::Number || !std::isfinite(number))
            break;
        if (std::abs(number) < 1e15 && number == std::trunc(number))
            return Value::fromNumber(number);
        // The text keeps 15 significant digits: so does the number read back.
        // (Very small or large numbers are written another way: the long road.)
        char digits[32];
        // This matches the 15-digit text form. For example, 0.30000000000000004 is written as
        // "0.3" and read back as 0.3, the same as reading engineText's text.
        const auto written =
            std::to_chars(digits, digits + sizeof digits, number, std::chars_format::general, 15);
        // With an exponent in the text, the fixed-notation text differs, so the value goes the
        // long way.
        if (std::find(digits, written.ptr, 'e') != written.ptr)
            break;
        double back = 0.0;
        std::from_chars(digits, written.ptr, back);
        return Value::fromNumber(back);
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate date =
            value.metaType().id() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
        // Invalid dates, and years outside 1000 to 9999, go the long way.
        if (type == ValueType::Date && date.isValid() && date.year() >= 1000 && date.year() <= 9999)
            return Value::fromDate(date);
        break;
    }
    default:
        break;
    }
    // This covers type mismatches, such as a string for a number field or a number for a text
    // field.
    return engine::valueFromDeclared(engineText(value), type);
}

} // namespace report
