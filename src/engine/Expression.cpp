#include "engine/Expression.h"

#include <cmath>
#include <functional>

#include "app/Dates.h"
#include "engine/Symbols.h"

namespace engine {

using detail::Node;
using detail::NodePtr;

namespace {

QString unknownMark(const QString& name)
{
    return QStringLiteral("#¿") + name + QStringLiteral("?");
}

// --- nodes -------------------------------------------------------------------

struct Constant final : Node
{
    Value value;
    explicit Constant(Value v) : value(std::move(v)) {}
    Value eval(const EvalContext&) const override { return value; }
};

struct Reference final : Node
{
    int slot;
    explicit Reference(int s) : slot(s) {}
    Value eval(const EvalContext& context) const override
    {
        if (!context.values || slot >= context.values->size())
            return Value::fromText({});
        return context.values->at(slot);
    }
};

enum class Op
{
    Add,
    Sub,
    Mul,
    Div,
    Concat,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or
};

int compareValues(const Value& a, const Value& b)
{
    if (a.type == Value::Type::Number && b.type == Value::Type::Number)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    if (a.type == Value::Type::Date && b.type == Value::Type::Date)
        return a.date < b.date ? -1 : (a.date > b.date ? 1 : 0);
    if (a.type == Value::Type::Number || b.type == Value::Type::Number) {
        const double x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toText().trimmed(), b.toText().trimmed(), Qt::CaseInsensitive);
}

struct Binary final : Node
{
    Op op;
    NodePtr left, right;
    Binary(Op o, NodePtr l, NodePtr r) : op(o), left(std::move(l)), right(std::move(r)) {}
    Value eval(const EvalContext& context) const override
    {
        const Value a = left->eval(context);
        if (op == Op::And && !a.isError() && !a.toBool())
            return Value::fromNumber(0);
        if (op == Op::Or && !a.isError() && a.toBool())
            return Value::fromNumber(1);
        const Value b = right->eval(context);
        if (a.isError())
            return a;
        if (b.isError())
            return b;
        using T = Value::Type;
        switch (op) {
        case Op::Add:
            if (a.type == T::Number && b.type == T::Number)
                return Value::fromNumber(a.number + b.number);
            if (a.type == T::Date && b.type == T::Number)
                return Value::fromDate(a.date.addDays(qint64(b.number)));
            return Value::fromText(a.toText() + b.toText());
        case Op::Concat:
            return Value::fromText(a.toText() + b.toText());
        case Op::Sub:
            if (a.type == T::Date && b.type == T::Date)
                return Value::fromNumber(double(b.date.daysTo(a.date)));
            if (a.type == T::Date && b.type == T::Number)
                return Value::fromDate(a.date.addDays(-qint64(b.number)));
            return Value::fromNumber(a.toNumber() - b.toNumber());
        case Op::Mul:
            return Value::fromNumber(a.toNumber() * b.toNumber());
        case Op::Div:
            if (b.toNumber() == 0.0)
                return Value::error(QStringLiteral("#¡División entre cero!"));
            return Value::fromNumber(a.toNumber() / b.toNumber());
        case Op::Eq:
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
            return Value::fromNumber(b.toBool());
        }
        return Value();
    }
};

struct Negate final : Node
{
    NodePtr operand;
    bool logical;
    Negate(NodePtr o, bool l) : operand(std::move(o)), logical(l) {}
    Value eval(const EvalContext& context) const override
    {
        const Value v = operand->eval(context);
        if (v.isError())
            return v;
        return logical ? Value::fromNumber(!v.toBool()) : Value::fromNumber(-v.toNumber());
    }
};

enum class Fn
{
    Upper,
    Lower,
    Trim,
    LTrim,
    RTrim,
    Left,
    Right,
    Mid,
    Len,
    If,
    Str,
    Val,
    Int,
    Round,
    Format,
    Date,
    Today,
    Page,
    PageCount,
    Count,
    Sum
};

struct FunctionInfo
{
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
};

constexpr FunctionInfo kFunctions[] = {
    {"Upper", Fn::Upper, 1, 1},
    {"Lower", Fn::Lower, 1, 1},
    {"Trim", Fn::Trim, 1, 1},
    {"LTrim", Fn::LTrim, 1, 1},
    {"RTrim", Fn::RTrim, 1, 1},
    {"Left", Fn::Left, 2, 2},
    {"Right", Fn::Right, 2, 2},
    {"Mid", Fn::Mid, 2, 3},
    {"Len", Fn::Len, 1, 1},
    {"If", Fn::If, 2, 3},
    {"Str", Fn::Str, 1, 2},
    {"Val", Fn::Val, 1, 1},
    {"Int", Fn::Int, 1, 1},
    {"Round", Fn::Round, 1, 2},
    {"Format", Fn::Format, 2, 2},
    {"Date", Fn::Date, 1, 1},
    {"Today", Fn::Today, 0, 0},
    {"Page", Fn::Page, 0, 0},
    {"PageCount", Fn::PageCount, 0, 0},
    {"Count", Fn::Count, 0, 0},
    {"Sum", Fn::Sum, 1, 1},
};

const FunctionInfo* findFunction(const QString& name)
{
    for (const FunctionInfo& f : kFunctions)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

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

struct Call final : Node
{
    Fn fn;
    QList<NodePtr> args;
    int sumSlot = -1;

    Value eval(const EvalContext& c) const override
    {
        if (fn == Fn::If) {
            const Value condition = args[0]->eval(c);
            if (condition.isError())
                return condition;
            if (condition.toBool())
                return args[1]->eval(c);
            return args.size() > 2 ? args[2]->eval(c) : Value::fromText({});
        }
        QList<Value> v;
        if (fn != Fn::Sum) {
            for (const NodePtr& arg : args) {
                v.append(arg->eval(c));
                if (v.last().isError())
                    return v.last();
            }
        }
        auto integer = [&](int i) { return int(std::lround(v[i].toNumber())); };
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
            const int start = qMax(1, integer(1)) - 1;
            return Value::fromText(v.size() > 2 ? s.mid(start, qMax(0, integer(2))) : s.mid(start));
        }
        case Fn::Len:
            return Value::fromNumber(double(v[0].toText().size()));
        case Fn::Str:
            if (v.size() > 1) {
                const int decimals = qBound(0, integer(1), 10);
                return Value::fromText(QString::number(v[0].toNumber(), 'f', decimals));
            }
            return Value::fromText(Value::fromNumber(v[0].toNumber()).toText());
        case Fn::Val:
            return Value::fromNumber(v[0].toNumber());
        case Fn::Int: // towards zero: an age of 35.9 years is 35
            return Value::fromNumber(std::trunc(v[0].toNumber()));
        case Fn::Round: {
            const double scale = std::pow(10.0, v.size() > 1 ? qBound(0, integer(1), 10) : 0);
            return Value::fromNumber(std::round(v[0].toNumber() * scale) / scale);
        }
        case Fn::Format:
            return Value::fromText(formatValue(v[0], v[1].toText()));
        case Fn::Date: {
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
            return Value::fromText(QString(kPageCountMark));
        case Fn::Count:
            return Value::fromNumber(c.aggregates ? c.aggregates->count() : 0);
        case Fn::Sum:
            return Value::fromNumber(c.aggregates ? c.aggregates->sum(sumSlot) : 0.0);
        case Fn::If:
            break;
        }
        return Value();
    }
};

// --- parser ------------------------------------------------------------------

class Parser
{
public:
    Parser(const QString& text, int pos, const SymbolTable* symbols, Aggregates* aggregates)
        : m_text(text), m_pos(pos), m_symbols(symbols), m_aggregates(aggregates)
    {
    }

