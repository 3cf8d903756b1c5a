#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "engine/Value.h"

namespace engine {

class SymbolTable;
class Aggregates;

struct EvalContext
{
    const QList<Value>* values = nullptr; // the symbol table's current values
    const Aggregates* aggregates = nullptr;
    int page = 1;
};

// Where an expression stands, for the totals it asks for: `area` is the
// 1-based group level of the band it is in (0 outside group bands) and the
// default scope of its aggregates; `levels` the layout's group levels, or -1
// when they are not known (a syntax check).
struct AggregateScope
{
    int area = 0;
    int levels = 0;
};

// A function of the expression language, as the designer lists it.
struct FunctionHelp
{
    QString name;
    QString syntax; // "Sum(valor[, ámbito])"
    QString help;   // one line
};
QList<FunctionHelp> expressionFunctions();

namespace detail {
struct Node
{
    virtual ~Node() = default;
    virtual Value eval(const EvalContext& context) const = 0;
};
using NodePtr = std::shared_ptr<const Node>;
} // namespace detail

// A compiled expression: cheap to copy, evaluated per record.
class Expression final
{
public:
    Expression() = default;
    bool isEmpty() const { return !m_root; }
    Value evaluate(const EvalContext& context) const;

private:
    friend class ExpressionCompiler;
    detail::NodePtr m_root;
};

// A text with embedded expressions: "[Name]" inserts a variable or field,
// "{expression}" any expression ("Página {Page()} de {PageCount()}"); "[[",
// "{{" and "}}" stand for the bracket itself.
class TextTemplate final
{
public:
    bool isEmpty() const { return m_parts.isEmpty(); }
    QString evaluate(const EvalContext& context) const;
    // The value of a template that is one expression and nothing else keeps its
    // type (a number stays a number for table-shaped outputs). A lone
    // Format(value, "pattern") of a number or date gives that value, and its
    // pattern in `format`, so that a sheet can hold the number and show it as
    // printed.
    Value evaluateValue(const EvalContext& context, QString* format = nullptr) const;
    // For a template that is one expression, after a caption or not ("Total:
    // {Count()}"): the caption, and the expression's value as evaluateValue
    // gives it, so that table-shaped outputs can put the value in a cell of
    // its own under its column. False for other shapes.
    bool caption(QString* caption) const;
    bool captionAndValue(const EvalContext& context, QString* caption, Value* value,
                         QString* format = nullptr) const;

private:
    friend class ExpressionCompiler;
    struct Part
    {
        QString literal;
        detail::NodePtr expression; // null for a literal part
    };
    QList<Part> m_parts;
};

// Compiles expressions against the declared names, once per print. A reference
// to an undeclared name or a syntax error never fails the print: the expression
// evaluates to an error mark, and the problem is listed once in problems().
class ExpressionCompiler final
{
public:
    ExpressionCompiler(const SymbolTable& symbols, Aggregates& aggregates);
    // Where the expressions compiled next stand (see AggregateScope).
    void setScope(const AggregateScope& scope) { m_scope = scope; }
    Expression compile(const QString& text);
    TextTemplate compileTemplate(const QString& text);
    // Each problem once, in the order met ("Nombre no declarado: [X]").
    const QStringList& problems() const { return m_problems; }

    // The names referenced by an expression or a template, without compiling.
    static QStringList referencedNames(const QString& text, bool isTemplate);
    // Checks the syntax alone; the message names the position.
    static bool checkSyntax(const QString& text, bool isTemplate, QString* error);

private:
    detail::NodePtr compileNode(const QString& text, int* end, QChar closer);
    void report(const QString& problem);

    const SymbolTable& m_symbols;
    Aggregates& m_aggregates;
    AggregateScope m_scope;
    QStringList m_problems;
};

} // namespace engine
