#pragma once

#include "db/tsql/Ast.h"
#include "db/tsql/Plan.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace db::tsql {

// Name of the collation that gives SQLite SQL Server's default text comparison.
inline constexpr char kCollation[] = "TSQL";

struct ColumnInfo
{
    QString name;
    bool isDate = false;
};

// Columns of a table in declaration order; empty when the table is unknown.
using SchemaLookup = std::function<std::vector<ColumnInfo>(const QString& table)>;
// The value of a variable (@name); none when it is not declared.
using VariableLookup = std::function<std::optional<QVariant>(const QString& name)>;

// Writes parsed T-SQL statements as SQLite SQL that runs with the functions and the
// collation of tsql/Functions. Throws DbError for a construct it cannot write.
class SqliteWriter final
{
public:
    explicit SqliteWriter(SchemaLookup schema = {});

    Plan plan(const std::vector<StatementPtr>& statements) const;
    // Every CREATE TABLE makes a table of the connection only (a database that
    // cannot be written); a #name table always is one.
    void setTablesTemporary(bool temporary) { m_tablesTemporary = temporary; }
    // Variables are written as the literal of their current value; without a
    // lookup a variable is an error.
    void setVariables(VariableLookup variables) { m_variables = std::move(variables); }
    PlanStep step(const Statement& s) const;
    QString expression(const Expr& e) const;
    // withOrder false leaves the ORDER BY out (a count does not need the sort).
    QString select(const Select& s, bool withOrder = true) const;
    // A value as a SQLite literal.
    static QString literal(const QVariant& value);
    // The value of a constant (number, text, NULL, a negative number); throws
    // DbError for anything else.
    static QVariant constant(const Expr& e);
    // Whether a statement needs variables or runs a built text (DECLARE, SET
    // @name, SELECT @name =, EXEC (text), INSERT ... EXEC): such a batch is run
    // statement by statement rather than written at once.
    static bool isProcedural(const Statement& s);

    // The SQLite column type for a T-SQL type: affinity, date marker and collation.
    static QString columnType(const Expr::Type& type, int pos);
    static QString objectName(const QStringList& parts);
    static QString quoteName(const QString& name);
    static QString quoteText(const QString& text);

private:
    QVariant argumentValue(const Expr& e) const;
    QString call(const Expr& e) const;
    QString cast(const Expr& e) const;
    QString selectCore(const SelectCore& core) const;
    QString tableSource(const TableSource& source) const;
    QString createTable(const CreateTable& s) const;
    QString insert(const Insert& s) const;
    QString update(const Update& s) const;
    QString args(const Expr& e) const;

    SchemaLookup m_schema;
    VariableLookup m_variables;
    bool m_tablesTemporary = false;
};

} // namespace db::tsql
