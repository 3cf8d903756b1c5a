#include "engine/Expression.h"

#include "engine/ExpressionNodes.h"
#include "engine/ExpressionParser.h"

namespace engine {

using detail::Constant;
using detail::NodePtr;
using detail::Parser;
using detail::scanTemplate;
using detail::TemplatePiece;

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
