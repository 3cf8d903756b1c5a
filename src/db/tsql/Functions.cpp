/*
 * Implements the scalar functions and the collation that translated T-SQL statements call, on top
 * of the argument and result helpers of the support namespace. Each fn function follows one
 * pattern: a NULL argument gives NULL, arguments are read with T-SQL's conversions, and then
 * either a result or an error is set on the context. registerFunctions puts them all on one
 * connection, together with the length limit, the collation and the conversions.
 */
#include "db/tsql/Functions.h"

#include "db/tsql/Collation.h"
#include "db/tsql/Conversions.h"
#include "db/tsql/FunctionSupport.h"
#include "db/tsql/SqliteWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cstring>

#include <algorithm>
#include <cmath>

namespace db::tsql {

using namespace support;

namespace {

// Arguments beyond any string's length all behave alike; clamped, they can be
// added without overflowing.
qlonglong clampedPosition(sqlite3_value* v)
{
    // 2^40 is far beyond any string length, yet small enough that start + length stays well inside
    // a 64-bit integer.
    constexpr qlonglong far = qlonglong(1) << 40;
    return std::clamp<qlonglong>(sqlite3_value_int64(v), -far, far);
}

void fnAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    const bool na = isNumber(a);
    const bool nb = isNumber(b);
    if (!na && !nb) {
        // Two texts, joined once into memory SQLite takes over: a listing joins
        // names and codes this way on every row.
        const auto* pa = sqlite3_value_text(a);
        const int la = sqlite3_value_bytes(a);
        const auto* pb = sqlite3_value_text(b);
        const int lb = sqlite3_value_bytes(b);
        // The buffer holds both parts plus a terminator. It is handed to SQLite with sqlite3_free
        // as its destructor, so SQLite frees it and no further copy is made.
        auto* joined = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(la) + lb + 1));
        if (!joined) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        if (la > 0)
            memcpy(joined, pa, size_t(la));
        if (lb > 0)
            memcpy(joined + la, pb, size_t(lb));
        joined[la + lb] = 0;
        sqlite3_result_text(ctx, joined, la + lb, sqlite3_free);
        return;
    }
    // A number beside a text turns the text into a number of the same kind.
    auto numeric = [&](sqlite3_value* v, sqlite3_value* other, qlonglong& w, double& d,
                       bool& whole) {
        if (isNumber(v)) {
            whole = sqlite3_value_type(v) == SQLITE_INTEGER;
            w = sqlite3_value_int64(v);
            d = sqlite3_value_double(v);
            return true;
        }
        // The text takes the kind of the other operand: 1 + '2' gives 3, while 1 + '2.5' fails as
        // a conversion to int. For 1.5 + '2', '2' is read as whole, but the sum is a double, 3.5.
        const bool integral = sqlite3_value_type(other) == SQLITE_INTEGER;
        if (!textToNumber(textOf(v), integral, w, d, whole)) {
            conversionError(ctx, textOf(v), integral ? "int" : "float");
            return false;
        }
        if (whole)
            d = double(w);
        return true;
    };
    qlonglong wa = 0, wb = 0;
    double da = 0, db = 0;
    bool whA = false, whB = false;
    if (!numeric(a, b, wa, da, whA) || !numeric(b, a, wb, db, whB))
        return;
    qlonglong sum = 0;
    // Two whole operands add as integers unless the sum leaves the 64-bit range. In that case the
    // result falls back to the double sum.
    if (whA && whB && !__builtin_add_overflow(wa, wb, &sum))
        sqlite3_result_int64(ctx, sum);
    else
        sqlite3_result_double(ctx, da + db);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray t = textOf(argv[0]);
    qsizetype n = t.size();
    // Trailing blanks are not counted, and neither are UTF-8 continuation bytes: 'año  ' gives 3.
    while (n > 0 && t[n - 1] == ' ')
        --n;
    int chars = 0;
    for (qsizetype i = 0; i < n; ++i)
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80)
            ++chars;
    sqlite3_result_int(ctx, chars);
}

void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    double value = 0;
    if (!numberArg(ctx, argv[0], value))
        return;
    // Length defaults to 10 and decimals to 0; decimals are clamped to 0..16.
    const qlonglong length = argc > 1 ? sqlite3_value_int64(argv[1]) : 10;
    int decimals = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    if (length <= 0 || length > kMaxValueLength) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray text = QByteArray::number(value, 'f', decimals);
    // Decimals give way first; when the whole part does not fit, asterisks.
    while (text.size() > length && decimals > 0)
        text = QByteArray::number(value, 'f', --decimals);
    // STR(3.14159, 6, 2) gives '  3.14'. STR(1234567.8, 6, 1) drops its decimal, still has 7
    // characters, and so becomes '******'.
    if (text.size() > length)
        text = QByteArray(length, '*');
    resultText(ctx, QByteArray(length - text.size(), ' ') + text);
}

