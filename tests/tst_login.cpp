/*
 * Exercises the login logic against a SQLite users table. A Workspace builds a temporary program
 * folder holding that table and a Report.ini pointing at it. A LoginRun wires one LoginLogic to
 * fresh shared data, a message recorder, counters for its settings-window and procedure hooks, and
 * a fixed day. inicia runs in the LoginRun constructor, so every ClickBtnAcceder call starts with
 * the members declared and any command-line user taken. Tests that only read the data share the
 * Workspace made in initTestCase; those that change Report.ini or the files build their own.
 * Results are judged by the Outcome returned, the recorded boxes, the attempt count and what
 * sign-in left in the shared data.
 */
#include <functional>
#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "report/AppContext.h"
#include "base/Profile.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/LoginLogic.h"

using windows::LoginLogic;
using Outcome = windows::LoginLogic::Outcome;

namespace {

// These options let Open create the SQLite file in the empty temporary folder.
db::ConnectOptions creating()
{
    db::ConnectOptions options;
    options.createDatabase = true;
    return options;
}

// The logic receives this fixed day through its hook, so expiry checks never depend on the clock.
// The rows below expire on, before and after it.
const QDate kToday(2026, 3, 15);

// A program folder with Report.ini pointing at a small SQLite users table.
class Workspace
{
public:
    Workspace()
    {
        databasePath = folder.filePath(QStringLiteral("nomina.db"));
        db::Conexion connection;
        connection.Open(u"provider=SQLITE;database=" % databasePath, creating());
        db::Recordset statement(&connection);
        statement.Open(QStringLiteral("CREATE TABLE usuarios (usuario varchar(20) NULL, "
                                      "password varchar(20) NULL, expiracion datetime NULL)"));
        // The rows cover what the attempt table checks: expiry on, before and missing; NULL and
        // empty passwords; a quote in the name; and LIKE's pattern characters in the name.
        const QStringList rows{
            QStringLiteral("'ana','jjm','20260315'"),  // expires today; password abc
            QStringLiteral("'ayer','jjm','20260314'"), // expired yesterday
            QStringLiteral("'sinfecha','jjm',NULL"),   // no expiry date
            QStringLiteral("'nulo',NULL,'20270101'"),  // NULL password: "NIL"
            QStringLiteral("'o''brien','jjm','20261231'"),
            QStringLiteral("'vacio','','20261231'"), // empty password
            QStringLiteral("'a_b%[c]','jjm','20261231'"),
        };
        // Each row becomes its own insert statement.
        for (const QString& row : rows)
            statement.Open(u"insert into usuarios (usuario,password,expiracion) values(" % row %
                           u")");
        // The connection is closed before Report.ini is written, and LoginLogic opens its own
        // connection from those settings.
        connection.Close();
        writeSettings(u"SQLITE", databasePath);
    }

    // Writes a full CONEXION section. The Timeout of 17 is what successPreparesSharedConnection
    // expects on the shared recordset. missingIniOpensSettingsFirst calls this again from its
    // settings hook to bring back a deleted file.
    void writeSettings(QStringView provider, const QString& database)
    {
        const QString ini = iniPath();
        const QString section = QStringLiteral("CONEXION");
        base::profile::setEntry(ini, section, QStringLiteral("PROVIDER"), provider.toString());
        base::profile::setEntry(ini, section, QStringLiteral("SERVER"), QStringLiteral("."));
        base::profile::setEntry(ini, section, QStringLiteral("DATABASE"), database);
        base::profile::setEntry(ini, section, QStringLiteral("MOTOR"), QStringLiteral("SQLSERVER"));
        base::profile::setEntry(ini, section, QStringLiteral("USUARIO"), QStringLiteral("sa"));
        base::profile::setEntry(ini, section, QStringLiteral("PASSW"), QString());
        base::profile::setEntry(ini, section, QStringLiteral("Timeout"), QStringLiteral("17"));
    }

    QString iniPath() const { return folder.filePath(QStringLiteral("Report.ini")); }
    // Ends with a slash, the form cDirectory also takes in the level-names fixture.
    QString programFolder() const { return folder.path() + QLatin1Char('/'); }

