#pragma once

#include "db/tsql/Ast.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>

namespace db::tsql {

// The parameters and variables of one procedure run, each with its declared
// type. A value is converted to that type when it is assigned, as SQL Server
// does: texts are cut at their length (CHAR also filled with blanks), numbers
// taken from texts, a text that is no number refused. Names ignore case, as
// they do under the server's default collation.
class Variables final
{
public:
    // Throws DbError when the name is declared already.
    void declare(const QString& name, const Expr::Type& type, int pos);
    // Throws DbError for an undeclared name or a value the type cannot take.
    void assign(const QString& name, const QVariant& value, int pos);
    // The value of a declared variable (null until assigned); none when undeclared.
    std::optional<QVariant> value(const QString& name) const;
    bool isDeclared(const QString& name) const;

    // A value converted to a T-SQL type; throws DbError when it cannot be.
    static QVariant convert(const Expr::Type& type, const QVariant& value);

private:
    struct Variable
    {
        Expr::Type type;
        QVariant value;
    };
    QHash<QString, Variable> m_variables; // by lower-case name
};

} // namespace db::tsql
