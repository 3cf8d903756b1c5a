/*
 * Turns one expression's text into a node tree by recursive descent, one method per precedence
 * level from Or down to primaries, all sharing the parser's position, first error and nesting
 * depth. Each level reads its operands through the next tighter level and gathers its own
 * operators into one Binary chain. Bracketed names become Reference slots, or error constants when
 * undeclared, and are recorded; aggregate calls have their scope resolved and a running total
 * registered. After the first failure fail keeps its message and the loops stop. scanTemplate
 * separately cuts a template into literal runs and expression starts.
 */
#include "engine/ExpressionParser.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/Aggregates.h"
#include "engine/ExpressionNodes.h"
#include "engine/Symbols.h"

namespace engine::detail {

namespace {

// Adds `op right` to the chain that `left` is or begins; null when either
// side failed to parse.
NodePtr chained(NodePtr left, std::shared_ptr<Binary>& chain, Op op, NodePtr right)
{
    // A null from either side is passed up, so one failed operand makes the whole chain null.
    if (!left || !right)
        return nullptr;
    // The first call creates the Binary with `left` as its first operand; later calls get the
    // chain back as `left` and only append. For a + b - c: the first call builds {a, (+ b)}, the
    // second appends (- c).
    if (!chain) {
        chain = std::make_shared<Binary>();
        chain->first = std::move(left);
    }
    chain->rest.append({op, std::move(right)});
    return chain;
}

// Called only for functions isAggregate accepts, so Count is the one left for the default case.
AggregateKind aggregateKind(Fn fn)
{
    switch (fn) {
    case Fn::Sum:
        return AggregateKind::Sum;
    case Fn::Avg:
        return AggregateKind::Avg;
    case Fn::Min:
        return AggregateKind::Min;
    case Fn::Max:
        return AggregateKind::Max;
    case Fn::CountDistinct:
        return AggregateKind::CountDistinct;
    default:
        return AggregateKind::Count;
    }
}

} // namespace

Parser::Deeper::Deeper(Parser& parser) : m_parser(parser)
{
    // The depth is raised before the check, so the destructor's decrement always balances it; past
    // the limit only the message is recorded, and callers must ask tooDeep.
    if (++m_parser.m_depth > kMaxDepth)
        m_parser.fail(QStringLiteral("la expresión está anidada a demasiada profundidad (más "
                                     "de %1 niveles)")
                          .arg(kMaxDepth));
}

Parser::Deeper::~Deeper()
{
    --m_parser.m_depth;
}

bool Parser::Deeper::tooDeep() const
{
    return m_parser.m_depth > kMaxDepth;
}

Parser::Parser(const QString& text, int pos, const SymbolTable* symbols, Aggregates* aggregates,
               const AggregateScope& scope)
    : m_text(text), m_pos(pos), m_symbols(symbols), m_aggregates(aggregates), m_scope(scope)
{
}

// With a null closer the whole text must be used; otherwise the parse stops on the closer without
// consuming it, leaving position() there.
NodePtr Parser::parse(QChar closer)
{
    NodePtr node = parseOr();
    skipBlanks();
    // An earlier error returns before the closer check, so the first message is the one reported.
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

void Parser::skipBlanks()
{
    while (!atEnd() && m_text[m_pos].isSpace())
        ++m_pos;
}

void Parser::fail(const QString& message)
{
    // Only the first message is kept, with a 1-based position: a failure at m_pos 4 reads
    // "(posición 5)".
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 (posición %2)").arg(message).arg(m_pos + 1);
}

bool Parser::accept(QStringView token)
{
    skipBlanks();
    // A case-sensitive prefix match with no word boundary, which is why the operator table below
    // puts two-character tokens first.
    if (QStringView(m_text).mid(m_pos).startsWith(token)) {
        m_pos += int(token.size());
        return true;
    }
    return false;
}

bool Parser::acceptWord(QLatin1StringView word)
{
    skipBlanks();
    const int n = int(word.size());
    if (QStringView(m_text).mid(m_pos, n).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const int after = m_pos + n;
    // The word must end there: "Order" is not Or followed by "der".
    if (after < m_text.size() && (m_text[after].isLetterOrNumber() || m_text[after] == u'_'))
        return false;
    m_pos = after;
    return true;
}

NodePtr Parser::parseOr()
{
    NodePtr node = parseAnd();
    std::shared_ptr<Binary> chain;
    while (m_error.isEmpty() && acceptWord(QLatin1StringView("Or")))
        node = chained(node, chain, Op::Or, parseAnd());
    return node;
}

NodePtr Parser::parseAnd()
{
    NodePtr node = parseNot();
    std::shared_ptr<Binary> chain;
    while (m_error.isEmpty() && acceptWord(QLatin1StringView("And")))
        node = chained(node, chain, Op::And, parseNot());
    return node;
}

NodePtr Parser::parseNot()
{
    // Not is right-recursive, and each nested Not holds a Deeper, so a run of Nots is bounded by
    // kMaxDepth.
    if (acceptWord(QLatin1StringView("Not"))) {
        const Deeper deeper(*this);
        if (deeper.tooDeep())
            return nullptr;
        NodePtr operand = parseNot();
        return operand ? std::make_shared<Negate>(operand, true) : nullptr;
    }
    return parseComparison();
}

NodePtr Parser::parseComparison()
{
    NodePtr node = parseAdditive();
    // "<>", "<=" and ">=" come before "<" and ">", and "==" before "=", so a two-character
    // operator is not read as one character plus a stray one.
    static const std::pair<const char16_t*, Op> ops[] = {
        {u"<>", Op::Ne}, {u"!=", Op::Ne}, {u"<=", Op::Le}, {u">=", Op::Ge},
        {u"==", Op::Eq}, {u"=", Op::Eq},  {u"<", Op::Lt},  {u">", Op::Gt}};
    std::shared_ptr<Binary> chain;
    // Only one comparison is taken; in a < b < c the second "<" is left unread and parse rejects
    // it as unexpected.
    for (const auto& [token, op] : ops)
        if (m_error.isEmpty() && accept(QStringView(token)))
            return chained(node, chain, op, parseAdditive());
    return node;
}

NodePtr Parser::parseAdditive()
{
    NodePtr node = parseMultiplicative();
    std::shared_ptr<Binary> chain;
    while (m_error.isEmpty()) {
        // +, - and & share one level and apply left to right: a & b + c is (a & b) + c.
        if (accept(u"+"))
            node = chained(node, chain, Op::Add, parseMultiplicative());
        else if (accept(u"-"))
            node = chained(node, chain, Op::Sub, parseMultiplicative());
        else if (accept(u"&"))
            node = chained(node, chain, Op::Concat, parseMultiplicative());
        else
            break;
    }
    return node;
}

NodePtr Parser::parseMultiplicative()
{
    NodePtr node = parseUnary();
    std::shared_ptr<Binary> chain;
    while (m_error.isEmpty()) {
        if (accept(u"*"))
            node = chained(node, chain, Op::Mul, parseUnary());
        else if (accept(u"/"))
            node = chained(node, chain, Op::Div, parseUnary());
        else
            break;
    }
    return node;
}

NodePtr Parser::parseUnary()
{
    // A plus sign is dropped and the operand returned as is; - - 3 gives Negate(Negate(3)).
    const bool minus = accept(u"-");
    if (minus || accept(u"+")) {
        const Deeper deeper(*this);
        if (deeper.tooDeep())
            return nullptr;
        NodePtr operand = parseUnary();
        if (!minus || !operand)
            return operand;
        return std::make_shared<Negate>(operand, false);
    }
    return parsePrimary();
}

NodePtr Parser::parsePrimary()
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
    // A leading dot starts a number only before a digit: ".5" is a number, a lone "." is
    // unexpected.
    if (c.isDigit() || (c == u'.' && m_pos + 1 < m_text.size() && m_text[m_pos + 1].isDigit()))
        return parseNumber();
    if (c == u'(') {
        ++m_pos;
        // The Deeper lives until the return, so the whole parenthesised expression counts one
        // level deeper.
        const Deeper deeper(*this);
        if (deeper.tooDeep())
            return nullptr;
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

NodePtr Parser::parseReference()
{
    // The name runs to the first "]", so it cannot contain one; blanks around it are trimmed.
    const int close = int(m_text.indexOf(u']', m_pos + 1));
    if (close < 0) {
        fail(QStringLiteral("falta «]»"));
        return nullptr;
    }
    const QString name = m_text.mid(m_pos + 1, close - m_pos - 1).trimmed();
    m_pos = close + 1;
    return reference(name);
}

NodePtr Parser::reference(const QString& name)
{
    if (name.isEmpty()) {
        fail(QStringLiteral("nombre vacío entre corchetes"));
        return nullptr;
    }
    // Each name is listed once, in order of first use, whether known or not and even without a
    // symbol table.
    if (!m_names.contains(name))
        m_names << name;
    // Without symbols every name is an empty text constant, so a syntax check reports no unknown
    // names.
    if (!m_symbols)
        return std::make_shared<Constant>(Value::fromText({}));
    const int slot = m_symbols->slot(name);
    // An undeclared name does not fail the parse: it evaluates to its error mark and is listed in
    // unknown().
    if (slot < 0) {
        if (!m_unknown.contains(name))
            m_unknown << name;
        return std::make_shared<Constant>(Value::error(unknownMark(name)));
    }
    return std::make_shared<Reference>(slot);
}

NodePtr Parser::parseString(QChar quote)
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
            // Only the opening kind of quote closes the string; doubled, it stands for itself:
            // 'it''s' reads it's.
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

NodePtr Parser::parseNumber()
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

NodePtr Parser::parseCall()
{
    const int start = m_pos;
    while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_'))
        ++m_pos;
    const QString name = m_text.mid(start, m_pos - start);
    const FunctionInfo* info = findFunction(name);
    if (!info) {
        // The position goes back to the name's start so the error points at the function name.
        m_pos = start;
        fail(QStringLiteral("función desconocida «%1»").arg(name));
        return nullptr;
    }
    // Every word reaching here must be a function with "(": a bare Today fails.
    if (!accept(u"(")) {
        fail(QStringLiteral("falta «(» después de %1").arg(name));
        return nullptr;
    }
    auto call = std::make_shared<Call>();
    call->fn = info->fn;
    const Deeper deeper(*this);
    if (deeper.tooDeep())
        return nullptr;
    // Empty parentheses give no arguments; otherwise each comma-separated argument is a full
    // expression, and a failed one returns null with its error already set.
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
    // The count includes an aggregate's scope argument, which is removed only afterwards in
    // bindAggregate.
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
    if (isAggregate(info->fn) && !bindAggregate(*call, *info))
        return nullptr;
    return call;
}

// "Informe" is the whole report (0); "Grupo" the group of the band the
// expression is in, or in a table row the innermost group; a number, that
// group level.
bool Parser::resolveScope(const Value& word, int* scope) const
{
    // A level must be a whole, non-negative int, and at most the layout's levels when known: 2.5
    // is rejected, and with levels 3 so is 4.
    if (word.type == Value::Type::Number) {
        const double n = word.number;
        // Without the layout's levels (a syntax check) a level is still an int.
        if (n != std::floor(n) || n < 0 || n > std::numeric_limits<int>::max() ||
            (m_scope.levels >= 0 && n > m_scope.levels))
            return false;
        *scope = int(n);
        return true;
    }
    const QString text = word.toText().trimmed();
    if (text.compare(QLatin1String("Informe"), Qt::CaseInsensitive) == 0) {
        *scope = Aggregates::kReport;
        return true;
    }
    if (text.compare(QLatin1String("Grupo"), Qt::CaseInsensitive) == 0) {
        *scope = m_scope.area > 0 ? m_scope.area : qMax(0, m_scope.levels);
        return true;
    }
    return false;
}

// The last argument of an aggregate may name its scope; Count("Informe") has
// only the scope. Without one the total covers the band's group, or the
// report outside group bands.
bool Parser::bindAggregate(Call& call, const FunctionInfo& info)
{
    // The default scope is the expression's own area.
    int scope = m_scope.area;
    const auto* lone =
        call.args.size() == 1 ? dynamic_cast<const Constant*>(call.args[0].get()) : nullptr;
    // Count with a single text constant that resolveScope accepts takes it as its scope; any other
    // lone text, or a number, stays as the counted value.
    const bool scopeOnly = info.fn == Fn::Count && lone && lone->value.type == Value::Type::Text &&
                           resolveScope(lone->value, &scope);
    if (!scopeOnly && call.args.size() == 2) {
        // The scope must be a literal constant; a computed expression is rejected with the list of
        // allowed values.
        const auto* word = dynamic_cast<const Constant*>(call.args[1].get());
        if (!word || !resolveScope(word->value, &scope)) {
            const QString allowed =
                QStringLiteral("\"Informe\", \"Grupo\" o el número de un grupo");
            fail(QStringLiteral("el ámbito de %1 debe ser %2")
                     .arg(QLatin1String(info.name),
                          m_scope.levels >= 0
                              ? allowed + QStringLiteral(" (de 0 a %1)").arg(m_scope.levels)
                              : allowed));
            return false;
        }
    }
    // The scope argument is dropped so args holds only the value; for Count("Informe") args ends
    // empty and value(0) gives a null node.
    if (scopeOnly || call.args.size() == 2)
        call.args.removeLast();
    // Without aggregates the slot stays -1.
    if (m_aggregates)
        call.aggregateSlot = m_aggregates->add(aggregateKind(info.fn), call.args.value(0), scope);
    return true;
}

bool scanTemplate(const QString& text,
                  const std::function<bool(const TemplatePiece&, int*)>& onPiece)
{
    QString literal;
    int i = 0;
    const int n = int(text.size());
    // A pending literal run goes out as a piece with exprStart -1; the position argument is
    // ignored for literals.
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
        // A doubled "[[", "{{" or "}}" is one literal character: "a[[b" gives the literal "a[b". A
        // lone "}" is kept as literal below.
        if ((c == u'[' || c == u'{' || c == u'}') && i + 1 < n && text[i + 1] == c) {
            literal += c;
            i += 2;
            continue;
        }
        if (c == u'[' || c == u'{') {
            if (!flush())
                return false;
            TemplatePiece piece;
            // The bracket is part of a reference's text and is included; the brace is not, so the
            // expression starts after it.
            piece.exprStart = c == u'[' ? i : i + 1;
            piece.braced = c == u'{';
            int end = i;
            // The handler sets `end` to where scanning resumes after its expression.
            if (!onPiece(piece, &end))
                return false;
            i = end;
            continue;
        }
        literal += c;
        ++i;
    }
    // Hands on any literal text left after the last expression.
    return flush();
}

} // namespace engine::detail