    // QTemporaryDir removes the folder, with its database and Report.ini, when the Workspace is
    // destroyed.
    QTemporaryDir folder;
    QString databasePath;
};

// One login window's worth of state: shared data, recorded boxes, hooks.
struct LoginRun
{
    // An empty commandLineUser means none was given. settingsWindow may be empty, in which case
    // the hook only counts.
    explicit LoginRun(const Workspace& workspace, const QString& commandLineUser = {},
                      std::function<void()> settingsWindow = {})
        : settingsWindow(std::move(settingsWindow))
    {
        context.cDirectory = workspace.programFolder();
        // The command-line user is stored before inicia runs. After construction cUsuario already
        // holds it, as initialisationDeclaresMembers shows.
        appData.AddData(QStringLiteral("cUsuNom"), commandLineUser);
        logic.inicia();
    }

    base::XAppData appData;
    base::RecordingMessages messages;
    // The context refers to appData and messages, so both must stay declared above it.
    report::AppContext context{.appData = appData, .messages = messages};
    std::function<void()> settingsWindow;
    int settingsOpened = 0;
    int proceduresInstalled = 0;
    // logic is declared last so that the counters, settingsWindow and context exist before its
    // hooks can run. The hooks are, in order: opening the settings window, installing procedures,
    // and supplying today.
    LoginLogic logic{context,
                     {[this] {
                          ++settingsOpened;
                          if (settingsWindow)
                              settingsWindow();
                      },
                      [this] { ++proceduresInstalled; }, [] { return kToday; }}};
};

} // namespace

class TestLogin final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void attempt_data();
    void attempt();
    void attemptCount_data();
    void attemptCount();
    void initialisationDeclaresMembers();
    void successPreparesSharedConnection();
    void missingIniOpensSettingsFirst();
    void connectionFailureIsNotCounted_data();
    void connectionFailureIsNotCounted();
    void refusedCommandLineUserFallsBackToPassword();
    void passwordOutsideTheCodePageIsRefused();
    void userQueryDoublesQuotes();

private:
    std::unique_ptr<Workspace> m_workspace;
};

void TestLogin::initTestCase()
{
    // One Workspace serves every test that only reads it.
    m_workspace = std::make_unique<Workspace>();
}

