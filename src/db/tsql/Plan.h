#pragma once

#include "db/tsql/Ast.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

namespace db::tsql {

// One step of a translated batch. Plain statements become SQLite text; what SQLite
// has no statement for (IF, procedures, EXEC) becomes a step the back end carries
// out. A batch with variables is one script, run statement by statement.
struct PlanStep
{
    enum class Kind
    {
        Query,           // sql returns rows; countSql counts them
        Command,         // sql returns no rows
        If,              // sql selects 1 or 0; then thenSteps or elseSteps
        CreateProcedure, // name, text
        DropProcedure,   // name, ifExists
        Exec,            // name, args, argNames
        Script,          // script: statements run one by one, with their variables
        Noop
    };

    Kind kind = Kind::Noop;
    QString sql;
    QString countSql;
    bool changesSchema = false; // CREATE / DROP / ALTER: cached translations may be stale
    std::vector<PlanStep> thenSteps;
    std::vector<PlanStep> elseSteps;
    QString name; // object name without schema, such as RhGafetteV11
    QString text;
    bool ifExists = false;
    QVariantList args;
    QStringList argNames;
    std::shared_ptr<const std::vector<StatementPtr>> script;
};

struct Plan
{
    std::vector<PlanStep> steps;
};

} // namespace db::tsql
