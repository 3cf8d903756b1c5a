// The T-SQL translator on the embedded database: T-SQL in, rows out.
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/tsql/Collation.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using db::Conexion;
using db::DbError;
using db::Recordset;

// Registering the row-list type lets addColumn and QFETCH carry whole expected result sets.
Q_DECLARE_METATYPE(QList<QVariantList>)

class TestTsql : public QObject
{
    Q_OBJECT

private:
    // Removed with the test object; it serves as the program directory, so nothing from a real
    // installation is touched.
    QTemporaryDir m_dir;
    Conexion m_db;

    // Opens the statement, reads every field of each row by index until Eof, and returns an empty
    // list when the recordset is not open. A DbError from Open goes straight to the caller; select
    // and errors rely on that.
    QList<QVariantList> rows(const QString& sql)
    {
        Recordset rs(&m_db);
        rs.Open(sql);
        QList<QVariantList> out;
        if (!rs.isOpen())
            return out;
        while (!rs.Eof()) {
            QVariantList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.Fields(i);
            out << row;
            rs.MoveNext();
        }
        return out;
    }

    // Numbers compare by value, whatever their C++ type; NULL only with NULL.
    static bool sameValue(const QVariant& actual, const QVariant& expected)
    {
        if (expected.isNull() || actual.isNull())
            return expected.isNull() && actual.isNull();
        // Strings must come back as strings with exactly the same characters, so case and blanks
        // matter here even though the SQL comparison ignores them.
        if (expected.typeId() == QMetaType::QString)
            return actual.typeId() == QMetaType::QString &&
                   actual.toString() == expected.toString();
        // Dates and date-times are compared by QVariant equality, not as numbers.
        if (expected.typeId() == QMetaType::QDateTime || expected.typeId() == QMetaType::QDate)
            return actual == expected;
        bool ok = false;
        const double a = actual.toDouble(&ok);
        // The actual value must convert to a number and not be text, so "3" never matches 3.
        // Adding 1 to both sides keeps qFuzzyCompare usable when the expected value is 0, which it
        // cannot compare directly.
        return ok && actual.typeId() != QMetaType::QString &&
               qFuzzyCompare(a + 1, expected.toDouble() + 1);
    }

    // Builds the failure message, one parenthesised group per row, each cell as its type name and
    // value or NULL.
    static QString show(const QList<QVariantList>& rows)
    {
        QStringList out;
        for (const QVariantList& row : rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("NULL")
                                     : QStringLiteral("%1:'%2'").arg(
                                           QString::fromLatin1(v.typeName()), v.toString()));
            out << QLatin1Char('(') + cells.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        return out.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    // Runs once before every other slot, so all slots share this connection, the personas table
    // and the v_personas view.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        db::ConnectOptions options;
        options.programDirectory = m_dir.path();
        options.createDatabase = true;
        // The program directory points at the temporary directory and createDatabase is set, so
        // the database starts empty for each run.
        m_db.Open(QStringLiteral("provider=SQLITE;database=prueba.db"), options);
        Recordset rs(&m_db);
        // T-SQL DDL with brackets, CLUSTERED and ON [PRIMARY] goes through Recordset like any
        // other statement.
        rs.Open(QStringLiteral(
            "CREATE TABLE [dbo].[personas] ( [id] [int] NOT NULL, [nombre] [varchar](20) NULL, "
            "[ap] [char](10) NULL, [fecha] [datetime] NULL, [sueldo] [numeric](12, 2) NULL, "
            "[empresa] [numeric](3, 0) NOT NULL, CONSTRAINT [PK_personas] PRIMARY KEY CLUSTERED "
            "([id] ASC) "
            ") ON [PRIMARY]"));
        // Row 1 uses an N prefix, a padded char value and a compact date; row 2 a dashed date with
        // a time; row 3 NULLs; row 4 a doubled quote.
        rs.Open(
            QStringLiteral("INSERT INTO personas (id, nombre, ap, fecha, sueldo, empresa) VALUES "
                           "(1, N'Ana', 'Pérez    ', '20261212', 100.50, 3), "
                           "(2, 'beto', 'López', '2026-12-13 08:30:00', 200, 3), "
                           "(3, 'Álvaro', NULL, NULL, NULL, 1), "
                           "(4, 'zeta', 'O''Brien', '20261211', 50.25, 1)"));
        // The view keeps only empresa 3, which is ids 1 and 2.
        rs.Open(QStringLiteral(
            "CREATE VIEW v_personas AS SELECT p.id, p.nombre, p.fecha FROM personas AS p "
            "WHERE p.empresa = 3"));
    }