void TestLogin::attempt_data()
{
    QTest::addColumn<QString>("commandLineUser");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("title"); // of the one box shown; empty: no box

    // Outcomes go into the data table as ints and are compared as ints in attempt.
    const int signedIn = int(Outcome::SignedIn);
    const int refused = int(Outcome::Refused);
    const QString noUser = QStringLiteral("Usuario no valido");
    const QString badPassword = QStringLiteral("Password no valido");

    // A user whose expiry is today still signs in, matching the >= comparison that userQuery
    // builds.
    QTest::newRow("right password, expires today") << ""
                                                   << "ana"
                                                   << "abc" << signedIn << "";
    QTest::newRow("wrong password") << ""
                                    << "ana"
                                    << "abd" << refused << badPassword;
    // The password isn't trimmed, so a trailing blank makes it wrong. A user name of blanks only,
    // by contrast, counts as blank.
    QTest::newRow("password with a trailing blank") << ""
                                                    << "ana"
                                                    << "abc " << refused << badPassword;
    QTest::newRow("empty password") << ""
                                    << "ana"
                                    << "" << refused << badPassword;
    // Expired users and users with no expiry date are reported as unknown users, not with a
    // password message. A NULL expiry fails the >= comparison.
    QTest::newRow("expired yesterday") << ""
                                       << "ayer"
                                       << "abc" << refused << noUser;
    QTest::newRow("no expiry date") << ""
                                    << "sinfecha"
                                    << "abc" << refused << noUser;
    QTest::newRow("unknown user") << ""
                                  << "pedro"
                                  << "abc" << refused << noUser;
    QTest::newRow("blank user") << ""
                                << "  "
                                << "abc" << refused << "Usuario en blanco";
    // "EAB" scrambles to "NIL".
    QTest::newRow("NULL password reads as NIL") << ""
                                                << "nulo"
                                                << "EAB" << signedIn << "";
    // A NULL stored password does not match an empty typed one; only the scrambled form given
    // above does.
    QTest::newRow("NULL password is not empty") << ""
                                                << "nulo"
                                                << "" << refused << badPassword;
    // An empty stored password accepts an empty typed one.
    QTest::newRow("empty stored password") << ""
                                           << "vacio"
                                           << "" << signedIn << "";
    QTest::newRow("quote in the user name") << ""
                                            << "o'brien"
                                            << "abc" << signedIn << "";
    // The quote is doubled, so the typed text stays inside the literal and matches no row.
    QTest::newRow("quote cannot end the literal") << ""
                                                  << "x' or usuario like '%"
                                                  << "abc" << refused << noUser;
    // The name matches only itself: LIKE's pattern characters are no wildcards.
    QTest::newRow("one-character wildcard") << ""
                                            << "an_"
                                            << "abc" << refused << noUser;
    QTest::newRow("any-run wildcard") << ""
                                      << "%"
                                      << "abc" << refused << noUser;
    QTest::newRow("character set") << ""
                                   << "[a]na"
                                   << "abc" << refused << noUser;
    QTest::newRow("pattern characters of the name itself") << ""
                                                           << "A_B%[C]"
                                                           << "abc" << signedIn << "";
    // A command-line user goes through the same escaping, so a lone % matches nobody.
    QTest::newRow("command line: wildcard") << "%"
                                            << ""
                                            << "" << refused << noUser;
    // Names compare without case. The upper-case pattern-character row relies on this too.
    QTest::newRow("user names compare without case") << ""
                                                     << "ANA"
                                                     << "abc" << signedIn << "";
    // With a command-line user, the typed name and password are ignored and no password is
    // checked, but expiry still is.
    QTest::newRow("command line: no password asked") << "ana"
                                                     << ""
                                                     << "" << signedIn << "";
    QTest::newRow("command line: typed name ignored") << "ana"
                                                      << "pedro"
                                                      << "zzz" << signedIn << "";
    QTest::newRow("command line: unknown user") << "pedro"
                                                << ""
                                                << "" << refused << noUser;
    QTest::newRow("command line: expired user") << "ayer"
                                                << ""
                                                << "" << refused << noUser;
}

void TestLogin::attempt()
{
    QFETCH(QString, commandLineUser);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, outcome);
    QFETCH(QString, title);

    // A fresh LoginRun per row makes each count start from zero.
    LoginRun run(*m_workspace, commandLineUser);
    QCOMPARE(int(run.logic.ClickBtnAcceder(user, password)), outcome);
    if (title.isEmpty()) {
        QVERIFY2(run.messages.boxes.isEmpty(),
                 qPrintable(run.messages.texts().join(QLatin1Char('|'))));
    } else {
        QCOMPARE(run.messages.boxes.size(), 1);
        QCOMPARE(run.messages.last().title, title);
    }
    // Only a refusal adds to nIntentos. Success and NotCounted leave it at zero.
    QCOMPARE(run.logic.nIntentos(), outcome == int(Outcome::Refused) ? 1 : 0);
    QCOMPARE(run.proceduresInstalled, outcome == int(Outcome::SignedIn) ? 1 : 0);
    if (outcome == int(Outcome::SignedIn)) {
        // On success, cUsuNom and cUsuario hold the command-line name when one was given, and
        // otherwise the typed name as typed, so ANA stays upper case.
        const QString expectedName = commandLineUser.isEmpty() ? user : commandLineUser;
        QCOMPARE(run.appData.cUsuNom, expectedName);
        QCOMPARE(run.appData.cUsuario, expectedName);
    }
}

void TestLogin::attemptCount_data()
{
    QTest::addColumn<QStringList>("attempts"); // user/password pairs, "-" for an empty user
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("exhausted");

    // Empty users count as attempts, and three failures of any kind exhaust them.
    QTest::newRow("three empty users") << QStringList{"-", "-", "-"} << 3 << true;
    QTest::newRow("two wrong passwords and an empty user")
        << QStringList{"ana/x", "ana/y", "-"} << 3 << true;
    QTest::newRow("unknown, expired, wrong")
        << QStringList{"pedro/abc", "ayer/abc", "ana/x"} << 3 << true;
    // Success doesn't reset the count. It stays at 2, short of exhaustion.
    QTest::newRow("two failures then success")
        << QStringList{"ana/x", "-", "ana/abc"} << 2 << false;
}