    // Parses one expression; stops before `closer` (or at the end when null).
    NodePtr parse(QChar closer)
    {
        NodePtr node = parseOr();
        skipBlanks();
        if (!m_error.isEmpty())
            return nullptr;
        const bool atCloser = closer.isNull() ? atEnd() : (!atEnd() && peek() == closer);
        if (!atCloser) {
            fail(atEnd() ? QStringLiteral("falta «%1»").arg(closer)
                         : QStringLiteral("no se esperaba «%1»").arg(peek()));
            return nullptr;
        }
        return node;
    }

    int position() const { return m_pos; }
    const QString& error() const { return m_error; }
    const QStringList& names() const { return m_names; }
    const QStringList& unknown() const { return m_unknown; }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void skipBlanks()
    {
        while (!atEnd() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 (posición %2)").arg(message).arg(m_pos + 1);
    }
    bool accept(QStringView token)
    {
        skipBlanks();
        if (QStringView(m_text).mid(m_pos).startsWith(token)) {
            m_pos += int(token.size());
            return true;
        }
        return false;
    }
    bool acceptWord(QLatin1StringView word)
    {
        skipBlanks();
        const int n = int(word.size());
        if (QStringView(m_text).mid(m_pos, n).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const int after = m_pos + n;
        if (after < m_text.size() && (m_text[after].isLetterOrNumber() || m_text[after] == u'_'))
            return false;
        m_pos = after;
        return true;
    }

    NodePtr binary(Op op, NodePtr l, NodePtr r)
    {
        if (!l || !r)
            return nullptr;
        return std::make_shared<Binary>(op, std::move(l), std::move(r));
    }

    NodePtr parseOr()
    {
        NodePtr node = parseAnd();
        while (m_error.isEmpty() && acceptWord(QLatin1StringView("Or")))
            node = binary(Op::Or, node, parseAnd());
        return node;
    }
    NodePtr parseAnd()
    {
        NodePtr node = parseNot();
        while (m_error.isEmpty() && acceptWord(QLatin1StringView("And")))
            node = binary(Op::And, node, parseNot());
        return node;
    }
    NodePtr parseNot()
    {
        if (acceptWord(QLatin1StringView("Not"))) {
            NodePtr operand = parseNot();
            return operand ? std::make_shared<Negate>(operand, true) : nullptr;
        }
        return parseComparison();
    }
    NodePtr parseComparison()
    {
        NodePtr node = parseAdditive();
        static const std::pair<const char16_t*, Op> ops[] = {
            {u"<>", Op::Ne}, {u"!=", Op::Ne}, {u"<=", Op::Le}, {u">=", Op::Ge},
            {u"==", Op::Eq}, {u"=", Op::Eq},  {u"<", Op::Lt},  {u">", Op::Gt}};
        for (const auto& [token, op] : ops)
            if (m_error.isEmpty() && accept(QStringView(token)))
                return binary(op, node, parseAdditive());
        return node;
    }
    NodePtr parseAdditive()
    {
        NodePtr node = parseMultiplicative();
        while (m_error.isEmpty()) {
            if (accept(u"+"))
                node = binary(Op::Add, node, parseMultiplicative());
            else if (accept(u"-"))
                node = binary(Op::Sub, node, parseMultiplicative());
            else if (accept(u"&"))
                node = binary(Op::Concat, node, parseMultiplicative());
            else
                break;
        }
        return node;
    }
    NodePtr parseMultiplicative()
    {
        NodePtr node = parseUnary();
        while (m_error.isEmpty()) {
            if (accept(u"*"))
                node = binary(Op::Mul, node, parseUnary());
            else if (accept(u"/"))
                node = binary(Op::Div, node, parseUnary());
            else
                break;
        }
        return node;
    }
    NodePtr parseUnary()
    {
        if (accept(u"-")) {
            NodePtr operand = parseUnary();
            return operand ? std::make_shared<Negate>(operand, false) : nullptr;
        }
        if (accept(u"+"))
            return parseUnary();
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        skipBlanks();
        if (atEnd()) {
            fail(QStringLiteral("falta un valor"));
            return nullptr;
        }
        const QChar c = peek();
        if (c == u'[')
            return parseReference();
        if (c == u'"' || c == u'\'')
            return parseString(c);
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit()))
            return parseNumber();
        if (c == u'(') {
            ++m_pos;
            NodePtr inner = parseOr();
            if (m_error.isEmpty() && !accept(u")"))
                fail(QStringLiteral("falta «)»"));
            return m_error.isEmpty() ? inner : nullptr;
        }
        if (c.isLetter() || c == u'_')
            return parseCall();
        fail(QStringLiteral("no se esperaba «%1»").arg(c));
        return nullptr;
    }

