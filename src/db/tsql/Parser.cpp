/*
 * Turns a T-SQL batch into a list of statement nodes by extending ParserCore's token cursor and
 * expression parser with statement grammar. batch() skips separators and calls statement(), which
 * looks at the leading keyword and hands off to one builder per statement kind. Every builder
 * takes tokens from the shared cursor, fills an AST body and wraps it with makeStatement at the
 * position of its first token. A construct outside the accepted subset throws DbError through
 * unsupported() or unexpected(), so parsing stops at the first problem and no partial list is
 * returned.
 */
#include "db/tsql/Parser.h"

#include "db/tsql/ParserCore.h"

namespace db::tsql {

namespace {

// Overrides ParserCore::statement, so the statement grammar lives here while expressions, names
// and types come from the base class.
class BatchParser final : public ParserCore
{
public:
    using ParserCore::ParserCore;

    // Loops between swallowing separators and parsing one statement until atEnd(); e.g.
    // "GO;;SELECT 1 GO" yields a single statement.
    std::vector<StatementPtr> batch()
    {
        std::vector<StatementPtr> statements;
        while (true) {
            // The empty body is deliberate: each successful accept consumes one ';' or GO, and the
            // loop repeats until neither matches.
            while (acceptSymbol(QLatin1StringView(";")) || acceptWord(QLatin1StringView("GO"))) {
            }
            if (atEnd())
                return statements;
            statements.push_back(statement());
        }
    }

private:
    // Forwards the body with its value category intact, so builders can pass temporaries or
    // std::move'd locals.
    template <typename T> StatementPtr make(int pos, T&& body)
    {
        return makeStatement(pos, std::forward<T>(body));
    }

    // A select start is tested before the identifier check. Any other token that is not an
    // identifier is a syntax error. Keyword matching then uses an uppercased copy, so it ignores
    // case.
    StatementPtr statement() override
    {
        const Token& t = peek();
        const int pos = t.pos;
        if (startsSelect())
            return make(pos, select());
        if (t.kind != TokenKind::Identifier)
            unexpected(t);
        // Uppercased once for the whole comparison chain; COMMIT/ROLLBACK also store this
        // uppercase form as the transaction kind.
        const QString word = t.text.toUpper();
        if (word == QLatin1StringView("INSERT"))
            return insert();
        if (word == QLatin1StringView("UPDATE"))
            return update();
        if (word == QLatin1StringView("DELETE"))
            return deleteStatement();
        if (word == QLatin1StringView("CREATE"))
            return create();
        if (word == QLatin1StringView("DROP"))
            return drop();
        if (word == QLatin1StringView("IF"))
            return ifStatement();
        if (word == QLatin1StringView("EXEC") || word == QLatin1StringView("EXECUTE"))
            return exec();
        if (word == QLatin1StringView("SET"))
            return set();
        if (word == QLatin1StringView("DECLARE"))
            return declare();
        // Only BEGIN TRAN or BEGIN TRANSACTION is a statement here; a BEGIN ... END block at this
        // level is rejected.
        if (word == QLatin1StringView("BEGIN")) {
            if (peek(1).isWord(QLatin1StringView("TRAN")) ||
                peek(1).isWord(QLatin1StringView("TRANSACTION"))) {
                // Consumes BEGIN and then TRAN/TRANSACTION.
                take();
                take();
                return make(pos, Transaction{QStringLiteral("BEGIN")});
            }
            unsupported(QStringLiteral("BEGIN ... END fuera de IF"), pos);
        }
        // After the keyword, one optional word is dropped: TRANSACTION, TRAN or, only when neither
        // matched, WORK.
        if (word == QLatin1StringView("COMMIT") || word == QLatin1StringView("ROLLBACK")) {
            take();
            if (!acceptWord(QLatin1StringView("TRANSACTION")) &&
                !acceptWord(QLatin1StringView("TRAN")))
                acceptWord(QLatin1StringView("WORK"));
            // word is already uppercase, so "rollback tran" produces Transaction{"ROLLBACK"}.
            return make(pos, Transaction{word});
        }
        // Every other identifier ends here; unsupported() throws, so control never leaves the
        // method without a statement.
        unsupported(t.text, pos);
    }

