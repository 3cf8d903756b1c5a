#pragma once

#include <QString>

#include <vector>

namespace db::tsql {

enum class TokenKind
{
    Identifier, // plain word; keywords are words too, the parser tells them apart
    QuotedName, // [name] or "name"
    Variable,   // @name, @@name
    Number,
    String, // '...' or N'...', quotes undoubled
    Symbol, // operators and punctuation
    End
};

struct Token
{
    TokenKind kind = TokenKind::End;
    QString text; // identifier or string value; the symbol itself
    int pos = 0;  // 0-based character offset in the source text
    int end = 0;  // offset just past the token

    bool isWord(QLatin1StringView word) const
    {
        return kind == TokenKind::Identifier && text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(QLatin1StringView symbol) const
    {
        return kind == TokenKind::Symbol && text == symbol;
    }
    bool isName() const { return kind == TokenKind::Identifier || kind == TokenKind::QuotedName; }
};

// Splits a T-SQL text into tokens; comments and blanks are dropped. Throws DbError
// on an unterminated literal or an unknown character, naming its position.
std::vector<Token> tokenize(const QString& source);

} // namespace db::tsql