void TestLogin::attemptCount()
{
    QFETCH(QStringList, attempts);
    QFETCH(int, count);
    QFETCH(bool, exhausted);

    LoginRun run(*m_workspace);
    for (const QString& attempt : attempts) {
        const QStringList parts = attempt.split(QLatin1Char('/'));
        // "-" gives an empty user. With no slash, parts.value(1) gives an empty password.
        run.logic.ClickBtnAcceder(attempt == u"-" ? QString() : parts.value(0), parts.value(1));
    }
    QCOMPARE(run.logic.nIntentos(), count);
    QCOMPARE(run.logic.attemptsExhausted(), exhausted);
}

void TestLogin::initialisationDeclaresMembers()
{
    LoginRun run(*m_workspace, QStringLiteral("ana"));
    // These names must be declared by inicia alone, before any sign-in.
    for (const char* name : {"oOdbc", "oRs", "cUsuario", "oCampos", "lAvi_Imss"})
        QVERIFY2(run.appData.isDeclared(QLatin1String(name)), name);
    QVERIFY(!run.appData.lAvi_Imss);
    QCOMPARE(run.appData.cUsuario, QStringLiteral("ana"));
    QVERIFY(run.logic.hasCommandLineUser());
}

void TestLogin::successPreparesSharedConnection()
{
    LoginRun run(*m_workspace);
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("abc")),
             Outcome::SignedIn);
    // After sign-in the shared connection is open and the shared recordset is bound to it.
    QVERIFY(run.appData.oOdbc && run.appData.oOdbc->isOpen());
    QVERIFY(run.appData.oRs);
    QCOMPARE(run.appData.oRs->activeConnection(), run.appData.oOdbc.get());
    // The 17 comes from Timeout in Report.ini.
    QCOMPARE(run.appData.oRs->timeout(), 17);
    // encriptado holds the scrambled typed password, equal to the stored value for "abc".
    QCOMPARE(run.logic.encriptado(), QByteArray("jjm"));
}

void TestLogin::missingIniOpensSettingsFirst()
{
    Workspace workspace;
    // Without Report.ini, the first attempt opens the settings window before connecting. The hook
    // rewrites the file, so the same attempt signs in.
    QFile::remove(workspace.iniPath());
    // The settings window stands in: it writes what the user would save.
    LoginRun run(workspace, {},
                 [&] { workspace.writeSettings(u"SQLITE", workspace.databasePath); });
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("abc")),
             Outcome::SignedIn);
    QCOMPARE(run.settingsOpened, 1);
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("abc")),
             Outcome::SignedIn);
    // The second attempt finds the file and doesn't open the window again.
    QCOMPARE(run.settingsOpened, 1);
}

void TestLogin::connectionFailureIsNotCounted_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("database");     // "damaged": a file that is no database
    QTest::addColumn<QByteArray>("reportIni"); // instead of the settings, when given
    QTest::addColumn<QString>("text");         // the message begins with it
    QTest::addColumn<QString>("title");

    const QString connection = QStringLiteral("Error en la conexión");
    const QString configuration = QStringLiteral("Fallo en de configuración");
    // Each cause calls for something else to be done, so each says what it is.
    QTest::newRow("server refuses")
        << "SQLOLEDB"
        << "nomina" << QByteArray() << "No se pudo establecer la conexión con el servidor. "
        << connection;
    QTest::newRow("database missing")
        << "SQLITE"
        << "no/such/x.db" << QByteArray() << "No existe la base de datos" << connection;
    QTest::newRow("database damaged") << "SQLITE"
                                      << "damaged" << QByteArray() << "El archivo" << connection;
    QTest::newRow("provider unknown")
        << "ORACLE"
        << "nomina" << QByteArray() << "Proveedor de base de datos no soportado" << configuration;
    QTest::newRow("Report.ini unreadable")
        << "SQLITE"
        << "nomina" << QByteArrayLiteral("\xFF\xFE[\0C\0O\0N\0E\0X\0I\0O\0N\0]\0\r") << "El archivo"
        << configuration;
}

