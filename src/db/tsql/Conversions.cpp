/*
 * Implements the tsql_ cast functions that registerConversions hands to registerAll for an SQLite
 * connection. Each returns NULL for a NULL first argument and reads the target length, type name,
 * or precision and scale from its later arguments. Failures are reported through the support
 * helpers such as overflowError and conversionError. Integer casts look up their bounds in
 * kIntegerTypes, with bigint as the fallback, and check them separately for integer, real and text
 * input.
 */
#include "db/tsql/Conversions.h"

#include "db/tsql/DateText.h"
#include "db/tsql/FunctionSupport.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace db::tsql {

using namespace support;

namespace {

struct IntegerType
{
    const char* name;
    qlonglong low;
    qlonglong high;
};

// tinyint is unsigned; the other three are the signed ranges of 64, 32 and 16 bits.
constexpr IntegerType kIntegerTypes[] = {
    {"bigint", std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max()},
    {"int", std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
    {"smallint", -32768, 32767},
    {"tinyint", 0, 255},
};

const IntegerType* integerType(const QByteArray& name)
{
    for (const IntegerType& type : kIntegerTypes)
        if (name == type.name)
            return &type;
    return nullptr;
}

// A truncated real number within the type, compared in doubles: high + 1 is
// exact for every type but bigint, whose high converts to 2^63 itself.
bool fits(double truncated, const IntegerType& type)
{
    // The value is already truncated, so < high + 1 means <= high: for int, 2147483647.0 fits and
    // 2147483648.0 overflows.
    return truncated >= double(type.low) && truncated < double(type.high) + 1.0;
}

void fnChar(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The length is clamped to 1..kMaxValueLength; leftJustified with truncation pads or cuts, so
    // 'ab' in char(4) gives 'ab  ' and 'abcdef' gives 'abcd'.
    const qsizetype length =
        std::clamp<qlonglong>(sqlite3_value_int64(argv[1]), 1, kMaxValueLength);
    const QString text = stringOf(argv[0]);
    // A number too long for the length gives '*' instead of cut digits: 12345 as char(3) is '*'.
    if (isNumber(argv[0]) && text.size() > length) { // a number that does not fit
        resultText(ctx, QByteArray("*"));
        return;
    }
    resultText(ctx, text.leftJustified(length, u' ', true));
}

void fnVarchar(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const qlonglong length = sqlite3_value_int64(argv[1]); // 0: (max)
    const QString text = stringOf(argv[0]);
    if (length > 0 && isNumber(argv[0]) && text.size() > length) {
        resultText(ctx, QByteArray("*"));
        return;
    }
    // Unlike char, varchar only cuts and never pads; a length of 0 leaves the text whole.
    resultText(ctx, length > 0 ? text.left(length) : text);
}

void fnBit(sqlite3_context* ctx, sqlite3_value* v)
{
    if (!isNumber(v)) {
        // The words TRUE and FALSE are accepted in any case and with surrounding blanks; anything
        // else goes through numberArg, and any nonzero number gives 1.
        const QByteArray text = textOf(v).trimmed().toUpper();
        if (text == "TRUE" || text == "FALSE") {
            sqlite3_result_int(ctx, text == "TRUE");
            return;
        }
    }
    double value = 0;
    if (numberArg(ctx, v, value))
        sqlite3_result_int(ctx, value != 0.0);
}

// CAST to bigint, int, smallint, tinyint (truncating toward zero) and bit.
void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray typeName = textOf(argv[1]);
    if (typeName == "bit") {
        fnBit(ctx, v);
        return;
    }
    const IntegerType* type = integerType(typeName);
    if (!type)
        type = &kIntegerTypes[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qlonglong value = sqlite3_value_int64(v);
        if (value < type->low || value > type->high)
            overflowError(ctx, type->name);
        else
            sqlite3_result_int64(ctx, value);
        return;
    }
    case SQLITE_FLOAT: {
        // Truncation is toward zero, so -2.7 becomes -2 before the range check.
        const double truncated = std::trunc(sqlite3_value_double(v));
        if (!fits(truncated, *type))
            overflowError(ctx, type->name);
        else
            sqlite3_result_int64(ctx, qlonglong(truncated));
        return;
    }
    default: {
        qlonglong whole = 0;
        double real = 0;
        bool isWhole = false;
        const QByteArray text = textOf(v);
        // Text is parsed and its whole value is range-checked; a text that does not parse is
        // reported with the text and the target type name.
        if (!textToNumber(text, true, whole, real, isWhole)) {
            conversionError(ctx, text, type->name);
        } else if (whole < type->low || whole > type->high) {
            resultError(ctx, QStringLiteral("La conversión del valor varchar '%1' desbordó una "
                                            "columna %2.")
                                 .arg(QString::fromUtf8(text), QLatin1String(type->name)));
        } else {
            sqlite3_result_int64(ctx, whole);
        }
    }
    }
}

// CAST AS numeric(precision, scale): rounded to the scale, refused when the
// whole part needs more than precision - scale digits.
void fnNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double value = 0;
    if (!numberArg(ctx, argv[0], value))
        return;
    // Precision is clamped to 1..38, and scale to 0..precision.
    const int precision = std::clamp(sqlite3_value_int(argv[1]), 1, 38);
    const int scale = std::clamp(sqlite3_value_int(argv[2]), 0, precision);
    const double factor = std::pow(10.0, scale);
    const double rounded = std::round(value * factor) / factor; // half away from zero
    // Example for numeric(5,2): 123.456 rounds to 123.46, which is below 10^3 and passes; 999.996
    // rounds to 1000.00 and overflows.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= std::pow(10.0, precision - scale)) {
        overflowError(ctx, "numeric");
        return;
    }
    // Scale-0 values return as integers only below 9.2e18, which stays under the int64 limit of
    // about 9.22e18; larger ones stay reals.
    if (scale == 0 && std::fabs(rounded) < 9.2e18)
        sqlite3_result_int64(ctx, qlonglong(rounded));
    else
        sqlite3_result_double(ctx, rounded);
}

void fnFloat(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double value = 0;
    if (numberArg(ctx, argv[0], value))
        sqlite3_result_double(ctx, value);
}

void fnDatetime(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A date that dateArg accepts is returned in the text form that storedDateText produces.
    if (const auto d = dateArg(ctx, argv[0]))
        resultText(ctx, storedDateText(*d));
}

} // namespace

int registerConversions(sqlite3* db)
{
    // Each entry names the SQL function and its argument count, which matches the argv positions
    // each function reads.
    static const Registration conversions[] = {
        {"tsql_char", 2, fnChar, true},   {"tsql_varchar", 2, fnVarchar, true},
        {"tsql_int", 2, fnInt, true},     {"tsql_numeric", 3, fnNumeric, true},
        {"tsql_float", 1, fnFloat, true}, {"tsql_datetime", 1, fnDatetime, true},
    };
    return registerAll(db, conversions);
}

} // namespace db::tsql
