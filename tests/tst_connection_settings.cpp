/*
 * Tests how windows::ConnectionSettings reads an INI file of connection settings, checks it and
 * turns it into connection strings, and how windows::SettingsFile creates, loads and saves that
 * file. Each test works in its own QTemporaryDir. It writes raw bytes with the helpers, runs the
 * class under test, then reads the result back through ConnectionSettings::read,
 * base::profile::getEntry or the file's bytes. Each _data slot supplies rows for the slot of the
 * same name, which fetches one row per run. replacementsDuring counts, through inotify, how often
 * a save creates or renames the file, and utf16 builds the byte-order-marked UTF-16LE input the
 * reader must accept.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Profile.h"
#include "db/ConnectionString.h"
#include "windows/ConnectionSettings.h"
#include "windows/SettingsFile.h"

namespace {

// Bytes go out exactly as given, with no newline conversion, so the CRLF endings in the tests
// reach the file unchanged. A QVERIFY failure here only returns from this helper; the calling test
// keeps running but is marked failed.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that cannot be opened yields an empty array, so to callers a missing file looks the same
// as an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Splits on '\n' and trims each piece so a trailing '\r' is dropped, and skips blank pieces. For
// example "[CONEXION]\r\nSERVER=x\r\n" gives {"[CONEXION]", "SERVER=x"}, so comparisons ignore the
// line-ending style.
QStringList lines(const QString& path)
{
    QStringList result;
    for (const QByteArray& line : readFile(path).split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty())
            result.append(text);
    }
    return result;
}

// Counts the times a file of a folder is created or replaced while `action`
// runs, through the kernel's file events.
int replacementsDuring(const QString& folder, const QString& name,
                       const std::function<void()>& action)
{
    // Non-blocking, so the read loop below stops once the queued events are drained instead of
    // waiting for more. Without inotify this returns -1, which fails the callers' comparisons with
    // 1.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return -1;
    // A new file appears (a link of the written one), an existing one is renamed over.
    inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    // The watch is set before the action runs, so every event it causes is queued and read only
    // afterwards.
    action();
    int count = 0;
    // Aligned so that the cast of the first record to inotify_event is valid.
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        // Each record is a header followed by len bytes of padded name, so stepping by
        // sizeof(inotify_event) + len reaches the next record.
        for (char* p = buffer; p < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            // Records with no name concern the folder itself. Only events naming the watched file
            // count, so other files created during a save are ignored.
            if (event->len > 0 && QFile::decodeName(event->name) == name)
                ++count;
            p += sizeof(inotify_event) + event->len;
        }
    }
    ::close(fd);
    return count;
}

// A text as Windows editors save a "Unicode" file: byte-order mark, then UTF-16LE.
QByteArray utf16(const QString& text)
{
    // Each UTF-16 unit is written low byte first: 'A' (0x0041) becomes 0x41 0x00. QString already
    // holds characters beyond 0xFFFF as two units, so they come out as a surrogate pair.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

} // namespace

class TestConnectionSettings final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAndChecks_data();
    void readsAndChecks();
    void findsTheFileWhateverItsCase();
    void settingsFirstRunWritesDefaults();
    void settingsLoadUsesReadingDefaults();
    void settingsSaveKeepsProviderAndEngine();
    void settingsDoNotTouchAnExistingFile();
    void settingsSaveIsOneReplacement();
    void unreadableFileIsReported_data();
    void unreadableFileIsReported();
    void fifoIsNeverWaitedFor();
    void valuesReachTheDriverWhole_data();
    void valuesReachTheDriverWhole();
};

// An empty ini means no file is written at all. The two bools are the expected results of the
// login and level-names checks.
void TestConnectionSettings::readsAndChecks_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("loginAccepts");
    QTest::addColumn<bool>("levelNamesAccept");
    QTest::addColumn<QString>("loginString");
    QTest::addColumn<int>("timeout");

    QTest::newRow("no file: every default")
        << QByteArray() << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo;"
           "uid=sa;pwd=vrem"
        << 30;
    // With Windows authentication the login string ends in " Trusted_Connection=yes" in place of
    // uid and pwd.
    QTest::newRow("only AutoWin=.T.: Windows authentication")
        << QByteArray("[CONEXION]\r\nAutoWin=.T.\r\n") << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo; "
           "Trusted_Connection=yes"
        << 30;
    // By these rows ".T." and "t" turn AutoWin on but "TRUE" does not. With it off, the empty user
    // gives "uid=" and both checks reject.
    QTest::newRow("AutoWin TRUE counts as false")
        << QByteArray("[CONEXION]\r\nAutoWin=TRUE\r\nUsuario=\r\n") << false << false
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo;"
           "uid=;pwd=vrem"
        << 30;
    // The key is matched regardless of case (USUARIO here, Usuario above). The level-names check
    // still rejects the empty user although the login uses Windows authentication.
    QTest::newRow("AutoWin t with an empty user: accepted by the login only")
        << QByteArray("[CONEXION]\r\nAutoWin=t\r\nUSUARIO=\r\n") << true << false
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo; "
           "Trusted_Connection=yes"
        << 30;
    // A key present with an empty value replaces the default, unlike an absent key: "server="
    // rather than "server=(local)".
    QTest::newRow("empty SERVER is not the default")
        << QByteArray("[CONEXION]\r\nSERVER=\r\n") << false << false
        << "provider=SQLOLEDB; OLE DB Services = -2; server=;database=reradozavudo;"
           "uid=sa;pwd=vrem"
        << 30;
    // The lower-case section and key still match. An empty motor fails both checks, yet the login
    // string is unchanged because it holds no engine.
    QTest::newRow("empty MOTOR")
        << QByteArray("[conexion]\r\nmotor=\r\n") << false << false
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo;"
           "uid=sa;pwd=vrem"
        << 30;
    // The empty PASSW yields "pwd=" with nothing after it and is still accepted.
    QTest::newRow("written by the settings window, empty password")
        << QByteArray("[CONEXION]\r\nPROVIDER=SQLITE\r\nSERVER=.\r\nDATABASE=demo.db\r\n"
                      "MOTOR=SQLSERVER\r\nUSUARIO=clerk\r\nPASSW=\r\n")
        << true << true
        << "provider=SQLITE; OLE DB Services = -2; server=.;database=demo.db;uid=clerk;pwd=" << 30;
    // The timeout is taken from the leading number of the value: "" gives 0, "45s" gives 45, and
    // "-5" gives 0 in the last row.
    QTest::newRow("empty Timeout is 0, leading number counts")
        << QByteArray("[CONEXION]\r\nTimeout=\r\n") << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo;"
           "uid=sa;pwd=vrem"
        << 0;
    QTest::newRow("Timeout 45s")
        << QByteArray("[CONEXION]\r\nTimeout=45s\r\n") << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo;"
           "uid=sa;pwd=vrem"
        << 45;
    QTest::newRow("utf-16 file as Windows editors save it")
        << utf16("[CONEXION]\r\nSERVER=xyz\r\nDATABASE=nómina\r\n") << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=xyz;database=nómina;"
           "uid=sa;pwd=vrem"
        << 30;
    // Values containing ';' are wrapped in braces with any '}' inside doubled: "a}b;c" becomes
    // "{a}}b;c}".
    QTest::newRow("values braced where the syntax needs it")
        << QByteArray("[CONEXION]\r\nDATABASE=demo;1.sqlite\r\nPASSW=a}b;c\r\n") << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database={demo;1.sqlite};"
           "uid=sa;pwd={a}}b;c}"
        << 30;
    QTest::newRow("negative Timeout is no limit")
        << QByteArray("[CONEXION]\r\nTimeout=-5\r\n") << true << true
        << "provider=SQLOLEDB; OLE DB Services = -2; server=(local);database=reradozavudo;"
           "uid=sa;pwd=vrem"
        << 0;
}

// Besides the row's expectations, every row also checks that the level-names string never carries
// "OLE DB Services" or "Trusted".
void TestConnectionSettings::readsAndChecks()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, loginAccepts);
    QFETCH(bool, levelNamesAccept);
    QFETCH(QString, loginString);
    QFETCH(int, timeout);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    if (!ini.isEmpty())
        writeFile(path, ini);
    const windows::ConnectionSettings settings = windows::ConnectionSettings::read(path);
    QCOMPARE(settings.isCorrectForLogin(), loginAccepts);
    QCOMPARE(settings.isCorrectForLevelNames(), levelNamesAccept);
    QCOMPARE(settings.loginConnectionString(), loginString);
    QCOMPARE(settings.timeout, timeout);
    QVERIFY(!settings.levelNamesConnectionString().contains(QStringLiteral("OLE DB Services")));
    QVERIFY(!settings.levelNamesConnectionString().contains(QStringLiteral("Trusted")));
}

// The file on disk is named in upper case, and reportIniPath must return that existing name.
void TestConnectionSettings::findsTheFileWhateverItsCase()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("REPORT.INI")),
              "[CONEXION]\r\nSERVER=srv\r\nODBCDRIVER=ODBC Driver 18 for SQL Server\r\n");
    const QString path = windows::reportIniPath(dir.path());
    QVERIFY(path.endsWith(QStringLiteral("/REPORT.INI")));
    const windows::ConnectionSettings settings = windows::ConnectionSettings::read(path);
    QCOMPARE(settings.server, QStringLiteral("srv"));
    // The ODBCDRIVER value and the given program directory must pass into the options unchanged.
    const db::ConnectOptions options = settings.connectOptions(QStringLiteral("/opt/tab/"));
    QCOMPARE(options.odbcDriver, QStringLiteral("ODBC Driver 18 for SQL Server"));
    QCOMPARE(options.programDirectory, QStringLiteral("/opt/tab/"));
}

// On an empty folder, createIfMissing writes the section and six keys with PASSW empty. So load
// shows an empty password, unlike the reading default used when the key is absent.
void TestConnectionSettings::settingsFirstRunWritesDefaults()
{
    QTemporaryDir dir;
    windows::SettingsFile file(windows::reportIniPath(dir.path()));
    QVERIFY(file.createIfMissing());
    QCOMPARE(lines(file.path()),
             (QStringList{"[CONEXION]", "PROVIDER=SQLOLEDB", "SERVER=(local)",
                          "DATABASE=reradozavudo", "MOTOR=SQLSERVER", "USUARIO=sa", "PASSW="}));
    const windows::ConnectionFields shown = file.load();
    QCOMPARE(shown, (windows::ConnectionFields{"(local)", "reradozavudo", "sa", ""}));
    // Provider and engine are kept from load in these members, to be written back by save.
    QCOMPARE(file.cProvaider, QStringLiteral("SQLOLEDB"));
    QCOMPARE(file.cMotor, QStringLiteral("SQLSERVER"));
}

// Only SERVER is present, so load fills the other fields with the same defaults
// ConnectionSettings::read uses, and save then writes them into the file.
void TestConnectionSettings::settingsLoadUsesReadingDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    writeFile(path, "[CONEXION]\r\nSERVER=db1\r\n");
    windows::SettingsFile file(path);
    QVERIFY(file.createIfMissing());
    const windows::ConnectionFields shown = file.load();
    QCOMPARE(shown, (windows::ConnectionFields{"db1", "reradozavudo", "sa", "vrem"}));
    QVERIFY(file.save(shown));
    // The file holds PASSW but the lookup asks for Passw, so getEntry matches keys without regard
    // to case.
    QCOMPARE(base::profile::getEntry(path, QStringLiteral("CONEXION"), QStringLiteral("Passw")),
             QStringLiteral("vrem"));
}

// Save takes only the four shown fields. Provider, engine, AutoWin and Timeout read by load must
// survive it. Values are trimmed at both ends: " srv " becomes "srv", and "  se cret  " keeps its
// inner space.
void TestConnectionSettings::settingsSaveKeepsProviderAndEngine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    writeFile(path, "[CONEXION]\r\nAutoWin=.T.\r\nPROVIDER=SQLITE\r\nMOTOR=SQLITE3\r\n"
                    "Timeout=12\r\n");
    windows::SettingsFile file(path);
    file.load();
    QVERIFY(file.save({" srv ", "nomina", "clerk", "  se cret  "}));
    const windows::ConnectionSettings saved = windows::ConnectionSettings::read(path);
    QCOMPARE(saved.provider, QStringLiteral("SQLITE"));
    QCOMPARE(saved.motor, QStringLiteral("SQLITE3"));
    QCOMPARE(saved.server, QStringLiteral("srv"));
    QCOMPARE(saved.usuario, QStringLiteral("clerk"));
    QCOMPARE(saved.passw, QStringLiteral("se cret"));
    QVERIFY(saved.autoWin);
    QCOMPARE(saved.timeout, 12);
}

// createIfMissing and load on an existing file must leave every byte as it was, including the
// comment line and the CRLF endings.
void TestConnectionSettings::settingsDoNotTouchAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    const QByteArray content("; hand made\r\n[CONEXION]\r\nSERVER=x\r\n");
    writeFile(path, content);
    windows::SettingsFile file(path);
    QVERIFY(file.createIfMissing());
    file.load();
    QCOMPARE(readFile(path), content);
}

void TestConnectionSettings::settingsSaveIsOneReplacement()
{
    // A save cut short must leave the old settings or the new ones, never a mix:
    // all six keys go into the file in one replacement.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    windows::SettingsFile file(path);
    // On a missing file the first write also counts once.
    QCOMPARE(replacementsDuring(dir.path(), "Report.ini", [&] { QVERIFY(file.createIfMissing()); }),
             1);
    file.load();
    QCOMPARE(replacementsDuring(dir.path(), "Report.ini",
                                [&] {
                                    QVERIFY(file.save({"srv", "nomina", "clerk", "x"}));
                                }),
             1);
    QCOMPARE(lines(path),
             (QStringList{"[CONEXION]", "PROVIDER=SQLOLEDB", "SERVER=srv", "DATABASE=nomina",
                          "MOTOR=SQLSERVER", "USUARIO=clerk", "PASSW=x"}));
}

void TestConnectionSettings::unreadableFileIsReported_data()
{
    QTest::addColumn<QByteArray>("ini");
    // One row drops the last byte, leaving an odd byte count. The other drops the two-byte mark,
    // so the UTF-16 content is not detected.
    QTest::newRow("utf-16 cut in the middle of a character")
        << utf16("[CONEXION]\r\nSERVER=xyz\r\n").chopped(1);
    QTest::newRow("utf-16 without its byte-order mark")
        << utf16("[CONEXION]\r\nSERVER=xyz\r\n").mid(2);
}

void TestConnectionSettings::fifoIsNeverWaitedFor()
{
    // Opening a FIFO for reading waits for a writer: the sign-in would hang.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    // mkfifo returns 0 on success, so a failure here stops the test before read is tried.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const windows::ConnectionSettings settings = windows::ConnectionSettings::read(path);
    QVERIFY2(settings.problem.contains(QStringLiteral("no es un archivo")),
             qPrintable(settings.problem));
    windows::SettingsFile file(path);
    file.load();
    // Save must refuse, and the path must stay a FIFO rather than be replaced by a regular file.
    QVERIFY(!file.save({"srv", "nomina", "clerk", "x"}));
    QVERIFY(!QFileInfo(path).isFile());
}

void TestConnectionSettings::unreadableFileIsReported()
{
    QFETCH(QByteArray, ini);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    writeFile(path, ini);
    const windows::ConnectionSettings settings = windows::ConnectionSettings::read(path);
    QVERIFY2(settings.problem.contains(QStringLiteral("no se puede leer como texto")),
             qPrintable(settings.problem));

    // The settings window does not replace what it could not read.
    windows::SettingsFile file(path);
    file.load();
    QVERIFY(!file.save({"srv", "nomina", "clerk", "x"}));
    // After the refused save the file still holds exactly the bytes written at the start.
    QCOMPARE(readFile(path), ini);
}

// Each value holds a character the connection-string syntax treats specially, except "plain",
// which checks that unremarkable values come through as well.
void TestConnectionSettings::valuesReachTheDriverWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("semicolon") << "demo;1.sqlite";
    QTest::newRow("braces") << "{a}b}";
    QTest::newRow("equals sign") << "a=b";
    QTest::newRow("leading double quote") << "\"pw";
    QTest::newRow("leading single quote") << "'pw'";
    QTest::newRow("plain") << "reradozavudo";
}

// All four fields get the same value. Both strings are parsed back with db::parseConnectionString,
// and the four values must return intact.
void TestConnectionSettings::valuesReachTheDriverWhole()
{
    QFETCH(QString, value);
    windows::ConnectionSettings settings;
    settings.provider = QStringLiteral("SQLOLEDB");
    settings.server = value;
    settings.database = value;
    settings.usuario = value;
    settings.passw = value;
    for (const QString& text :
         {settings.loginConnectionString(), settings.levelNamesConnectionString()}) {
        QStringList found;
        for (const auto& [key, given] : db::parseConnectionString(text)) {
            // Other keys such as provider are skipped. The expected list assumes these four keys
            // occur once each in every string.
            if (key == u"server" || key == u"database" || key == u"uid" || key == u"pwd")
                found << given;
        }
        QCOMPARE(found, QStringList({value, value, value, value}));
    }
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestConnectionSettings)
#include "tst_connection_settings.moc"
