#pragma once

#include <QDate>
#include <QString>

#include "engine/PageModel.h"

namespace engine {

// A value as expressions see it: text, number or date. An error value carries
// the mark shown in the output in place of what could not be worked out.
struct Value
{
    enum class Type
    {
        Text,
        Number,
        Date,
        Error
    };
    Type type = Type::Text;
    QString text;
    double number = 0.0;
    QDate date;

    static Value fromText(QString text) { return Value{Type::Text, std::move(text), 0.0, {}}; }
    static Value fromNumber(double number) { return Value{Type::Number, {}, number, {}}; }
    static Value fromDate(QDate date) { return Value{Type::Date, {}, 0.0, date}; }
    static Value error(QString mark) { return Value{Type::Error, std::move(mark), 0.0, {}}; }

    bool isError() const { return type == Type::Error; }
    // The text shown for the value with no explicit format: numbers without
    // trailing zeros, dates as dd/mm/yyyy.
    QString toText() const;
    // Numbers as they are; texts by their leading number ("12abc" is 12);
    // dates and errors as 0.
    double toNumber() const;
    bool toBool() const;
    ValueType valueType() const;
};

// Orders two values as the comparison operators do: numbers and dates by
// value, a number against anything by the other's leading number, texts
// without regard to case or surrounding blanks. Negative, zero or positive.
int compareValues(const Value& a, const Value& b);

// The data type of DefineVariableExt / DefineFieldExt's codes: text 0x10000000,
// number 0x08000000, date 0x04000004.
ValueType typeFromCode(int code);

// Turns the text given to DefineVariableExt / DefineFieldExt into a value of the
// declared kind. A number or date type whose text does not read as one (the
// catalogs declare fields with descriptive placeholders) stays text.
Value valueFromDeclared(const QString& text, ValueType type);

// Number patterns: "0", "0.00", "#,##0", "#,##0.00" (comma: thousands,
// point: decimals); anything after the digits pattern is kept as a suffix and
// anything before it as a prefix ("$#,##0.00", "0.0 %"). Date patterns use
// dd, mm (or MM), yyyy, yy ("dd/mm/yyyy", "dd-mm-yy").
QString formatNumber(double number, const QString& pattern);
QString formatDate(const QDate& date, const QString& pattern);
// Formats by the value's type; an empty pattern gives toText().
QString formatValue(const Value& value, const QString& pattern);

} // namespace engine
