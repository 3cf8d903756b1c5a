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

namespace detail {
struct Node
{
    virtual ~Node() = default;
    virtual Value eval(const EvalContext& context) const = 0;
};
using NodePtr = std::shared_ptr<const Node>;
} // namespace detail

// Running totals for Count() and Sum(...): every Sum in the report's
// expressions gets a slot, and after each printed record the engine calls
// accumulate() once.
class Aggregates final
{
public:
    int addSum(detail::NodePtr argument);
    void accumulate(const EvalContext& context);
    void reset();
    int count() const { return m_count; }
    double sum(int slot) const { return m_sums.value(slot); }

private:
    QList<detail::NodePtr> m_arguments;
    QList<double> m_sums;
    int m_count = 0;
};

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
    // type (a number stays a number for table-shaped outputs).
    Value evaluateValue(const EvalContext& context) const;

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
    QStringList m_problems;
};

} // namespace engine
