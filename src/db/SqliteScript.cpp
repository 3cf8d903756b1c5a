// Scripts and stored procedures on the embedded database: statement by
// statement, each written with the current values of the variables, so that a
// procedure runs from the very CREATE PROCEDURE text SQL Server receives.
#include "db/SqliteBackend.h"

#include "db/DbError.h"
#include "db/QueryCursor.h"
#include "db/tsql/Parser.h"
#include "db/tsql/SqliteWriter.h"

namespace db {

namespace {

// SQL Server's limit of procedures and EXEC texts running inside one another.
constexpr int kMaxNesting = 32;

// Each part goes in brackets with any ']' doubled, joined by dots: {"dbo", "a]b"} gives
// "[dbo].[a]]b]".
QString bracketed(const QStringList& name)
{
    QStringList parts;
    for (const QString& part : name) {
        QString escaped = part;
        escaped.replace(QLatin1Char(']'), QLatin1StringView("]]"));
        parts << QLatin1Char('[') + escaped + QLatin1Char(']');
    }
    return parts.join(QLatin1Char('.'));
}

// Only the first item of the first core is looked at; a SELECT with a variable there counts as an
// assignment. The select must have at least one core.
bool assignsVariables(const tsql::Select& select)
{
    return !select.cores.front().items.empty() &&
           !select.cores.front().items.front().variable.isEmpty();
}

// Copies the rows from the current position to the end into memory, using up the source cursor, so
// they stay readable after the tables they came from are dropped.
std::unique_ptr<Cursor> readAll(Cursor& rows)
{
    std::vector<QVariantList> all;
    for (; !rows.eof(); rows.moveNext()) {
        QVariantList row;
        for (qsizetype i = 0; i < rows.names().size(); ++i)
            row << rows.value(int(i));
        all.push_back(std::move(row));
    }
    return std::make_unique<RowsCursor>(rows.names(), std::move(all));
}

// A copy of the options with row counting off, for statements whose count nobody reads.
StatementOptions withoutCount(StatementOptions options)
{
    options.countRows = false;
    return options;
}

} // namespace

// One run's state, built in field order by `runScript`; the writer reads `variables` through a
// reference to this struct, so it must stay alive for as long as the writer writes.
struct SqliteBackend::ScriptRun
{
    tsql::Variables variables;
    tsql::SqliteWriter writer;
    bool dropsTemporaryTables;      // a procedure's #name tables end with it
    QStringList temporaryTables;    // #name tables the run made
    std::unique_ptr<Cursor> result; // the first rows the run gives, as ADO reads them
};

// Reads the procedure's text from the catalog table, parses it back, binds the arguments to its
// parameters and runs its body as a procedure.
std::unique_ptr<Cursor> SqliteBackend::execProcedure(const tsql::PlanStep& step,
                                                     const StatementOptions& options)
{
    const QVariant definition = runScalar(
        QStringLiteral("SELECT definition FROM %1 WHERE name = %2")
            .arg(QLatin1StringView(kCatalogTable), tsql::SqliteWriter::quoteText(step.name)),
        {});
    // A null definition is reported as a missing procedure.
    if (definition.isNull())
        throw DbError(
            QStringLiteral("No se encontró el procedimiento almacenado '%1'.").arg(step.name));
    const std::vector<tsql::StatementPtr> parsed = tsql::parseBatch(definition.toString());
    // The stored text must parse to exactly one statement, and that statement must be a CREATE
    // PROCEDURE.
    const auto* procedure =
        parsed.size() == 1 ? std::get_if<tsql::CreateProcedure>(&parsed.front()->body) : nullptr;
    if (!procedure)
        throw DbError(
            QStringLiteral("La definición del procedimiento '%1' no es válida.").arg(step.name));

    // Parameters take their defaults, then the arguments by position or by name.
    tsql::Variables variables;
    const std::vector<tsql::ProcedureParameter>& parameters = procedure->parameters;
    // Marks which parameters received an argument, so parameters with no default that got none can
    // be caught afterwards.
    std::vector<bool> given(parameters.size(), false);
    for (const tsql::ProcedureParameter& p : parameters) {
        variables.declare(p.name, p.type, p.pos);
        if (p.defaultValue)
            variables.assign(p.name, tsql::SqliteWriter::constant(*p.defaultValue), p.pos);
    }
    // An unnamed argument at position i goes to parameter i, a named one to the parameter with
    // that name regardless of case. With (@a, @b = 1, @c) and arguments (5, @c = 7): @a is 5, @c
    // is 7 and @b keeps its default of 1. If one parameter is given twice, the later argument
    // wins.
    for (qsizetype i = 0; i < step.args.size(); ++i) {
        const QString name = step.argNames.value(i);
        size_t index = size_t(i);
        if (!name.isEmpty()) {
            index = parameters.size();
            for (size_t k = 0; k < parameters.size(); ++k)
                if (parameters[k].name.compare(name, Qt::CaseInsensitive) == 0)
                    index = k;
            if (index == parameters.size())
                throw DbError(QStringLiteral("%1 no es un parámetro del procedimiento %2.")
                                  .arg(name, step.name));
        }
        // Also catches positional arguments beyond the last parameter: three arguments for two
        // parameters fail here.
        if (index >= parameters.size())
            throw DbError(
                QStringLiteral("Se especificaron demasiados argumentos para el procedimiento %1.")
                    .arg(step.name));
        variables.assign(parameters[index].name, step.args[i], parameters[index].pos);
        given[index] = true;
    }
    // With (@a, @b = 1, @c) and only the argument 5, @c has neither a value nor a default and the
    // call fails.
    for (size_t k = 0; k < parameters.size(); ++k) {
        if (!given[k] && !parameters[k].defaultValue)
            throw DbError(QStringLiteral("El procedimiento '%1' espera el parámetro '%2', que no "
                                         "se proporcionó.")
                              .arg(step.name, parameters[k].name));
    }
    return runScript(procedure->body, std::move(variables), true, options);
}

std::unique_ptr<Cursor> SqliteBackend::runScript(const std::vector<tsql::StatementPtr>& statements,
                                                 tsql::Variables variables, bool isProcedure,
                                                 const StatementOptions& options)
{
    // The depth is checked before any state is built; runText shares the same counter and limit.
    if (m_nesting >= kMaxNesting)
        throw DbError(QStringLiteral("Se superó el nivel máximo de anidamiento de procedimientos "
                                     "almacenados (límite %1).")
                          .arg(kMaxNesting));
    // The writer looks up column lists through `columnsOf`, and reads each variable from the run's
    // live Variables, so every statement is written with the values current at the moment it runs.
    ScriptRun run{std::move(variables),
                  tsql::SqliteWriter([this](const QString& table) { return columnsOf(table); }),
                  isProcedure,
                  {},
                  {}};
    run.writer.setVariables([&run](const QString& name) { return run.variables.value(name); });
    // On a read-only file the writer makes the tables it creates temporary.
    run.writer.setTablesTemporary(m_readOnly);

    // The #name tables of the run go with it, whichever way it ends.
    const auto dropTemporaryTables = [this, &run] {
        // Drops only the #name tables recorded for this run; the translator is invalidated only
        // when there was at least one.
        for (const QString& table : std::as_const(run.temporaryTables)) {
            runCommand(QStringLiteral("DROP TABLE IF EXISTS temp.") +
                           tsql::SqliteWriter::quoteName(table),
                       {});
        }
        if (!run.temporaryTables.isEmpty())
            m_translator.invalidate();
    };
    // The depth is decreased on both paths before the tables are dropped, so the DROP commands run
    // at the caller's level.
    ++m_nesting;
    try {
        runStatements(statements, run, options);
    } catch (...) {
        --m_nesting;
        // An error while dropping is swallowed so that the statement's own error is the one
        // rethrown.
        try {
            dropTemporaryTables();
        } catch (const DbError&) {
            // The first error is the one to report.
        }
        throw;
    }
    --m_nesting;
    // Rows still to be read from a table about to go are read first.
    if (run.result && !run.temporaryTables.isEmpty())
        run.result = readAll(*run.result);
    // Runs after any rows that read from those tables have been copied into memory.
    dropTemporaryTables();
    return std::move(run.result);
}

void SqliteBackend::runStatements(const std::vector<tsql::StatementPtr>& statements, ScriptRun& run,
                                  const StatementOptions& options)
{
    for (const tsql::StatementPtr& statement : statements)
        runStatement(*statement, run, options);
}

void SqliteBackend::runStatement(const tsql::Statement& s, ScriptRun& run,
                                 const StatementOptions& options)
{
    // Only the first cursor any statement yields is kept; later ones are destroyed at once.
    const auto keep = [&run](std::unique_ptr<Cursor> rows) {
        if (rows && !run.result)
            run.result = std::move(rows);
    };
    if (const auto* declare = std::get_if<tsql::Declare>(&s.body)) {
        // Variables are declared and initialized one at a time, so an initializer can read a
        // variable declared earlier in the same DECLARE.
        for (const tsql::Declare::Variable& variable : declare->variables) {
            run.variables.declare(variable.name, variable.type, variable.pos);
            if (variable.initialValue)
                run.variables.assign(variable.name, evaluate(*variable.initialValue, run, options),
                                     variable.pos);
        }
    } else if (const auto* set = std::get_if<tsql::SetVariable>(&s.body)) {
        run.variables.assign(set->name, evaluate(*set->value, run, options), s.pos);
    } else if (const auto* condition = std::get_if<tsql::If>(&s.body)) {
        // SQLite evaluates the condition inside a CASE: true gives 1; false and NULL both give 0,
        // so a NULL condition takes the ELSE branch.
        const bool holds = runScalar(QStringLiteral("SELECT CASE WHEN ") +
                                         run.writer.expression(*condition->condition) +
                                         QStringLiteral(" THEN 1 ELSE 0 END"),
                                     options)
                               .toInt() != 0;
        runStatements(holds ? condition->thenBranch : condition->elseBranch, run, options);
    } else if (const auto* exec = std::get_if<tsql::Exec>(&s.body); exec && exec->text) {
        // The text is evaluated with the current variables and run one level deeper; its rows can
        // become the run's result.
        keep(runText(evaluate(*exec->text, run, options).toString(), options));
    } else if (const auto* insert = std::get_if<tsql::Insert>(&s.body);
               insert && insert->execText) {
        // The rows of the text's query go into the table: one INSERT ... SELECT.
        const QString text = evaluate(*insert->execText, run, options).toString();
        // The text must parse to one SELECT; the text itself, not a rewritten form, follows the
        // target. Table {"dbo", "t"} with columns a and b gives "INSERT INTO [dbo].[t] ([a],[b])
        // SELECT ...". Positions are reported counting from 1.
        const std::vector<tsql::StatementPtr> inner = tsql::parseBatch(text);
        if (inner.size() != 1 ||
            !std::holds_alternative<std::unique_ptr<tsql::Select>>(inner.front()->body))
            throw DbError(QStringLiteral("INSERT ... EXEC solo admite aquí un texto que sea una "
                                         "consulta SELECT (posición %1).")
                              .arg(s.pos + 1));
        QString target = QStringLiteral("INSERT INTO ") + bracketed(insert->table);
        if (!insert->columns.isEmpty()) {
            QStringList columns;
            for (const QString& column : insert->columns)
                columns << bracketed({column});
            target += QStringLiteral(" (") + columns.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        // No rows are kept from this statement, and no count is taken.
        runText(target + QLatin1Char(' ') + text, withoutCount(options));
    } else if (const auto* select = std::get_if<std::unique_ptr<tsql::Select>>(&s.body);
               select && assignsVariables(**select)) {
        // SELECT @name = value ...: the variables take the last row's values.
        std::unique_ptr<Cursor> rows =
            runQuery(run.writer.select(**select), {}, withoutCount(options), -1);
        const std::vector<tsql::SelectItem>& items = (*select)->cores.front().items;
        // Each row overwrites `last`, so with three rows the variables take the third row's
        // values; with no rows `last` stays empty and the variables keep their previous values.
        QVariantList last;
        for (; !rows->eof(); rows->moveNext()) {
            last.clear();
            for (size_t i = 0; i < items.size(); ++i)
                last << rows->value(int(i));
        }
        for (qsizetype i = 0; i < last.size(); ++i)
            run.variables.assign(items[size_t(i)].variable, last[i], s.pos);
    } else if (std::holds_alternative<tsql::CreateProcedure>(s.body)) {
        // Inside a script or procedure, CREATE PROCEDURE is always an error; it is accepted only
        // as the sole statement of a batch.
        throw DbError(QStringLiteral("CREATE PROCEDURE debe ser la única instrucción del lote "
                                     "(posición %1).")
                          .arg(s.pos + 1));
    } else {
        if (const auto* table = std::get_if<tsql::CreateTable>(&s.body)) {
            const QString name = tsql::SqliteWriter::objectName(table->name);
            // Only procedures record their #name tables, so those of a plain batch outlive the
            // run. A DROP takes the name off the list so that cleanup does not drop it a second
            // time.
            if (run.dropsTemporaryTables && name.startsWith(QLatin1Char('#')))
                run.temporaryTables << name;
        } else if (const auto* drop = std::get_if<tsql::Drop>(&s.body)) {
            run.temporaryTables.removeAll(tsql::SqliteWriter::objectName(drop->name));
        }
        std::unique_ptr<Cursor> rows;
        // Every other statement is written by the writer as a single plan step and run like any
        // plan.
        runSteps({run.writer.step(s)}, options, rows);
        keep(std::move(rows));
    }
}

// Every expression, including DECLARE initializers, SET values and EXEC texts, is computed by
// SQLite as a one-column SELECT.
QVariant SqliteBackend::evaluate(const tsql::Expr& e, ScriptRun& run,
                                 const StatementOptions& options)
{
    return runScalar(QStringLiteral("SELECT ") + run.writer.expression(e), options);
}

// Runs the text through `execute`, so it is translated afresh, and counts one level of nesting;
// the depth is restored whether it returns or throws.
std::unique_ptr<Cursor> SqliteBackend::runText(const QString& tsql, const StatementOptions& options)
{
    if (m_nesting >= kMaxNesting)
        throw DbError(QStringLiteral("Se superó el nivel máximo de anidamiento de procedimientos "
                                     "almacenados (límite %1).")
                          .arg(kMaxNesting));
    ++m_nesting;
    try {
        std::unique_ptr<Cursor> rows = execute(tsql, options);
        --m_nesting;
        return rows;
    } catch (...) {
        --m_nesting;
        throw;
    }
}

} // namespace db