    NodePtr parseReference()
    {
        const int close = int(m_text.indexOf(u']', m_pos + 1));
        if (close < 0) {
            fail(QStringLiteral("falta «]»"));
            return nullptr;
        }
        const QString name = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
        m_pos = close + 1;
        return reference(name);
    }

public:
    NodePtr reference(const QString& name)
    {
        if (name.isEmpty()) {
            fail(QStringLiteral("nombre vacío entre corchetes"));
            return nullptr;
        }
        if (!m_names.contains(name))
            m_names << name;
        if (!m_symbols)
            return std::make_shared<Constant>(Value::fromText({}));
        const int slot = m_symbols->slot(name);
        if (slot < 0) {
            if (!m_unknown.contains(name))
                m_unknown << name;
            return std::make_shared<Constant>(Value::error(unknownMark(name)));
        }
        return std::make_shared<Reference>(slot);
    }

private:
    NodePtr parseString(QChar quote)
    {
        QString value;
        ++m_pos;
        for (;;) {
            if (atEnd()) {
                fail(QStringLiteral("falta la comilla de cierre"));
                return nullptr;
            }
            const QChar c = m_text[m_pos++];
            if (c == quote) {
                if (peek() == quote) { // doubled quote: the quote itself
                    value += quote;
                    ++m_pos;
                    continue;
                }
                break;
            }
            value += c;
        }
        return std::make_shared<Constant>(Value::fromText(value));
    }