void fnSubstring(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = stringOf(argv[0]);
    const qlonglong start = clampedPosition(argv[1]);
    const qlonglong length = clampedPosition(argv[2]);
    if (length < 0) {
        sqlite3_result_error(
            ctx, "Se pasó un parámetro de longitud no válido a la función SUBSTRING.", -1);
        return;
    }
    // Characters start .. start+length-1, counted from 1; those before 1 do not exist.
    const qlonglong first = std::max<qlonglong>(start, 1);
    // SUBSTRING('abcd', 0, 3) gives first 1 and last 2, so the result is 'ab'. A span past the end
    // is capped at the string's length.
    const qlonglong last = std::min<qlonglong>(start + length - 1, s.size());
    if (last < first) {
        resultText(ctx, QByteArray(""));
        return;
    }
    resultText(ctx, s.mid(first - 1, last - first + 1));
}

void fnLeftRight(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = stringOf(argv[0]);
    const qlonglong n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(
            ctx, "Se pasó un parámetro de longitud no válido a la función LEFT o RIGHT.", -1);
        return;
    }
    // With n beyond the length, left and right return the whole string.
    resultText(ctx, left ? s.left(n) : s.right(n));
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    fnLeftRight(ctx, argc, argv, true);
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    fnLeftRight(ctx, argc, argv, false);
}

void fnTrim(sqlite3_context* ctx, sqlite3_value* v, bool right)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Only the blank character is removed, not tabs or newlines. right chooses which end is
    // trimmed.
    const auto trimmed = [&](const char* t, int size) {
        int from = 0, to = size;
        if (right)
            while (to > 0 && t[to - 1] == ' ')
                --to;
        else
            while (from < to && t[from] == ' ')
                ++from;
        sqlite3_result_text(ctx, t + from, to - from, SQLITE_TRANSIENT);
    };
    // Numbers go through textOf, so they are trimmed in the text form T-SQL writes, not in
    // SQLite's own conversion.
    if (isNumber(v)) {
        const QByteArray t = textOf(v);
        trimmed(t.constData(), int(t.size()));
        return;
    }
    // A text is trimmed where SQLite holds it.
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    trimmed(t ? t : "", sqlite3_value_bytes(v));
}

void fnRtrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnTrim(ctx, argv[0], true);
}

void fnLtrim(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnTrim(ctx, argv[0], false);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, stringOf(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, stringOf(argv[0]).toLower());
}

// A plain value stops before the copy that would pass 8,000 characters, as
// SQL Server's does; a (max) value may grow to the largest value, no further.
void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const qlonglong n = sqlite3_value_int64(argv[1]);
    if (anyNull(argc, argv) || n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = stringOf(argv[0]);
    if (text.isEmpty()) {
        resultText(ctx, QByteArray(""));
        return;
    }
    const qsizetype limit = lengthLimitFor(text.size());
    // fitting is how many whole copies stay within the limit. With 'ab' and the plain limit of
    // 8000 that is 4000, and a larger n is quietly cut to 4000. A too-large n is an error only for
    // an input longer than 8000, which gets the (max) limit.
    const qlonglong fitting = limit / text.size();
    if (limit > kMaxValueLength && n > fitting) {
        tooLongError(ctx, "REPLICATE");
        return;
    }
    resultText(ctx, text.repeated(qsizetype(std::min(n, fitting))));
}

void fnSpace(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const qlonglong n = sqlite3_value_int64(argv[0]);
    // SPACE never gives more than 8000 blanks; a negative count or NULL gives NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || n < 0)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, QByteArray(std::min<qlonglong>(n, kMaxValueLength), ' '));
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString needle = stringOf(argv[0]);
    const QString hay = stringOf(argv[1]);
    // A start below 1 counts as 1. The search ignores case and returns a 1-based position, or 0
    // when indexOf finds nothing and returns -1.
    const qlonglong start = argc > 2 ? std::max<qlonglong>(sqlite3_value_int64(argv[2]), 1) : 1;
    if (needle.isEmpty()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int64(ctx, hay.indexOf(needle, start - 1, Qt::CaseInsensitive) + 1);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = stringOf(argv[0]);
    const QString from = stringOf(argv[1]);
    const QString to = stringOf(argv[2]);
    if (from.isEmpty()) {
        resultText(ctx, s);
        return;
    }
    // Built piece by piece so that it never grows past its limit: a plain
    // value is cut at 8,000 characters, as SQL Server's is.
    const qsizetype limit = lengthLimitFor(s.size());
    QString out;
    qsizetype done = 0;
    for (qsizetype at = s.indexOf(from, 0, Qt::CaseInsensitive); at >= 0;
         at = s.indexOf(from, done, Qt::CaseInsensitive)) {
        out += QStringView(s).mid(done, at - done);
        out += to;
        done = at + from.size();
        // The loop stops once the output passes the limit, so a replacement that grows the text
        // cannot build far more than is kept.
        if (out.size() > limit)
            break;
    }
    if (out.size() <= limit)
        out += QStringView(s).mid(done);
    // Past the limit, a plain value is cut by out.left(limit), while a (max)-size one becomes an
    // error.
    if (out.size() > limit && limit > kMaxValueLength) {
        tooLongError(ctx, "REPLACE");
        return;
    }
    resultText(ctx, out.left(limit));
}

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Local time in the stored text form, always with the time part, unlike storedDateText.
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss")));
}

