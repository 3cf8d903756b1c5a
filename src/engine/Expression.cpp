/*
 * Turns expression texts and text templates into node trees with the parser, and evaluates them.
 * Compiling resolves names through the symbol table and registers aggregate slots under the scope
 * set last, so setScope must come before a band's expressions are compiled. Each problem is
 * recorded once, and a faulty expression becomes an error constant so that printing goes on. The
 * static helpers parse without symbols or aggregates, only to list names or find the first syntax
 * error.
 */
#include "engine/Expression.h"

#include "engine/ExpressionNodes.h"
#include "engine/ExpressionParser.h"

namespace engine {

using detail::Constant;
using detail::NodePtr;
using detail::Parser;
using detail::scanTemplate;
using detail::TemplatePiece;

// --- Expression, TextTemplate --------------------------------------------------

Value Expression::evaluate(const EvalContext& context) const
{
    // An empty expression, as compile gives for blank text, evaluates to empty text.
    return m_root ? m_root->eval(context) : Value::fromText({});
}

QString TextTemplate::evaluate(const EvalContext& context) const
{
    QString out;
    // Each expression part is turned into text, so numbers and dates lose their type here;
    // evaluateValue keeps it.
    for (const Part& part : m_parts)
        out += part.expression ? part.expression->eval(context).toText() : part.literal;
    return out;
}

namespace {

// An expression as a problem quotes it: a long one by its beginning, so that
// the message stays readable; the position in the message says where to look.
QString quoted(const QString& text)
{
    constexpr qsizetype kShown = 80;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

// An expression's value; a Format(value, "pattern") of a number or date gives
// that value, and its pattern in `format`, so that a sheet can hold the number
// and show it as printed.
Value unformattedValue(const detail::NodePtr& expression, const EvalContext& context,
                       QString* format)
{
    // Only a Format call at the very top qualifies, and only with a constant pattern and a number
    // or date value: Format([Total], "#,##0.00") with Total 1234.5 gives 1234.5 and the pattern.
    // In every other case the whole call runs and gives the formatted text.
    const auto* call = dynamic_cast<const detail::Call*>(expression.get());
    if (format && call && call->fn == detail::Fn::Format) {
        const auto* pattern = dynamic_cast<const Constant*>(call->args[1].get());
        const Value value = call->args[0]->eval(context);
        if (pattern && (value.type == Value::Type::Number || value.type == Value::Type::Date)) {
            *format = pattern->value.toText();
            return value;
        }
    }
    return expression->eval(context);
}

} // namespace

Value TextTemplate::evaluateValue(const EvalContext& context, QString* format) const
{
    if (m_parts.size() != 1 || !m_parts[0].expression)
        return Value::fromText(evaluate(context));
    return unformattedValue(m_parts[0].expression, context, format);
}

bool TextTemplate::caption(QString* caption) const
{
    const bool oneExpression = m_parts.size() == 1 && m_parts[0].expression;
    // Accepts exactly one expression, or one literal followed by one expression: "Total:
    // {Count()}" gives the caption "Total: ", "{Count()}" an empty one, and "{A} {B}" gives false.
    const bool captioned = m_parts.size() == 2 && !m_parts[0].expression && m_parts[1].expression;
    if (!oneExpression && !captioned)
        return false;
    *caption = captioned ? m_parts[0].literal : QString();
    return true;
}

bool TextTemplate::captionAndValue(const EvalContext& context, QString* caption, Value* value,
                                   QString* format) const
{
    if (!this->caption(caption))
        return false;
    *value = unformattedValue(m_parts.last().expression, context, format);
    return true;
}

QList<FunctionHelp> expressionFunctions()
{
    QList<FunctionHelp> list;
    // Names are read as Latin-1; syntax and help are read as UTF-8 because they hold accented
    // Spanish.
    for (const detail::FunctionInfo* f : detail::allFunctions())
        list.append({QString::fromLatin1(f->name), QString::fromUtf8(f->syntax),
                     QString::fromUtf8(f->help)});
    return list;
}

// --- ExpressionCompiler -----------------------------------------------------------

ExpressionCompiler::ExpressionCompiler(const SymbolTable& symbols, Aggregates& aggregates)
    : m_symbols(symbols), m_aggregates(aggregates)
{
}

void ExpressionCompiler::report(const QString& problem)
{
    // Keeps m_problems free of repeats, so an undeclared name used in many fields is listed once.
    if (!m_problems.contains(problem))
        m_problems << problem;
}

Expression ExpressionCompiler::compile(const QString& text)
{
    Expression expression;
    if (text.trimmed().isEmpty())
        return expression;
    Parser parser(text, 0, &m_symbols, &m_aggregates, m_scope);
    NodePtr root = parser.parse(QChar());
    // Undeclared names are reported even when the parse succeeds, and before any syntax error.
    for (const QString& name : parser.unknown())
        report(QStringLiteral("Nombre no declarado: [%1]").arg(name));
    if (!root) {
        report(QStringLiteral("Error en la expresión «%1»: %2").arg(quoted(text), parser.error()));
        // The error constant takes the place of the tree, so the field prints #¡Error! instead of
        // failing the print.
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
        Parser parser(text, piece.exprStart, &m_symbols, &m_aggregates, m_scope);
        NodePtr node;
        if (piece.braced) {
            // A braced piece is parsed up to its closing brace, and scanning resumes one past
            // where the parser stopped.
            node = parser.parse(u'}');
            *end = parser.position() + 1;
        } else {
            // A bracketed piece is a single name up to the next ]: for "[Name]" at 0, close is 5,
            // the name is text.mid(1, 4) = "Name", and scanning resumes at 6. The position in the
            // message is 1-based.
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
    // Any failure replaces the whole template, literals included, by one error part.
    if (!ok) {
        report(QStringLiteral("Error en el texto «%1»: %2").arg(quoted(text), error));
        result.m_parts = {
            {QString(), std::make_shared<Constant>(Value::error(QStringLiteral("#¡Error!")))}};
    }
    return result;
}

QStringList ExpressionCompiler::referencedNames(const QString& text, bool isTemplate)
{
    QStringList names;
    if (!isTemplate) {
        // Without a symbol table or aggregates the parser only collects names; syntax errors are
        // ignored here.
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
            // An unclosed bracket stops the scan, and the names found before it are still
            // returned.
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
        // A blank expression counts as valid.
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
                // The first faulty piece stops the scan, so only its error is given.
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
