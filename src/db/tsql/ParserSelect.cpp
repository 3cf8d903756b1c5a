// The SELECT grammar of ParserCore: select list, FROM with joins, WHERE, GROUP BY,
// HAVING, set operators and ORDER BY.
#include "db/tsql/ParserCore.h"

namespace db::tsql {

bool ParserCore::startsSelect() const
{
    // Only a bare SELECT counts, so a source opening with "(" is told apart from a subquery by
    // tableSource, not here.
    return peek().isWord(QLatin1StringView("SELECT"));
}

std::unique_ptr<Select> ParserCore::select()
{
    // Each query, including each subquery inside an expression or FROM, takes one nesting level,
    // so deep nesting stops at kMaxNesting; the level is released when this returns.
    const Nesting nesting(*this, peek().pos);
    auto result = std::make_unique<Select>();
    // setOperators[i] joins cores[i] and cores[i+1], so "A UNION ALL B EXCEPT C" yields three
    // cores and two operators.
    result->cores.push_back(selectCore());
    while (true) {
        if (acceptWord(QLatin1StringView("UNION"))) {
            result->setOperators << (acceptWord(QLatin1StringView("ALL"))
                                         ? QStringLiteral("UNION ALL")
                                         : QStringLiteral("UNION"));
        } else if (acceptWord(QLatin1StringView("EXCEPT"))) {
            result->setOperators << QStringLiteral("EXCEPT");
        } else if (acceptWord(QLatin1StringView("INTERSECT"))) {
            result->setOperators << QStringLiteral("INTERSECT");
        } else {
            break;
        }
        result->cores.push_back(selectCore());
    }
    // Both words are checked before either is consumed. The ORDER BY comes once, after the last
    // core, and belongs to the whole compound query.
    if (peek().isWord(QLatin1StringView("ORDER")) && peek(1).isWord(QLatin1StringView("BY"))) {
        take();
        take();
        do {
            OrderItem item;
            item.expr = expression();
            if (acceptWord(QLatin1StringView("DESC")))
                item.descending = true;
            else
                acceptWord(QLatin1StringView("ASC"));
            result->orderBy.push_back(std::move(item));
        } while (acceptSymbol(QLatin1StringView(",")));
    }
    return result;
}

SelectCore ParserCore::selectCore()
{
    expectWord(QLatin1StringView("SELECT"));
    SelectCore core;
    // DISTINCT and ALL exclude each other; ALL is simply skipped.
    if (acceptWord(QLatin1StringView("DISTINCT")))
        core.distinct = true;
    else
        acceptWord(QLatin1StringView("ALL"));
    // TOP takes either a parenthesised expression, as in TOP (@n), or a bare integer: TOP 10
    // becomes the Number "10".
    if (peek().isWord(QLatin1StringView("TOP"))) {
        const int pos = take().pos;
        if (acceptSymbol(QLatin1StringView("("))) {
            core.top = expression();
            expectSymbol(QLatin1StringView(")"));
        } else {
            core.top = makeExpr(Expr::Kind::Number, peek().pos, QString::number(integer()));
        }
        // PERCENT and WITH TIES are only detected after the count, and both are refused at the
        // position of TOP.
        if (peek().isWord(QLatin1StringView("PERCENT")))
            unsupported(QStringLiteral("TOP ... PERCENT"), pos);
        if (peek().isWord(QLatin1StringView("WITH")))
            unsupported(QStringLiteral("TOP ... WITH TIES"), pos);
    }
    int assignments = 0;
    do {
        SelectItem item;
        // SELECT @name = expression: the value goes to the variable.
        if (peek().kind == TokenKind::Variable && peek(1).isSymbol(QLatin1StringView("="))) {
            item.variable = take().text;
            take();
            ++assignments;
        }
        item.expr = expression();
        // Assigning items take no alias, because their value goes to the variable and not to a
        // column.
        if (item.variable.isEmpty())
            item.alias = optionalAlias();
        core.items.push_back(std::move(item));
    } while (acceptSymbol(QLatin1StringView(",")));
    // Assignments must cover every item or none: "SELECT @a = x, y" has 1 assignment among 2 items
    // and is refused.
    if (assignments > 0 && assignments < int(core.items.size()))
        unsupported(QStringLiteral("SELECT que asigna variables y además devuelve columnas"),
                    core.items.front().expr->pos);
    if (peek().isWord(QLatin1StringView("INTO")))
        unsupported(QStringLiteral("SELECT ... INTO"), peek().pos);
    // FROM is optional, so "SELECT 1" yields a core with an empty from list.
    if (acceptWord(QLatin1StringView("FROM")))
        fromClause(core);
    if (acceptWord(QLatin1StringView("WHERE")))
        core.where = expression();
    if (peek().isWord(QLatin1StringView("GROUP")) && peek(1).isWord(QLatin1StringView("BY"))) {
        take();
        take();
        do {
            core.groupBy.push_back(expression());
        } while (acceptSymbol(QLatin1StringView(",")));
    }
    if (acceptWord(QLatin1StringView("HAVING")))
        core.having = expression();
    return core;
}

QString ParserCore::optionalAlias()
{
    // After AS, a string or any name is taken, as in AS 'Total'.
    if (acceptWord(QLatin1StringView("AS"))) {
        const Token& t = peek();
        if (t.kind == TokenKind::String || t.isName())
            return take().text;
        unexpected(t);
    }
    const Token& t = peek();
    // Without AS, only a quoted name or a non-reserved identifier becomes an alias, so in "FROM t
    // WHERE ..." the word WHERE is left for the WHERE clause.
    if (t.kind == TokenKind::QuotedName || (t.kind == TokenKind::Identifier && !isReserved(t)))
        return take().text;
    return QString();
}

void ParserCore::fromClause(SelectCore& core)
{
    // The first entry has an empty type; the writer turns that into FROM.
    Join first;
    first.source = tableSource();
    core.from.push_back(std::move(first));
    while (true) {
        Join join;
        const Token& t = peek();
        if (acceptSymbol(QLatin1StringView(","))) {
            join.type = QStringLiteral(",");
        } else if (t.isWord(QLatin1StringView("JOIN"))) {
            take();
            join.type = QStringLiteral("INNER");
        } else if (t.isWord(QLatin1StringView("INNER")) || t.isWord(QLatin1StringView("LEFT")) ||
                   t.isWord(QLatin1StringView("RIGHT")) || t.isWord(QLatin1StringView("FULL")) ||
                   t.isWord(QLatin1StringView("CROSS"))) {
            // The type is upper-cased and OUTER is dropped, so "left outer join" is stored as
            // "LEFT".
            join.type = take().text.toUpper();
            acceptWord(QLatin1StringView("OUTER"));
            if (peek().isWord(QLatin1StringView("LOOP")) ||
                peek().isWord(QLatin1StringView("HASH")) ||
                peek().isWord(QLatin1StringView("MERGE")))
                take(); // join hints do not change the result
            expectWord(QLatin1StringView("JOIN"));
        } else {
            return;
        }
        join.source = tableSource();
        // ON is required for every join except a comma join and CROSS.
        if (join.type != QLatin1StringView(",") && join.type != QLatin1StringView("CROSS")) {
            expectWord(QLatin1StringView("ON"));
            join.on = expression();
        }
        core.from.push_back(std::move(join));
    }
}

TableSource ParserCore::tableSource()
{
    TableSource source;
    source.pos = peek().pos;
    // A parenthesised source must be a subquery; anything else inside the parentheses is refused.
    if (acceptSymbol(QLatin1StringView("("))) {
        if (!startsSelect())
            unsupported(QStringLiteral("tabla entre paréntesis"), source.pos);
        source.subquery = select();
        expectSymbol(QLatin1StringView(")"));
    } else {
        source.name = qualifiedName();
        // A name followed by "(" is a table-valued function call, which is refused.
        if (peek().isSymbol(QLatin1StringView("(")))
            unsupported(QStringLiteral("función de tabla ") + source.name.join(QLatin1Char('.')),
                        source.pos);
    }
    source.alias = optionalAlias();
    // Tokens from WITH ( up to the first ")" are skipped; the loop also stops at end of input.
    if (peek().isWord(QLatin1StringView("WITH")) && peek(1).isSymbol(QLatin1StringView("("))) {
        take(); // table hints such as WITH (NOLOCK) do not change the result
        take();
        while (!atEnd() && !acceptSymbol(QLatin1StringView(")")))
            take();
    }
    return source;
}

} // namespace db::tsql