void TestLogin::connectionFailureIsNotCounted()
{
    QFETCH(QString, provider);
    QFETCH(QString, database);
    QFETCH(QByteArray, reportIni);
    QFETCH(QString, text);
    QFETCH(QString, title);

    Workspace workspace;
    // For the file-based rows the database lives in the temporary folder. For SQLOLEDB the path
    // only fills DATABASE.
    QString path = workspace.folder.filePath(database);
    if (database == u"damaged") {
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' make a file that has no SQLite header.
        damaged.write(QByteArray(4096, 'x'));
    }
    workspace.writeSettings(provider, path);
    if (provider == u"SQLOLEDB") // a port where nothing listens: refused at once
        base::profile::setEntry(workspace.iniPath(), "CONEXION", "SERVER", "127.0.0.1,1");
    // When given, these bytes replace the whole Report.ini after the settings were written.
    if (!reportIni.isEmpty()) {
        QFile ini(workspace.iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(reportIni);
    }

    LoginRun run(workspace);
    // A failure to configure or connect is NotCounted, and nIntentos stays 0.
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("abc")),
             Outcome::NotCounted);
    QCOMPARE(run.messages.boxes.size(), 1);
    QVERIFY2(run.messages.last().text.startsWith(text), qPrintable(run.messages.last().text));
    // The message must be the logic's own Spanish text, not the driver's English one.
    QVERIFY2(!run.messages.last().text.contains("database"), "no SQLite message in English");
    QCOMPARE(run.messages.last().title, title);
    QCOMPARE(run.messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(run.logic.nIntentos(), 0);
}

void TestLogin::refusedCommandLineUserFallsBackToPassword()
{
    // An unknown command-line user is refused without asking for a password. dropCommandLineUser
    // then makes the typed name and password count.
    LoginRun run(*m_workspace, QStringLiteral("pedro"));
    QCOMPARE(run.logic.ClickBtnAcceder(QString(), QString()), Outcome::Refused);
    run.logic.dropCommandLineUser();
    QVERIFY(!run.logic.hasCommandLineUser());
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("wrong")),
             Outcome::Refused);
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("abc")),
             Outcome::SignedIn);
    // The typed name replaces the dropped command-line one.
    QCOMPARE(run.appData.cUsuNom, QStringLiteral("ana"));
}

void TestLogin::passwordOutsideTheCodePageIsRefused()
{
    LoginRun run(*m_workspace);
    // "abc" is the right password: the part before the failing character matches.
    QCOMPARE(run.logic.ClickBtnAcceder(QStringLiteral("ana"), QStringLiteral("abc\u0151")),
             Outcome::Refused);
    // Scrambling stopped before that character, so encriptado equals the stored value and only the
    // whole-password check refuses.
    QCOMPARE(run.logic.encriptado(), QByteArray("jjm"));
    // Two boxes appear in order: a warning whose text spans lines with \r\n, then the usual
    // bad-password box. It counts as one attempt.
    QCOMPARE(run.messages.boxes.size(), 2);
    QCOMPARE(run.messages.boxes.at(0).title, QStringLiteral("ENCRIPTACION INCOMPLETA"));
    QVERIFY(run.messages.boxes.at(0).text.contains(QStringLiteral("\r\n")));
    QCOMPARE(run.messages.boxes.at(1).title, QStringLiteral("Password no valido"));
    QCOMPARE(run.logic.nIntentos(), 1);
}

void TestLogin::userQueryDoublesQuotes()
{
    // userQuery doubles quotes and wraps _, % and [ in brackets so LIKE takes them literally. The
    // date is pasted as given and compared with >=. Only usuario and password are selected.
    QCOMPARE(LoginLogic::userQuery(QStringLiteral("20260315"), QStringLiteral("o'brien_%[")),
             QStringLiteral("Select usuario,password from usuarios where "
                            "expiracion>='20260315' and usuario like'o''brien[_][%][[]'"));
}

QTEST_GUILESS_MAIN(TestLogin)
#include "tst_login.moc"