    void select_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<QVariantList>>("expected");
        // Wraps one value as a result of one row and one column.
        auto one = [](const QVariant& v) { return QList<QVariantList>{{v}}; };

        // + is typed when it runs, as T-SQL types it.
        QTest::newRow("text + text joins")
            << "select '12'+'00000'" << one(QStringLiteral("1200000"));
        QTest::newRow("number + number adds") << "select 1+2" << one(3);
        // With a number on the other side, the text '2' is converted and added rather than joined.
        QTest::newRow("number + numeric text adds") << "select 1+'2'" << one(3);
        QTest::newRow("decimal + number") << "select 1.5+2" << one(3.5);
        QTest::newRow("NULL + text is NULL") << "select NULL+'x'" << one(QVariant());
        QTest::newRow("columns joined with blanks")
            << "select rtrim(nombre)+' '+rtrim(ap) from personas where id=1"
            << one(QStringLiteral("Ana Pérez"));
        QTest::newRow("null column + text")
            << "select nombre+ap from personas where id=3" << one(QVariant());
        // empresa 3 plus '10' gives the number 13.
        QTest::newRow("number column + text number")
            << "select empresa+'10' from personas where id=1" << one(13);

        // Functions.
        QTest::newRow("STR right-aligns in 10")
            << "select STR(3)" << one(QStringLiteral("         3"));
        QTest::newRow("STR with length and decimals")
            << "select STR(3.14159, 6, 2)" << one(QStringLiteral("  3.14"));
        // A number that does not fit the length fills it with asterisks.
        QTest::newRow("STR too long gives asterisks")
            << "select STR(123456, 3)" << one(QStringLiteral("***"));
        QTest::newRow("CAST AS CHAR pads")
            << "select CAST(123 AS CHAR(6))" << one(QStringLiteral("123   "));
        QTest::newRow("CAST AS CHAR cuts text")
            << "select CAST('abcdefgh' AS CHAR(3))" << one(QStringLiteral("abc"));
        QTest::newRow("CAST AS VARCHAR")
            << "select CAST(42 AS VARCHAR(10))+'x'" << one(QStringLiteral("42x"));
        QTest::newRow("CAST AS INT") << "select CAST(' 42 ' AS INT)+1" << one(43);
        QTest::newRow("LEN ignores trailing blanks") << "select LEN('ab  ')" << one(2);
        QTest::newRow("LEN counts leading blanks and accents") << "select LEN(' ñá')" << one(3);
        QTest::newRow("LEN of NULL") << "select LEN(NULL)" << one(QVariant());
        QTest::newRow("ISNULL") << "select ISNULL(ap, 'sin') from personas where id=3"
                                << one(QStringLiteral("sin"));
        QTest::newRow("SUBSTRING")
            << "select SUBSTRING('abcdef', 2, 3)" << one(QStringLiteral("bcd"));
        // The range is counted from the start even below 1: start 0 length 3 covers positions 0 to
        // 2, of which only 1 and 2 exist, giving "ab"; start -1 keeps only position 1.
        QTest::newRow("SUBSTRING start 0")
            << "select SUBSTRING('abcdef', 0, 3)" << one(QStringLiteral("ab"));
        QTest::newRow("SUBSTRING start below 0")
            << "select SUBSTRING('abcdef', -1, 3)" << one(QStringLiteral("a"));
        QTest::newRow("SUBSTRING padded prefix")
            << "select Substring('0102',1,         2)+'00'" << one(QStringLiteral("0100"));
        QTest::newRow("RTRIM LTRIM")
            << "select '['+LTRIM(RTRIM('  a b  '))+']'" << one(QStringLiteral("[a b]"));
        QTest::newRow("UPPER with accents")
            << "select UPPER(N'ñandú')" << one(QStringLiteral("ÑANDÚ"));
        QTest::newRow("LOWER with accents")
            << "select LOWER('ÁRBOL')" << one(QStringLiteral("árbol"));
        // GETDATE read as text starts with the yyyyMMdd date, the same form the dates are stored
        // in.
        QTest::newRow("GETDATE is today")
            << "select LEFT(GETDATE(), 8)"
            << one(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));

        // Comparison follows the server's default collation.
        QTest::newRow("case and trailing blanks ignored")
            << "select case when 'a'='A ' then 1 else 0 end" << one(1);
        QTest::newRow("accented capitals equal")
            << "select case when N'Á'=N'á' then 1 else 0 end" << one(1);
        QTest::newRow("accents count") << "select case when 'a'='á' then 1 else 0 end" << one(0);
        // ap is stored as 'Pérez    ', so this matches only because trailing blanks and the é/É
        // case difference are both ignored.
        QTest::newRow("char column equals trimmed text")
            << "select id from personas where ap='PÉREZ'" << one(1);
        QTest::newRow("IN ignores case")
            << "select id from personas where nombre in ('ANA','x')" << one(1);
        QTest::newRow("NOT IN") << "select count(*) from personas where id not in (1,2)" << one(2);
        QTest::newRow("BETWEEN") << "select count(*) from personas where id between 2 and 3"
                                 << one(2);
        QTest::newRow("simple CASE ignores case")
            << "select case nombre when 'ANA' then 'si' else 'no' end from personas where id=1"
            << one(QStringLiteral("si"));
        QTest::newRow("searched CASE without ELSE")
            << "select case when id=9 then 'x' end from personas where id=1" << one(QVariant());

        // LIKE with %, _ and sets, case-insensitive beyond ASCII.
        QTest::newRow("LIKE prefix is accent-sensitive")
            << "select count(*) from personas where nombre like 'a%'" << one(1);
        QTest::newRow("LIKE accented prefix")
            << "select id from personas where nombre like N'ÁL%'" << one(3);
        QTest::newRow("LIKE without space")
            << "select id from personas where nombre like'_nA'" << one(1);
        // Count 3 means Álvaro falls inside a-c along with Ana and beto; only zeta is left out.
        QTest::newRow("LIKE set") << "select count(*) from personas where nombre like '[a-c]%'"
                                  << one(3);
        // Only zeta starts outside a-y.
        QTest::newRow("LIKE negated set")
            << "select id from personas where nombre like '[^a-y]%'" << one(4);
        // A ] right after [^ is a member of the set, so the set excludes ] and a, and x matches.
        QTest::newRow("LIKE negated set holding ]")
            << "select case when 'x' like '[^]a]' then 1 else 0 end" << one(1);
        QTest::newRow("LIKE brackets that open no set are characters")
            << "select case when '[^]' like '[^]' and '[]' like '[]' and 'a[b' like 'a[b'"
               " then 1 else 0 end"
            << one(1);
        // Ana and Álvaro are the names without an e.
        QTest::newRow("NOT LIKE") << "select count(*) from personas where nombre not like '%e%'"
                                  << one(2);
        QTest::newRow("LIKE escape")
            << "select case when '10%' like '10!%' escape '!' then 1 else 0 end" << one(1);
        QTest::newRow("LIKE quote doubled")
            << "select id from personas where ap like 'O''B%'" << one(4);

        // Dates are text 'YYYYMMDD[ HH:MM:SS]' that compare with T-SQL literals.
        QTest::newRow("date literal >=")
            << "select count(*) from personas where fecha>='20261212'" << one(2);
        QTest::newRow("date literal <")
            << "select id from personas where fecha<'20261212'" << one(4);
        QTest::newRow("date read back as date")
            << "select fecha from personas where id=2"
            << one(QDateTime(QDate(2026, 12, 13), QTime(8, 30)));
        QTest::newRow("date through a view") << "select fecha from v_personas where id=1"
                                             << one(QDateTime(QDate(2026, 12, 12), QTime(0, 0)));
        QTest::newRow("NULL date") << "select fecha from personas where id=3" << one(QVariant());
        // 2026*10000 + 12*100 + 13 = 20261213.
        QTest::newRow("YEAR MONTH DAY")
            << "select YEAR(fecha)*10000+MONTH(fecha)*100+DAY(fecha) from personas where id=2"
            << one(20261213);

        // Numbers.
        QTest::newRow("numeric(12,2) reads as number")
            << "select sueldo from personas where id=1" << one(100.5);
        QTest::newRow("numeric(3,0) reads as number")
            << "select empresa from personas where id=4" << one(1);
        // 50.25 * 30 = 1507.5.
        QTest::newRow("arithmetic") << "select sueldo*30 from personas where id=4" << one(1507.5);
        // Two integers divide as integers: 7/2 gives 3.
        QTest::newRow("integer division") << "select 7/2" << one(3);

        // Queries.
        QTest::newRow("TOP with ORDER BY")
            << "select top 2 id from personas order by id desc" << QList<QVariantList>{{4}, {3}};
        // Accents only break ties, so Álvaro sorts before Ana because l comes before n, and case
        // does not place beto after the capitals.
        QTest::newRow("ORDER BY follows the collation")
            << "select nombre from personas order by nombre"
            << QList<QVariantList>{{QStringLiteral("Álvaro")},
                                   {QStringLiteral("Ana")},
                                   {QStringLiteral("beto")},
                                   {QStringLiteral("zeta")}};
        QTest::newRow("ORDER BY an alias")
            << "select id, nombre as n from personas where empresa=1 order by n desc"
            << QList<QVariantList>{{4, QStringLiteral("zeta")}, {3, QStringLiteral("Álvaro")}};
        QTest::newRow("ORDER BY a position")
            << "select nombre, id from personas where empresa=3 order by 2 desc"
            << QList<QVariantList>{{QStringLiteral("beto"), 2}, {QStringLiteral("Ana"), 1}};
        // empresa 1 holds ids 3 and 4 and empresa 3 holds ids 1 and 2, so both groups pass HAVING.
        QTest::newRow("GROUP BY HAVING") << "select empresa, count(*) as n from personas group by "
                                            "empresa having count(*) > 1 order by empresa"
                                         << QList<QVariantList>{{1, 2}, {3, 2}};
        QTest::newRow("left join chain")
            << "Select a.id, b.id from personas as a Left join personas as b on a.id=b.id+1 "
               "inner join personas c on c.id=a.id where a.empresa=3 order by a.id"
            << QList<QVariantList>{{1, QVariant()}, {2, 1}};
        QTest::newRow("view") << "select count(*) from v_personas" << one(2);
        QTest::newRow("EXISTS subquery")
            << "select case when exists(select 1 from personas where id=4) then 1 else 0 end"
            << one(1);
        QTest::newRow("scalar subquery") << "select (select max(id) from personas)" << one(4);
        QTest::newRow("DISTINCT")
            << "select count(*) from (select distinct empresa from personas) as t" << one(2);
        QTest::newRow("UNION ALL")
            << "select 1 union all select 2" << QList<QVariantList>{{1}, {2}};
        QTest::newRow("bracketed and three-part names")
            << "select [p].[nombre] from [dbo].[personas] [p] where [p].[id] = 2"
            << one(QStringLiteral("beto"));
        QTest::newRow("comments") << "select /* block */ 1 -- line\n + 1" << one(2);
        // The name matches despite case, and type 'U' selects tables.
        QTest::newRow("sysobjects tables") << "SELECT count(name) as mostar FROM sysobjects  WHERE "
                                              " name = N'PERSONAS' AND type = 'U'"
                                           << one(1);
        QTest::newRow("sysobjects views")
            << "SELECT type FROM sysobjects WHERE name = 'v_personas'" << one(QStringLiteral("V"));
        QTest::newRow("OBJECT_ID of a table")
            << "select case when OBJECT_ID('dbo.personas') IS NOT NULL then 1 else 0 end" << one(1);
        QTest::newRow("OBJECT_ID with wrong type")
            << "select case when OBJECT_ID('personas', 'P') IS NULL then 1 else 0 end" << one(1);

        // SQL Server's limits rather than the machine's.
        QTest::newRow("SUBSTRING past the end")
            << "select SUBSTRING('abc', 2, 2147483647)" << one(QStringLiteral("bc"));
        QTest::newRow("SUBSTRING with huge arguments")
            << "select SUBSTRING('abc', -9223372036854775807, 9223372036854775807)"
            << one(QStringLiteral(""));
        // The text is 23 characters; 347 whole copies make 7981, and the test expects nothing past
        // that below the 8,000 limit.
        QTest::newRow("REPLICATE stops before 8,000")
            << "select LEN(REPLICATE('a b c d e f g h i j k l', 350))" << one(7981);
        QTest::newRow("nested REPLICATE")
            << "select LEN(REPLICATE(REPLICATE(REPLICATE('x', 8000), 8000), 8000))" << one(8000);
        // Doubling 8,000 letters would give 16,000, but the result stays at 8,000.
        QTest::newRow("REPLACE stops at 8,000")
            << "select LEN(REPLACE(REPLICATE('a', 8000), 'a', 'bb'))" << one(8000);
        QTest::newRow("CAST to int truncates")
            << "select CAST(-2.9 AS int), CAST(2.9 AS int)" << QList<QVariantList>{{-2, 2}};
        // sameValue compares numbers by value, so the long long literal for the minimum still
        // matches whatever integer type comes back.
        QTest::newRow("CAST to int at its limits")
            << "select CAST(-2147483648 AS int), CAST('2147483647' AS int)"
            << QList<QVariantList>{{-2147483648LL, 2147483647}};
        // Any nonzero number gives 1 and the text FALSE gives 0.
        QTest::newRow("CAST to bit")
            << "select CAST(5 AS bit), CAST('FALSE' AS bit)" << QList<QVariantList>{{1, 0}};
        // 30 nested parentheses stay within the depth limit, while the 10,000-deep case in errors
        // does not.
        const QString deep = QString(30, u'(') + u'1' + QString(30, u')');
        QTest::newRow("nesting within the limit") << "select " + deep << one(1);
        QStringList values;
        for (int i = 1; i <= 10000; ++i)
            values << QString::number(i);
        // A flat list of 10,000 values is not deep nesting and must run; all four ids match.
        QTest::newRow("flat IN list of 10,000 values")
            << "select count(*) from personas where id in (" + values.join(u',') + ")" << one(4);
        // A sum of 30 terms is accepted.
        QTest::newRow("chain within the limit")
            << "select 1" + QStringLiteral("+1").repeated(29) << one(30);
    }

    void select()
    {
        QFETCH(QString, sql);
        QFETCH(QList<QVariantList>, expected);
        QList<QVariantList> actual;
        // A DbError becomes a test failure that shows its message, instead of escaping the slot.
        try {
            actual = rows(sql);
        } catch (const DbError& e) {
            QFAIL(qPrintable(QStringLiteral("DbError: ") + e.message()));
        }
        // Row counts, then column counts per row, must match before any cell is compared with
        // sameValue.
        bool same = actual.size() == expected.size();
        for (qsizetype r = 0; same && r < actual.size(); ++r) {
            same = actual[r].size() == expected[r].size();
            for (qsizetype c = 0; same && c < actual[r].size(); ++c)
                same = sameValue(actual[r][c], expected[r][c]);
        }
        if (!same)
            QFAIL(qPrintable(
                QStringLiteral("got %1, expected %2").arg(show(actual), show(expected))));
    }

    // Each row names a text that the Spanish error message must contain, matched without regard to
    // case.
    void errors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown function") << "select NEWID() from personas"
                                          << "NEWID";
        QTest::newRow("unknown function position") << "select 1, SOUNDEX('a')"
                                                   << "posición 11";
        QTest::newRow("number + text that is no number") << "select 1+'abc'"
                                                         << "'abc'";
        QTest::newRow("variable outside a procedure") << "select @x"
                                                      << "@x";
        QTest::newRow("unterminated text") << "select 'abc"
                                           << "texto sin cerrar";
        QTest::newRow("missing table") << "select * from no_existe"
                                       << "no_existe";
        QTest::newRow("missing column") << "select nada from personas"
                                        << "nada";
        QTest::newRow("unsupported statement") << "TRUNCATE TABLE personas"
                                               << "TRUNCATE";
        QTest::newRow("SELECT INTO") << "select * into copia from personas"
                                     << "SELECT ... INTO";
        QTest::newRow("unknown type") << "create table t (x geography)"
                                      << "geography";
        QTest::newRow("negative SUBSTRING length") << "select SUBSTRING('abc', 1, -1)"
                                                   << "SUBSTRING";
        // Month 13 makes the date invalid, and the message quotes the literal.
        QTest::newRow("invalid date")
            << "insert into personas (id, empresa, fecha) values (9, 1, '20261332')"
            << "20261332";

        QTest::newRow("float too big for int") << "select CAST(1e300 AS int)"
                                               << "desbordamiento aritmético";
        QTest::newRow("number too big for int") << "select CAST(3000000000 AS int)"
                                                << "tipo de datos int";
        QTest::newRow("number too big for tinyint") << "select CAST(256 AS tinyint)"
                                                    << "tipo de datos tinyint";
        QTest::newRow("text too big for int") << "select CAST('99999999999' AS int)"
                                              << "desbordó una columna int";
        QTest::newRow("number too big for numeric") << "select CAST(1000 AS numeric(5,2))"
                                                    << "tipo de datos numeric";
        // char lengths stop at 8,000 and nvarchar at 4,000, and each message names its limit in
        // parentheses.
        QTest::newRow("char beyond 8,000") << "select CAST('a' AS char(2000000000))"
                                           << "(8000)";
        QTest::newRow("nvarchar beyond 4,000") << "select CAST('a' AS nvarchar(4001))"
                                               << "(4000)";
        QTest::newRow("zero length") << "select CAST('a' AS varchar(0))"
                                     << "0 no es válida";
        QTest::newRow("precision beyond 38") << "select CAST(1 AS numeric(50,2))"
                                             << "(38)";
        QTest::newRow("scale beyond precision") << "select CAST(1 AS numeric(5,6))"
                                                << "escala";
        // varchar(max) lifts the 8,000 cap, so 8,001 characters repeated 100,000 times must fail
        // with an error naming REPLICATE instead of being built.
        QTest::newRow("REPLICATE of a large value past any size")
            << "select LEN(REPLICATE(CAST(REPLICATE('x', 8000) AS varchar(max)) + 'y', 100000))"
            << "REPLICATE";

        // Nesting no tree walk can take: a message, not a crashed program.
        const QString nested = "anidada a demasiada profundidad";
        QTest::newRow("deep parentheses")
            << "select " + QString(10000, u'(') + u'1' + QString(10000, u')') << nested;
        QTest::newRow("long sum") << "select 1" + QStringLiteral("+1").repeated(60000) << nested;
        // Past what SQLite's own parser holds: its message in the same words.
        QTest::newRow("sum SQLite cannot parse")
            << "select 1" + QStringLiteral("+1").repeated(100) << nested;
        QTest::newRow("long AND chain")
            << "select 1 where 1=1" + QStringLiteral(" and 1=1").repeated(5000) << nested;
        QTest::newRow("deep NOT") << "select 1 where " + QStringLiteral("not ").repeated(5000) +
                                         "1=1"
                                  << nested;
        QTest::newRow("deep minus")
            << "select " + QStringLiteral("- ").repeated(5000) + "1" << nested;
        QTest::newRow("deep subqueries")
            << QStringLiteral("select (").repeated(1000) + "1" + QString(1000, u')') << nested;
        QTest::newRow("deep IF") << QStringLiteral("IF 1=1 ").repeated(5000) + "select 1" << nested;
    }

    void errors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mentions);
        try {
            rows(sql);
            // Reached only when rows returned without throwing.
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(mentions, Qt::CaseInsensitive), qPrintable(e.message()));
        }
    }

    void collationOrder_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("sign");
        QTest::newRow("case ignored") << "abc"
                                      << "ABC" << 0;
        QTest::newRow("trailing blanks ignored") << "abc"
                                                 << "abc   " << 0;
        QTest::newRow("blank against empty") << ""
                                             << "  " << 0;
        QTest::newRow("accent after its letter") << "a"
                                                 << "á" << -1;
        QTest::newRow("accent before the next letter") << "á"
                                                       << "b" << -1;
        QTest::newRow("accented capital equals accented small") << "Á"
                                                                << "á" << 0;
        QTest::newRow("accent decides only on a tie") << "Álvaro"
                                                      << "Ana" << -1;
        QTest::newRow("ñ after n") << "ñ"
                                   << "n" << 1;
        QTest::newRow("ñ before o") << "Ñandú"
                                    << "oso" << -1;
        QTest::newRow("prefix first") << "abc"
                                      << "abcd" << -1;
        QTest::newRow("case does not order") << "Z"
                                             << "a" << 1;
        QTest::newRow("inner blank counts") << "a b"
                                            << "ab" << -1;
        QTest::newRow("ASCII prefix then accents") << "Pérez"
                                                   << "PEREZ" << 1;
    }

    // The byte comparison SQLite calls and the text comparison agree with each other.
    void collationOrder()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(int, sign);
        // Reduces any comparison result to -1, 0 or 1.
        auto signOf = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        const QByteArray l = left.toUtf8();
        const QByteArray r = right.toUtf8();
        // Each pair is compared as UTF-8 bytes in both orders, which must give opposite signs, and
        // then through the QString overload, which must agree.
        QCOMPARE(signOf(db::tsql::compareText(l.constData(), int(l.size()), r.constData(),
                                              int(r.size()))),
                 sign);
        QCOMPARE(signOf(db::tsql::compareText(r.constData(), int(r.size()), l.constData(),
                                              int(l.size()))),
                 -sign);
        QCOMPARE(signOf(db::tsql::compareText(left, right)), sign);
    }

    // IF [NOT] EXISTS and CREATE TABLE in one batch, run twice: the table is made once.
    void ifNotExistsCreatesOnce()
    {
        // Tabs, doubled blanks and the N prefix are all part of the batch as it is run.
        const QString sql = QStringLiteral("IF not EXISTS(SELECT name  FROM \t sysobjects  WHERE  "
                                           "name = N'Extra'  AND \t type = 'U')  "
                                           "CREATE TABLE [Extra] (  [Empresa] [numeric](3, 0) NOT "
                                           "NULL,  [Nivel01] [varchar](20) NULL ) ");
        rows(sql);
        rows(QStringLiteral("insert into [Extra] values(    3,'uno')"));
        // On the second run the table exists, so CREATE is skipped and the row inserted in between
        // survives.
        rows(sql);
        QCOMPARE(rows(QStringLiteral("select Empresa, Nivel01 from Extra")),
                 (QList<QVariantList>{{qlonglong(3), QStringLiteral("uno")}}));
    }

    void updateAndDelete()
    {
        rows(QStringLiteral("CREATE TABLE cambios (id int, texto varchar(10), dia smalldatetime)"));
        rows(QStringLiteral("INSERT INTO cambios VALUES (1, 'a', '2026-01-02'), (2, 'b', NULL)"));
        // 'b' becomes 'b!', and the date is given with slashes and a time.
        rows(QStringLiteral(
            "UPDATE cambios SET texto = texto + '!', dia = '2026/03/04 10:00' WHERE id = 2"));
        // Case is ignored, so 'A' matches row 1's 'a' and deletes it.
        rows(QStringLiteral("DELETE FROM cambios WHERE texto = 'A'"));
        const auto result = rows(QStringLiteral("select id, texto, dia from cambios"));
        QCOMPARE(result.size(), 1);
        QCOMPARE(result[0][1].toString(), QStringLiteral("b!"));
        QCOMPARE(result[0][2].toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        // Stored in the form that compares with eight-digit literals.
        QCOMPARE(rows(QStringLiteral("select count(*) from cambios where dia > '20260304'"))[0][0]
                     .toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestTsql)
#include "tst_tsql.moc"