    NodePtr parseNumber()
    {
        const int start = m_pos;
        while (!atEnd() && (peek().isDigit() || peek() == u'.'))
            ++m_pos;
        bool ok = false;
        const double number = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) {
            fail(QStringLiteral("número no válido"));
            return nullptr;
        }
        return std::make_shared<Constant>(Value::fromNumber(number));
    }

    NodePtr parseCall()
    {
        const int start = m_pos;
        while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_'))
            ++m_pos;
        const QString name = m_text.mid(start, m_pos - start);
        const FunctionInfo* info = findFunction(name);
        if (!info) {
            m_pos = start;
            fail(QStringLiteral("función desconocida «%1»").arg(name));
            return nullptr;
        }
        if (!accept(u"(")) {
            fail(QStringLiteral("falta «(» después de %1").arg(name));
            return nullptr;
        }
        auto call = std::make_shared<Call>();
        call->fn = info->fn;
        if (!accept(u")")) {
            do {
                NodePtr arg = parseOr();
                if (!arg)
                    return nullptr;
                call->args.append(arg);
            } while (accept(u","));
            if (!accept(u")")) {
                fail(QStringLiteral("falta «)» en %1").arg(QLatin1String(info->name)));
                return nullptr;
            }
        }
        const int n = int(call->args.size());
        if (n < info->minArgs || n > info->maxArgs) {
            fail(info->minArgs == info->maxArgs ? QStringLiteral("%1 lleva %2 argumento(s)")
                                                      .arg(QLatin1String(info->name))
                                                      .arg(info->minArgs)
                                                : QStringLiteral("%1 lleva de %2 a %3 argumentos")
                                                      .arg(QLatin1String(info->name))
                                                      .arg(info->minArgs)
                                                      .arg(info->maxArgs));
            return nullptr;
        }
        if (info->fn == Fn::Sum && m_aggregates)
            call->sumSlot = m_aggregates->addSum(call->args[0]);
        return call;
    }