void fnDatePart(sqlite3_context* ctx, sqlite3_value* v, int which)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto d = dateArg(ctx, v);
    if (!d)
        return;
    const QDate date = d->date();
    // which selects the part: 0 gives the year, 1 the month, and any other value the day.
    sqlite3_result_int(ctx, which == 0 ? date.year() : which == 1 ? date.month() : date.day());
}

void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnDatePart(ctx, argv[0], 0);
}

void fnMonth(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnDatePart(ctx, argv[0], 1);
}

void fnDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnDatePart(ctx, argv[0], 2);
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Beyond a double's digits rounding changes nothing; far to the left of
    // the point it gives zero.
    const int places = std::clamp(sqlite3_value_int(argv[1]), -400, 400);
    // An integer rounded to zero or more places is already exact, so it is returned unchanged as
    // an integer.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    double value = 0;
    if (!numberArg(ctx, argv[0], value))
        return;
    if (places > 15) {
        sqlite3_result_double(ctx, value);
        return;
    }
    if (places < -308) {
        sqlite3_result_double(ctx, 0.0);
        return;
    }
    // Negative places round left of the point: ROUND(1234.5, -2) scales by 0.01 to 12.345, rounds
    // to 12 and divides back to 1200.
    const double scale = std::pow(10.0, places);
    sqlite3_result_double(ctx, std::round(value * scale) / scale); // half away from zero
}

void fnObjname(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString name = stringOf(argv[0]).trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.mid(dot + 1);
    // Takes the last dotted part and strips brackets and double quotes: 'dbo.[Empleados]' gives
    // 'Empleados'.
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
    resultText(ctx, name);
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString escape = argc > 2 ? stringOf(argv[2]) : QString();
    // The escape, when given, must be exactly one character. Without one, a null QChar is passed.
    if (argc > 2 && escape.size() != 1) {
        sqlite3_result_error(ctx, "El carácter de escape de LIKE debe ser uno solo.", -1);
        return;
    }
    sqlite3_result_int(ctx, likeMatch(stringOf(argv[0]), stringOf(argv[1]),
                                      escape.isEmpty() ? QChar() : escape[0]));
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return compareText(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

} // namespace

int registerFunctions(sqlite3* db)
{
    // Only tsql_getdate is registered as not deterministic, since it reads the clock on each call.
    // An args value of -1 accepts any count, and those functions read optional arguments by
    // checking argc.
    static const Registration functions[] = {
        {"tsql_add", 2, fnAdd, true},
        {"tsql_len", 1, fnLen, true},
        {"tsql_str", -1, fnStr, true},
        {"tsql_substring", 3, fnSubstring, true},
        {"tsql_left", 2, fnLeft, true},
        {"tsql_right", 2, fnRight, true},
        {"tsql_rtrim", 1, fnRtrim, true},
        {"tsql_ltrim", 1, fnLtrim, true},
        {"tsql_upper", 1, fnUpper, true},
        {"tsql_lower", 1, fnLower, true},
        {"tsql_replicate", 2, fnReplicate, true},
        {"tsql_space", 1, fnSpace, true},
        {"tsql_charindex", -1, fnCharindex, true},
        {"tsql_replace", 3, fnReplace, true},
        {"tsql_getdate", 0, fnGetdate, false},
        {"tsql_year", 1, fnYear, true},
        {"tsql_month", 1, fnMonth, true},
        {"tsql_day", 1, fnDay, true},
        {"tsql_round", 2, fnRound, true},
        {"tsql_objname", 1, fnObjname, true},
        {"tsql_like", -1, fnLike, true},
    };
    // SQLite's own limit on a value's length is set to the same 16 MiB that the functions check.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxLargeValueBytes);
    // The steps run in order and stop at the first failing result code: the collation, then the
    // function table, then the conversions.
    int rc = sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, collate);
    if (rc == SQLITE_OK)
        rc = registerAll(db, functions);
    if (rc == SQLITE_OK)
        rc = registerConversions(db);
    return rc;
}

} // namespace db::tsql
