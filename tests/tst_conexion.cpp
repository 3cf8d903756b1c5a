// Conexion and Recordset: connection strings, opening and failing, time-outs,
// reading rows, and the ODBC path through the driver manager.
#include "db/Conexion.h"
#include "db/ConnectionString.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "db/SqlLiteral.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using db::Conexion;
using db::ConnectionTarget;
using db::ConnectOptions;
using db::DbError;
using db::Recordset;

namespace {

// Whether the ODBC driver manager knows a driver of this name.
bool odbcDriverRegistered(const QString& name)
{
    // The folder of odbcinst.ini comes from ODBCSYSINI, or /etc when that is unset. A file that
    // cannot be opened means no driver is registered.
    const QString dir = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    QFile ini(dir + QStringLiteral("/odbcinst.ini"));
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString text = QString::fromUtf8(ini.readAll());
    // A driver counts as registered when one line holds exactly its bracketed name. escape makes
    // braces or dots in the name literal, and MultilineOption makes ^ and $ match at each line.
    return text.contains(
        QRegularExpression(QStringLiteral("^\\[%1\\]\\s*$").arg(QRegularExpression::escape(name)),
                           QRegularExpression::MultilineOption));
}

// A TCP socket listening on 127.0.0.1 that never accepts: the kernel completes
// the handshake and the client waits for an answer that never comes.
class SilentListener
{
public:
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back. If any
    // step fails, m_port stays 0, and the tests check for that.
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // The listen backlog lets client connections complete into the queue even though accept is
        // never called.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_fd, 4) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(); }
    // close may be called early; m_fd becomes -1, so the destructor's second call does nothing.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// Runs the action and returns the DbError message, or an empty string when nothing was thrown.
// Other exceptions are not caught.
QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestConexion : public QObject
{
    Q_OBJECT

private:
    // m_db stays open on datos.db in m_dir for the whole test case, so later tests share the
    // tables made in initTestCase.
    QTemporaryDir m_dir;
    Conexion m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ConnectOptions options;
        // programDirectory resolves the relative database name inside the temporary folder, and
        // createDatabase lets the open make the file.
        options.programDirectory = m_dir.path();
        options.createDatabase = true;
        m_db.Open(QStringLiteral("provider=SQLITE;database=datos.db"), options);
        Recordset rs(&m_db);
        rs.Open(QStringLiteral(
            "CREATE TABLE gente (id int NOT NULL, nombre varchar(30) NULL, alta datetime NULL)"));
        // The second row is NULL in both nullable columns; readsRowsByNameAndPosition reads it.
        rs.Open(QStringLiteral("INSERT INTO gente VALUES (1, 'Ana', '20260101'), (2, NULL, NULL), "
                               "(3, 'Eva', '20260301')"));
        rs.Open(QStringLiteral("CREATE TABLE telefonos (id int NOT NULL, numero varchar(20))"));
        // Id 1 has two phone numbers, so a left join from gente gives four rows for three people.
        rs.Open(QStringLiteral("INSERT INTO telefonos VALUES (1, '555-0101'), (1, '555-0102')"));
    }

    void mapsConnectionStrings_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("tds");
        QTest::addColumn<QString>("odbc");