    const QString& m_text;
    int m_pos;
    const SymbolTable* m_symbols;
    Aggregates* m_aggregates;
    QString m_error;
    QStringList m_names;
    QStringList m_unknown;
};

struct TemplatePiece
{
    QString literal;
    int exprStart = -1; // position of an expression ("[" or after "{"), -1 for a literal
    bool braced = false;
};

// Splits a template into literal runs and expression starts. Returns false and
// an error for an unclosed bracket.
bool scanTemplate(const QString& text,
                  const std::function<bool(const TemplatePiece&, int*)>& onPiece)
{
    QString literal;
    int i = 0;
    const int n = int(text.size());
    auto flush = [&]() -> bool {
        if (literal.isEmpty())
            return true;
        TemplatePiece piece;
        piece.literal = literal;
        literal.clear();
        int dummy = 0;
        return onPiece(piece, &dummy);
    };
    while (i < n) {
        const QChar c = text[i];
        if ((c == u'[' || c == u'{' || c == u'}') && i + 1 < n && text[i + 1] == c) {
            literal += c;
            i += 2;
            continue;
        }
        if (c == u'[' || c == u'{') {
            if (!flush())
                return false;
            TemplatePiece piece;
            piece.exprStart = c == u'[' ? i : i + 1;
            piece.braced = c == u'{';
            int end = i;
            if (!onPiece(piece, &end))
                return false;
            i = end;
            continue;
        }
        literal += c;
        ++i;
    }
    return flush();
}

} // namespace

// --- Aggregates ---------------------------------------------------------------

int Aggregates::addSum(NodePtr argument)
{
    m_arguments.append(std::move(argument));
    m_sums.append(0.0);
    return int(m_arguments.size()) - 1;
}

void Aggregates::accumulate(const EvalContext& context)
{
    for (int i = 0; i < m_arguments.size(); ++i) {
        const Value v = m_arguments[i]->eval(context);
        if (!v.isError())
            m_sums[i] += v.toNumber();
    }
    ++m_count;
}

void Aggregates::reset()
{
    for (double& sum : m_sums)
        sum = 0.0;
    m_count = 0;
}

// --- Expression, TextTemplate --------------------------------------------------

Value Expression::evaluate(const EvalContext& context) const
{
    return m_root ? m_root->eval(context) : Value::fromText({});
}

QString TextTemplate::evaluate(const EvalContext& context) const
{
    QString out;
    for (const Part& part : m_parts)
        out += part.expression ? part.expression->eval(context).toText() : part.literal;
    return out;
}

Value TextTemplate::evaluateValue(const EvalContext& context) const
{
    if (m_parts.size() == 1 && m_parts[0].expression)
        return m_parts[0].expression->eval(context);
    return Value::fromText(evaluate(context));
}

// --- ExpressionCompiler -----------------------------------------------------------

ExpressionCompiler::ExpressionCompiler(const SymbolTable& symbols, Aggregates& aggregates)
    : m_symbols(symbols), m_aggregates(aggregates)
{
}

void ExpressionCompiler::report(const QString& problem)
{
    if (!m_problems.contains(problem))
        m_problems << problem;
}

Expression ExpressionCompiler::compile(const QString& text)
{
    Expression expression;
    if (text.trimmed().isEmpty())
        return expression;
    Parser parser(text, 0, &m_symbols, &m_aggregates);
    NodePtr root = parser.parse(QChar());
    for (const QString& name : parser.unknown())
        report(QStringLiteral("Nombre no declarado: [%1]").arg(name));
    if (!root) {
        report(QStringLiteral("Error en la expresión «%1»: %2").arg(text, parser.error()));
        root = std::make_shared<Constant>(Value::error(QStringLiteral("#¡Error!")));
    }
    expression.m_root = root;
    return expression;
}