    StatementPtr ifStatement()
    {
        const int pos = take().pos;
        // Holds one depth level for as long as this IF is being parsed, so deeply nested IFs hit
        // the shared nesting cap instead of recursing without limit.
        const Nesting nesting(*this, pos); // IF inside IF
        If s;
        s.condition = expression();
        s.thenBranch = statementOrBlock();
        // An optional ';' after the THEN branch still lets ELSE attach, as in "IF @a = 1 SELECT 1;
        // ELSE SELECT 2".
        acceptSymbol(QLatin1StringView(";"));
        if (acceptWord(QLatin1StringView("ELSE")))
            s.elseBranch = statementOrBlock();
        return make(pos, std::move(s));
    }

    StatementPtr insert()
    {
        const int pos = take().pos;
        acceptWord(QLatin1StringView("INTO"));
        Insert s;
        s.table = qualifiedName();
        // A column list is read only if '(' is not followed by SELECT. "INSERT t (SELECT ...)"
        // therefore goes to the parenthesised-select branch below instead of being read as column
        // names.
        if (peek().isSymbol(QLatin1StringView("(")) &&
            !peek(1).isWord(QLatin1StringView("SELECT"))) {
            take();
            do {
                s.columns << name();
            } while (acceptSymbol(QLatin1StringView(",")));
            expectSymbol(QLatin1StringView(")"));
        }
        // Row sources are tried in order: VALUES with comma-separated parenthesised rows, a bare
        // select, a parenthesised select, then EXEC followed by '('. Anything else throws.
        if (acceptWord(QLatin1StringView("VALUES"))) {
            do {
                expectSymbol(QLatin1StringView("("));
                std::vector<ExprPtr> row;
                do {
                    row.push_back(expression());
                } while (acceptSymbol(QLatin1StringView(",")));
                expectSymbol(QLatin1StringView(")"));
                s.rows.push_back(std::move(row));
            } while (acceptSymbol(QLatin1StringView(",")));
        } else if (startsSelect()) {
            s.select = select();
        } else if (peek().isSymbol(QLatin1StringView("(")) &&
                   peek(1).isWord(QLatin1StringView("SELECT"))) {
            take();
            s.select = select();
            expectSymbol(QLatin1StringView(")"));
        } else if ((peek().isWord(QLatin1StringView("EXEC")) ||
                    peek().isWord(QLatin1StringView("EXECUTE"))) &&
                   peek(1).isSymbol(QLatin1StringView("("))) {
            // Consumes EXEC only; execText() is left to read from the '(' onwards.
            take();
            s.execText = execText();
        } else {
            unsupported(QStringLiteral("INSERT sin VALUES ni SELECT"), peek().pos);
        }
        return make(pos, std::move(s));
    }

    StatementPtr update()
    {
        const int pos = take().pos;
        Update s;
        s.table = qualifiedName();
        expectWord(QLatin1StringView("SET"));
        do {
            // The target may be qualified, but only its last part is kept, so "SET t.Amount = 0"
            // assigns Amount.
            QStringList target = qualifiedName();
            expectSymbol(QLatin1StringView("="));
            s.assignments.emplace_back(target.last(), expression());
        } while (acceptSymbol(QLatin1StringView(",")));
        // UPDATE with a FROM clause is rejected before WHERE is looked at.
        if (peek().isWord(QLatin1StringView("FROM")))
            unsupported(QStringLiteral("UPDATE ... FROM"), peek().pos);
        if (acceptWord(QLatin1StringView("WHERE")))
            s.where = expression();
        return make(pos, std::move(s));
    }

    StatementPtr deleteStatement()
    {
        const int pos = take().pos;
        // FROM is optional, so "DELETE t" and "DELETE FROM t" build the same node; without WHERE,
        // where stays unset.
        acceptWord(QLatin1StringView("FROM"));
        Delete s;
        s.table = qualifiedName();
        if (acceptWord(QLatin1StringView("WHERE")))
            s.where = expression();
        return make(pos, std::move(s));
    }

