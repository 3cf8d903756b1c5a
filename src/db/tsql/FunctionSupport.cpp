/*
 * Shared plumbing for the SQLite implementations of T-SQL functions: reading sqlite3_value
 * arguments as text or numbers the way T-SQL converts them, setting results and Spanish error
 * messages on the context, and registering functions. registerAll stores each function pointer as
 * SQLite user data and installs guardedCall as the callback. guardedCall fetches the pointer back
 * and turns any escaping C++ exception into the statement's error. Argument helpers that can fail
 * set the error themselves, so a caller only returns when they report false.
 */
#include "db/tsql/FunctionSupport.h"

#include "db/tsql/DateText.h"

#include <cmath>
#include <exception>
#include <new>

namespace db::tsql::support {

namespace {

// The one entry point SQLite calls: the real function rides in the user data.
void guardedCall(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // This cast is valid only because registerAll passes Registration::fn as the user data of
    // every function it creates.
    const auto fn = reinterpret_cast<ScalarFunction>(sqlite3_user_data(ctx));
    try {
        fn(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        resultError(ctx, QStringLiteral("Error interno en una función de T-SQL: %1")
                             .arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        resultError(ctx, QStringLiteral("Error interno en una función de T-SQL."));
    }
}

} // namespace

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

// Whole values below 1e15 print without a point, so 3.0 gives '3'. Other values use 15 significant
// digits, so 0.1 gives '0.1' and 1e20 gives '1e+20'.
QByteArray numberText(double d)
{
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
        return QByteArray::number(qlonglong(d));
    return QByteArray::number(d, 'g', 15);
}

QByteArray textOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QByteArray::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numberText(sqlite3_value_double(v));
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        // sqlite3_value_bytes is read after sqlite3_value_text, so it gives the length of the
        // UTF-8 text just produced. A null pointer becomes an empty array.
        return QByteArray(p ? p : "", sqlite3_value_bytes(v));
    }
    }
}

QString stringOf(sqlite3_value* v)
{
    return QString::fromUtf8(textOf(v));
}

qsizetype lengthLimitFor(qsizetype inputLength)
{
    return inputLength > kMaxValueLength ? qsizetype(kMaxLargeValueBytes) : kMaxValueLength;
}

void resultText(sqlite3_context* ctx, const QByteArray& utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is often a
    // temporary that is gone once this returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    resultText(ctx, text.toUtf8());
}

void resultError(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

void conversionError(sqlite3_context* ctx, const QByteArray& text, const char* type)
{
    const QByteArray msg = "Error de conversión al convertir el valor varchar '" + text +
                           "' al tipo de datos " + type + ".";
    sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
}

void overflowError(sqlite3_context* ctx, const char* type)
{
    resultError(ctx, QStringLiteral("Error de desbordamiento aritmético al convertir la "
                                    "expresión al tipo de datos %1.")
                         .arg(QLatin1String(type)));
}

void tooLongError(sqlite3_context* ctx, const char* function)
{
    resultError(ctx, QStringLiteral("El resultado de %1 supera el tamaño máximo de un valor "
                                    "(%2 bytes).")
                         .arg(QLatin1String(function))
                         .arg(kMaxLargeValueBytes));
}

bool textToNumber(const QByteArray& raw, bool integral, qlonglong& whole, double& real,
                  bool& isWhole)
{
    // Blanks around the text are ignored: ' 42 ' gives whole 42 with isWhole set. With integral
    // set, '4.5' fails instead of falling back to a double.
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
    // A text that parses but is not a finite number is refused.
    return ok && std::isfinite(real);
}

bool numberArg(sqlite3_context* ctx, sqlite3_value* v, double& out)
{
    if (isNumber(v)) {
        out = sqlite3_value_double(v);
        return true;
    }
    bool ok = false;
    out = textOf(v).trimmed().toDouble(&ok);
    ok = ok && std::isfinite(out);
    if (!ok)
        conversionError(ctx, textOf(v), "float");
    return ok;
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

int registerAll(sqlite3* db, std::span<const Registration> functions)
{
    int rc = SQLITE_OK;
    for (const Registration& r : functions) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The first failure stops the loop and its code is returned. Functions registered before
        // it stay on the connection.
        rc = sqlite3_create_function_v2(db, r.name, r.args, flags, reinterpret_cast<void*>(r.fn),
                                        guardedCall, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return rc;
}

} // namespace db::tsql::support
