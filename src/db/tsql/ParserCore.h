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

    // Counts the levels of the tree being built (nested parentheses, queries
    // and the links of a chain such as a+b+c) and refuses to go deeper than
    // kMaxNesting: the tree, its translation and SQLite all walk it by
    // recursion, and SQLite itself stops at 1,000 levels.
    class Nesting
    {
    public:
        explicit Nesting(ParserCore& parser) : m_parser(parser) {}
        Nesting(ParserCore& parser, int pos); // one level deeper at once
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ~Nesting();
        void deeper(int pos); // one more level, such as the next link of a chain

    private:
        ParserCore& m_parser;
        int m_levels = 0;
    };
    static constexpr int kMaxNesting = 300;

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
    int m_nesting = 0;
};

ExprPtr makeExpr(Expr::Kind kind, int pos, QString text = QString());

} // namespace db::tsql