    StatementPtr drop()
    {
        const int pos = take().pos;
        Drop s;
        const Token& kind = peek();
        // Read before the kind check so the error can quote the original text; PROC is normalised
        // to PROCEDURE.
        s.objectType = kind.text.toUpper();
        if (s.objectType == QLatin1StringView("PROC"))
            s.objectType = QStringLiteral("PROCEDURE");
        // The kind test keeps a quoted name such as [TABLE] from passing as the keyword.
        if (kind.kind != TokenKind::Identifier ||
            !(s.objectType == QLatin1StringView("TABLE") ||
              s.objectType == QLatin1StringView("VIEW") ||
              s.objectType == QLatin1StringView("PROCEDURE") ||
              s.objectType == QLatin1StringView("INDEX")))
            unsupported(QStringLiteral("DROP ") + kind.text, kind.pos);
        // Consumes the object-type word that was only peeked at above.
        take();
        // Both IF and EXISTS must be present before either is consumed.
        if (peek().isWord(QLatin1StringView("IF")) && peek(1).isWord(QLatin1StringView("EXISTS"))) {
            take();
            take();
            s.ifExists = true;
        }
        s.name = qualifiedName();
        if (s.objectType == QLatin1StringView("INDEX") && acceptWord(QLatin1StringView("ON")))
            qualifiedName(); // DROP INDEX name ON table: index names are per database here
        return make(pos, std::move(s));
    }

    StatementPtr exec()
    {
        const int pos = take().pos;
        Exec s;
        // "EXEC (...)" is dynamic text captured by execText() and has no procedure name.
        if (peek().isSymbol(QLatin1StringView("("))) {
            s.text = execText();
            return make(pos, std::move(s));
        }
        s.name = qualifiedName();
        // A call with no arguments ends at the end of the text or at ';'.
        if (atEnd() || peek().isSymbol(QLatin1StringView(";")))
            return make(pos, std::move(s));
        // argNames stays parallel to args: each argument adds one entry, the variable's text for
        // "@p = value" and an empty QString for a positional one; "EXEC p 1, @x = 2" gives an
        // empty entry followed by the text of @x.
        do {
            if (peek().kind == TokenKind::Variable && peek(1).isSymbol(QLatin1StringView("="))) {
                s.argNames << take().text;
                take();
            } else {
                s.argNames << QString();
            }
            s.args.push_back(expression());
        } while (acceptSymbol(QLatin1StringView(",")));
        return make(pos, std::move(s));
    }

    StatementPtr set()
    {
        // SET @var is handed off before SET is consumed, so setVariable() starts at the SET token
        // itself.
        if (peek(1).kind == TokenKind::Variable)
            return setVariable();
        const int pos = take().pos;
        const Token& option = peek();
        // These session options are accepted only with ON or OFF and become a Noop; a missing
        // ON/OFF is a syntax error at the following token.
        static const char* const harmless[] = {
            "NOCOUNT",       "ANSI_NULLS", "QUOTED_IDENTIFIER",       "ANSI_PADDING",
            "ANSI_WARNINGS", "ARITHABORT", "CONCAT_NULL_YIELDS_NULL", "XACT_ABORT"};
        for (const char* word : harmless) {
            if (option.isWord(QLatin1StringView(word))) {
                take();
                if (!acceptWord(QLatin1StringView("ON")) && !acceptWord(QLatin1StringView("OFF")))
                    unexpected(peek());
                return make(pos, Noop{});
            }
        }
        // Any other SET option, or a non-word after SET, throws naming it.
        unsupported(QStringLiteral("SET ") + option.text, option.pos);
    }

