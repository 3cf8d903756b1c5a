// The procedural statements of ParserCore: stored procedure definitions,
// variables, blocks and EXEC of a built text.
#include "db/tsql/ParserCore.h"

namespace db::tsql {

namespace {

// A parameter default or variable value written as a constant: a number (maybe
// negative), a text or NULL.
bool isConstant(const Expr& e)
{
    // Accepts only literal kinds and a number with one sign, so "-5" (a Unary "-" over Number 5)
    // passes, while "@x", "1+1" or a sign over anything but a Number, such as "-@x", is refused.
    switch (e.kind) {
    case Expr::Kind::Number:
    case Expr::Kind::String:
    case Expr::Kind::Null:
        return true;
    case Expr::Kind::Unary:
        return (e.text == QLatin1StringView("-") || e.text == QLatin1StringView("+")) &&
               e.args[0]->kind == Expr::Kind::Number;
    default:
        return false;
    }
}

} // namespace

// Consumes DECLARE and keeps its position for the statement; the loop below reads at least one
// variable, so "DECLARE @a int = 1, @b varchar(10)" yields one Declare holding two Variables.
StatementPtr ParserCore::declare()
{
    const int pos = take().pos;
    Declare s;
    do {
        Declare::Variable variable;
        variable.pos = peek().pos;
        if (peek().kind != TokenKind::Variable)
            unexpected(peek());
        variable.name = take().text;
        // AS is optional, so "@a AS int" and "@a int" parse alike.
        acceptWord(QLatin1StringView("AS"));
        // TABLE and CURSOR are refused before typeName runs, so the error names the construct
        // rather than failing on an unknown type.
        if (peek().isWord(QLatin1StringView("TABLE")) || peek().isWord(QLatin1StringView("CURSOR")))
            unsupported(QStringLiteral("DECLARE ... ") + peek().text.toUpper(), peek().pos);
        variable.type = typeName();
        // A variable's initial value may be any expression; only procedure parameter defaults must
        // be constants.
        if (acceptSymbol(QLatin1StringView("=")))
            variable.initialValue = expression();
        s.variables.push_back(std::move(variable));
    } while (acceptSymbol(QLatin1StringView(",")));
    return makeStatement(pos, std::move(s));
}

StatementPtr ParserCore::setVariable()
{
    // The first take consumes SET; the callers call this only when @name follows, so the second
    // take reads the name without checking its kind.
    const int pos = take().pos;
    SetVariable s;
    s.name = take().text;
    // Anything other than a plain "=" after the name, such as a compound operator, is refused with
    // the name and the token that follows it.
    if (!peek().isSymbol(QLatin1StringView("=")))
        unsupported(QStringLiteral("SET ") + s.name + QLatin1Char(' ') + peek().text, peek().pos);
    take();
    s.value = expression();
    return makeStatement(pos, std::move(s));
}

void ParserCore::procedureDefinition(CreateProcedure& s)
{
    // The parameters may stand in parentheses.
    const bool parenthesised = acceptSymbol(QLatin1StringView("("));
    while (peek().kind == TokenKind::Variable) {
        ProcedureParameter parameter;
        parameter.pos = peek().pos;
        parameter.name = take().text;
        acceptWord(QLatin1StringView("AS"));
        parameter.type = typeName();
        if (acceptSymbol(QLatin1StringView("="))) {
            parameter.defaultValue = expression();
            // The default is parsed as a full expression first and then checked, so "= 1+1"
            // reaches isConstant and is refused at its own position.
            if (!isConstant(*parameter.defaultValue))
                unsupported(QStringLiteral("valor por omisión que no es una constante"),
                            parameter.defaultValue->pos);
        }
        // This check comes after the default, so "@p int = 0 OUTPUT" is refused as well.
        if (peek().isWord(QLatin1StringView("OUTPUT")) || peek().isWord(QLatin1StringView("OUT")))
            unsupported(QStringLiteral("parámetro OUTPUT"), peek().pos);
        s.parameters.push_back(std::move(parameter));
        if (!acceptSymbol(QLatin1StringView(",")))
            break;
    }
    if (parenthesised)
        expectSymbol(QLatin1StringView(")"));
    expectWord(QLatin1StringView("AS"));
    // Stray semicolons are skipped, and the statements of a BEGIN ... END block are flattened into
    // the body in order.
    while (!atEnd()) { // the body runs to the end of the batch
        if (acceptSymbol(QLatin1StringView(";")))
            continue;
        for (StatementPtr& statement : statementOrBlock())
            s.body.push_back(std::move(statement));
    }
}

bool ParserCore::startsBlock() const
{
    // BEGIN TRAN and BEGIN TRANSACTION start a transaction statement rather than a block, so they
    // are left to statement().
    return peek().isWord(QLatin1StringView("BEGIN")) &&
           !peek(1).isWord(QLatin1StringView("TRAN")) &&
           !peek(1).isWord(QLatin1StringView("TRANSACTION"));
}

std::vector<StatementPtr> ParserCore::statementOrBlock()
{
    std::vector<StatementPtr> statements;
    if (!startsBlock()) {
        statements.push_back(statement());
        return statements;
    }
    take();
    // Nested blocks recurse and their statements are flattened into this list; reaching the end of
    // input before END reports the End token as unexpected.
    while (!acceptWord(QLatin1StringView("END"))) {
        if (acceptSymbol(QLatin1StringView(";")))
            continue;
        if (atEnd())
            unexpected(peek());
        for (StatementPtr& statement : statementOrBlock())
            statements.push_back(std::move(statement));
    }
    return statements;
}

ExprPtr ParserCore::execText()
{
    // The parentheses are required, and anything between them is parsed as one expression, so EXEC
    // ('SELECT ' + @cols) keeps the concatenation for later evaluation.
    expectSymbol(QLatin1StringView("("));
    ExprPtr text = expression();
    expectSymbol(QLatin1StringView(")"));
    return text;
}

} // namespace db::tsql