TextTemplate ExpressionCompiler::compileTemplate(const QString& text)
{
    TextTemplate result;
    QString error;
    const bool ok = scanTemplate(text, [&](const TemplatePiece& piece, int* end) {
        if (piece.exprStart < 0) {
            result.m_parts.append({piece.literal, nullptr});
            return true;
        }
        Parser parser(text, piece.exprStart, &m_symbols, &m_aggregates);
        NodePtr node;
        if (piece.braced) {
            node = parser.parse(u'}');
            *end = parser.position() + 1;
        } else {
            const int close = int(text.indexOf(u']', piece.exprStart));
            if (close < 0) {
                error = QStringLiteral("falta «]» (posición %1)").arg(piece.exprStart + 1);
                return false;
            }
            node = parser.reference(
                text.mid(piece.exprStart + 1, close - piece.exprStart - 1).trimmed());
            *end = close + 1;
        }
        for (const QString& name : parser.unknown())
            report(QStringLiteral("Nombre no declarado: [%1]").arg(name));
        if (!node) {
            error = parser.error();
            return false;
        }
        result.m_parts.append({QString(), node});
        return true;
    });
    if (!ok) {
        report(QStringLiteral("Error en el texto «%1»: %2").arg(text, error));
        result.m_parts = {
            {QString(), std::make_shared<Constant>(Value::error(QStringLiteral("#¡Error!")))}};
    }
    return result;
}

QStringList ExpressionCompiler::referencedNames(const QString& text, bool isTemplate)
{
    QStringList names;
    if (!isTemplate) {
        Parser parser(text, 0, nullptr, nullptr);
        parser.parse(QChar());
        return parser.names();
    }
    scanTemplate(text, [&](const TemplatePiece& piece, int* end) {
        if (piece.exprStart < 0)
            return true;
        Parser parser(text, piece.exprStart, nullptr, nullptr);
        if (piece.braced) {
            parser.parse(u'}');
            *end = parser.position() + 1;
        } else {
            const int close = int(text.indexOf(u']', piece.exprStart));
            if (close < 0)
                return false;
            parser.reference(text.mid(piece.exprStart + 1, close - piece.exprStart - 1).trimmed());
            *end = close + 1;
        }
        for (const QString& name : parser.names())
            if (!names.contains(name))
                names << name;
        return true;
    });
    return names;
}

bool ExpressionCompiler::checkSyntax(const QString& text, bool isTemplate, QString* error)
{
    QString problem;
    if (!isTemplate) {
        if (text.trimmed().isEmpty())
            return true;
        Parser parser(text, 0, nullptr, nullptr);
        if (!parser.parse(QChar()))
            problem = parser.error();
    } else {
        scanTemplate(text, [&](const TemplatePiece& piece, int* end) {
            if (piece.exprStart < 0)
                return true;
            Parser parser(text, piece.exprStart, nullptr, nullptr);
            if (piece.braced) {
                if (!parser.parse(u'}')) {
                    problem = parser.error();
                    return false;
                }
                *end = parser.position() + 1;
                return true;
            }
            const int close = int(text.indexOf(u']', piece.exprStart));
            if (close < 0) {
                problem = QStringLiteral("falta «]» (posición %1)").arg(piece.exprStart + 1);
                return false;
            }
            if (!parser.reference(
                    text.mid(piece.exprStart + 1, close - piece.exprStart - 1).trimmed())) {
                problem = parser.error();
                return false;
            }
            *end = close + 1;
            return true;
        });
    }
    if (!problem.isEmpty() && error)
        *error = problem;
    return problem.isEmpty();
}

} // namespace engine