    StatementPtr create()
    {
        const int pos = take().pos;
        // Kept so the word after CREATE can be reported if no form matches; the token vector is
        // not modified, so the reference stays valid.
        const Token& kind = peek();
        if (acceptWord(QLatin1StringView("TABLE")))
            return createTable(pos);
        if (acceptWord(QLatin1StringView("VIEW"))) {
            CreateView s;
            s.name = qualifiedName();
            if (acceptSymbol(QLatin1StringView("("))) {
                do {
                    s.columns << name();
                } while (acceptSymbol(QLatin1StringView(",")));
                expectSymbol(QLatin1StringView(")"));
            }
            expectWord(QLatin1StringView("AS"));
            s.select = select();
            return make(pos, std::move(s));
        }
        if (acceptWord(QLatin1StringView("PROCEDURE")) || acceptWord(QLatin1StringView("PROC"))) {
            CreateProcedure s;
            s.name = qualifiedName();
            // Stores the raw source from the CREATE keyword to the end of the whole text, trimmed,
            // before procedureDefinition() parses the body.
            s.text = m_source.mid(pos).trimmed();
            procedureDefinition(s);
            return make(pos, std::move(s));
        }
        // The remaining form is CREATE [UNIQUE] [CLUSTERED|NONCLUSTERED] INDEX. Optional words are
        // consumed before INDEX is demanded, yet the error still names the word right after
        // CREATE.
        CreateIndex s;
        s.unique = acceptWord(QLatin1StringView("UNIQUE"));
        if (!acceptWord(QLatin1StringView("CLUSTERED")))
            acceptWord(QLatin1StringView("NONCLUSTERED"));
        if (!acceptWord(QLatin1StringView("INDEX")))
            unsupported(QStringLiteral("CREATE ") + kind.text, kind.pos);
        s.name = name();
        expectWord(QLatin1StringView("ON"));
        s.table = qualifiedName();
        s.columns = keyColumns();
        skipStorageOptions();
        return make(pos, std::move(s));
    }

    // Reads "(a ASC, b)" as {a, b}: at least one name, and each ASC/DESC suffix is consumed and
    // dropped.
    QStringList keyColumns()
    {
        QStringList columns;
        expectSymbol(QLatin1StringView("("));
        do {
            columns << name();
            if (!acceptWord(QLatin1StringView("ASC")))
                acceptWord(QLatin1StringView("DESC"));
        } while (acceptSymbol(QLatin1StringView(",")));
        expectSymbol(QLatin1StringView(")"));
        return columns;
    }

    // WITH (...), ON [PRIMARY], TEXTIMAGE_ON [PRIMARY]: storage details of the server.
    void skipStorageOptions()
    {
        // Loops so these clauses may come in any order and repeat; it stops at the first token
        // that starts none of them.
        while (true) {
            if (peek().isWord(QLatin1StringView("WITH")) &&
                peek(1).isSymbol(QLatin1StringView("("))) {
                take();
                skipParenthesised();
            } else if (peek().isWord(QLatin1StringView("ON")) ||
                       peek().isWord(QLatin1StringView("TEXTIMAGE_ON"))) {
                take();
                // Consumes the filegroup name, e.g. [PRIMARY]; a reserved unquoted word here
                // throws.
                name();
            } else {
                return;
            }
        }
    }

    // Skips one balanced group using a depth counter. "(a, (b), c)" goes 1→2→1→0. The atEnd check
    // throws on a missing ')' because take() never moves past the last token, so the loop would
    // otherwise spin forever.
    void skipParenthesised()
    {
        expectSymbol(QLatin1StringView("("));
        int depth = 1;
        while (depth > 0) {
            if (atEnd())
                unexpected(peek());
            const Token& t = take();
            if (t.isSymbol(QLatin1StringView("(")))
                ++depth;
            else if (t.isSymbol(QLatin1StringView(")")))
                --depth;
        }
    }

    StatementPtr createTable(int pos)
    {
        CreateTable s;
        s.name = qualifiedName();
        expectSymbol(QLatin1StringView("("));
        do {
            // Allows a trailing comma: in "(a int,)" the loop breaks and the closing parenthesis
            // is then expected.
            if (peek().isSymbol(QLatin1StringView(")")))
                break; // a trailing comma before the closing parenthesis
            // A table-level constraint is tried first; when none starts here, the item is a column
            // definition.
            if (!tableConstraint(s))
                s.columns.push_back(columnDef());
        } while (acceptSymbol(QLatin1StringView(",")));
        expectSymbol(QLatin1StringView(")"));
        skipStorageOptions();
        return make(pos, std::move(s));
    }