        QTest::newRow("login with user and password")
            << "provider=SQLOLEDB; OLE DB Services = -2; "
               "server=(local);database=nomina;uid=sa;pwd=vrem"
            << "FreeTDS"
            << ""
            << "DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=1433;DATABASE=nomina;UID=sa;PWD=vrem;TDS_"
               "Version=7.4;"
               "ClientCharset=UTF-8;";
        // The trusted connection flag is passed on, written as "Yes", in place of UID and PWD.
        QTest::newRow("Windows authentication")
            << "provider=SQLOLEDB; OLE DB Services = -2; server=srv01;database=nomina; "
               "Trusted_Connection=yes"
            << "FreeTDS"
            << ""
            << "DRIVER={FreeTDS};SERVER=srv01;PORT=1433;DATABASE=nomina;Trusted_Connection=Yes;TDS_"
               "Version=7.4;"
               "ClientCharset=UTF-8;";
        QTest::newRow("level names window form")
            << "provider=SQLNCLI11;server=srv01;database=nomina;uid=rh;pwd=x"
            << "FreeTDS"
            << ""
            << "DRIVER={FreeTDS};SERVER=srv01;PORT=1433;DATABASE=nomina;UID=rh;PWD=x;TDS_Version=7."
               "4;"
               "ClientCharset=UTF-8;";
        // A named instance gets no PORT, unlike a bare server name.
        QTest::newRow("named instance")
            << "provider=MSOLEDBSQL;server=srv01\\SQL2019;database=n;uid=u;pwd=p"
            << "FreeTDS"
            << ""
            << "DRIVER={FreeTDS};SERVER=srv01\\SQL2019;DATABASE=n;UID=u;PWD=p;TDS_Version=7.4;"
               "ClientCharset=UTF-8;";
        // "host,port" is split into SERVER and PORT, and the given TDS version 8.0 replaces the
        // default.
        QTest::newRow("host and port")
            << "provider=SQLOLEDB;server=10.0.0.5,1500;database=n;uid=u;pwd=p"
            << "FreeTDS"
            << "8.0"
            << "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1500;DATABASE=n;UID=u;PWD=p;TDS_Version=8.0;"
               "ClientCharset=UTF-8;";
        // The braced value is kept whole, doubled closing brace included, so its semicolon does
        // not end the password.
        QTest::newRow("password with semicolon and braces")
            << "provider=SQLOLEDB;server=s;database=n;uid=u;pwd={a;b}}c}"
            << "FreeTDS"
            << ""
            << "DRIVER={FreeTDS};SERVER=s;PORT=1433;DATABASE=n;UID=u;PWD={a;b}}c};TDS_Version=7.4;"
               "ClientCharset=UTF-8;";
        // Keys match in any case, blanks around keys and values are dropped, and the output keys
        // are written in upper case.
        QTest::newRow("values trimmed, keys in any case")
            << "Provider = SQLOLEDB ; SERVER = s ; Database = n ; UID = u ; PWD = p "
            << "FreeTDS"
            << ""
            << "DRIVER={FreeTDS};SERVER=s;PORT=1433;DATABASE=n;UID=u;PWD=p;TDS_Version=7.4;"
               "ClientCharset=UTF-8;";
        // A driver other than FreeTDS gets the server exactly as written, port included, and no
        // TDS or charset attributes.
        QTest::newRow("Microsoft driver keeps the server as written")
            << "provider=SQLOLEDB;server=(local),1433;database=n;uid=u;pwd=p"
            << "ODBC Driver 18 for SQL Server"
            << ""
            << "DRIVER={ODBC Driver 18 for SQL Server};SERVER=(local),1433;DATABASE=n;UID=u;PWD=p;";
        // For MSDASQL the attributes other than the provider are copied through, each ending in a
        // semicolon, and the driver option is not used.
        QTest::newRow("ODBC provider passes attributes through")
            << "provider=MSDASQL;Driver={SQLite3};Database=/tmp/x.db"
            << ""
            << ""
            << "Driver={SQLite3};Database=/tmp/x.db;";
    }

    void mapsConnectionStrings()
    {
        QFETCH(QString, ado);
        QFETCH(QString, driver);
        QFETCH(QString, tds);
        QFETCH(QString, odbc);
        ConnectOptions options;
        options.odbcDriver = driver;
        options.tdsVersion = tds;
        const ConnectionTarget target = db::mapConnectionString(ado, options);
        // Every row here maps to an ODBC target; only the embedded provider gives a Sqlite one.
        QVERIFY(target.kind != ConnectionTarget::Kind::Sqlite);
        QCOMPARE(target.odbcConnectionString, odbc);
    }

