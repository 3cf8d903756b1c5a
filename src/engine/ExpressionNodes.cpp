/*
 * Evaluates the nodes of a parsed expression, and holds the function table that the parser and the
 * designer read. A binary node folds its chain left to right through apply, which short-circuits
 * And and Or and passes on the first error mark. A call evaluates its arguments in order and stops
 * at the first error, except for If, which evaluates only the branch it takes, and the aggregates,
 * which read the total of the slot fixed at compile time from the context's Aggregates. Values are
 * converted with the Value helpers as each operator or function needs, so texts, numbers and dates
 * mix without failing.
 */
#include "engine/ExpressionNodes.h"

#include <algorithm>
#include <cmath>

#include "engine/Aggregates.h"
#include "engine/PageModel.h"

namespace engine::detail {

namespace {

// clang-format off
constexpr FunctionInfo kFunctions[] = {
    {"Upper", Fn::Upper, 1, 1, "Upper(texto)", "El texto en mayúsculas."},
    {"Lower", Fn::Lower, 1, 1, "Lower(texto)", "El texto en minúsculas."},
    {"Trim", Fn::Trim, 1, 1, "Trim(texto)", "El texto sin blancos al principio ni al final."},
    {"LTrim", Fn::LTrim, 1, 1, "LTrim(texto)", "El texto sin blancos al principio."},
    {"RTrim", Fn::RTrim, 1, 1, "RTrim(texto)", "El texto sin blancos al final."},
    {"Left", Fn::Left, 2, 2, "Left(texto, n)", "Los primeros n caracteres del texto."},
    {"Right", Fn::Right, 2, 2, "Right(texto, n)", "Los últimos n caracteres del texto."},
    {"Mid", Fn::Mid, 2, 3, "Mid(texto, inicio[, n])", "Los n caracteres del texto desde la posición inicio (la primera es 1); sin n, hasta el final."},
    {"Len", Fn::Len, 1, 1, "Len(texto)", "El número de caracteres del texto."},
    {"If", Fn::If, 2, 3, "If(condición, valor[, otro valor])", "El valor si la condición se cumple; si no, el otro valor (o nada)."},
    {"Str", Fn::Str, 1, 2, "Str(número[, decimales])", "El número como texto, con los decimales pedidos."},
    {"Val", Fn::Val, 1, 1, "Val(texto)", "El número con que empieza el texto (\"12abc\" es 12)."},
    {"Int", Fn::Int, 1, 1, "Int(número)", "La parte entera del número (35.9 es 35)."},
    {"Round", Fn::Round, 1, 2, "Round(número[, decimales])", "El número redondeado a los decimales pedidos (sin ellos, a entero)."},
    {"Format", Fn::Format, 2, 2, "Format(valor, formato)", "El número o la fecha con un formato: \"#,##0.00\", \"$#,##0.00\", \"dd/mm/yyyy\"."},
    {"Date", Fn::Date, 1, 1, "Date(texto)", "La fecha que el texto escribe (\"31/12/2025\")."},
    {"Today", Fn::Today, 0, 0, "Today()", "La fecha de hoy."},
    {"Page", Fn::Page, 0, 0, "Page()", "El número de la página."},
    {"PageCount", Fn::PageCount, 0, 0, "PageCount()", "El número de páginas del informe."},
    {"Count", Fn::Count, 0, 2, "Count([valor][, ámbito])", "Las filas contadas; con valor, las que lo tienen no vacío. Ámbito: \"Grupo\", \"Informe\" o el número del grupo; sin él, el grupo de la banda o todo el informe."},
    {"Sum", Fn::Sum, 1, 2, "Sum(valor[, ámbito])", "La suma del valor en las filas del ámbito (\"Grupo\", \"Informe\" o el número del grupo)."},
    {"Avg", Fn::Avg, 1, 2, "Avg(valor[, ámbito])", "El promedio de los valores no vacíos del ámbito."},
    {"Min", Fn::Min, 1, 2, "Min(valor[, ámbito])", "El menor de los valores no vacíos del ámbito (números, fechas o textos)."},
    {"Max", Fn::Max, 1, 2, "Max(valor[, ámbito])", "El mayor de los valores no vacíos del ámbito (números, fechas o textos)."},
    {"CountDistinct", Fn::CountDistinct, 1, 2, "CountDistinct(valor[, ámbito])", "Los valores distintos no vacíos del ámbito: un empleado en varias filas cuenta una vez."},
};
// clang-format on

QString rtrimmed(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

QString ltrimmed(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return s.mid(i);
}

// `a` joined with `b` as text; a text on the left grows in place, so a long
// chain of joins copies each piece once.
Value joined(Value&& a, const Value& b)
{
    // A non-text left side becomes new text; a text is moved in and appended to, so "a" & "b" &
    // "c" builds one string.
    if (a.type != Value::Type::Text)
        return Value::fromText(a.toText() + b.toText());
    a.text += b.toText();
    return std::move(a);
}

// A date moved by a number of days. Days beyond any calendar (or not a
// number) give an error mark instead of a conversion that overflows.
Value movedDate(const QDate& date, double days)
{
    // The bound keeps qint64(days) in range. NaN fails fabs(days) < kFarthest too, so it gives the
    // error as well, and so does an addDays result that QDate cannot hold, since it is invalid.
    constexpr double kFarthest = 1e9; // days: far past the years QDate keeps
    const QDate moved = std::fabs(days) < kFarthest ? date.addDays(qint64(days)) : QDate();
    if (!moved.isValid())
        return Value::error(QStringLiteral("#¡Fecha fuera de rango!"));
    return Value::fromDate(moved);
}

// One step of a chain: `a` (worked out already) with the operand `right`.
Value apply(Op op, Value&& a, const Node& right, const EvalContext& context)
{
    // And with a false left side gives 0, and Or with a true one gives 1, without evaluating
    // right; an error on the left skips the shortcut so that the error is passed on.
    if (op == Op::And && !a.isError() && !a.toBool())
        return Value::fromNumber(0);
    if (op == Op::Or && !a.isError() && a.toBool())
        return Value::fromNumber(1);
    const Value b = right.eval(context);
    // The left error wins over the right one, though right was still evaluated.
    if (a.isError())
        return std::move(a);
    if (b.isError())
        return b;
    using T = Value::Type;
    switch (op) {
    case Op::Add:
        // Plus adds two numbers, moves a date by a number of days, and otherwise joins as text, so
        // "Nº " + 5 gives "Nº 5".
        if (a.type == T::Number && b.type == T::Number)
            return Value::fromNumber(a.number + b.number);
        if (a.type == T::Date && b.type == T::Number)
            return movedDate(a.date, b.number);
        return joined(std::move(a), b);
    case Op::Concat:
        return joined(std::move(a), b);
    case Op::Sub:
        // Date minus date is the day count b.daysTo(a): a date ten days after b gives 10, and an
        // earlier one a negative number.
        if (a.type == T::Date && b.type == T::Date)
            return Value::fromNumber(double(b.date.daysTo(a.date)));
        if (a.type == T::Date && b.type == T::Number)
            return movedDate(a.date, -b.number);
        return Value::fromNumber(a.toNumber() - b.toNumber());
    case Op::Mul:
        return Value::fromNumber(a.toNumber() * b.toNumber());
    case Op::Div:
        // A zero divisor, including a text that converts to 0, gives an error mark instead of
        // infinity.
        if (b.toNumber() == 0.0)
            return Value::error(QStringLiteral("#¡División entre cero!"));
        return Value::fromNumber(a.toNumber() / b.toNumber());
    case Op::Eq:
        // Comparisons give 1 or 0, as the logical operators expect.
        return Value::fromNumber(compareValues(a, b) == 0);
    case Op::Ne:
        return Value::fromNumber(compareValues(a, b) != 0);
    case Op::Lt:
        return Value::fromNumber(compareValues(a, b) < 0);
    case Op::Le:
        return Value::fromNumber(compareValues(a, b) <= 0);
    case Op::Gt:
        return Value::fromNumber(compareValues(a, b) > 0);
    case Op::Ge:
        return Value::fromNumber(compareValues(a, b) >= 0);
    case Op::And:
    case Op::Or:
        // Reached only when the left side did not decide, so the right side's truth is the result.
        return Value::fromNumber(b.toBool());
    }
    return Value();
}

} // namespace

QString unknownMark(const QString& name)
{
    // The mark printed in place of an unknown name: Name becomes #¿Name?.
    return QStringLiteral("#¿") + name + QStringLiteral("?");
}

bool isAggregate(Fn fn)
{
    switch (fn) {
    case Fn::Count:
    case Fn::Sum:
    case Fn::Avg:
    case Fn::Min:
    case Fn::Max:
    case Fn::CountDistinct:
        return true;
    default:
        return false;
    }
}

QList<const FunctionInfo*> allFunctions()
{
    QList<const FunctionInfo*> list;
    for (const FunctionInfo& f : kFunctions)
        list << &f;
    return list;
}

const FunctionInfo* findFunction(const QString& name)
{
    for (const FunctionInfo& f : kFunctions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

Value Reference::eval(const EvalContext& context) const
{
    // With no values, or a slot past their end, a reference reads as empty text.
    if (!context.values || slot >= context.values->size())
        return Value::fromText({});
    return context.values->at(slot);
}

Value Binary::eval(const EvalContext& context) const
{
    Value value = first->eval(context);
    // Each step hands the running value to apply by move, so a text result keeps growing in place.
    for (const auto& [op, operand] : rest)
        value = apply(op, std::move(value), *operand, context);
    return value;
}

Value Negate::eval(const EvalContext& context) const
{
    const Value v = operand->eval(context);
    if (v.isError())
        return v;
    // The logical form gives 1 or 0; the arithmetic form negates toNumber.
    return logical ? Value::fromNumber(!v.toBool()) : Value::fromNumber(-v.toNumber());
}

Value Call::eval(const EvalContext& c) const
{
    // If is handled before its arguments are evaluated, so the branch not taken never runs and
    // cannot raise its error. Without a third argument, a false condition gives empty text.
    if (fn == Fn::If) {
        const Value condition = args[0]->eval(c);
        if (condition.isError())
            return condition;
        if (condition.toBool())
            return args[1]->eval(c);
        return args.size() > 2 ? args[2]->eval(c) : Value::fromText({});
    }
    if (isAggregate(fn))
        return c.aggregates ? c.aggregates->value(aggregateSlot) : Value::fromNumber(0);
    QList<Value> v;
    // Arguments run in order, and the first error mark is returned at once.
    for (const NodePtr& arg : args) {
        v.append(arg->eval(c));
        if (v.last().isError())
            return v.last();
    }
    // Counts and positions as whole numbers; anything past a text's length acts
    // alike, so huge values (and not-a-number, as 0) stay within an int.
    auto integer = [&](int i) {
        // Example: Left("abcdef", 2.6) rounds the count to 3 and gives "abc"; 1e12 is clamped to
        // 1e9.
        const double n = v[i].toNumber();
        return std::isnan(n) ? 0 : int(std::lround(std::clamp(n, -1e9, 1e9)));
    };
    switch (fn) {
    case Fn::Upper:
        return Value::fromText(v[0].toText().toUpper());
    case Fn::Lower:
        return Value::fromText(v[0].toText().toLower());
    case Fn::Trim:
        return Value::fromText(v[0].toText().trimmed());
    case Fn::LTrim:
        return Value::fromText(ltrimmed(v[0].toText()));
    case Fn::RTrim:
        return Value::fromText(rtrimmed(v[0].toText()));
    case Fn::Left:
        return Value::fromText(v[0].toText().left(qMax(0, integer(1))));
    case Fn::Right:
        return Value::fromText(v[0].toText().right(qMax(0, integer(1))));
    case Fn::Mid: {
        // 1-based start, as clerks count characters.
        const QString s = v[0].toText();
        // A start of 0 or below counts as 1: Mid("abcdef", 2, 3) starts at index 1 and gives
        // "bcd", and Mid("abc", 0) gives "abc".
        const int start = qMax(1, integer(1)) - 1;
        return Value::fromText(v.size() > 2 ? s.mid(start, qMax(0, integer(2))) : s.mid(start));
    }
    case Fn::Len:
        return Value::fromNumber(double(v[0].toText().size()));
    case Fn::Str:
        if (v.size() > 1) {
            // Decimals are bounded to 0..10, so Str(2.5, 2) gives "2.50"; without them the number
            // is written as Value writes any number.
            const int decimals = qBound(0, integer(1), 10);
            return Value::fromText(QString::number(v[0].toNumber(), 'f', decimals));
        }
        return Value::fromText(Value::fromNumber(v[0].toNumber()).toText());
    case Fn::Val:
        return Value::fromNumber(v[0].toNumber());
    case Fn::Int: // towards zero: an age of 35.9 years is 35
        // trunc goes toward zero for negatives too: -35.9 gives -35.
        return Value::fromNumber(std::trunc(v[0].toNumber()));
    case Fn::Round: {
        // Round(3.14159, 2) scales by 100 to 314.159, rounds to 314 and divides back to 3.14;
        // std::round takes halves away from zero.
        const double scale = std::pow(10.0, v.size() > 1 ? qBound(0, integer(1), 10) : 0);
        return Value::fromNumber(std::round(v[0].toNumber() * scale) / scale);
    }
    case Fn::Format:
        return Value::fromText(formatValue(v[0], v[1].toText()));
    case Fn::Date: {
        // A date passes through; text is read as a declared date, and text that is not one gives
        // empty text, not an error mark.
        if (v[0].type == Value::Type::Date)
            return v[0];
        const Value date = valueFromDeclared(v[0].toText(), ValueType::Date);
        return date.type == Value::Type::Date ? date : Value::fromText({});
    }
    case Fn::Today:
        return Value::fromDate(QDate::currentDate());
    case Fn::Page:
        return Value::fromNumber(c.page);
    case Fn::PageCount:
        // PageCount gives the kPageCountMark text, not a number.
        return Value::fromText(QString(kPageCountMark));
    case Fn::If:
    case Fn::Count:
    case Fn::Sum:
    case Fn::Avg:
    case Fn::Min:
    case Fn::Max:
    case Fn::CountDistinct:
        break;
    }
    return Value();
}

} // namespace engine::detail
