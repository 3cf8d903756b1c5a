#pragma once

#include "db/tsql/Ast.h"
#include "db/tsql/Lexer.h"

#include <QString>

#include <vector>

namespace db::tsql {

// Token cursor and the expression / SELECT grammar; statements build on it.
class ParserCore
{
public:
    explicit ParserCore(const QString& source);
    virtual ~ParserCore() = default;

protected:
    const Token& peek(int ahead = 0) const;
    const Token& take();
    bool acceptWord(QLatin1StringView word);
    bool acceptSymbol(QLatin1StringView symbol);
    void expectWord(QLatin1StringView word);
    void expectSymbol(QLatin1StringView symbol);
    bool atEnd() const { return peek().kind == TokenKind::End; }
    [[noreturn]] void unexpected(const Token& token) const;
    [[noreturn]] void unsupported(const QString& construct, int pos) const;

    QString name(); // one identifier or bracketed name
    QStringList qualifiedName();
    Expr::Type typeName();
    int integer();

    ExprPtr expression();
    std::unique_ptr<Select> select(); // at SELECT
    bool startsSelect() const;
    bool isReserved(const Token& token) const;

    // The procedural statements (ParserProcedure.cpp), which hold statements of
    // their own: the derived parser gives the one statement grammar.
    virtual StatementPtr statement() = 0;
    StatementPtr declare();     // at DECLARE
    StatementPtr setVariable(); // at SET, before @name
    // After CREATE PROCEDURE name: the parameters, AS and the body to the end of
    // the batch.
    void procedureDefinition(CreateProcedure& s);
    // One statement, or a BEGIN ... END block of them (IF branches, bodies).
    std::vector<StatementPtr> statementOrBlock();
    bool startsBlock() const;
    // EXEC (text) and INSERT ... EXEC (text): the parenthesised text.
    ExprPtr execText();

    template <typename T> static StatementPtr makeStatement(int pos, T&& body)
    {
        auto s = std::make_unique<Statement>();
        s->pos = pos;
        s->body = std::forward<T>(body);
        return s;
    }

    const QString& m_source;

private:
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr predicate();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr primary();
    ExprPtr callOrColumn();
    ExprPtr caseExpr(int pos);
    ExprPtr castExpr(int pos, bool isConvert);
    SelectCore selectCore();
    void fromClause(SelectCore& core);
    TableSource tableSource();
    QString optionalAlias();

    std::vector<Token> m_tokens;
    size_t m_i = 0;
};

ExprPtr makeExpr(Expr::Kind kind, int pos, QString text = QString());

} // namespace db::tsql
