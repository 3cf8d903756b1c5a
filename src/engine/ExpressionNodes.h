#pragma once

// The expression tree: constants, references to declared names, operators and
// the function set. Internal to the expression compiler.

#include <QList>
#include <QString>

#include "engine/Expression.h"

namespace engine::detail {

// The error mark an undeclared name evaluates to ("#¿Name?").
QString unknownMark(const QString& name);

struct Constant final : Node
{
    Value value;
    explicit Constant(Value v) : value(std::move(v)) {}
    Value eval(const EvalContext&) const override { return value; }
};

// A declared variable or field, read from the symbol table's current values.
struct Reference final : Node
{
    int slot;
    explicit Reference(int s) : slot(s) {}
    Value eval(const EvalContext& context) const override;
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

// Operators of one precedence level applied left to right: a + b - c is one
// node of three operands. A sum of sixty thousand terms is worked out in a
// loop, and released as one list, not by recursion as deep as it is long.
struct Binary final : Node
{
    NodePtr first;
    QList<std::pair<Op, NodePtr>> rest;
    Value eval(const EvalContext& context) const override;
};

// Minus, or Not when logical.
struct Negate final : Node
{
    NodePtr operand;
    bool logical;
    Negate(NodePtr o, bool l) : operand(std::move(o)), logical(l) {}
    Value eval(const EvalContext& context) const override;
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
    Sum,
    Avg,
    Min,
    Max,
    CountDistinct
};

// The functions whose value is a running total (Aggregates) rather than
// something worked out from their arguments.
bool isAggregate(Fn fn);

struct FunctionInfo
{
    const char* name;
    Fn fn;
    int minArgs;
    int maxArgs;
    const char* syntax; // as the designer shows it
    const char* help;   // one line, in Spanish
};

// The function of that name, in any case; null for an unknown one.
const FunctionInfo* findFunction(const QString& name);
// Every function, in the order the designer lists them.
QList<const FunctionInfo*> allFunctions();

struct Call final : Node
{
    Fn fn;
    QList<NodePtr> args;
    int aggregateSlot = -1; // an aggregate's running total in the Aggregates

    Value eval(const EvalContext& c) const override;
};

} // namespace engine::detail
