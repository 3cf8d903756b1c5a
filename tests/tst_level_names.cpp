/*
 * Checks the level-names editor against a throwaway SQLite database. A Fixture writes Report.ini
 * connection entries into a temporary working folder and fills a [Tabulario] table for companies 3
 * and 4. The editor connects through that folder and then reads or writes company 3's five level
 * names. The recorded message boxes play the user, and the answer queued before Grabarcambios
 * decides whether the save goes ahead. Each test builds its own Fixture, so no state carries
 * between tests, and storedNames reads the table back over its own connection to see what really
 * reached the database.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "report/AppContext.h"
#include "base/Profile.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/LevelNamesEditor.h"
#include "windows/LevelNamesTable.h"

using windows::LevelNames;
using windows::LevelNamesEditor;

namespace {

// These options let Open create the SQLite file. The fixture needs this because the temporary
// folder starts empty.
db::ConnectOptions creating()
{
    db::ConnectOptions options;
    options.createDatabase = true;
    return options;
}

// A working folder with Report.ini and a database holding [Tabulario] rows of
// companies 3 and 4.
struct Fixture
{
    QTemporaryDir workingFolder;
    // This is initialised from workingFolder, so workingFolder must stay declared above it, since
    // members are built in declaration order.
    QString databasePath = workingFolder.filePath(QStringLiteral("nomina.db"));
    base::XAppData appData;
    base::RecordingMessages messages;
    // The context holds references to appData and messages. Those two must stay declared before
    // it, and the fixture owns all three for its whole life.
    report::AppContext context{.appData = appData, .messages = messages};

    Fixture()
    {
        // The program folder points at a path that doesn't exist. The working folder handed to the
        // editor is where every test puts Report.ini.
        context.cDirectory = QStringLiteral("/nonexistent-program-folder/");
        // The company key is stored padded with blanks. updateText shows such a padded key landing
        // verbatim in the Where clause.
        appData.AddData(QStringLiteral("aEmpresa"), QVariantList{QStringLiteral("    3")});
        db::Conexion connection;
        connection.Open(u"provider=SQLITE;database=" % databasePath, creating());
        db::Recordset statement(&connection);
        statement.Open(QStringLiteral(
            "CREATE TABLE [Tabulario] ([Empresa] [numeric](3, 0) NOT NULL, [Nivel01] "
            "[varchar](20) NULL, [Nivel02] [varchar](20) NULL, [Nivel03] [varchar](20) NULL, "
            "[Nivel04] [varchar](20) NULL, [Nivel05] [varchar](20) NULL)"));
        // Company 3 mixes a NULL at level three and an empty string at level five.
        // connectsAndLoads expects both to come back as "".
        statement.Open(QStringLiteral(
            "insert into [Tabulario] values(3,'Cta. Mayor','Gerencia',NULL,'Area','')"));
        // Company 4 is there so savesOnYes can prove that saving company 3 leaves other rows
        // alone.
        statement.Open(QStringLiteral("insert into [Tabulario] values(4,'a','b','c','d','e')"));
        // Only PROVIDER and DATABASE are written here. refusesConfiguration changes or blanks
        // further keys on top of these.
        setEntry("PROVIDER", QStringLiteral("SQLITE"));
        setEntry("DATABASE", databasePath);
    }

    // Writes one key of the CONEXION section in the working folder's Report.ini. After the
    // constructor the file exists, and refusesConfiguration relies on that when it removes it.
    void setEntry(const char* key, const QString& value)
    {
        base::profile::setEntry(workingFolder.filePath(QStringLiteral("Report.ini")),
                                QStringLiteral("CONEXION"), QLatin1String(key), value);
    }

    // Reads columns 0 to 4 of the first row returned by the editor's own select. That select must
    // therefore yield the five levels first and in order. A fresh connection is used so only
    // stored data is seen.
    QStringList storedNames(int company)
    {
        db::Conexion connection;
        connection.Open(u"provider=SQLITE;database=" % databasePath);
        db::Recordset recordset(&connection);
        recordset.Open(windows::levelnames::selectSql(QString::number(company)));
        QStringList names;
        for (int column = 0; column < 5; ++column)
            names.append(recordset.Fields(column).toString());
        recordset.Close();
        return names;
    }
};

} // namespace

class TestLevelNames final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectsAndLoads();
    void refusesConfiguration_data();
    void refusesConfiguration();
    void savesOnYes();
    void keepsEverythingOnNo();
    void refusesWhatTheDatabaseCannotHold_data();
    void refusesWhatTheDatabaseCannotHold();
    void updateText();
};

void TestLevelNames::connectsAndLoads()
{
    Fixture fixture;
    // Conectarse has to succeed before load or Grabarcambios are used.
    LevelNamesEditor editor(fixture.context, fixture.workingFolder.path());
    QVERIFY(editor.Conectarse());
    QVERIFY(editor.isConnected());
    const LevelNames names = editor.load();
    QCOMPARE(QStringList(names.begin(), names.end()),
             (QStringList{"Cta. Mayor", "Gerencia", "", "Area", ""}));
    QVERIFY(fixture.messages.boxes.isEmpty());
}

void TestLevelNames::refusesConfiguration_data()
{
    QTest::addColumn<QString>("key"); // key changed in Report.ini; "-" removes the file
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");

    // Shared text for the rows whose Report.ini exists but is incomplete. The \r line break is
    // part of the expected text.
    const QString incorrect = QStringLiteral(
        "La configuración grabada es incorrecta, \rfavor de configurar correctamente");
    QTest::newRow("no Report.ini in the working folder") << "-"
                                                         << ""
                                                         << "Favor de revisar la configuración"
                                                         << "Main";
    // With AutoWin on, the user name might look unneeded, yet an empty USUARIO is still refused.
    QTest::newRow("empty user even with Windows authentication")
        << "USUARIO"
        << "" << incorrect << "Fallo en de configuración";
    QTest::newRow("empty engine") << "MOTOR"
                                  << "" << incorrect << "Fallo en de configuración";
    QTest::newRow("database that does not exist")
        << "DATABASE"
        << "/nonexistent-folder/x.db"
        << "No existe la base de datos \"/nonexistent-folder/x.db\"."
        << "Error en la conexión";
}

void TestLevelNames::refusesConfiguration()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    Fixture fixture;
    // Every row turns AutoWin on first, so each refusal is shown to hold even with Windows
    // authentication chosen.
    fixture.setEntry("AutoWin", QStringLiteral(".T."));
    if (key == u"-")
        QVERIFY(QFile::remove(fixture.workingFolder.filePath(QStringLiteral("Report.ini"))));
    else
        fixture.setEntry(key.toLatin1().constData(), value);
    LevelNamesEditor editor(fixture.context, fixture.workingFolder.path());
    QVERIFY(!editor.Conectarse());
    QVERIFY(!editor.isConnected());
    // Exactly one box is expected: the error, with no question before it.
    QCOMPARE(fixture.messages.boxes.size(), 1);
    QCOMPARE(fixture.messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(fixture.messages.last().text, text);
    QCOMPARE(fixture.messages.last().caption, caption);
}

void TestLevelNames::savesOnYes()
{
    Fixture fixture;
    // The recorder answers yes to the confirmation question, which lets the save go through.
    fixture.messages.answers = {true};
    LevelNamesEditor editor(fixture.context, fixture.workingFolder.path());
    QVERIFY(editor.Conectarse());
    // The input covers a quote, a null string, 25 characters and SQL text. The read-back shows
    // quotes stored literally and long names cut to the 20-character columns. The 25 x's become
    // 20, and the SQL text keeps its first 20 characters.
    QVERIFY(editor.Grabarcambios({QStringLiteral("O'Higgins"), QString(), QStringLiteral("Depto"),
                                  QStringLiteral("x").repeated(25),
                                  QStringLiteral("'; drop table Tabulario --")}));
    QCOMPARE(fixture.messages.last().kind, base::RecordingMessages::Kind::Question);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Grabar cambios"));
    QCOMPARE(fixture.messages.last().text, LevelNamesEditor::confirmationText());
    QCOMPARE(fixture.storedNames(3),
             (QStringList{"O'Higgins", "", "Depto", QStringLiteral("x").repeated(20),
                          "'; drop table Tabula"}));
    // Company 4 is unchanged, so the update reached company 3 only.
    QCOMPARE(fixture.storedNames(4), (QStringList{"a", "b", "c", "d", "e"}));
}

void TestLevelNames::keepsEverythingOnNo()
{
    Fixture fixture;
    // With the answer no, Grabarcambios returns false and writes nothing, even for the empty list
    // it was given.
    fixture.messages.answers = {false};
    LevelNamesEditor editor(fixture.context, fixture.workingFolder.path());
    QVERIFY(editor.Conectarse());
    QVERIFY(!editor.Grabarcambios({}));
    QCOMPARE(fixture.storedNames(3), (QStringList{"Cta. Mayor", "Gerencia", "", "Area", ""}));
}

void TestLevelNames::refusesWhatTheDatabaseCannotHold_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("named");
    // One character outside the Basic Multilingual Plane, held as two UTF-16 units.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("emoji") << 1 << u"Ventas " + emoji << "segundo nivel";
    // What a box that counts UTF-16 units leaves of an emoji at its limit.
    QTest::newRow("half an emoji") << 4 << QString(19, u'x') + emoji.left(1) << "quinto nivel";
    // Index 0 is reported as the first level, so the level index and the message's ordinal differ
    // by one.
    QTest::newRow("greek") << 0 << "Δέλτα"
                           << "primer nivel";
}

void TestLevelNames::refusesWhatTheDatabaseCannotHold()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(QString, named);
    Fixture fixture;
    LevelNamesEditor editor(fixture.context, fixture.workingFolder.path());
    QVERIFY(editor.Conectarse());
    // Only the level under test gets a name that fails, so the error can come from nothing else.
    LevelNames names{"a", "b", "c", "d", "e"};
    names[level] = name;
    QVERIFY(!editor.Grabarcambios(names));
    QCOMPARE(fixture.messages.boxes.size(), 1); // no question asked
    QCOMPARE(fixture.messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Carácter no válido"));
    QVERIFY2(fixture.messages.last().text.contains(named),
             qPrintable(fixture.messages.last().text));
    // Nothing was written, so company 3 keeps its original names.
    QCOMPARE(fixture.storedNames(3), (QStringList{"Cta. Mayor", "Gerencia", "", "Area", ""}));
}

void TestLevelNames::updateText()
{
    // updateSql doubles single quotes, so a'b becomes 'a''b'. It writes empty names as '' and
    // pastes the company key unchanged, blanks included.
    QCOMPARE(windows::levelnames::updateSql({"a'b", "", "c", "", ""}, QStringLiteral("    3")),
             QStringLiteral("Update Tabulario set nivel01 ='a''b',nivel02 ='',nivel03 ='c',"
                            "nivel04 ='',nivel05 ='' Where empresa=    3"));
    // The same text is what savesOnYes expects as the question shown before saving. Its line
    // breaks are \r.
    QCOMPARE(LevelNamesEditor::confirmationText(),
             QStringLiteral("Tenga en cuenta que si cambia los nombres tendra que \r"
                            "corregir los reportes que hizo con anterioridad que usan \r"
                            "los centros de costos.\r\r¿ Deseas grabar los cambios ?"));
}

QTEST_GUILESS_MAIN(TestLevelNames)
#include "tst_level_names.moc"
