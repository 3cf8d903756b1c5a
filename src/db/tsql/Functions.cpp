#include "db/tsql/Functions.h"

#include "db/tsql/Collation.h"
#include "db/tsql/DateText.h"
#include "db/tsql/SqliteWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sqlite3.h>

#include <cmath>

namespace db::tsql {

namespace {

bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

QByteArray numberText(double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QByteArray::number(qlonglong(d));
    return QByteArray::number(d, 'g', 15);
}

// The text form of a value, as T-SQL converts numbers to text.
QByteArray textOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QByteArray::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QByteArray(p ? p : "", sqlite3_value_bytes(v));
    }
    }
}

QString stringOf(sqlite3_value* v)
{
    return QString::fromUtf8(textOf(v));
}

void resultText(sqlite3_context* ctx, const QByteArray& utf8)
{
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    resultText(ctx, text.toUtf8());
}

void conversionError(sqlite3_context* ctx, const QByteArray& text, const char* type)
{
    const QByteArray msg = "Error de conversión al convertir el valor varchar '" + text +
                           "' al tipo de datos " + type + ".";
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

// A text converted to a number the way T-SQL does; `integral` asks for int.
bool textToNumber(const QByteArray& raw, bool integral, qlonglong& whole, double& real,
                  bool& isWhole)
{
    const QByteArray t = raw.trimmed();
    if (t.isEmpty()) { // '' converts to 0
        whole = 0;
        isWhole = true;
        return true;
    }
    bool ok = false;
    whole = t.toLongLong(&ok);
    if (ok) {
        isWhole = true;
        return true;
    }
    if (integral)
        return false;
    real = t.toDouble(&ok);
    isWhole = false;
    return ok;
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
        resultText(ctx, textOf(a) + textOf(b));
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
    while (n > 0 && t[n - 1] == ' ')
        --n;
    int chars = 0;
    for (qsizetype i = 0; i < n; ++i)
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80)
            ++chars;
    sqlite3_result_int(ctx, chars);
}

bool numberArg(sqlite3_context* ctx, sqlite3_value* v, double& out)
{
    if (isNumber(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    bool ok = false;
    out = textOf(v).trimmed().toDouble(&ok);
    if (!ok)
        conversionError(ctx, textOf(v), "float");
    return ok;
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
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    int decimals = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    if (length <= 0) {
        sqlite3_result_null(ctx);
        return;
    }
    QByteArray text = QByteArray::number(value, 'f', decimals);
    // Decimals give way first; when the whole part does not fit, asterisks.
    while (text.size() > length && decimals > 0)
        text = QByteArray::number(value, 'f', --decimals);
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
    const qlonglong start = sqlite3_value_int64(argv[1]);
    const qlonglong length = sqlite3_value_int64(argv[2]);
    if (length < 0) {
        sqlite3_result_error(
            ctx, "Se pasó un parámetro de longitud no válido a la función SUBSTRING.", -1);
        return;
    }
    // Characters start .. start+length-1, counted from 1; those before 1 do not exist.
    const qlonglong first = std::max<qlonglong>(start, 1);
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
    const QByteArray t = textOf(v);
    qsizetype from = 0, to = t.size();
    if (right)
        while (to > 0 && t[to - 1] == ' ')
            --to;
    else
        while (from < to && t[from] == ' ')
            ++from;
    resultText(ctx, t.mid(from, to - from));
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

void fnReplicate(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const qlonglong n = sqlite3_value_int64(argv[1]);
    if (anyNull(argc, argv) || n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textOf(argv[0]).repeated(std::min<qlonglong>(n, 8000)));
}

void fnSpace(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const qlonglong n = sqlite3_value_int64(argv[0]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || n < 0)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, QByteArray(std::min<qlonglong>(n, 8000), ' '));
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString needle = stringOf(argv[0]);
    const QString hay = stringOf(argv[1]);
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
    QString s = stringOf(argv[0]);
    const QString from = stringOf(argv[1]);
    if (!from.isEmpty())
        s.replace(from, stringOf(argv[2]), Qt::CaseInsensitive);
    resultText(ctx, s);
}

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss")));
}

std::optional<QDateTime> dateArg(sqlite3_context* ctx, sqlite3_value* v)
{
    const QByteArray t = textOf(v);
    const auto d = parseDateText(QString::fromUtf8(t));
    if (!d) {
        const QByteArray msg = "Error al convertir el texto '" + t + "' a fecha.";
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
    }
    return d;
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
    const int places = sqlite3_value_int(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    double value = 0;
    if (!numberArg(ctx, argv[0], value))
        return;
    const double scale = std::pow(10.0, places);
    sqlite3_result_double(ctx, std::round(value * scale) / scale); // half away from zero
}

void fnChar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int length = sqlite3_value_int(argv[1]);
    const QString text = stringOf(argv[0]);
    if (isNumber(argv[0]) && text.size() > length) { // a number that does not fit
        resultText(ctx, QByteArray("*"));
        return;
    }
    resultText(ctx, text.leftJustified(length, u' ', true));
    Q_UNUSED(argc);
}

void fnVarchar(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const int length = sqlite3_value_int(argv[1]);
    const QString text = stringOf(argv[0]);
    if (length > 0 && isNumber(argv[0]) && text.size() > length) {
        resultText(ctx, QByteArray("*"));
        return;
    }
    resultText(ctx, length > 0 ? text.left(length) : text);
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_int64(ctx, qlonglong(std::trunc(sqlite3_value_double(v))));
        return;
    default: {
        qlonglong w = 0;
        double d = 0;
        bool whole = false;
        if (!textToNumber(textOf(v), true, w, d, whole)) {
            conversionError(ctx, textOf(v), "int");
            return;
        }
        sqlite3_result_int64(ctx, w);
    }
    }
}

void fnNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    double value = 0;
    if (!numberArg(ctx, argv[0], value))
        return;
    const int scale = sqlite3_value_int(argv[1]);
    if (scale <= 0) {
        sqlite3_result_int64(ctx, qlonglong(std::round(value)));
        return;
    }
    const double factor = std::pow(10.0, scale);
    sqlite3_result_double(ctx, std::round(value * factor) / factor);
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
    if (const auto d = dateArg(ctx, argv[0]))
        resultText(ctx, storedDateText(*d));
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

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Registration
{
    const char* name;
    int args; // -1: any
    ScalarFunction fn;
    bool deterministic;
};

} // namespace

int registerFunctions(sqlite3* db)
{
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
        {"tsql_char", 2, fnChar, true},
        {"tsql_varchar", 2, fnVarchar, true},
        {"tsql_int", 1, fnInt, true},
        {"tsql_numeric", 2, fnNumeric, true},
        {"tsql_float", 1, fnFloat, true},
        {"tsql_datetime", 1, fnDatetime, true},
        {"tsql_objname", 1, fnObjname, true},
        {"tsql_like", -1, fnLike, true},
    };
    int rc = sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, collate);
    for (const Registration& r : functions) {
        if (rc != SQLITE_OK)
            return rc;
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        rc = sqlite3_create_function_v2(db, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr,
                                        nullptr);
    }
    return rc;
}

} // namespace db::tsql
