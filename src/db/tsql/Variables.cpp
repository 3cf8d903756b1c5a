/*
 * Keeps the variables of one procedure run in a hash keyed by lower-cased name, each with its
 * declared type. declare adds a variable with a null value, assign stores the result of convert,
 * and value and isDeclared read. assign and declare throw for an undeclared or repeated name, so a
 * name must be declared before it is assigned. convert follows T-SQL: null stays null, fixed texts
 * are cut or padded, integers are parsed or truncated with range checks, other numeric types
 * become double, and any other type passes through unchanged.
 */
#include "db/tsql/Variables.h"

#include "db/DbError.h"

#include <cmath>
#include <limits>

namespace db::tsql {

namespace {

bool isOneOf(const QString& value, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (value == QLatin1StringView(n))
            return true;
    return false;
}

// QString, QByteArray and QChar values take the text path, with its parsing and conversion errors;
// every other type is converted as a number.
bool isText(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

// A declared length: none written means one character, as in DECLARE @x char.
int textLength(const Expr::Type& type)
{
    // -1 marks a (max) length, and convert skips truncation and padding for it.
    if (type.max)
        return -1;
    return type.length > 0 ? type.length : 1;
}

[[noreturn]] void conversionError(const QVariant& value, const QString& type)
{
    // The message always speaks of a varchar value and shows "integer" as "int".
    throw DbError(QStringLiteral("Error de conversión al convertir el valor varchar '%1' al "
                                 "tipo de datos %2.")
                      .arg(value.toString(),
                           type == QLatin1StringView("integer") ? QStringLiteral("int") : type));
}

struct IntegerRange
{
    qlonglong lowest;
    qlonglong highest;
};

// The values each integer type holds, as SQL Server keeps them.
IntegerRange integerRange(const QString& type)
{
    if (type == QLatin1StringView("tinyint"))
        return {0, 255};
    if (type == QLatin1StringView("smallint"))
        return {-32768, 32767};
    // bit shares the full 64-bit range: any parsed integer is accepted and later reduced to 0 or
    // 1. int, integer and every unlisted name get the 32-bit range.
    if (type == QLatin1StringView("bigint") || type == QLatin1StringView("bit"))
        return {std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max()};
    return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
}

} // namespace

QVariant Variables::convert(const Expr::Type& type, const QVariant& value)
{
    if (value.isNull())
        return QVariant();
    const QString& t = type.name;
    if (isOneOf(t, {"char", "nchar", "varchar", "nvarchar", "sysname"})) {
        // Doubles are written with 15 significant digits, so 0.1+0.2 gives "0.3" rather than its
        // full binary expansion.
        QString text = value.typeId() == QMetaType::Double
                           ? QString::number(value.toDouble(), 'g', 15)
                           : value.toString();
        // char(3) from "abcdef" gives "abc", char(5) from "ab" gives "ab" plus three blanks, and
        // varchar(5) from "ab" stays "ab". sysname is fixed at 128.
        const int length = t == QLatin1StringView("sysname") ? 128 : textLength(type);
        if (length >= 0 && text.size() > length)
            text.truncate(length);
        if (length >= 0 && (t == QLatin1StringView("char") || t == QLatin1StringView("nchar")))
            text = text.leftJustified(length, QLatin1Char(' '));
        return text;
    }
    if (isOneOf(t, {"int", "integer", "smallint", "tinyint", "bigint", "bit"})) {
        // From a number, bit tests only for non-zero, so 0.4 becomes 1 with no range check.
        if (t == QLatin1StringView("bit") && !isText(value))
            return qlonglong(value.toDouble() != 0); // any number but 0 is 1, however large
        const IntegerRange range = integerRange(t);
        const QString typeName = t == QLatin1StringView("integer") ? QStringLiteral("int") : t;
        qlonglong number = 0;
        if (isText(value)) {
            bool ok = false;
            // Text must be a whole integer after trimming: " 12 " gives 12, but "12.5" raises the
            // conversion error.
            number = value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                conversionError(value, t);
            if (number < range.lowest || number > range.highest)
                throw DbError(QStringLiteral("La conversión del valor varchar '%1' desbordó una "
                                             "columna %2.")
                                  .arg(value.toString(), typeName));
        } else {
            // Compared as doubles before the conversion: a double beyond the
            // type (or not a number at all) has no integer to become.
            const double whole = std::trunc(value.toDouble());
            // NaN fails both comparisons and throws. The explicit 2^63 test is needed because
            // double(LLONG_MAX) rounds up to 2^63, which would pass the <= check and overflow the
            // cast. Example: tinyint from 300.7 truncates to 300, which exceeds 255 and throws.
            if (!(whole >= double(range.lowest) && whole <= double(range.highest)) ||
                whole >= 9223372036854775808.0)
                throw DbError(QStringLiteral("Error de desbordamiento aritmético al convertir la "
                                             "expresión al tipo de datos %1.")
                                  .arg(typeName));
            number = qlonglong(whole);
        }
        if (t == QLatin1StringView("bit"))
            return qlonglong(number != 0);
        return number;
    }
    if (isOneOf(t, {"numeric", "decimal", "money", "smallmoney", "float", "real"})) {
        // Non-text values become double with no range, precision or scale applied.
        if (!isText(value))
            return value.toDouble();
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            conversionError(value, t);
        return number;
    }
    return value; // dates and the rest as they come
}

void Variables::declare(const QString& name, const Expr::Type& type, int pos)
{
    // Lower-casing makes @X and @x the same variable, so redeclaring in another case also throws.
    const QString key = name.toLower();
    if (m_variables.contains(key))
        throw DbError(QStringLiteral("El nombre de variable '%1' ya se declaró (posición %2).")
                          .arg(name)
                          .arg(pos + 1));
    m_variables.insert(key, {type, QVariant()});
}

void Variables::assign(const QString& name, const QVariant& value, int pos)
{
    const auto it = m_variables.find(name.toLower());
    if (it == m_variables.end())
        throw DbError(QStringLiteral("Debe declarar la variable escalar \"%1\" (posición %2).")
                          .arg(name)
                          .arg(pos + 1));
    // A conversion error propagates before the store, leaving the previous value in place.
    it->value = convert(it->type, value);
}

std::optional<QVariant> Variables::value(const QString& name) const
{
    const auto it = m_variables.constFind(name.toLower());
    if (it == m_variables.constEnd())
        return std::nullopt;
    // A declared but unassigned variable yields an optional holding a null QVariant, which is
    // distinct from nullopt for an undeclared name.
    return it->value;
}

bool Variables::isDeclared(const QString& name) const
{
    return m_variables.contains(name.toLower());
}

} // namespace db::tsql
