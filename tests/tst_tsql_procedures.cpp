// Scripts and stored procedures on the embedded database: variables, IF, texts
// built and run with EXEC, temporary tables, and procedures run from their own
// CREATE PROCEDURE text.
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"

#include <QTemporaryDir>
#include <QTest>

using db::Conexion;
using db::DbError;
using db::Recordset;

// Fixture for the script and procedure tests: initTestCase builds the table and procedures once,
// and every later slot and data row runs against that same database, so rows and procedures made
// there are visible to all of them.
class TestTsqlProcedures : public QObject
{
    Q_OBJECT

private:
    // Declared before m_db, so it is built first and destroyed after the connection, keeping the
    // directory alive while the database file is open.
    QTemporaryDir m_dir;
    Conexion m_db;

    // The rows of a batch, each as its cells' texts joined by "|"; NULL as "NULL".
    QStringList rows(const QString& sql)
    {
        // Only the first result set of the batch is read; a batch with no result set leaves the
        // recordset closed and gives an empty list. A DbError from Open propagates to the caller.
        Recordset rs(&m_db);
        rs.Open(sql);
        QStringList out;
        if (!rs.isOpen())
            return out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << (rs.Fields(i).isNull() ? QStringLiteral("NULL") : rs.Fields(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // Returns the message of the DbError the batch throws, or an empty string when it runs without
    // error; any rows it gives are discarded.
    QString errorOf(const QString& sql)
    {
        try {
            rows(sql);
        } catch (const DbError& e) {
            return e.message();
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        db::ConnectOptions options;
        options.programDirectory = m_dir.path();
        options.createDatabase = true;
        // createDatabase lets the database file be made when it does not exist yet.
        m_db.Open(QStringLiteral("provider=SQLITE;database=prueba.db"), options);
        rows(QStringLiteral("CREATE TABLE gente (id int NOT NULL, nombre varchar(20) NULL)"));
        // The NULL name of id 3 is what later shows up as "NULL" cells in the procedure results.
        rows(QStringLiteral("INSERT INTO gente VALUES (1, 'Ana'), (2, 'Luis'), (3, NULL)"));
        // Saluda counts the rows with id >= @id, then builds a select text from the prefix, the
        // count and @orden and runs it with EXEC. With the defaults, @cuantos is 3, so the rows
        // are "Sr.Ana|3", "Sr.Luis|3" and "NULL|3".
        rows(QStringLiteral(
            "CREATE PROCEDURE dbo.Saluda @id INTEGER = 1, @prefijo VARCHAR (3) ='Sr.', "
            "@orden varchar(100) = '' AS SET NOCOUNT ON "
            "DECLARE @texto VARCHAR(200), @cuantos INTEGER "
            "SELECT @cuantos = count(*) FROM gente WHERE id >= @id "
            "SET @texto = 'select ''' + @prefijo + ''' + nombre as saludo, ' + STR(@cuantos) + "
            "' as total from gente where id >= ' + STR(@id) "
            "EXEC (@texto + @orden)"));
        // @n has no default, so calls without it, with extra arguments or with an unknown name
        // must fail.
        rows(QStringLiteral("CREATE PROCEDURE requiere @n int AS SELECT @n * 2 AS doble"));
        // Calls itself with no end, to reach the nesting-limit error.
        rows(QStringLiteral("CREATE PROCEDURE sinfin AS EXEC sinfin"));
    }

    // Each row pairs a batch with the rows that rows() must return for it.
    void scripts_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("declare, set, select")
            << "DECLARE @x INTEGER SET @x = 40 SELECT @x + 2" << QStringList{"42"};
        QTest::newRow("declared value and several variables")
            << "DECLARE @a int = 1, @b varchar(5) = 'b' SELECT @a, @b" << QStringList{"1|b"};
        QTest::newRow("a variable is NULL until set")
            << "DECLARE @x varchar(10) SELECT ISNULL(@x, 'nulo')" << QStringList{"nulo"};
        QTest::newRow("names ignore case")
            << "DECLARE @Total int SET @TOTAL = 3 SELECT @total" << QStringList{"3"};
        QTest::newRow("varchar cut at its length")
            << "DECLARE @t VARCHAR(3) SET @t = 'abcdef' SELECT @t" << QStringList{"abc"};
        QTest::newRow("varchar without length holds one character")
            << "DECLARE @t varchar SET @t = 'abc' SELECT @t" << QStringList{"a"};
        QTest::newRow("char filled with blanks")
            << "DECLARE @c char(4) SET @c = 'a' SELECT '[' + @c + ']'" << QStringList{"[a   ]"};
        QTest::newRow("int taken from a text")
            << "DECLARE @i int SET @i = ' 12 ' SELECT @i + 1" << QStringList{"13"};
        QTest::newRow("int drops the fraction")
            << "DECLARE @i int SET @i = 7.9 SELECT @i" << QStringList{"7"};
        QTest::newRow("bigint holds what int cannot")
            << "DECLARE @g bigint SET @g = 3000000000 SELECT @g" << QStringList{"3000000000"};
        // 4e99 is beyond bigint, yet bit takes it as 1; the same value for an int is an overflow
        // error in errors_data.
        QTest::newRow("bit is 1 for any number but 0, however large")
            << "DECLARE @b bit SET @b = 4e99 SELECT @b" << QStringList{"1"};
        QTest::newRow("a quote inside a value stays a value")
            << "DECLARE @q varchar(20) SET @q = 'O''Neil' SELECT @q + '!'"
            << QStringList{"O'Neil!"};
        // First IF: @w is '', so it becomes ' WHERE '. Second IF: @w is no longer '', so ' AND '
        // is appended, giving " WHERE  AND ".
        QTest::newRow("IF and ELSE with single statements")
            << "DECLARE @w varchar(30) SET @w = '' "
               "IF @w = '' SET @w = ' WHERE ' ELSE SET @w = @w + ' AND ' "
               "IF @w = '' SET @w = ' WHERE ' ELSE SET @w = @w + ' AND ' SELECT @w"
            << QStringList{" WHERE  AND "};
        // Both SETs run under the IF: (0 + 1) * 10 = 10.
        QTest::newRow("IF with BEGIN ... END")
            << "DECLARE @n int SET @n = 0 IF LEN('abc') > 0 BEGIN SET @n = @n + 1 SET @n = @n * "
               "10 END SELECT @n"
            << QStringList{"10"};
        // The rows with id < 3 come as Ana then Luis, and the variable keeps the last one.
        QTest::newRow("SELECT assigns the last row")
            << "DECLARE @nombre varchar(20) SELECT @nombre = nombre FROM gente WHERE id < 3 "
               "ORDER BY id SELECT @nombre"
            << QStringList{"Luis"};
        QTest::newRow("SELECT without rows leaves the variable")
            << "DECLARE @nombre varchar(20) SET @nombre = 'antes' "
               "SELECT @nombre = nombre FROM gente WHERE id = 99 SELECT @nombre"
            << QStringList{"antes"};
        QTest::newRow("EXEC of a built text gives its rows")
            << "DECLARE @s varchar(100) SET @s = 'select id from gente' "
               "EXEC (@s + ' where id > ' + STR(1) + ' order by id')"
            << QStringList{"2", "3"};
        // count(*) over the three rows of gente goes into #cuenta, and @n reads it back before the
        // table is dropped.
        QTest::newRow("temporary table filled by INSERT ... EXECUTE")
            << "CREATE TABLE #cuenta (n INTEGER) "
               "INSERT INTO #cuenta EXECUTE ('select count(*) from gente') "
               "DECLARE @n int SELECT TOP 1 @n = n FROM #cuenta DROP TABLE #cuenta SELECT @n"
            << QStringList{"3"};
        // Only the first SELECT's rows come back, because rows() reads only the first result set.
        QTest::newRow("the first rows are the batch's result")
            << "DECLARE @x int SET @x = 1 SELECT @x AS primero SELECT 2 AS segundo"
            << QStringList{"1"};
        QTest::newRow("procedure with its defaults")
            << "EXEC Saluda" << QStringList{"Sr.Ana|3", "Sr.Luis|3", "NULL|3"};
        // 'Don Juan' is cut to 'Don' by VARCHAR(3); ids >= 2 give a count of 2, and the descending
        // order by name puts Luis before the NULL name.
        QTest::newRow("procedure with arguments by position")
            << "Exec Saluda 2,'Don Juan',' order by nombre desc'"
            << QStringList{"DonLuis|2", "NULL|2"};
        // Only id 3 qualifies, so the count is 1 and the single name is NULL.
        QTest::newRow("procedure with a named argument")
            << "EXEC dbo.Saluda @orden = ' order by id desc', @id = 3" << QStringList{"NULL|1"};
        QTest::newRow("a number given as text for an int")
            << "EXEC requiere '21'" << QStringList{"42"};
    }

    void scripts()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        // A DbError is turned into a test failure with its message instead of escaping the slot.
        try {
            QCOMPARE(rows(sql), expected);
        } catch (const DbError& e) {
            QFAIL(qPrintable(QStringLiteral("DbError: ") + e.message()));
        }
    }

    // Each row pairs a batch that must throw with text its error message must contain.
    void errors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("undeclared variable") << "SET @y = 1"
                                             << "Debe declarar la variable escalar \"@y\"";
        QTest::newRow("undeclared variable in an expression") << "DECLARE @x int SELECT @z"
                                                              << "@z";
        QTest::newRow("declared twice") << "DECLARE @x int DECLARE @X varchar(3)"
                                        << "ya se declaró";
        QTest::newRow("text that is no number for an int") << "DECLARE @i int SET @i = 'x'"
                                                           << "tipo de datos int";
        QTest::newRow("number beyond int") << "DECLARE @i int SET @i = 4e99"
                                           << "desbordamiento aritmético al convertir la "
                                              "expresión al tipo de datos int";
        QTest::newRow("number beyond bigint") << "DECLARE @g bigint SET @g = 1e19"
                                              << "tipo de datos bigint";
        QTest::newRow("number beyond tinyint") << "DECLARE @t tinyint SET @t = 256"
                                               << "tipo de datos tinyint";
        // A text too large for int gives a different message from a number too large for int.
        QTest::newRow("text beyond int") << "DECLARE @i int SET @i = '3000000000'"
                                         << "desbordó una columna int";
        QTest::newRow("assignment mixed with columns")
            << "DECLARE @x int SELECT @x = id, nombre FROM gente"
            << "asigna variables y además devuelve columnas";
        QTest::newRow("INSERT ... EXEC of no query")
            << "CREATE TABLE #e (n int) INSERT INTO #e EXEC ('delete from gente where id = 0')"
            << "INSERT ... EXEC";
        QTest::newRow("error inside the built text") << "EXEC ('select nada from gente')"
                                                     << "nada";
        QTest::newRow("required parameter missing") << "EXEC requiere"
                                                    << "espera el parámetro '@n'";
        QTest::newRow("too many arguments") << "EXEC requiere 1, 2"
                                            << "demasiados argumentos";
        QTest::newRow("unknown named argument") << "EXEC requiere @m = 1"
                                                << "@m no es un parámetro";
        QTest::newRow("procedure that calls itself") << "EXEC sinfin"
                                                     << "nivel máximo de anidamiento";
        QTest::newRow("unknown procedure") << "EXEC no_existe"
                                           << "no_existe";
        // The error comes when the procedure is created, not when it is called.
        QTest::newRow("output parameter") << "CREATE PROCEDURE conSalida @x int OUTPUT AS SELECT 1"
                                          << "OUTPUT";
    }

    void errors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, mentions);
        // When nothing is thrown the message is empty, so the check fails for any non-empty
        // mention, and the message is shown on failure.
        const QString message = errorOf(sql);
        QVERIFY2(message.contains(mentions), qPrintable(message));
    }

    // A procedure's temporary tables end with it, even when it fails after
    // making them; they are never among the database's objects.
    void temporaryTablesEndWithTheirProcedure()
    {
        // Fills its temporary table through INSERT ... EXEC and then reads it back.
        rows(QStringLiteral("CREATE PROCEDURE conTemporal AS CREATE TABLE #t (n int) "
                            "INSERT INTO #t EXEC ('select 5') SELECT n FROM #t"));
        // Makes #u and then fails inside the built text.
        rows(QStringLiteral("CREATE PROCEDURE fallaTemporal AS CREATE TABLE #u (n int) "
                            "EXEC ('select nada from gente')"));
        QCOMPARE(rows(QStringLiteral("EXEC conTemporal")), QStringList{"5"});
        // A second run needs #t gone after the first, or its CREATE TABLE #t would meet the
        // existing table.
        QCOMPARE(rows(QStringLiteral("EXEC conTemporal")), QStringList{"5"});
        // Outside the procedure #t no longer exists, so the error names it.
        QVERIFY(errorOf(QStringLiteral("select n from #t")).contains(QStringLiteral("#t")));
        QVERIFY(errorOf(QStringLiteral("EXEC fallaTemporal")).contains(QStringLiteral("nada")));
        // #u is gone as well, even though its procedure ended in an error.
        QVERIFY(errorOf(QStringLiteral("select n from #u")).contains(QStringLiteral("#u")));
        // #v exists in this batch, yet the count of sysobjects names starting with '#' is 0.
        QCOMPARE(rows(QStringLiteral("CREATE TABLE #v (n int) "
                                     "select count(*) from sysobjects where name like '#%'")),
                 QStringList{"0"});
    }
};

// Test main without a GUI application; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestTsqlProcedures)
#include "tst_tsql_procedures.moc"
