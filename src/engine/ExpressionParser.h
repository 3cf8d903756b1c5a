#pragma once

// The expression parser (recursive descent over one expression) and the
// splitting of text templates into literals and expressions. Internal to the
// expression compiler.

#include <QString>
#include <QStringList>

#include <functional>

#include "engine/Expression.h"

namespace engine::detail {

struct Call;
struct FunctionInfo;

class Parser final
{
public:
    // Without symbols every reference parses to an empty constant (syntax checks
    // and name listing); without aggregates Sum() and the others get no running
    // total. The scope places the expression for its aggregates.
    Parser(const QString& text, int pos, const SymbolTable* symbols, Aggregates* aggregates,
           const AggregateScope& scope = {0, -1});

    // Parses one expression; stops before `closer` (or at the end when null).
    NodePtr parse(QChar closer);
    // The node for one bracketed name, already cut out of the text.
    NodePtr reference(const QString& name);

    int position() const { return m_pos; }
    const QString& error() const { return m_error; }
    const QStringList& names() const { return m_names; }
    const QStringList& unknown() const { return m_unknown; }

private:
    // One level of nesting (parentheses, a function's arguments, Not or a
    // sign) for as long as it lives. Past kMaxDepth the parse fails with a
    // message: the tree is evaluated and released by recursion.
    class Deeper
    {
    public:
        explicit Deeper(Parser& parser);
        Deeper(const Deeper&) = delete;
        Deeper& operator=(const Deeper&) = delete;
        ~Deeper();
        bool tooDeep() const;

    private:
        Parser& m_parser;
    };
    static constexpr int kMaxDepth = 200;

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    void skipBlanks();
    void fail(const QString& message);
    bool accept(QStringView token);
    bool acceptWord(QLatin1StringView word);

    NodePtr parseOr();
    NodePtr parseAnd();
    NodePtr parseNot();
    NodePtr parseComparison();
    NodePtr parseAdditive();
    NodePtr parseMultiplicative();
    NodePtr parseUnary();
    NodePtr parsePrimary();
    NodePtr parseReference();
    NodePtr parseString(QChar quote);
    NodePtr parseNumber();
    NodePtr parseCall();
    bool bindAggregate(Call& call, const FunctionInfo& info);
    bool resolveScope(const Value& word, int* scope) const;

    const QString& m_text;
    int m_pos;
    const SymbolTable* m_symbols;
    Aggregates* m_aggregates;
    AggregateScope m_scope;
    int m_depth = 0;
    QString m_error;
    QStringList m_names;
    QStringList m_unknown;
};

struct TemplatePiece
{
    QString literal;
    int exprStart = -1; // position of an expression ("[" or after "{"), -1 for a literal
    bool braced = false;
};

// Splits a template into literal runs and expression starts, handing each to
// onPiece; an expression's handler sets where the text goes on. Stops with false
// as soon as a handler returns false.
bool scanTemplate(const QString& text,
                  const std::function<bool(const TemplatePiece&, int*)>& onPiece);

} // namespace engine::detail
