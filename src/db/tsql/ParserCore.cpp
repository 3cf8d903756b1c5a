/*
 * Shared parsing core: a token vector with a cursor, lookahead and consume helpers, error
 * reporting with 1-based positions, name and type readers, and an expression parser with one
 * method per precedence level. From loosest to tightest the levels are OR, AND, NOT, predicates
 * (comparisons, IS, LIKE, IN, BETWEEN), + - & | ^, * / %, unary signs and primaries. Binary chains
 * are built left-nested. The Nesting guard counts depth in the shared m_nesting, so deep nesting
 * throws DbError instead of recursing without limit.
 */
#include "db/tsql/ParserCore.h"

#include "db/DbError.h"

#include <QSet>

namespace db::tsql {

namespace {

// Words that end an expression or a select item: never taken as an implicit alias.
const QSet<QString>& reservedWords()
{
    // Built once on first use; entries are uppercase, and isReserved uppercases the token before
    // the lookup.
    static const QSet<QString> words = {
        "FROM",    "WHERE",  "GROUP",   "ORDER",    "HAVING",   "UNION",  "EXCEPT", "INTERSECT",
        "ON",      "JOIN",   "LEFT",    "RIGHT",    "INNER",    "OUTER",  "FULL",   "CROSS",
        "AS",      "AND",    "OR",      "NOT",      "THEN",     "WHEN",   "ELSE",   "END",
        "SELECT",  "INSERT", "UPDATE",  "DELETE",   "CREATE",   "DROP",   "IF",     "EXEC",
        "EXECUTE", "SET",    "BEGIN",   "COMMIT",   "ROLLBACK", "VALUES", "INTO",   "LIKE",
        "IN",      "IS",     "BETWEEN", "ESCAPE",   "DECLARE",  "GO",     "WITH",   "ASC",
        "DESC",    "BY",     "TOP",     "DISTINCT", "NULL",     "CASE",   "RETURN", "PRINT",
        "ALL",     "EXISTS", "USE",     "TRUNCATE", "ALTER",    "GRANT"};
    return words;
}

} // namespace

ExprPtr makeExpr(Expr::Kind kind, int pos, QString text)
{
    // Only kind, pos and text are set; callers fill args, names, select and flags afterwards.
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = pos;
    e->text = std::move(text);
    return e;
}

// Tokenizing happens during construction, so lexer errors come out of the constructor; m_source
// keeps the raw text for builders that slice it.
ParserCore::ParserCore(const QString& source) : m_source(source), m_tokens(tokenize(source)) {}

// Clamps the index to the last token, so lookahead past the end keeps returning that token; with 3
// tokens and m_i = 2, peek(5) reads index 2.
const Token& ParserCore::peek(int ahead) const
{
    const size_t i = std::min(m_i + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[i];
}

// Returns the current token and advances only when another token follows, so at the last token
// repeated calls return it again; the reference stays valid because m_tokens is never modified.
const Token& ParserCore::take()
{
    const Token& t = m_tokens[m_i];
    if (m_i + 1 < m_tokens.size())
        ++m_i;
    return t;
}

// Consumes the token only on a case-insensitive word match; a quoted name never matches.
bool ParserCore::acceptWord(QLatin1StringView word)
{
    if (!peek().isWord(word))
        return false;
    take();
    return true;
}

// Consumes the token only when it is the exact symbol text.
bool ParserCore::acceptSymbol(QLatin1StringView symbol)
{
    if (!peek().isSymbol(symbol))
        return false;
    take();
    return true;
}

// Reports the expected word in uppercase and the found token's position plus one; an End token is
// described as the end of the text instead of by its empty text.
void ParserCore::expectWord(QLatin1StringView word)
{
    if (!acceptWord(word)) {
        const Token& t = peek();
        throw DbError(
            QStringLiteral("Error de sintaxis: se esperaba %1 en la posición %2 (se encontró «%3»)")
                .arg(QString(word).toUpper())
                .arg(t.pos + 1)
                .arg(t.kind == TokenKind::End ? QStringLiteral("fin del texto") : t.text));
    }
}

void ParserCore::expectSymbol(QLatin1StringView symbol)
{
    if (!acceptSymbol(symbol)) {
        const Token& t = peek();
        throw DbError(
            QStringLiteral(
                "Error de sintaxis: se esperaba «%1» en la posición %2 (se encontró «%3»)")
                .arg(QString(symbol))
                .arg(t.pos + 1)
                .arg(t.kind == TokenKind::End ? QStringLiteral("fin del texto") : t.text));
    }
}

// Always throws; callers place it where control must not continue.
void ParserCore::unexpected(const Token& token) const
{
    if (token.kind == TokenKind::End)
        throw DbError(
            QStringLiteral("Error de sintaxis: fin inesperado del texto en la posición %1")
                .arg(token.pos + 1));
    throw DbError(QStringLiteral("Error de sintaxis: «%1» inesperado en la posición %2")
                      .arg(token.text)
                      .arg(token.pos + 1));
}

// Always throws, reporting the construct text and the 1-based position.
void ParserCore::unsupported(const QString& construct, int pos) const
{
    throw DbError(QStringLiteral("Construcción de T-SQL no soportada: %1 en la posición %2")
                      .arg(construct)
                      .arg(pos + 1));
}

// Only unquoted identifiers can be reserved, so [FROM] or "FROM" remains usable as a name.
bool ParserCore::isReserved(const Token& token) const
{
    return token.kind == TokenKind::Identifier && reservedWords().contains(token.text.toUpper());
}

QString ParserCore::name()
{
    const Token& t = peek();
    // Accepts an identifier or quoted name; an unquoted reserved word is a syntax error, so
    // "SELECT a FROM" cannot take FROM as a column.
    if (!t.isName() || (t.kind == TokenKind::Identifier && isReserved(t)))
        unexpected(t);
    return take().text;
}

// "a.b.c" gives {a, b, c}; "srv..t" gives {srv, "", t}, with the empty part standing for the
// omitted middle name.
QStringList ParserCore::qualifiedName()
{
    QStringList parts{name()};
    while (peek().isSymbol(QLatin1StringView("."))) {
        take();
        if (peek().isSymbol(QLatin1StringView("."))) { // server..table: empty schema part
            parts << QString();
            // continue returns to the loop test, which finds the second '.' and consumes it before
            // reading the next name.
            continue;
        }
        parts << name();
    }
    return parts;
}

// Conversion happens before the kind check; either a non-number or a value that overflows int,
// such as "9999999999", raises unexpected at this token.
int ParserCore::integer()
{
    const Token& t = peek();
    bool ok = false;
    const int value = t.text.toInt(&ok);
    if (t.kind != TokenKind::Number || !ok)
        unexpected(t);
    take();
    return value;
}

// Lowercases the type name and reads an optional "(max)", "(n)" or "(n,s)"; "decimal(10,2)" gives
// length 10 and scale 2, and without parentheses these fields keep their defaults.
Expr::Type ParserCore::typeName()
{
    const Token& first = peek();
    if (!first.isName())
        unexpected(first);
    Expr::Type type;
    type.name = take().text.toLower();
    // Two-word type names: "double precision", "national char varying"...
    if (type.name == QLatin1StringView("double") && acceptWord(QLatin1StringView("precision")))
        type.name = QStringLiteral("float");
    if (acceptSymbol(QLatin1StringView("("))) {
        if (acceptWord(QLatin1StringView("max"))) {
            type.max = true;
        } else {
            type.length = integer();
            if (acceptSymbol(QLatin1StringView(",")))
                type.scale = integer();
        }
        expectSymbol(QLatin1StringView(")"));
    }
    return type;
}

// This constructor takes one level at once, and can throw if the cap is already reached.
ParserCore::Nesting::Nesting(ParserCore& parser, int pos) : m_parser(parser)
{
    deeper(pos);
}

// Gives back exactly the levels this guard added, also while an exception unwinds, so m_nesting
// returns to its earlier value.
ParserCore::Nesting::~Nesting()
{
    m_parser.m_nesting -= m_levels;
}

void ParserCore::Nesting::deeper(int pos)
{
    // Checked before incrementing, so m_nesting never goes above kMaxNesting; pos is only for the
    // message.
    if (m_parser.m_nesting >= kMaxNesting)
        throw DbError(QStringLiteral("Alguna parte de la instrucción SQL está anidada a demasiada "
                                     "profundidad (más de %1 niveles, posición %2). Vuelva a "
                                     "escribir la consulta o divídala en consultas más pequeñas.")
                          .arg(kMaxNesting)
                          .arg(pos + 1));
    ++m_parser.m_nesting;
    ++m_levels;
}

ExprPtr ParserCore::expression()
{
    // Every entry into expression() counts one level, so recursion through parentheses, subqueries
    // and call arguments is bounded.
    const Nesting nesting(*this, peek().pos);
    return orExpr();
}

// Left-associative: "a OR b OR c" becomes OR(OR(a, b), c). Each OR adds a level to chain because
// the tree grows deeper on the left; the levels are released when the method returns.
ExprPtr ParserCore::orExpr()
{
    ExprPtr left = andExpr();
    Nesting chain(*this);
    while (peek().isWord(QLatin1StringView("OR"))) {
        const int pos = take().pos;
        chain.deeper(pos);
        auto e = makeExpr(Expr::Kind::Binary, pos, QStringLiteral("OR"));
        e->args.push_back(std::move(left));
        e->args.push_back(andExpr());
        left = std::move(e);
    }
    return left;
}

// Same shape as orExpr one level tighter, so "a OR b AND c" groups as a OR (b AND c).
ExprPtr ParserCore::andExpr()
{
    ExprPtr left = notExpr();
    Nesting chain(*this);
    while (peek().isWord(QLatin1StringView("AND"))) {
        const int pos = take().pos;
        chain.deeper(pos);
        auto e = makeExpr(Expr::Kind::Binary, pos, QStringLiteral("AND"));
        e->args.push_back(std::move(left));
        e->args.push_back(notExpr());
        left = std::move(e);
    }
    return left;
}

// Recurses on repeated NOT, so "NOT NOT a" nests two Unary nodes, each counted by its own guard.
ExprPtr ParserCore::notExpr()
{
    if (peek().isWord(QLatin1StringView("NOT"))) {
        const int pos = take().pos;
        const Nesting nesting(*this, pos);
        auto e = makeExpr(Expr::Kind::Unary, pos, QStringLiteral("NOT"));
        e->args.push_back(notExpr());
        return e;
    }
    return predicate();
}

ExprPtr ParserCore::predicate()
{
    // EXISTS must be followed by a parenthesised select and is not combined with the operators
    // below.
    if (peek().isWord(QLatin1StringView("EXISTS"))) {
        const int pos = take().pos;
        expectSymbol(QLatin1StringView("("));
        auto e = makeExpr(Expr::Kind::Exists, pos);
        e->select = select();
        expectSymbol(QLatin1StringView(")"));
        return e;
    }
    ExprPtr left = additive();
    Nesting chain(*this);
    // Applies comparisons and tests repeatedly to the result so far, so "a = b = c" also parses,
    // as (a = b) = c.
    while (true) {
        const Token& t = peek();
        if (t.kind == TokenKind::Symbol &&
            (t.text == QLatin1StringView("=") || t.text == QLatin1StringView("<>") ||
             t.text == QLatin1StringView("!=") || t.text == QLatin1StringView("<") ||
             t.text == QLatin1StringView(">") || t.text == QLatin1StringView("<=") ||
             t.text == QLatin1StringView(">=") || t.text == QLatin1StringView("!<") ||
             t.text == QLatin1StringView("!>"))) {
            const Token& op = take();
            chain.deeper(op.pos);
            auto e = makeExpr(Expr::Kind::Binary, op.pos, op.text);
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            left = std::move(e);
            continue;
        }
        // Position of the NOT or of the test word, taken before anything is consumed.
        const int pos = t.pos;
        bool negated = false;
        // NOT is consumed only in front of LIKE, IN or BETWEEN; otherwise it stays in place and
        // the loop ends at the fallback return.
        if (t.isWord(QLatin1StringView("NOT")) &&
            (peek(1).isWord(QLatin1StringView("LIKE")) || peek(1).isWord(QLatin1StringView("IN")) ||
             peek(1).isWord(QLatin1StringView("BETWEEN")))) {
            take();
            negated = true;
        }
        const bool test =
            peek().isWord(QLatin1StringView("IS")) || peek().isWord(QLatin1StringView("LIKE")) ||
            peek().isWord(QLatin1StringView("IN")) || peek().isWord(QLatin1StringView("BETWEEN"));
        // Depth is counted only when a test follows, so a plain operand costs no level here.
        if (test)
            chain.deeper(pos);
        if (acceptWord(QLatin1StringView("IS"))) {
            auto e = makeExpr(Expr::Kind::IsNull, pos);
            // Negation for IS comes from a NOT after IS; the negated flag above is never set on
            // this path.
            e->negated = acceptWord(QLatin1StringView("NOT"));
            expectWord(QLatin1StringView("NULL"));
            e->args.push_back(std::move(left));
            left = std::move(e);
        } else if (acceptWord(QLatin1StringView("LIKE"))) {
            auto e = makeExpr(Expr::Kind::Like, pos);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            if (acceptWord(QLatin1StringView("ESCAPE")))
                e->args.push_back(additive());
            left = std::move(e);
        } else if (acceptWord(QLatin1StringView("IN"))) {
            auto e = makeExpr(Expr::Kind::In, pos);
            e->negated = negated;
            e->args.push_back(std::move(left));
            expectSymbol(QLatin1StringView("("));
            // IN takes either a subquery or a list; "x IN (1, 2)" gives args {x, 1, 2}, with the
            // tested value first.
            if (startsSelect()) {
                e->select = select();
            } else {
                do {
                    e->args.push_back(expression());
                } while (acceptSymbol(QLatin1StringView(",")));
            }
            expectSymbol(QLatin1StringView(")"));
            left = std::move(e);
        } else if (acceptWord(QLatin1StringView("BETWEEN"))) {
            auto e = makeExpr(Expr::Kind::Between, pos);
            e->negated = negated;
            e->args.push_back(std::move(left));
            // Both bounds are parsed at the additive level, so the AND between them is not taken
            // as a logical AND.
            e->args.push_back(additive());
            expectWord(QLatin1StringView("AND"));
            e->args.push_back(additive());
            left = std::move(e);
        } else {
            return left;
        }
    }
}

// Bitwise &, | and ^ share the level of + and -; "a - b + c" becomes (a - b) + c.
ExprPtr ParserCore::additive()
{
    ExprPtr left = multiplicative();
    Nesting chain(*this);
    while (true) {
        const Token& t = peek();
        if (!(t.isSymbol(QLatin1StringView("+")) || t.isSymbol(QLatin1StringView("-")) ||
              t.isSymbol(QLatin1StringView("&")) || t.isSymbol(QLatin1StringView("|")) ||
              t.isSymbol(QLatin1StringView("^"))))
            return left;
        chain.deeper(t.pos);
        const Token& op = take();
        auto e = makeExpr(Expr::Kind::Binary, op.pos, op.text);
        e->args.push_back(std::move(left));
        e->args.push_back(multiplicative());
        left = std::move(e);
    }
}

// Binds tighter than additive, so "a + b * c" groups as a + (b * c).
ExprPtr ParserCore::multiplicative()
{
    ExprPtr left = unary();
    Nesting chain(*this);
    while (true) {
        const Token& t = peek();
        if (!(t.isSymbol(QLatin1StringView("*")) || t.isSymbol(QLatin1StringView("/")) ||
              t.isSymbol(QLatin1StringView("%"))))
            return left;
        chain.deeper(t.pos);
        const Token& op = take();
        auto e = makeExpr(Expr::Kind::Binary, op.pos, op.text);
        e->args.push_back(std::move(left));
        e->args.push_back(unary());
        left = std::move(e);
    }
}

// A '-' directly before a number is folded into one Number literal, e.g. "-5" becomes text "-5".
// Other signs, including '~', wrap their operand in a Unary node, so "- -5" gives Unary(-, Number
// "-5").
ExprPtr ParserCore::unary()
{
    const Token& t = peek();
    if (t.isSymbol(QLatin1StringView("-")) || t.isSymbol(QLatin1StringView("+")) ||
        t.isSymbol(QLatin1StringView("~"))) {
        const Token& op = take();
        if (op.text == QLatin1StringView("-") &&
            peek().kind == TokenKind::Number) // -5: one literal
            return makeExpr(Expr::Kind::Number, op.pos, QLatin1Char('-') + take().text);
        const Nesting nesting(*this, op.pos);
        auto e = makeExpr(Expr::Kind::Unary, op.pos, op.text);
        e->args.push_back(unary());
        return e;
    }
    return primary();
}

ExprPtr ParserCore::primary()
{
    const Token& t = peek();
    switch (t.kind) {
    case TokenKind::Number:
        return makeExpr(Expr::Kind::Number, t.pos, take().text);
    case TokenKind::String:
        return makeExpr(Expr::Kind::String, t.pos, take().text);
    case TokenKind::Variable:
        return makeExpr(Expr::Kind::Variable, t.pos, take().text);
    case TokenKind::Symbol:
        // After '(' a select start makes a Subquery node; anything else becomes a Paren node
        // around a full expression.
        if (t.text == QLatin1StringView("(")) {
            const int pos = take().pos;
            if (startsSelect()) {
                auto e = makeExpr(Expr::Kind::Subquery, pos);
                e->select = select();
                expectSymbol(QLatin1StringView(")"));
                return e;
            }
            auto e = makeExpr(Expr::Kind::Paren, pos);
            e->args.push_back(expression());
            expectSymbol(QLatin1StringView(")"));
            return e;
        }
        // A bare '*' becomes AllColumns with no name parts.
        if (t.text == QLatin1StringView("*")) {
            return makeExpr(Expr::Kind::AllColumns, take().pos);
        }
        // unexpected() throws, so control never falls through into the Identifier case.
        unexpected(t);
    case TokenKind::Identifier:
        if (t.isWord(QLatin1StringView("NULL")))
            return makeExpr(Expr::Kind::Null, take().pos);
        if (t.isWord(QLatin1StringView("CASE")))
            return caseExpr(take().pos);
        if (t.isWord(QLatin1StringView("CAST")) && peek(1).isSymbol(QLatin1StringView("(")))
            return castExpr(take().pos, false);
        if (t.isWord(QLatin1StringView("CONVERT")) && peek(1).isSymbol(QLatin1StringView("(")))
            return castExpr(take().pos, true);
        // A reserved word is allowed only when '(' follows, so "LEFT(x, 2)" parses as a call while
        // a bare FROM is an error.
        if (isReserved(t) && !peek(1).isSymbol(QLatin1StringView("(")))
            unexpected(t);
        return callOrColumn();
    case TokenKind::QuotedName:
        return callOrColumn();
    case TokenKind::End:
        unexpected(t);
    }
    unexpected(t);
}

ExprPtr ParserCore::callOrColumn()
{
    const int pos = peek().pos;
    // Takes the first name part without checking reserved words; primary() has already checked the
    // token.
    QStringList parts{take().text};
    while (peek().isSymbol(QLatin1StringView("."))) {
        take();
        // A trailing ".*" ends the name: "t.*" becomes AllColumns with names {t}.
        if (peek().isSymbol(QLatin1StringView("*"))) {
            take();
            auto e = makeExpr(Expr::Kind::AllColumns, pos);
            e->names = parts;
            return e;
        }
        if (!peek().isName())
            unexpected(peek());
        parts << take().text;
    }
    if (!peek().isSymbol(QLatin1StringView("("))) {
        auto e = makeExpr(Expr::Kind::Column, pos);
        e->names = parts;
        return e;
    }
    take(); // (
    // Calls are keyed by their last part in uppercase: "dbo.fn(x)" gives text "FN" and names {dbo,
    // fn}.
    auto e = makeExpr(Expr::Kind::Call, pos, parts.last().toUpper());
    e->names = parts;
    // "COUNT(*)" sets star. Otherwise DISTINCT is recorded, ALL is consumed and dropped, and "f()"
    // keeps an empty args list.
    if (acceptSymbol(QLatin1StringView("*"))) {
        e->star = true;
    } else if (!peek().isSymbol(QLatin1StringView(")"))) {
        e->distinct = acceptWord(QLatin1StringView("DISTINCT"));
        acceptWord(QLatin1StringView("ALL"));
        do {
            e->args.push_back(expression());
        } while (acceptSymbol(QLatin1StringView(",")));
    }
    expectSymbol(QLatin1StringView(")"));
    // A window clause after any call is rejected.
    if (peek().isWord(QLatin1StringView("OVER")))
        unsupported(QStringLiteral("OVER"), peek().pos);
    return e;
}

// args hold an optional base, then WHEN/THEN pairs, then an optional ELSE, and the hasBase/hasElse
// flags tell them apart. "CASE x WHEN 1 THEN 'a' ELSE 'b' END" gives args {x, 1, 'a', 'b'} with
// both flags set. At least one WHEN is required.
ExprPtr ParserCore::caseExpr(int pos)
{
    auto e = makeExpr(Expr::Kind::Case, pos);
    if (!peek().isWord(QLatin1StringView("WHEN"))) {
        e->hasBase = true;
        e->args.push_back(expression());
    }
    if (!peek().isWord(QLatin1StringView("WHEN")))
        unexpected(peek());
    while (acceptWord(QLatin1StringView("WHEN"))) {
        e->args.push_back(expression());
        expectWord(QLatin1StringView("THEN"));
        e->args.push_back(expression());
    }
    if (acceptWord(QLatin1StringView("ELSE"))) {
        e->hasElse = true;
        e->args.push_back(expression());
    }
    expectWord(QLatin1StringView("END"));
    return e;
}

// CAST(expr AS type) and CONVERT(type, expr) give the same Cast node with one argument; a third
// CONVERT argument is rejected as unsupported.
ExprPtr ParserCore::castExpr(int pos, bool isConvert)
{
    expectSymbol(QLatin1StringView("("));
    auto e = makeExpr(Expr::Kind::Cast, pos);
    if (isConvert) {
        e->type = typeName();
        expectSymbol(QLatin1StringView(","));
        e->args.push_back(expression());
        if (acceptSymbol(QLatin1StringView(",")))
            unsupported(QStringLiteral("CONVERT con estilo"), pos);
    } else {
        e->args.push_back(expression());
        expectWord(QLatin1StringView("AS"));
        e->type = typeName();
    }
    expectSymbol(QLatin1StringView(")"));
    return e;
}

} // namespace db::tsql
