#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <span>

#include <sqlite3.h>

// What the SQLite implementations of T-SQL's functions share: reading
// arguments as T-SQL converts them, giving results and errors, and
// registering them. For the function files only.
namespace db::tsql::support {

// SQL Server's limit for a value that is not of a (max) type: REPLICATE,
// REPLACE, CAST AS char(n) and friends stop there.
inline constexpr qsizetype kMaxValueLength = 8000;
// The largest value any function may make, in bytes. The payroll database has
// no value near it; a runaway expression stops with an error instead of
// taking the workstation's memory.
inline constexpr int kMaxLargeValueBytes = 16 * 1024 * 1024;

bool isNumber(sqlite3_value* v);
bool anyNull(int argc, sqlite3_value** argv);
// A number as T-SQL writes it in text.
QByteArray numberText(double d);
// The text form of a value, as T-SQL converts numbers to text.
QByteArray textOf(sqlite3_value* v);
QString stringOf(sqlite3_value* v);
// How long a value made from `input` may grow: the (max) types' limit only
// when the input itself is longer than a plain value can be.
qsizetype lengthLimitFor(qsizetype inputLength);

void resultText(sqlite3_context* ctx, const QByteArray& utf8);
void resultText(sqlite3_context* ctx, const QString& text);
void resultError(sqlite3_context* ctx, const QString& message);
void conversionError(sqlite3_context* ctx, const QByteArray& text, const char* type);
// Msg 8115: a number outside the range of the type it is converted to.
void overflowError(sqlite3_context* ctx, const char* type);
void tooLongError(sqlite3_context* ctx, const char* function);

// A text converted to a number the way T-SQL does; `integral` asks for int.
bool textToNumber(const QByteArray& raw, bool integral, qlonglong& whole, double& real,
                  bool& isWhole);
// A numeric argument (a text is converted); on failure the error is set.
bool numberArg(sqlite3_context* ctx, sqlite3_value* v, double& out);
// A date argument (stored date text or a date literal); on failure the error is set.
std::optional<QDateTime> dateArg(sqlite3_context* ctx, sqlite3_value* v);

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Registration
{
    const char* name;
    int args; // -1: any
    ScalarFunction fn;
    bool deterministic;
};

// Registers the functions on `db`. Each call runs inside a guard, so that no
// C++ exception (a failed allocation) ever crosses SQLite's C frames: it
// becomes the statement's error. Returns an SQLite result code.
int registerAll(sqlite3* db, std::span<const Registration> functions);

} // namespace db::tsql::support