    void mapsEmbeddedDatabasePaths_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("path");
        // Backslashes become slashes and a relative name is placed under programDirectory:
        // "demo\nomina.db" gives "/opt/tab/demo/nomina.db".
        QTest::newRow("relative to the program") << "provider=SQLITE;database=demo\\nomina.db"
                                                 << "/opt/tab/demo/nomina.db";
        // An absolute path is kept as it is, and the server key plays no part for the embedded
        // provider.
        QTest::newRow("absolute")
            << "Provider=sqlite; OLE DB Services = -2; server=(local);database=/data/n.db"
            << "/data/n.db";
    }

    void mapsEmbeddedDatabasePaths()
    {
        QFETCH(QString, ado);
        QFETCH(QString, path);
        ConnectOptions options;
        options.programDirectory = QStringLiteral("/opt/tab");
        const ConnectionTarget target = db::mapConnectionString(ado, options);
        QCOMPARE(target.kind, ConnectionTarget::Kind::Sqlite);
        QCOMPARE(target.sqlitePath, path);
    }

    void refusesBadConnectionStrings_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("unknown provider") << "provider=Microsoft.Jet.OLEDB.4.0;data source=x.mdb"
                                          << "Microsoft.Jet";
        QTest::newRow("no provider") << "server=s;database=d"
                                     << "Proveedor";
        QTest::newRow("no server") << "provider=SQLOLEDB;database=d;uid=u;pwd=p"
                                   << "server";
        QTest::newRow("no database file") << "provider=SQLITE;server=(local)"
                                          << "database";
    }

    void refusesBadConnectionStrings()
    {
        QFETCH(QString, ado);
        QFETCH(QString, mentions);
        // Default options are enough, since each string fails during mapping.
        const QString message = errorOf([&] { db::mapConnectionString(ado, {}); });
        QVERIFY2(message.contains(mentions, Qt::CaseInsensitive), qPrintable(message));
    }

    // With createDatabase left off, a missing file is an error. The file is not created, and the
    // connection stays closed.
    void missingEmbeddedFileIsAnError()
    {
        Conexion c;
        ConnectOptions options;
        options.programDirectory = m_dir.path();
        const QString message =
            errorOf([&] { c.Open(QStringLiteral("provider=SQLITE;database=no_hay.db"), options); });
        QVERIFY2(message.contains(QStringLiteral("no_hay.db")), qPrintable(message));
        QVERIFY(!c.isOpen());
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("no_hay.db"))));
    }

    // Each way an embedded database fails to open says what is wrong, in Spanish,
    // and tells the sign-in which it is.
    void embeddedOpenFailuresSayWhy_data()
    {
        QTest::addColumn<QByteArray>("content"); // of the file; empty: no file
        QTest::addColumn<int>("cause");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("missing") << QByteArray() << int(DbError::Cause::DatabaseMissing)
                                 << "No existe la base de datos";
        // A file of the right size whose content is not a database is reported as damaged, not
        // missing.
        QTest::newRow("not a database")
            << QByteArray(8192, 'x') << int(DbError::Cause::DatabaseDamaged) << "dañado";
        // A file that begins with the expected header text but whose bytes after it are invalid.
        QTest::newRow("damaged header")
            << QByteArray("SQLite format 3\0").append(QByteArray(4080, '\xFF'))
            << int(DbError::Cause::DatabaseDamaged) << "dañado";
    }
    void embeddedOpenFailuresSayWhy()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, cause);
        QFETCH(QString, mentions);
        const QString path = m_dir.filePath(QStringLiteral("falla.db"));
        // Each row starts with no file; an empty content leaves it that way for the missing case.
        QFile::remove(path);
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Conexion c;
        ConnectOptions options;
        options.programDirectory = m_dir.path();
        try {
            c.Open(QStringLiteral("provider=SQLITE;database=falla.db"), options);
            QFAIL("the open did not fail");
        } catch (const DbError& e) {
            QCOMPARE(int(e.cause()), cause);
            QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
            // The English word must be absent, which shows the message is the program's own
            // Spanish text.
            QVERIFY2(!e.message().contains(QStringLiteral("database")), qPrintable(e.message()));
        }
        QVERIFY(!c.isOpen());
    }

    // A database the clerk may only read still serves a sign-in and a print: the
    // badge procedure and the level names table live for the session, and the
    // file is left as it was.
    void readOnlyDatabaseServesTheSession()
    {
        ConnectOptions options;
        options.programDirectory = m_dir.path();
        // The test opens the same datos.db that m_db holds, but read-only.
        options.readOnly = true;
        {
            Conexion c;
            c.Open(QStringLiteral("provider=SQLITE;database=datos.db"), options);
            Recordset rs(&c);
            // Running the badge setup twice in one session must succeed both times.
            db::Actualizadb(rs);
            db::Actualizadb(rs);
            // The existence check in this form, with sysobjects, is accepted on the embedded
            // database as well.
            rs.Open(QStringLiteral(
                "IF not EXISTS(SELECT name FROM sysobjects WHERE name = N'Tabulario' AND type = "
                "'U') CREATE TABLE [Tabulario] ([Empresa] [numeric](3, 0) NOT NULL)"));
            // Writing to Tabulario succeeds although the database is read-only.
            rs.Open(QStringLiteral("insert into [Tabulario] values(    1)"));
            rs.Open(QStringLiteral("select count(*) as n from sysobjects where name in "
                                   "('Tabulario', 'RhGafetteV11')"));
            QCOMPARE(rs.Fields(QStringLiteral("n")).toInt(), 2);
            rs.Close();
            rs.Open(QStringLiteral("select count(*) as n from gente"));
            QCOMPARE(rs.Fields(QStringLiteral("n")).toInt(), 3);
            rs.Close();
            // A write to a table from the file fails with a fixed read-only message.
            const QString message = errorOf(
                [&] { rs.Open(QStringLiteral("update gente set nombre = 'x' where id = 1")); });
            QCOMPARE(message, QStringLiteral("La base de datos es de solo lectura: no se puede "
                                             "modificar."));
        }
        // Seen through m_db after the read-only session has closed, neither object is in the file,
        // so nothing was written.
        Recordset rs(&m_db);
        rs.Open(QStringLiteral("select count(*) as n from sysobjects where name in ('Tabulario', "
                               "'RhGafetteV11')"));
        QCOMPARE(rs.Fields(QStringLiteral("n")).toInt(), 0);
    }

    // A closed port answers at once; the open fails quickly with the driver's message.
    void refusedConnectionFails()
    {
        if (!odbcDriverRegistered(QStringLiteral("FreeTDS")))
            QSKIP("The FreeTDS ODBC driver is not registered in odbcinst.ini");
        SilentListener probe; // a port that was free a moment ago, closed again
        const quint16 port = probe.port();
        QVERIFY(port != 0);
        probe.close();
        Conexion c;
        ConnectOptions options;
        // The two-second login time-out applies, but a refused connection should fail well inside
        // the ten-second bound.
        options.loginTimeoutSeconds = 2;
        QElapsedTimer timer;
        timer.start();
        const QString message = errorOf([&] {
            c.Open(QStringLiteral("provider=SQLOLEDB;server=127.0.0.1,%1;database=n;uid=u;pwd=p")
                       .arg(port),
                   options);
        });
        QVERIFY2(!message.isEmpty(), "the open did not fail");
        QVERIFY(!c.isOpen());
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }

    // A server that accepts and never answers is given up after the login time-out.
    void silentServerFailsAfterLoginTimeout()
    {
        if (!odbcDriverRegistered(QStringLiteral("FreeTDS")))
            QSKIP("The FreeTDS ODBC driver is not registered in odbcinst.ini");
        SilentListener silent;
        QVERIFY(silent.port() != 0);
        Conexion c;
        ConnectOptions options;
        options.loginTimeoutSeconds = 2;
        QElapsedTimer timer;
        timer.start();
        const QString message = errorOf([&] {
            c.Open(QStringLiteral("provider=SQLOLEDB;server=127.0.0.1,%1;database=n;uid=u;pwd=p")
                       .arg(silent.port()),
                   options);
        });
        QVERIFY2(!message.isEmpty(), "the open did not fail");
        // The lower bound shows the client really waited for the time-out; the upper bound shows
        // it then gave up.
        QVERIFY2(timer.elapsed() >= 1500 && timer.elapsed() < 15000,
                 qPrintable(QString::number(timer.elapsed())));
    }

    // A statement longer than the recordset's time-out is stopped with an error,
    // and the connection goes on working.
    void statementTimeoutStopsSlowQuery()
    {
        Recordset rs(&m_db);
        rs.Open(QStringLiteral("CREATE TABLE cien (n int)"));
        QStringList values;
        for (int i = 0; i < 100; ++i)
            values << QStringLiteral("(%1)").arg(i);
        rs.Open(QStringLiteral("INSERT INTO cien VALUES ") + values.join(QLatin1Char(',')));
        // A one-second statement time-out on this recordset.
        rs.setTimeout(1);
        QElapsedTimer timer;
        timer.start();
        const QString message = errorOf([&] {
            // Five copies of a 100-row table make up to 10^10 combinations. Since every n is 0 or
            // more, the sum never equals -1, so the count cannot end early and takes far longer
            // than a second.
            rs.Open(QStringLiteral("select count(*) from cien a, cien b, cien c, cien d, cien e "
                                   "where a.n + b.n + c.n + d.n + e.n = -1"));
        });
        QVERIFY2(message.contains(QStringLiteral("tiempo de espera")), qPrintable(message));
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        // After the time-out, the same recordset and connection run a new query normally.
        rs.Open(QStringLiteral("select count(*) as n from cien"));
        QCOMPARE(rs.Fields(QStringLiteral("n")).toInt(), 100);
    }

    void readsRowsByNameAndPosition()
    {
        Recordset rs(&m_db);
        rs.Open(QStringLiteral("select id, nombre, alta from gente order by id"));
        QVERIFY(rs.isOpen());
        QCOMPARE(rs.fieldNames(), (QStringList{"id", "nombre", "alta"}));
        // With the default cursor type the number of rows is not counted and reads -1;
        // keysetOpenCountsRows shows a keyset cursor counting them.
        QCOMPARE(rs.RecordCount(), -1);
        // Field names match in any case.
        QCOMPARE(rs.Fields(QStringLiteral("NOMBRE")).toString(), QStringLiteral("Ana"));
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("Ana"));
        QCOMPARE(rs.Fields(0).toInt(), 1);
        // The datetime text stored as '20260101' reads back as a date.
        QCOMPARE(rs.Fields(2).toDate(), QDate(2026, 1, 1));
        rs.MoveNext();
        QVERIFY(rs.Fields(1).isNull());
        QVERIFY(rs.Fields(QStringLiteral("alta")).isNull());
        rs.MoveNext();
        rs.MoveNext();
        QVERIFY(rs.Eof());
        // MoveFirst after reading starts again from the first row.
        rs.MoveFirst();
        QVERIFY(!rs.Eof());
        QCOMPARE(rs.Fields(0).toInt(), 1);
        rs.Close();
        QVERIFY(!rs.isOpen());
    }

    // A typed text placed in a query as a literal comes back as typed: no quote
    // in it ends the literal or adds SQL of its own.
    void typedTextStaysOneLiteral_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("apostrophe in a name") << QStringLiteral("O'Hara");
        QTest::newRow("quotes only") << QStringLiteral("'''");
        QTest::newRow("closing quote and a statement")
            << QStringLiteral("x'; DELETE FROM gente; --");
        QTest::newRow("comparison that is always true") << QStringLiteral("' or '1'='1");
        QTest::newRow("accents, brackets, backslash") << QStringLiteral("Núñez [Ñ] \\ \"");
    }
    void typedTextStaysOneLiteral()
    {
        QFETCH(QString, typed);
        Recordset rs(&m_db);
        // The literal appears twice: once read back as a column, and once in the where clause. No
        // name in gente equals any typed value, so the count is 0.
        rs.Open(u"select count(*) as n, " % db::sqlLiteral(typed) %
                u" as typed from gente where nombre = " % db::sqlLiteral(typed));
        QCOMPARE(rs.Fields(QStringLiteral("typed")).toString(), typed);
        QCOMPARE(rs.Fields(QStringLiteral("n")).toInt(), 0);
        // gente still has its three rows, so no statement hidden in the typed text ran.
        rs.Open(QStringLiteral("select count(*) from gente"));
        QCOMPARE(rs.Fields(0).toInt(), 3);
    }

    void keysetOpenCountsRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("column"); // the one column read when narrowed
        // Two of the three ids are above 1.
        QTest::newRow("filtered") << "select id from gente where id > 1" << 2 << "id";
        QTest::newRow("none") << "select id from gente where id > 10" << 0 << "id";
        // The count leaves the sort out; the number of rows stays the query's.
        QTest::newRow("sorted") << "select id, nombre from gente order by nombre desc" << 3
                                << "id";
        QTest::newRow("first rows of a sort")
            << "select top 2 id from gente order by alta" << 2 << "id";
        // The join gives four rows, but distinct reduces them to the three ids.
        QTest::newRow("distinct") << "select distinct g.id from gente g "
                                     "left join telefonos t on t.id = g.id"
                                  << 3 << "id";
        // Id 1 has two phone numbers, so the outer join returns four rows.
        QTest::newRow("outer join adds rows")
            << "select g.id, t.numero from gente g "
               "left join telefonos t on t.id = g.id order by g.id desc, t.numero"
            << 4 << "numero";
        // Ana, Eva and the NULL name make three groups.
        QTest::newRow("grouped") << "select nombre, count(*) as n from gente group by nombre" << 3
                                 << "nombre";
    }

    // Counted apart, or (when only some columns are read) with the rows: the
    // same number, and the rows in the query's order.
    void keysetOpenCountsRows()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(QString, column);
        QStringList whole;
        // The first pass reads every column and keeps its values in whole. The second pass narrows
        // to one column and must return the same values in the same order.
        for (const bool narrowed : {false, true}) {
            Recordset rs(&m_db);
            rs.setCursorType(Recordset::adOpenKeyset);
            if (narrowed)
                rs.setColumnsUsed({column});
            rs.Open(sql);
            QCOMPARE(rs.RecordCount(), count);
            if (narrowed)
                QCOMPARE(rs.fieldNames(), QStringList{column});
            QStringList values;
            for (; !rs.Eof(); rs.MoveNext())
                values << rs.Fields(column).toString();
            QCOMPARE(values.size(), count);
            if (narrowed)
                QCOMPARE(values, whole);
            whole = values;
        }
    }

    void readsOnlyTheColumnsAskedFor()
    {
        Recordset rs(&m_db);
        // The narrowed result holds only the named columns; asking for numero then gives index -1,
        // and reading it throws.
        rs.setColumnsUsed({QStringLiteral("nombre"), QStringLiteral("id")});
        rs.Open(QStringLiteral(
            "select g.id, g.nombre, t.numero from gente g "
            "left join telefonos t on t.id = g.id order by g.nombre desc, t.numero"));
        QCOMPARE(rs.fieldCount(), 2);
        QCOMPARE(rs.columnIndex(QStringLiteral("NUMERO")), -1);
        QVERIFY(!errorOf([&] { rs.Fields(QStringLiteral("numero")); }).isEmpty());
        // Every row of the query, in the query's order.
        QStringList rows;
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Fields(QStringLiteral("id")).toString() + u':' +
                        rs.Fields(rs.columnIndex(QStringLiteral("nombre"))).toString();
        // With names sorted descending, Eva comes first and Ana twice (once for each phone). The
        // NULL name comes last and reads as empty.
        QCOMPARE(rows, (QStringList{"3:Eva", "1:Ana", "1:Ana", "2:"}));

        // A name the result does not hold leaves every column in.
        rs.setColumnsUsed({QStringLiteral("id"), QStringLiteral("apellido")});
        rs.Open(QStringLiteral("select id, nombre from gente order by id"));
        // Because apellido is not in this query, the narrowing is dropped and both query columns
        // stay.
        QCOMPARE(rs.fieldNames(), (QStringList{"id", "nombre"}));
    }

    void readsDateColumnsAsDates_data()
    {
        // A value of true runs the keyset cursor with narrowed columns.
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("every column") << false;
        // Read through the query that counts the rows as well.
        QTest::newRow("counted, some columns") << true;
    }

    void readsDateColumnsAsDates()
    {
        QFETCH(bool, narrowed);
        Recordset rs(&m_db);
        if (narrowed) {
            rs.setCursorType(Recordset::adOpenKeyset);
            rs.setColumnsUsed({QStringLiteral("alta"), QStringLiteral("nombre")});
        }
        rs.Open(QStringLiteral("select alta, nombre, id from gente order by id"));
        // alta comes back as a date-time. FieldDate keeps only its date part, returns the value of
        // a non-date column unchanged, and leaves a NULL null.
        QCOMPARE(rs.Fields(0).typeId(), QMetaType::QDateTime);
        QCOMPARE(rs.FieldDate(0), QVariant(QDate(2026, 1, 1)));
        QCOMPARE(rs.FieldDate(1), QVariant(QStringLiteral("Ana")));
        rs.MoveNext();
        QVERIFY(rs.FieldDate(0).isNull());
    }

    void misuseIsAnError_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("unknown field name");
        QTest::newRow("field past the end");
        QTest::newRow("field number out of range");
        QTest::newRow("read after a statement without rows");
        QTest::newRow("no connection");
        QTest::newRow("closed connection");
    }

    void misuseIsAnError()
    {
        // The data tag alone selects which misuse to try.
        const QString what = QString::fromLatin1(QTest::currentDataTag());
        Recordset rs(&m_db);
        Conexion closed;
        const QString message = errorOf([&] {
            if (what == QLatin1StringView("unknown field name")) {
                rs.Open(QStringLiteral("select id from gente"));
                rs.Fields(QStringLiteral("nada"));
            } else if (what == QLatin1StringView("field past the end")) {
                // No row matches, so field 0 is read past the end.
                rs.Open(QStringLiteral("select id from gente where id = 0"));
                rs.Fields(0);
            } else if (what == QLatin1StringView("field number out of range")) {
                rs.Open(QStringLiteral("select id from gente"));
                rs.Fields(1);
            } else if (what == QLatin1StringView("read after a statement without rows")) {
                // An update returns no rows, so asking for Eof is an error.
                rs.Open(QStringLiteral("update gente set nombre = nombre where id = 0"));
                rs.Eof();
            } else if (what == QLatin1StringView("no connection")) {
                // A recordset built without a connection.
                Recordset loose;
                loose.Open(QStringLiteral("select 1"));
            } else {
                // A connection that was never opened.
                Recordset onClosed(&closed);
                onClosed.Open(QStringLiteral("select 1"));
            }
        });
        QVERIFY2(!message.isEmpty(), "no error");
    }

    // A recordset left open when its connection closes reports it, and does not crash.
    void recordsetOutlivingItsConnection()
    {
        auto c = std::make_unique<Conexion>();
        ConnectOptions options;
        options.programDirectory = m_dir.path();
        c->Open(QStringLiteral("provider=SQLITE;database=datos.db"), options);
        Recordset rs(c.get());
        rs.Open(QStringLiteral("select id from gente order by id"));
        QCOMPARE(rs.Fields(0).toInt(), 1);
        // The recordset is still open when its connection closes; moving and reading then throw
        // instead of reaching the closed handle.
        c->Close();
        QVERIFY(!errorOf([&] { rs.MoveNext(); }).isEmpty());
        QVERIFY(!errorOf([&] { rs.Fields(0); }).isEmpty());
        // The Conexion object is destroyed before the recordset, and Close on the recordset must
        // still work.
        c.reset();
        rs.Close();
    }

    // Through the ODBC driver manager with the SQLite ODBC driver: the same path
    // that reaches SQL Server, statements going through untranslated.
    void odbcPathThroughDriverManager()
    {
        if (!odbcDriverRegistered(QStringLiteral("SQLite3")))
            QSKIP("The SQLite3 ODBC driver (libsqliteodbc) is not registered in odbcinst.ini");
        const QString file = m_dir.filePath(QStringLiteral("odbc.db"));
        sqlite3* raw = nullptr;
        // The file is built with the sqlite3 library directly, outside Conexion, and then read
        // only through ODBC.
        QCOMPARE(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw,
                              "CREATE TABLE usuarios (usuario TEXT, password TEXT, nivel INTEGER);"
                              "INSERT INTO usuarios VALUES ('ana', 'jjm', 1), ('beto', NULL, 2);",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);

        Conexion c;
        // The MSDASQL provider sends the rest of the string to the ODBC driver manager.
        c.Open(QStringLiteral("provider=MSDASQL;Driver={SQLite3};Database=") + file);
        Recordset rs(&c);
        rs.setTimeout(30);
        rs.Open(QStringLiteral("select usuario, password, nivel from usuarios order by usuario"));
        QCOMPARE(rs.fieldNames(), (QStringList{"usuario", "password", "nivel"}));
        QCOMPARE(rs.Fields(QStringLiteral("usuario")).toString(), QStringLiteral("ana"));
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("jjm"));
        QCOMPARE(rs.Fields(2).toInt(), 1);
        rs.MoveNext();
        QVERIFY(rs.Fields(QStringLiteral("password")).isNull());
        rs.MoveNext();
        QVERIFY(rs.Eof());

        // A keyset cursor counts rows over ODBC as well.
        rs.setCursorType(Recordset::adOpenKeyset);
        rs.Open(QStringLiteral("select usuario from usuarios"));
        QCOMPARE(rs.RecordCount(), 2);

        const QString message =
            errorOf([&] { rs.Open(QStringLiteral("select * from no_existe")); });
        // The driver's error text is passed on, so the message names the missing table.
        QVERIFY2(message.contains(QStringLiteral("no_existe")), qPrintable(message));
        c.Close();
        QVERIFY(!c.isOpen());
    }
};

QTEST_GUILESS_MAIN(TestConexion)
#include "tst_conexion.moc"