    // Returns false without consuming anything if the token starts no constraint. After
    // "CONSTRAINT name" one of the constraint kinds is required.
    bool tableConstraint(CreateTable& s)
    {
        const Token& t = peek();
        if (t.isWord(QLatin1StringView("CONSTRAINT"))) {
            take();
            name();
        } else if (!(t.isWord(QLatin1StringView("PRIMARY")) ||
                     t.isWord(QLatin1StringView("UNIQUE")) ||
                     t.isWord(QLatin1StringView("FOREIGN")) ||
                     t.isWord(QLatin1StringView("CHECK")))) {
            return false;
        }
        // Each table-level PRIMARY KEY appends its column list to primaryKey; UNIQUE does the same
        // for uniqueKeys.
        if (acceptWord(QLatin1StringView("PRIMARY"))) {
            expectWord(QLatin1StringView("KEY"));
            clusteringWord();
            s.primaryKey.push_back(keyColumns());
        } else if (acceptWord(QLatin1StringView("UNIQUE"))) {
            clusteringWord();
            s.uniqueKeys.push_back(keyColumns());
        } else if (acceptWord(QLatin1StringView("FOREIGN"))) {
            // Referential rules belong to the payroll system; the copy does not enforce them.
            expectWord(QLatin1StringView("KEY"));
            keyColumns();
            expectWord(QLatin1StringView("REFERENCES"));
            qualifiedName();
            if (peek().isSymbol(QLatin1StringView("(")))
                keyColumns();
        } else {
            // Reached after "CONSTRAINT name" followed by something other than the four kinds,
            // e.g. DEFAULT; throws at that token.
            unsupported(peek().text, peek().pos);
        }
        // Clauses such as WITH (...) or ON [fg] after a constraint are skipped.
        skipStorageOptions();
        return true;
    }

    // Consumes at most one of CLUSTERED/NONCLUSTERED and discards which one it was.
    void clusteringWord()
    {
        if (!acceptWord(QLatin1StringView("CLUSTERED")))
            acceptWord(QLatin1StringView("NONCLUSTERED"));
    }

    // Parses name and type, then attributes in any order until a token matches none of them. That
    // token is left for createTable, which expects ',' or ')'. For NULL versus NOT NULL the last
    // one written wins.
    ColumnDef columnDef()
    {
        ColumnDef c;
        c.pos = peek().pos;
        c.name = name();
        c.type = typeName();
        while (true) {
            const Token& t = peek();
            // t was taken before this accept; if NULL is not accepted the cursor has not moved, so
            // t is still the current token for the NOT test.
            if (acceptWord(QLatin1StringView("NULL"))) {
                c.notNull = false;
            } else if (t.isWord(QLatin1StringView("NOT")) &&
                       peek(1).isWord(QLatin1StringView("NULL"))) {
                take();
                take();
                c.notNull = true;
            } else if (acceptWord(QLatin1StringView("IDENTITY"))) {
                c.identity = true;
                if (peek().isSymbol(QLatin1StringView("(")))
                    skipParenthesised();
            } else if (acceptWord(QLatin1StringView("CONSTRAINT"))) {
                name();
            } else if (acceptWord(QLatin1StringView("DEFAULT"))) {
                // DEFAULT takes a full expression, so "DEFAULT (0)" and "DEFAULT GETDATE()" both
                // parse.
                c.defaultValue = expression();
            } else if (acceptWord(QLatin1StringView("PRIMARY"))) {
                expectWord(QLatin1StringView("KEY"));
                clusteringWord();
                c.primaryKey = true;
            } else if (acceptWord(QLatin1StringView("UNIQUE"))) {
                clusteringWord();
                c.unique = true;
            } else if (acceptWord(QLatin1StringView("COLLATE"))) {
                name(); // text columns always compare as the server's default collation
            } else if (acceptWord(QLatin1StringView("REFERENCES"))) {
                qualifiedName();
                if (peek().isSymbol(QLatin1StringView("(")))
                    keyColumns();
            } else if (acceptWord(QLatin1StringView("ROWGUIDCOL"))) {
            } else {
                return c;
            }
        }
    }
};

} // namespace

// The constructor tokenizes the whole text, so lexer errors are thrown before any statement is
// parsed.
std::vector<StatementPtr> parseBatch(const QString& source)
{
    return BatchParser(source).batch();
}

} // namespace db::tsql
