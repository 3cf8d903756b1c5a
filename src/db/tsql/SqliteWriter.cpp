// Statements of SqliteWriter: each becomes one plan step.
#include "db/tsql/SqliteWriter.h"

#include "db/DbError.h"

namespace db::tsql {

namespace {

// Throws DbError naming the construct and a one-based position: a parser offset of 0 is reported
// as position 1. Callers that have no position, such as createTable and insert, pass 0.
[[noreturn]] void unsupported(const QString& what, int pos)
{
    throw DbError(QStringLiteral("Construcción de T-SQL no soportada: %1 en la posición %2")
                      .arg(what)
                      .arg(pos + 1));
}

// The match is exact and case-sensitive, so the type name must already be spelled as listed: "int"
// matches, but "INT" would not.
bool isOneOf(const QString& value, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (value == QLatin1StringView(n))
            return true;
    return false;
}

} // namespace

// Turns a literal into a QVariant for an EXEC argument. A number tries a 64-bit integer first, so
// "42" becomes qlonglong 42. "4.5" or "1e3" fail toLongLong and fall back to double. A unary minus
// is folded only over a plain number, giving -42 as qlonglong or -4.5 as double. Minus over a
// variable, a nested minus and every other shape reach unsupported.
QVariant SqliteWriter::constant(const Expr& e)
{
    switch (e.kind) {
    case Expr::Kind::Number: {
        bool ok = false;
        const qlonglong whole = e.text.toLongLong(&ok);
        if (ok)
            return whole;
        // An integer too long for qlonglong also lands here and becomes a double.
        return e.text.toDouble();
    }
    case Expr::Kind::String:
        return e.text;
    case Expr::Kind::Null:
        return QVariant();
    case Expr::Kind::Unary:
        if (e.text == QLatin1StringView("-") && e.args[0]->kind == Expr::Kind::Number) {
            const QVariant number = constant(*e.args[0]);
            // The operand's type decides the negation, so the integer or double that constant
            // chose is kept.
            return number.typeId() == QMetaType::LongLong ? QVariant(-number.toLongLong())
                                                          : QVariant(-number.toDouble());
        }
        break;
    default:
        break;
    }
    unsupported(QStringLiteral("argumento de EXEC que no es una constante"), e.pos);
}

SqliteWriter::SqliteWriter(SchemaLookup schema) : m_schema(std::move(schema)) {}

// Resolves one EXEC argument to a value. A variable is looked up only when setVariables gave a
// lookup, and an undeclared one throws. Without a lookup a variable falls through to constant,
// which rejects it as not a constant.
QVariant SqliteWriter::argumentValue(const Expr& e) const
{
    if (e.kind == Expr::Kind::Variable && m_variables) {
        if (const std::optional<QVariant> value = m_variables(e.text))
            return *value;
        throw DbError(QStringLiteral("Debe declarar la variable escalar \"%1\" (posición %2).")
                          .arg(e.text)
                          .arg(e.pos + 1));
    }
    return constant(e);
}

// Checks the same constructs that step refuses outside a procedure, so that Translator can send
// such batches to a Script step instead. An IF is procedural when any statement in either branch
// is, checked recursively. For a SELECT only the first core's items are examined, so the Select
// must have at least one core.
bool SqliteWriter::isProcedural(const Statement& s)
{
    if (std::holds_alternative<Declare>(s.body) || std::holds_alternative<SetVariable>(s.body))
        return true;
    if (const auto* exec = std::get_if<Exec>(&s.body))
        return exec->text != nullptr;
    if (const auto* insert = std::get_if<Insert>(&s.body))
        return insert->execText != nullptr;
    if (const auto* select = std::get_if<std::unique_ptr<Select>>(&s.body)) {
        for (const SelectItem& item : (*select)->cores.front().items)
            if (!item.variable.isEmpty())
                return true;
        return false;
    }
    if (const auto* cond = std::get_if<If>(&s.body)) {
        for (const auto* branch : {&cond->thenBranch, &cond->elseBranch})
            for (const StatementPtr& statement : *branch)
                if (isProcedural(*statement))
                    return true;
    }
    return false;
}

// pos serves only the error message. Example: numeric(10,2) has scale 2 and gives "REAL COLLATE
// TSQL", while decimal(10) gives "INTEGER COLLATE TSQL". Binary types get a bare BLOB without the
// collation. Any type not listed throws at pos.
QString SqliteWriter::columnType(const Expr::Type& type, int pos)
{
    // Every column carries the collation, numbers included: comparisons are
    // written with it, and an index serves a comparison only when both agree.
    // On numbers it changes nothing, since it orders text values only.
    const QString collate = QStringLiteral(" COLLATE ") + QLatin1StringView(kCollation);
    const QString& t = type.name;
    if (isOneOf(t, {"bit", "tinyint", "smallint", "int", "integer", "bigint"}))
        return QStringLiteral("INTEGER") + collate;
    if (isOneOf(t, {"numeric", "decimal"}))
        return (type.scale > 0 ? QStringLiteral("REAL") : QStringLiteral("INTEGER")) + collate;
    if (isOneOf(t, {"money", "smallmoney", "float", "real"}))
        return QStringLiteral("REAL") + collate;
    if (isOneOf(t, {"char", "varchar", "nchar", "nvarchar", "text", "ntext", "sysname",
                    "uniqueidentifier", "xml"}))
        return QStringLiteral("TEXT") + collate;
    // Dates keep their T-SQL name in the declared type (read back as dates) and take
    // text affinity from the second word: stored as 'YYYYMMDD[ HH:MM:SS]'.
    if (isOneOf(t, {"datetime", "smalldatetime", "date", "datetime2"}))
        return t + QStringLiteral(" TEXT") + collate;
    if (t == QLatin1StringView("time"))
        return QStringLiteral("TEXT") + collate;
    if (isOneOf(t, {"binary", "varbinary", "image", "timestamp", "rowversion"}))
        return QStringLiteral("BLOB");
    unsupported(QStringLiteral("tipo de columna ") + t, pos);
}

// Builds one step per statement, in order. A throw from any step ends planning, so no partial plan
// is returned.
Plan SqliteWriter::plan(const std::vector<StatementPtr>& statements) const
{
    Plan p;
    p.steps.reserve(statements.size());
    for (const StatementPtr& s : statements)
        p.steps.push_back(step(*s));
    return p;
}

// Dispatches on the statement's variant. The kind starts as Command, so alternatives that only
// fill sql (CREATE TABLE, INSERT, UPDATE, DELETE, transaction) need not set it. CREATE and DROP
// steps also set changesSchema.
PlanStep SqliteWriter::step(const Statement& s) const
{
    PlanStep out;
    out.kind = PlanStep::Kind::Command;
    if (const auto* sel = std::get_if<std::unique_ptr<Select>>(&s.body)) {
        out.kind = PlanStep::Kind::Query;
        // A query step carries two texts: the full select, and a row count built from the same
        // select without its ORDER BY.
        out.sql = select(**sel);
        // The count needs neither the sort nor the columns: over "SELECT 1" SQLite
        // drops the outer joins that cannot change the number of rows, and the
        // LIMIT keeps that inner query from being merged into the count, where it
        // would keep them all.
        out.countSql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM (") +
                       select(**sel, false) + QStringLiteral(") LIMIT -1)");
    } else if (const auto* t = std::get_if<CreateTable>(&s.body)) {
        out.sql = createTable(*t);
        out.changesSchema = true;
    } else if (const auto* v = std::get_if<CreateView>(&s.body)) {
        // The view name goes through objectName, and the optional column list is quoted one name
        // at a time.
        out.sql = QStringLiteral("CREATE VIEW ") + quoteName(objectName(v->name));
        if (!v->columns.isEmpty()) {
            QStringList cols;
            for (const QString& c : v->columns)
                cols << quoteName(c);
            out.sql += QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        out.sql += QStringLiteral(" AS ") + select(*v->select);
        out.changesSchema = true;
    } else if (const auto* ix = std::get_if<CreateIndex>(&s.body)) {
        QStringList cols;
        for (const QString& c : ix->columns)
            cols << quoteName(c);
        // The index name is quoted as given, while the table name is first joined by objectName.
        out.sql = (ix->unique ? QStringLiteral("CREATE UNIQUE INDEX ")
                              : QStringLiteral("CREATE INDEX ")) +
                  quoteName(ix->name) + QStringLiteral(" ON ") + quoteName(objectName(ix->table)) +
                  QStringLiteral(" (") + cols.join(QLatin1Char(',')) + QLatin1Char(')');
        out.changesSchema = true;
    } else if (const auto* ins = std::get_if<Insert>(&s.body)) {
        out.sql = insert(*ins);
    } else if (const auto* up = std::get_if<Update>(&s.body)) {
        out.sql = update(*up);
    } else if (const auto* del = std::get_if<Delete>(&s.body)) {
        out.sql = QStringLiteral("DELETE FROM ") + quoteName(objectName(del->table));
        if (del->where)
            out.sql += QStringLiteral(" WHERE ") + expression(*del->where);
    } else if (const auto* drop = std::get_if<Drop>(&s.body)) {
        // SQLite has no procedures, so DROP PROCEDURE becomes a DropProcedure step with the name
        // and IF EXISTS flag and no SQL. Any other object type becomes DROP <type> [IF EXISTS]
        // <name>, with the T-SQL type word passed through unchanged.
        if (drop->objectType == QLatin1StringView("PROCEDURE")) {
            out.kind = PlanStep::Kind::DropProcedure;
            out.name = objectName(drop->name);
            out.ifExists = drop->ifExists;
        } else {
            out.sql = QStringLiteral("DROP ") + drop->objectType +
                      (drop->ifExists ? QStringLiteral(" IF EXISTS ") : QStringLiteral(" ")) +
                      quoteName(objectName(drop->name));
        }
        out.changesSchema = true;
    } else if (const auto* proc = std::get_if<CreateProcedure>(&s.body)) {
        // The procedure body is stored as its source text and is not translated here.
        out.kind = PlanStep::Kind::CreateProcedure;
        out.name = objectName(proc->name);
        out.text = proc->text;
        out.changesSchema = true;
    } else if (const auto* exec = std::get_if<Exec>(&s.body)) {
        // EXEC of a text is refused here, so it only runs inside a procedure or a Script batch.
        // Arguments become values now, from constants or the current variables, and named
        // arguments travel alongside in argNames.
        out.kind = PlanStep::Kind::Exec;
        if (exec->text)
            unsupported(QStringLiteral("EXEC de un texto fuera de un procedimiento"), s.pos);
        out.name = objectName(exec->name);
        for (const ExprPtr& a : exec->args)
            out.args << argumentValue(*a);
        out.argNames = exec->argNames;
    } else if (const auto* cond = std::get_if<If>(&s.body)) {
        // The condition is run as a query yielding 1 or 0. Both branches are planned up front and
        // recursively, so an unsupported statement throws even in a branch that would not be
        // taken.
        out.kind = PlanStep::Kind::If;
        out.sql = QStringLiteral("SELECT CASE WHEN ") + expression(*cond->condition) +
                  QStringLiteral(" THEN 1 ELSE 0 END");
        for (const StatementPtr& branch : cond->thenBranch)
            out.thenSteps.push_back(step(*branch));
        for (const StatementPtr& branch : cond->elseBranch)
            out.elseSteps.push_back(step(*branch));
    } else if (const auto* tx = std::get_if<Transaction>(&s.body)) {
        // The transaction command is passed through unchanged.
        out.sql = tx->command;
    } else if (std::holds_alternative<Declare>(s.body) ||
               std::holds_alternative<SetVariable>(s.body)) {
        // Declare and SetVariable only reach this point when step is called directly; Translator
        // routes any batch containing them to a Script step.
        unsupported(QStringLiteral("variable fuera de un procedimiento"), s.pos);
    } else {
        // Every remaining statement kind becomes a Noop step with no SQL.
        out.kind = PlanStep::Kind::Noop;
    }
    return out;
}

// Only one table-level PRIMARY KEY is accepted. An IDENTITY column must be that key, or the table
// must have no separate key. Example: CREATE TABLE t (id int IDENTITY, name varchar(10), PRIMARY
// KEY(id)) gives "id" INTEGER PRIMARY KEY, "name" TEXT COLLATE TSQL, and no table-level key
// clause.
QString SqliteWriter::createTable(const CreateTable& s) const
{
    if (s.primaryKey.size() > 1)
        unsupported(QStringLiteral("dos claves primarias"), 0);
    const QStringList tableKey = s.primaryKey.empty() ? QStringList() : s.primaryKey.front();
    QStringList parts;
    for (const ColumnDef& c : s.columns) {
        QString def = quoteName(c.name) + QLatin1Char(' ');
        if (c.identity) {
            // SQLite numbers rows itself only through an INTEGER PRIMARY KEY column.
            const bool keyIsThis =
                tableKey.isEmpty() ||
                (tableKey.size() == 1 && tableKey[0].compare(c.name, Qt::CaseInsensitive) == 0);
            // A composite key fails even when it contains the IDENTITY column, since
            // tableKey.size() is then above 1.
            if (!keyIsThis)
                unsupported(QStringLiteral("IDENTITY fuera de la clave primaria en la columna ") +
                                c.name,
                            c.pos);
            // The declared T-SQL type and the collation are dropped for an IDENTITY column.
            def += QStringLiteral("INTEGER PRIMARY KEY");
        } else {
            def += columnType(c.type, c.pos);
            if (c.primaryKey)
                def += QStringLiteral(" PRIMARY KEY");
        }
        if (c.notNull)
            def += QStringLiteral(" NOT NULL");
        if (c.unique)
            def += QStringLiteral(" UNIQUE");
        // Parentheses let SQLite take any expression as the default, not only a literal.
        if (c.defaultValue)
            def += QStringLiteral(" DEFAULT (") + expression(*c.defaultValue) + QLatin1Char(')');
        parts << def;
    }
    // Once any column is IDENTITY, that column already holds PRIMARY KEY inline, so the
    // table-level key is not repeated.
    const bool identityIsKey = std::any_of(s.columns.begin(), s.columns.end(),
                                           [](const ColumnDef& c) { return c.identity; });
    auto keyList = [](const QStringList& cols) {
        QStringList quoted;
        for (const QString& c : cols)
            quoted << quoteName(c);
        return quoted.join(QLatin1Char(','));
    };
    if (!tableKey.isEmpty() && !identityIsKey)
        parts << QStringLiteral("PRIMARY KEY (") + keyList(tableKey) + QLatin1Char(')');
    for (const QStringList& unique : s.uniqueKeys)
        parts << QStringLiteral("UNIQUE (") + keyList(unique) + QLatin1Char(')');
    const QString table = objectName(s.name);
    // A '#' prefix marks a T-SQL local temporary table; setTablesTemporary makes every table
    // temporary.
    const bool temporary = m_tablesTemporary || table.startsWith(QLatin1Char('#'));
    return (temporary ? QStringLiteral("CREATE TEMP TABLE ") : QStringLiteral("CREATE TABLE ")) +
           quoteName(table) + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// The schema is asked only for VALUES inserts, and only to find date columns. Without a column
// list, the table's columns in declaration order stand in as the targets, but the written SQL
// still has no column list. If the second target is a date column, the second value of every row
// is wrapped as tsql_datetime(<value>).
QString SqliteWriter::insert(const Insert& s) const
{
    if (s.execText)
        unsupported(QStringLiteral("INSERT ... EXEC fuera de un procedimiento"), 0);
    const QString table = objectName(s.table);
    QString out = QStringLiteral("INSERT INTO ") + quoteName(table);
    QStringList targetColumns = s.columns;
    std::vector<ColumnInfo> info;
    if (m_schema && !s.rows.empty())
        info = m_schema(table);
    if (targetColumns.isEmpty())
        for (const ColumnInfo& c : info)
            targetColumns << c.name;
    if (!s.columns.isEmpty()) {
        QStringList quoted;
        for (const QString& c : s.columns)
            quoted << quoteName(c);
        out += QStringLiteral(" (") + quoted.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // INSERT ... SELECT is written as is, with no date wrapping.
    if (s.select)
        return out + QLatin1Char(' ') + select(*s.select);
    // A value beyond the known targets is not treated as a date. Names match case-insensitively.
    auto isDate = [&](int index) {
        if (index >= targetColumns.size())
            return false;
        for (const ColumnInfo& c : info)
            if (c.isDate && c.name.compare(targetColumns[index], Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    out += QStringLiteral(" VALUES ");
    for (size_t r = 0; r < s.rows.size(); ++r) {
        if (r > 0)
            out += QLatin1Char(',');
        out += QLatin1Char('(');
        // Each row is written by its own length, and a value's position i decides its target
        // column.
        for (size_t i = 0; i < s.rows[r].size(); ++i) {
            if (i > 0)
                out += QLatin1Char(',');
            const QString value = expression(*s.rows[r][i]);
            // Dates are kept as 'YYYYMMDD[ HH:MM:SS]' whatever form the literal had.
            out += isDate(int(i)) ? QStringLiteral("tsql_datetime(") + value + QLatin1Char(')')
                                  : value;
        }
        out += QLatin1Char(')');
    }
    return out;
}

// Asks the schema on every call. Each assignment to a date column (matched case-insensitively) is
// wrapped in tsql_datetime so the stored text takes the date form.
QString SqliteWriter::update(const Update& s) const
{
    const QString table = objectName(s.table);
    const std::vector<ColumnInfo> info = m_schema ? m_schema(table) : std::vector<ColumnInfo>();
    QString out = QStringLiteral("UPDATE ") + quoteName(table) + QStringLiteral(" SET ");
    for (size_t i = 0; i < s.assignments.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        const auto& [column, value] = s.assignments[i];
        QString v = expression(*value);
        for (const ColumnInfo& c : info)
            if (c.isDate && c.name.compare(column, Qt::CaseInsensitive) == 0)
                v = QStringLiteral("tsql_datetime(") + v + QLatin1Char(')');
        out += quoteName(column) + QStringLiteral(" = ") + v;
    }
    if (s.where)
        out += QStringLiteral(" WHERE ") + expression(*s.where);
    return out;
}

} // namespace db::tsql
