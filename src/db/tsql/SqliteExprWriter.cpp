// Expressions and SELECT of SqliteWriter.
#include "db/tsql/SqliteWriter.h"

#include "db/DbError.h"

#include <QHash>

namespace db::tsql {

namespace {

// Appended after comparisons, IN, BETWEEN, a CASE base and ORDER BY keys, so that SQLite compares
// text under this collation.
const QString kCollate = QStringLiteral(" COLLATE ") + QLatin1StringView(kCollation);

// The position is reported one-based: internal position 0 is shown as 1.
[[noreturn]] void unsupported(const QString& what, int pos)
{
    throw DbError(QStringLiteral("Construcción de T-SQL no soportada: %1 en la posición %2")
                      .arg(what)
                      .arg(pos + 1));
}

// SQL Server's limits on the sizes written in a type: a plain character type
// holds at most 8,000 bytes (4,000 national characters), a numeric at most 38
// digits, and no size is zero.
int checkedLength(const Expr& e, int maximum, int unsized)
{
    // A negative length means none was written and gives the default; for example, CAST(x AS
    // varchar) gets 30. varchar(0) is refused, as are varchar(9000) against 8000 and
    // nvarchar(5000) against 4000.
    const int length = e.type.length;
    if (length < 0)
        return unsized;
    if (length == 0)
        throw DbError(QStringLiteral("La especificación de longitud o precisión 0 no es válida "
                                     "(posición %1).")
                          .arg(e.pos + 1));
    if (length > maximum)
        throw DbError(QStringLiteral("El tamaño (%1) especificado para el tipo '%2' supera el "
                                     "máximo permitido para cualquier tipo de datos (%3) "
                                     "(posición %4).")
                          .arg(length)
                          .arg(e.type.name)
                          .arg(maximum)
                          .arg(e.pos + 1));
    return length;
}

struct FunctionMap
{
    const char* sqlName;
    int minArgs;
    int maxArgs; // -1: any number
};

const QHash<QString, FunctionMap>& functions()
{
    // The tsql_ names are not SQLite built-ins, so they must exist on the connection the SQL runs
    // on. Keys are upper-case and are looked up by e.text exactly as it stands.
    static const QHash<QString, FunctionMap> map = {
        {"ISNULL", {"ifnull", 2, 2}},
        {"COALESCE", {"coalesce", 2, -1}},
        {"NULLIF", {"nullif", 2, 2}},
        {"LEN", {"tsql_len", 1, 1}},
        {"STR", {"tsql_str", 1, 3}},
        {"SUBSTRING", {"tsql_substring", 3, 3}},
        {"LEFT", {"tsql_left", 2, 2}},
        {"RIGHT", {"tsql_right", 2, 2}},
        {"RTRIM", {"tsql_rtrim", 1, 1}},
        {"LTRIM", {"tsql_ltrim", 1, 1}},
        {"UPPER", {"tsql_upper", 1, 1}},
        {"LOWER", {"tsql_lower", 1, 1}},
        {"REPLICATE", {"tsql_replicate", 2, 2}},
        {"SPACE", {"tsql_space", 1, 1}},
        {"CHARINDEX", {"tsql_charindex", 2, 3}},
        {"REPLACE", {"tsql_replace", 3, 3}},
        {"GETDATE", {"tsql_getdate", 0, 0}},
        {"YEAR", {"tsql_year", 1, 1}},
        {"MONTH", {"tsql_month", 1, 1}},
        {"DAY", {"tsql_day", 1, 1}},
        {"ABS", {"abs", 1, 1}},
        {"ROUND", {"tsql_round", 2, 2}},
        {"COUNT", {"count", 1, 1}},
        {"SUM", {"sum", 1, 1}},
        {"AVG", {"avg", 1, 1}},
        {"MIN", {"min", 1, 1}},
        {"MAX", {"max", 1, 1}},
    };
    return map;
}

QString comparisonOperator(const QString& op)
{
    // The T-SQL-only forms are rewritten: "!<" (not less) becomes ">=" and "!>" becomes "<=".
    if (op == QLatin1StringView("!="))
        return QStringLiteral("<>");
    if (op == QLatin1StringView("!<"))
        return QStringLiteral(">=");
    if (op == QLatin1StringView("!>"))
        return QStringLiteral("<=");
    return op;
}

bool isComparison(const QString& op)
{
    // The "!" forms are listed too, so they are recognised here and then rewritten by
    // comparisonOperator.
    return op == QLatin1StringView("=") || op == QLatin1StringView("<>") ||
           op == QLatin1StringView("!=") || op == QLatin1StringView("<") ||
           op == QLatin1StringView(">") || op == QLatin1StringView("<=") ||
           op == QLatin1StringView(">=") || op == QLatin1StringView("!<") ||
           op == QLatin1StringView("!>");
}

} // namespace

QString SqliteWriter::quoteName(const QString& name)
{
    QString quoted = name;
    // Embedded double quotes are doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SqliteWriter::quoteText(const QString& text)
{
    QString quoted = text;
    // Embedded single quotes are doubled: O'Brien becomes 'O''Brien'.
    quoted.replace(QLatin1Char('\''), QLatin1StringView("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString SqliteWriter::objectName(const QStringList& parts)
{
    // Only the last part is kept, so dbo.T becomes T and the schema is dropped; an empty list
    // gives an empty name.
    return parts.isEmpty() ? QString() : parts.last();
}

QString SqliteWriter::literal(const QVariant& value)
{
    // Null is checked first, so a null of any type becomes NULL.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // 17 significant digits are enough to carry a double exactly.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        // Dates are written as quoted text with no separators, in the form tsql_datetime and
        // comparisons are expected to read.
        return quoteText(value.toDate().toString(QStringLiteral("yyyyMMdd")));
    case QMetaType::QDateTime:
        return quoteText(value.toDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss")));
    default:
        return quoteText(value.toString());
    }
}

QString SqliteWriter::args(const Expr& e) const
{
    QString out;
    for (size_t i = 0; i < e.args.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += expression(*e.args[i]);
    }
    return out;
}

QString SqliteWriter::expression(const Expr& e) const
{
    using K = Expr::Kind;
    switch (e.kind) {
    case K::Number:
        return e.text;
    case K::String:
        return quoteText(e.text);
    case K::Null:
        return QStringLiteral("NULL");
    case K::Column: {
        if (e.names.size() == 1 &&
            e.names[0].compare(QLatin1StringView("CURRENT_TIMESTAMP"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("tsql_getdate()");
        const qsizetype n = e.names.size();
        // Only the last two parts are kept, so db.dbo.T.col becomes "T"."col".
        return n >= 2 ? quoteName(e.names[n - 2]) + QLatin1Char('.') + quoteName(e.names[n - 1])
                      : quoteName(e.names[0]);
    }
    case K::AllColumns:
        return e.names.isEmpty() ? QStringLiteral("*")
                                 : quoteName(e.names.last()) + QStringLiteral(".*");
    case K::Variable: {
        // Without a variable resolver this statement is not run as a script, so any variable is
        // refused.
        if (!m_variables)
            unsupported(QStringLiteral("variable ") + e.text, e.pos);
        const std::optional<QVariant> value = m_variables(e.text);
        // An empty optional means the variable was never declared; a declared variable holding
        // NULL returns a null QVariant and is written as NULL.
        if (!value)
            throw DbError(QStringLiteral("Debe declarar la variable escalar \"%1\" (posición %2).")
                              .arg(e.text)
                              .arg(e.pos + 1));
        // The current value is inlined as a literal, so the text holds the value at translation
        // time.
        return literal(*value);
    }
    case K::Unary:
        if (e.text == QLatin1StringView("NOT"))
            return QStringLiteral("(NOT ") + expression(*e.args[0]) + QLatin1Char(')');
        // Unary plus is dropped; minus keeps its sign, so -x becomes (-x).
        if (e.text == QLatin1StringView("+"))
            return expression(*e.args[0]);
        return QLatin1Char('(') + e.text + expression(*e.args[0]) + QLatin1Char(')');
    case K::Binary: {
        const QString l = expression(*e.args[0]);
        const QString r = expression(*e.args[1]);
        // T-SQL uses + both for addition and for text concatenation, while SQLite's + only adds,
        // so tsql_add makes the choice at run time.
        if (e.text == QLatin1StringView("+"))
            return QStringLiteral("tsql_add(") + l + QLatin1Char(',') + r + QLatin1Char(')');
        // The right operand is parenthesised before COLLATE, which would otherwise bind only to
        // its last term; a != b becomes (a <> (b) COLLATE ...).
        if (isComparison(e.text))
            return QLatin1Char('(') + l + QLatin1Char(' ') + comparisonOperator(e.text) +
                   QStringLiteral(" (") + r + QLatin1Char(')') + kCollate + QLatin1Char(')');
        if (e.text == QLatin1StringView("^"))
            unsupported(QStringLiteral("operador ^"), e.pos);
        // Other operators, such as * / % and &, pass through unchanged.
        return QLatin1Char('(') + l + QLatin1Char(' ') + e.text + QLatin1Char(' ') + r +
               QLatin1Char(')');
    }
    case K::Call:
        return call(e);
    case K::Cast:
        return cast(e);
    case K::Case: {
        QString out = QStringLiteral("CASE");
        size_t i = 0;
        if (e.hasBase)
            out += QStringLiteral(" (") + expression(*e.args[i++]) + QLatin1Char(')') + kCollate;
        // The arguments are laid out as an optional base, then WHEN/THEN pairs, then an optional
        // ELSE. For CASE x WHEN 1 THEN 'a' ELSE 'b' END, args are x,1,'a','b', whenEnd is 3, and
        // the loop writes the pair at i=1.
        const size_t whenEnd = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i + 1 < whenEnd; i += 2)
            out += QStringLiteral(" WHEN ") + expression(*e.args[i]) + QStringLiteral(" THEN ") +
                   expression(*e.args[i + 1]);
        if (e.hasElse)
            out += QStringLiteral(" ELSE ") + expression(*e.args.back());
        return out + QStringLiteral(" END");
    }
    case K::In: {
        // args[0] is the tested value; the list is args[1] onward unless a subquery is given.
        QString out = QStringLiteral("((") + expression(*e.args[0]) + QLatin1Char(')') + kCollate +
                      (e.negated ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN ("));
        if (e.select) {
            out += select(*e.select);
        } else {
            for (size_t i = 1; i < e.args.size(); ++i) {
                if (i > 1)
                    out += QLatin1Char(',');
                out += expression(*e.args[i]);
            }
        }
        return out + QStringLiteral("))");
    }
    case K::Like:
        // LIKE goes to tsql_like with the parsed arguments in order.
        return (e.negated ? QStringLiteral("(NOT tsql_like(") : QStringLiteral("(tsql_like(")) +
               args(e) + QStringLiteral("))");
    case K::Between:
        return QStringLiteral("((") + expression(*e.args[0]) + QLatin1Char(')') + kCollate +
               (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
               expression(*e.args[1]) + QStringLiteral(" AND ") + expression(*e.args[2]) +
               QLatin1Char(')');
    case K::IsNull:
        return QLatin1Char('(') + expression(*e.args[0]) +
               (e.negated ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
    case K::Exists:
        return QStringLiteral("EXISTS (") + select(*e.select) + QLatin1Char(')');
    case K::Subquery:
        return QLatin1Char('(') + select(*e.select) + QLatin1Char(')');
    case K::Paren:
        return QLatin1Char('(') + expression(*e.args[0]) + QLatin1Char(')');
    }
    // This is reached only for a kind the switch does not handle.
    unsupported(QStringLiteral("expresión"), e.pos);
}

QString SqliteWriter::call(const Expr& e) const
{
    // Only unqualified names or names under dbo are accepted, so dbo.LEN passes and other.LEN is
    // refused.
    if (e.names.size() > 1 &&
        e.names.first().compare(QLatin1StringView("dbo"), Qt::CaseInsensitive) != 0)
        unsupported(QStringLiteral("función ") + e.names.join(QLatin1Char('.')), e.pos);
    if (e.text == QLatin1StringView("OBJECT_ID")) {
        if (e.args.empty() || e.args.size() > 2)
            unsupported(QStringLiteral("OBJECT_ID con %1 argumentos").arg(e.args.size()), e.pos);
        // OBJECT_ID becomes a scalar subquery on sysobjects; LIMIT 1 keeps it to one value, and no
        // row gives NULL.
        QString out =
            QStringLiteral("(SELECT \"id\" FROM \"sysobjects\" WHERE \"name\" = tsql_objname(") +
            expression(*e.args[0]) + QLatin1Char(')') + kCollate;
        // The type argument is compared through rtrim, so 'U' also matches a stored 'U ' padded
        // with spaces.
        if (e.args.size() == 2)
            out += QStringLiteral(" AND \"type\" = rtrim(") + expression(*e.args[1]) +
                   QLatin1Char(')') + kCollate;
        return out + QStringLiteral(" LIMIT 1)");
    }
    const auto it = functions().constFind(e.text);
    if (it == functions().constEnd())
        unsupported(QStringLiteral("función ") + e.text, e.pos);
    const FunctionMap& f = it.value();
    // Only COUNT accepts *.
    if (e.star) {
        if (e.text != QLatin1StringView("COUNT"))
            unsupported(e.text + QStringLiteral("(*)"), e.pos);
        return QStringLiteral("count(*)");
    }
    const int n = int(e.args.size());
    // A maxArgs of -1 means no upper limit: COALESCE(a) fails with 1 < 2, while STR(x,10,2,1)
    // fails with 4 > 3.
    if (n < f.minArgs || (f.maxArgs >= 0 && n > f.maxArgs))
        throw DbError(QStringLiteral("La función %1 no admite %2 argumentos (posición %3)")
                          .arg(e.text)
                          .arg(n)
                          .arg(e.pos + 1));
    // DISTINCT is kept, so COUNT(DISTINCT x) becomes count(DISTINCT x).
    return QLatin1StringView(f.sqlName) + QLatin1Char('(') +
           (e.distinct ? QStringLiteral("DISTINCT ") : QString()) + args(e) + QLatin1Char(')');
}

QString SqliteWriter::cast(const Expr& e) const
{
    const QString value = expression(*e.args[0]);
    const QString& t = e.type.name;
    const bool national = t == QLatin1StringView("nchar") || t == QLatin1StringView("nvarchar");
    const int characters = national ? 4000 : 8000; // 8,000 bytes either way
    // char and nchar without a size get length 30.
    if (t == QLatin1StringView("char") || t == QLatin1StringView("nchar"))
        return QStringLiteral("tsql_char(") + value + QLatin1Char(',') +
               QString::number(checkedLength(e, characters, 30)) + QLatin1Char(')');
    if (t == QLatin1StringView("varchar") || t == QLatin1StringView("nvarchar")) {
        // varchar(max) passes 0, a value checkedLength never returns for a written size.
        const int length = e.type.max ? 0 : checkedLength(e, characters, 30);
        return QStringLiteral("tsql_varchar(") + value + QLatin1Char(',') +
               QString::number(length) + QLatin1Char(')');
    }
    // The type name goes to tsql_int as text, with integer folded into int, so one function serves
    // every integer kind including bit.
    if (t == QLatin1StringView("int") || t == QLatin1StringView("integer") ||
        t == QLatin1StringView("smallint") || t == QLatin1StringView("tinyint") ||
        t == QLatin1StringView("bigint") || t == QLatin1StringView("bit"))
        return QStringLiteral("tsql_int(") + value + QStringLiteral(",'") +
               (t == QLatin1StringView("integer") ? QStringLiteral("int") : t) +
               QStringLiteral("')");
    if (t == QLatin1StringView("numeric") || t == QLatin1StringView("decimal")) {
        // Without a size, precision is 18 and a negative scale becomes 0. decimal(5,7) is refused
        // because 7 > 5.
        const int precision = checkedLength(e, 38, 18);
        const int scale = std::max(e.type.scale, 0);
        if (scale > precision)
            throw DbError(QStringLiteral("La escala debe ser menor o igual que la precisión "
                                         "(posición %1).")
                              .arg(e.pos + 1));
        return QStringLiteral("tsql_numeric(") + value + QLatin1Char(',') +
               QString::number(precision) + QLatin1Char(',') + QString::number(scale) +
               QLatin1Char(')');
    }
    // money and smallmoney become floating point, as do float and real.
    if (t == QLatin1StringView("float") || t == QLatin1StringView("real") ||
        t == QLatin1StringView("money") || t == QLatin1StringView("smallmoney"))
        return QStringLiteral("tsql_float(") + value + QLatin1Char(')');
    if (t == QLatin1StringView("datetime") || t == QLatin1StringView("smalldatetime") ||
        t == QLatin1StringView("date") || t == QLatin1StringView("datetime2"))
        return QStringLiteral("tsql_datetime(") + value + QLatin1Char(')');
    unsupported(QStringLiteral("CAST a ") + t, e.pos);
}

QString SqliteWriter::tableSource(const TableSource& source) const
{
    // A subquery is parenthesised; a table name is reduced to its last part.
    QString out = source.subquery ? QLatin1Char('(') + select(*source.subquery) + QLatin1Char(')')
                                  : quoteName(objectName(source.name));
    if (!source.alias.isEmpty())
        out += QStringLiteral(" AS ") + quoteName(source.alias);
    return out;
}

QString SqliteWriter::selectCore(const SelectCore& core) const
{
    QString out = core.distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    for (size_t i = 0; i < core.items.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        // SELECT @name = value: the procedure run reads the row and assigns it.
        if (!core.items[i].variable.isEmpty() && !m_variables)
            unsupported(QStringLiteral("variable ") + core.items[i].variable,
                        core.items[i].expr->pos);
        out += expression(*core.items[i].expr);
        if (!core.items[i].alias.isEmpty())
            out += QStringLiteral(" AS ") + quoteName(core.items[i].alias);
    }
    for (const Join& join : core.from) {
        // The first join's empty type writes FROM; LEFT, RIGHT and FULL are written as "LEFT JOIN"
        // and so on.
        if (join.type.isEmpty())
            out += QStringLiteral(" FROM ");
        else if (join.type == QLatin1StringView(","))
            out += QStringLiteral(", ");
        else if (join.type == QLatin1StringView("INNER"))
            out += QStringLiteral(" JOIN ");
        else if (join.type == QLatin1StringView("CROSS"))
            out += QStringLiteral(" CROSS JOIN ");
        else
            out += QLatin1Char(' ') + join.type + QStringLiteral(" JOIN ");
        out += tableSource(join.source);
        if (join.on)
            out += QStringLiteral(" ON ") + expression(*join.on);
    }
    if (core.where)
        out += QStringLiteral(" WHERE ") + expression(*core.where);
    if (!core.groupBy.empty()) {
        out += QStringLiteral(" GROUP BY ");
        for (size_t i = 0; i < core.groupBy.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            out += expression(*core.groupBy[i]);
        }
    }
    if (core.having)
        out += QStringLiteral(" HAVING ") + expression(*core.having);
    return out;
}

QString SqliteWriter::select(const Select& s, bool withOrder) const
{
    // Each later core is joined to the previous one by setOperators[i-1].
    QString out = selectCore(s.cores[0]);
    for (size_t i = 1; i < s.cores.size(); ++i) {
        // TOP is refused on any core after the first; on the first core it is allowed only when
        // there is a single core, as checked below.
        if (s.cores[i].top)
            unsupported(QStringLiteral("TOP en una consulta unida"), s.cores[i].top->pos);
        out += QLatin1Char(' ') + s.setOperators[qsizetype(i - 1)] + QLatin1Char(' ') +
               selectCore(s.cores[i]);
    }
    if (withOrder && !s.orderBy.empty()) {
        out += QStringLiteral(" ORDER BY ");
        for (size_t i = 0; i < s.orderBy.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            const Expr& key = *s.orderBy[i].expr;
            // A bare number is a position in the select list; it must stay bare.
            out += key.kind == Expr::Kind::Number ? key.text : expression(key) + kCollate;
            if (s.orderBy[i].descending)
                out += QStringLiteral(" DESC");
        }
    }
    // With withOrder false, ORDER BY is left out but TOP still becomes a LIMIT.
    if (s.cores[0].top) {
        if (s.cores.size() > 1)
            unsupported(QStringLiteral("TOP en una consulta unida"), s.cores[0].top->pos);
        // LIMIT comes after ORDER BY, so TOP 10 becomes LIMIT 10 applied to the sorted rows.
        out += QStringLiteral(" LIMIT ") + expression(*s.cores[0].top);
    }
    return out;
}

} // namespace db::tsql
