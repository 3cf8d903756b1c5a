/*
 * Splits T-SQL source into a vector of tokens, each with its kind, text and start and end offsets,
 * ending with an End token at the source length. tokenize builds a Lexer that keeps a reference to
 * the source and a cursor. run alternates between skipping blanks and comments and calling next,
 * which picks the token kind from the first character and advances the cursor. Any unreadable
 * input throws DbError with a 1-based position.
 */
#include "db/tsql/Lexer.h"

#include "db/DbError.h"

namespace db::tsql {

namespace {

bool isWordStart(QChar c)
{
    // '#' may start a name, so a name such as #t lexes as an identifier.
    return c.isLetter() || c == u'_' || c == u'#';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'$' || c == u'@';
}

[[noreturn]] void fail(const QString& what, int pos)
{
    // pos is a 0-based offset into the source; the message shows it plus one.
    throw DbError(QStringLiteral("Error de sintaxis: %1 en la posición %2").arg(what).arg(pos + 1));
}

class Lexer
{
public:
    explicit Lexer(const QString& source) : m_src(source), m_n(int(source.size())) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // This is only a size guess of one token per four characters; the vector still grows as
        // needed.
        tokens.reserve(m_n / 4 + 1);
        while (true) {
            skipBlanksAndComments();
            if (m_i >= m_n)
                break;
            tokens.push_back(next());
        }
        tokens.push_back(Token{TokenKind::End, QString(), m_n, m_n});
        return tokens;
    }

private:
    // Returns a null QChar past the end, so look-ahead never indexes out of range.
    QChar at(int i) const { return i < m_n ? m_src[i] : QChar(); }

    void skipBlanksAndComments()
    {
        while (m_i < m_n) {
            const QChar c = m_src[m_i];
            if (c.isSpace()) {
                ++m_i;
            } else if (c == u'-' && at(m_i + 1) == u'-') {
                while (m_i < m_n && m_src[m_i] != u'\n')
                    ++m_i;
            } else if (c == u'/' && at(m_i + 1) == u'*') {
                const int start = m_i;
                const int close = m_src.indexOf(QLatin1StringView("*/"), m_i + 2);
                if (close < 0)
                    fail(QStringLiteral("comentario sin cerrar"), start);
                m_i = close + 2;
            } else {
                return;
            }
        }
    }

    Token next()
    {
        const int start = m_i;
        const QChar c = m_src[m_i];
        // An N prefix on a string is skipped, but the token's start offset still covers it.
        if ((c == u'N' || c == u'n') && at(m_i + 1) == u'\'') {
            ++m_i;
            return quoted(TokenKind::String, u'\'', u'\'', start);
        }
        if (c == u'\'')
            return quoted(TokenKind::String, u'\'', u'\'', start);
        if (c == u'[')
            return quoted(TokenKind::QuotedName, u'[', u']', start);
        if (c == u'"')
            return quoted(TokenKind::QuotedName, u'"', u'"', start);
        if (c.isDigit() || (c == u'.' && at(m_i + 1).isDigit()))
            return number(start);
        if (c == u'@') {
            ++m_i;
            while (m_i < m_n && isWordChar(m_src[m_i]))
                ++m_i;
            return make(TokenKind::Variable, m_src.mid(start, m_i - start), start);
        }
        if (isWordStart(c)) {
            while (m_i < m_n && isWordChar(m_src[m_i]))
                ++m_i;
            return make(TokenKind::Identifier, m_src.mid(start, m_i - start), start);
        }
        // Two-character operators are tried before single ones, so '<=' is not split into '<' and
        // '='.
        static const char* const twoChar[] = {"<>", "!=", ">=", "<=", "!<", "!>"};
        for (const char* op : twoChar) {
            if (c == QLatin1Char(op[0]) && at(m_i + 1) == QLatin1Char(op[1])) {
                m_i += 2;
                return make(TokenKind::Symbol, QString::fromLatin1(op), start);
            }
        }
        if (QStringLiteral("+-*/%=<>(),.;~&|^").contains(c)) {
            ++m_i;
            return make(TokenKind::Symbol, QString(c), start);
        }
        fail(QStringLiteral("carácter inesperado «%1»").arg(c), start);
    }

    Token quoted(TokenKind kind, QChar open, QChar close, int start)
    {
        ++m_i; // opening quote
        QString value;
        while (true) {
            if (m_i >= m_n)
                fail(kind == TokenKind::String ? QStringLiteral("texto sin cerrar")
                                               : QStringLiteral("nombre sin cerrar"),
                     start);
            const QChar c = m_src[m_i];
            if (c == close) {
                // 'it''s' yields it's; inside brackets, ']]' stands for ']'.
                if (at(m_i + 1) == close) { // doubled closing quote stands for itself
                    value += c;
                    m_i += 2;
                    continue;
                }
                ++m_i;
                break;
            }
            value += c;
            ++m_i;
        }
        Q_UNUSED(open);
        return make(kind, value, start);
    }

    Token number(int start)
    {
        while (m_i < m_n && m_src[m_i].isDigit())
            ++m_i;
        if (at(m_i) == u'.') {
            ++m_i;
            while (m_i < m_n && m_src[m_i].isDigit())
                ++m_i;
        }
        // An exponent is taken only when a digit follows the e or its sign: '1e5' is one number.
        // With '1e', the number ends before the e, which then starts an identifier.
        if ((at(m_i) == u'e' || at(m_i) == u'E') &&
            (at(m_i + 1).isDigit() ||
             ((at(m_i + 1) == u'+' || at(m_i + 1) == u'-') && at(m_i + 2).isDigit()))) {
            m_i += 2;
            while (m_i < m_n && m_src[m_i].isDigit())
                ++m_i;
        }
        return make(TokenKind::Number, m_src.mid(start, m_i - start), start);
    }

    Token make(TokenKind kind, QString text, int start) const
    {
        return Token{kind, std::move(text), start, m_i};
    }

    // This is a reference, so the Lexer must not outlive the string it reads; tokenize's temporary
    // Lexer keeps to that.
    const QString& m_src;
    const int m_n;
    int m_i = 0;
};

} // namespace

std::vector<Token> tokenize(const QString& source)
{
    return Lexer(source).run();
}

} // namespace db::tsql
