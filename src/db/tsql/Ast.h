#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

namespace db::tsql {

struct Select;

// One expression node. The kind says which members are in use.
struct Expr
{
    enum class Kind
    {
        Number, // text: the literal
        String, // text: the value
        Null,
        Column,     // names: [qualifier...,] column
        AllColumns, // names: optional qualifier; `*` or `t.*`
        Variable,   // text: @name
        Unary,      // text: "-", "+", "NOT", "~"; args[0]
        Binary,     // text: operator, upper case for AND/OR; args[0], args[1]
        Call,       // text: function name upper case; args; star: COUNT(*); distinct
        Cast,       // args[0]; type
        Case,       // hasBase: args[0] is the base; then WHEN/THEN pairs; hasElse: last arg
        In,         // args[0] IN (args[1..]) or IN (select); negated
        Like,       // args[0] LIKE args[1] [ESCAPE args[2]]; negated
        Between,    // args[0] BETWEEN args[1] AND args[2]; negated
        IsNull,     // args[0] IS [NOT] NULL; negated
        Exists,     // EXISTS (select)
        Subquery,   // (select) as a value
        Paren       // (args[0])
    };

    struct Type
    {
        QString name; // lower case, unbracketed: "char", "numeric"...
        int length = -1;
        int scale = -1;
        bool max = false;
    };

    Kind kind;
    int pos = 0;
    QString text;
    QStringList names;
    std::vector<std::unique_ptr<Expr>> args;
    std::unique_ptr<Select> select;
    Type type;
    bool star = false;
    bool distinct = false;
    bool negated = false;
    bool hasBase = false;
    bool hasElse = false;
};
using ExprPtr = std::unique_ptr<Expr>;

struct SelectItem
{
    ExprPtr expr;
    QString alias;
    QString variable; // SELECT @variable = expr: the value goes to the variable
};

struct TableSource
{
    QStringList name; // schema parts included; empty for a derived table
    std::unique_ptr<Select> subquery;
    QString alias;
    int pos = 0;
};

struct Join
{
    QString type; // empty for the first source, "," "INNER" "LEFT" "RIGHT" "FULL" "CROSS"
    TableSource source;
    ExprPtr on;
};

struct SelectCore
{
    bool distinct = false;
    ExprPtr top;
    std::vector<SelectItem> items;
    std::vector<Join> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct OrderItem
{
    ExprPtr expr;
    bool descending = false;
};

struct Select
{
    std::vector<SelectCore> cores;
    QStringList setOperators; // between cores: "UNION", "UNION ALL", "EXCEPT", "INTERSECT"
    std::vector<OrderItem> orderBy;
};

struct ColumnDef
{
    int pos = 0;
    QString name;
    Expr::Type type;
    bool notNull = false;
    bool identity = false;
    bool primaryKey = false;
    bool unique = false;
    ExprPtr defaultValue;
};

struct CreateTable
{
    QStringList name;
    std::vector<ColumnDef> columns;
    std::vector<QStringList> primaryKey; // table constraint PRIMARY KEY (cols), at most one
    std::vector<QStringList> uniqueKeys;
};

struct CreateView
{
    QStringList name;
    QStringList columns;
    std::unique_ptr<Select> select;
};

struct CreateIndex
{
    QString name;
    QStringList table;
    QStringList columns;
    bool unique = false;
};

struct Insert
{
    QStringList table;
    QStringList columns;
    std::vector<std::vector<ExprPtr>> rows;
    std::unique_ptr<Select> select;
    ExprPtr execText; // INSERT ... EXEC (text): the rows of the statement the text holds
};

struct Update
{
    QStringList table;
    std::vector<std::pair<QString, ExprPtr>> assignments;
    ExprPtr where;
};

struct Delete
{
    QStringList table;
    ExprPtr where;
};

struct Drop
{
    QString objectType; // TABLE, VIEW, PROCEDURE, INDEX (upper case)
    QStringList name;
    bool ifExists = false;
};

struct Statement;
using StatementPtr = std::unique_ptr<Statement>;

struct ProcedureParameter
{
    int pos = 0;
    QString name; // with its @
    Expr::Type type;
    ExprPtr defaultValue; // a constant; none: the argument is required
};

struct CreateProcedure
{
    QStringList name;
    QString text; // the whole statement as written
    std::vector<ProcedureParameter> parameters;
    std::vector<StatementPtr> body;
};

struct Exec
{
    QStringList name; // empty for EXEC (text)
    std::vector<ExprPtr> args;
    QStringList argNames; // "@name" for a named argument, empty for a positional one
    ExprPtr text;         // EXEC (text): the T-SQL batch the text holds
};

// DECLARE @name type [= value], ...
struct Declare
{
    struct Variable
    {
        int pos = 0;
        QString name;
        Expr::Type type;
        ExprPtr initialValue;
    };
    std::vector<Variable> variables;
};

// SET @name = value
struct SetVariable
{
    QString name;
    ExprPtr value;
};

struct Transaction
{
    QString command; // BEGIN, COMMIT, ROLLBACK
};

struct Noop
{
};

struct If
{
    ExprPtr condition;
    std::vector<StatementPtr> thenBranch;
    std::vector<StatementPtr> elseBranch;
};

struct Statement
{
    int pos = 0;
    std::variant<std::unique_ptr<Select>, CreateTable, CreateView, CreateIndex, Insert, Update,
                 Delete, Drop, CreateProcedure, Exec, If, Transaction, Declare, SetVariable, Noop>
        body;
};

} // namespace db::tsql
