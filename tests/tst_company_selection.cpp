/*
 * Drives windows::CompanySelection against a temporary SQLite payroll database holding
 * v_resumenemp as a plain table plus the empresas mask table. InitialWnd loads the company list.
 * ClickEntrar(row, folder) enters a company: it reads the company's mask and fills the level
 * entries and join text in XAppData, keeps one Tabulario row of level names, and writes Return.DLL
 * into the given folder. Each refusal shows one error box and leaves none of those names declared.
 * RecordingMessages collects the boxes so the tests can count and inspect them.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "report/AppContext.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/CompanySelection.h"
#include "windows/LevelNamesTable.h"

using windows::CompanySelection;

namespace {

db::ConnectOptions creating()
{
    // The database file does not exist yet, so the open must be allowed to create it.
    db::ConnectOptions options;
    options.createDatabase = true;
    return options;
}

// A payroll database with just the company view, the company table and,
// optionally, level names already kept for some companies.
struct Fixture
{
    // folder holds the database; workingFolder receives the file ClickEntrar writes. Both are
    // removed when the fixture is destroyed.
    QTemporaryDir folder;
    QTemporaryDir workingFolder;
    base::XAppData appData;
    base::RecordingMessages messages;
    // context is built from appData and messages, so it must stay declared after them; members are
    // initialised in declaration order.
    report::AppContext context{.appData = appData, .messages = messages};

    Fixture()
    {
        appData.oOdbc = base::makeOwned<db::Conexion>();
        appData.oOdbc->Open(u"provider=SQLITE;database=" %
                                folder.filePath(QStringLiteral("nomina.db")),
                            creating());
        // The shared recordset works on the same connection; loadsTheCompanyList checks that
        // loading leaves it closed.
        appData.oRs = base::makeOwned<db::Recordset>(appData.oOdbc.get());
        // The column order matters twice. addCompany inserts by position, and the tests read by
        // index: 0 is the number, 1 the name, 4 the year and 13 the activity.
        run(QStringLiteral(
            "CREATE TABLE v_resumenemp (empresa numeric(3,0) NOT NULL, nombre_empresa "
            "varchar(60) NULL, Emps int NULL, mes_operacion int NULL, ayo_operacion int NULL, "
            "direccion_empresa varchar(60) NULL, poblacion_empresa varchar(60) NULL, rfc_empresa "
            "varchar(15) NULL, colonia_empresa varchar(60) NULL, codigo_postal_empresa "
            "varchar(5) NULL, representante_legal varchar(60) NULL, puesto_representante "
            "varchar(60) NULL, zona_geografica varchar(2) NULL, actividad_empresa varchar(60) "
            "NULL)"));
        run(QStringLiteral("CREATE TABLE empresas (empresa numeric(3,0) NOT NULL, mascara "
                           "varchar(20) NULL)"));
    }

    void run(const QString& sql)
    {
        // Each statement gets its own recordset, so none is left open on appData.oRs.
        db::Recordset statement(appData.oOdbc.get());
        statement.Open(sql);
    }

    // rfc is pasted into the SQL as written, so callers pass a quoted literal or NULL.
    void addCompany(int number, const QString& rfc, const QString& name = QStringLiteral("Cia"))
    {
        run(u"insert into v_resumenemp values(" % QString::number(number) % u",'" % name %
            u"',12,3,2026,'Calle 1','Monterrey'," % rfc %
            u",'Centro','64000','Rep','Director','A','Servicios')");
    }
    void addMask(int number, const QString& mask)
    {
        // The mask is likewise pasted as a ready SQL literal.
        run(u"insert into empresas values(" % QString::number(number) % u"," % mask % u")");
    }

    // Reads each Tabulario row as "Empresa|Nivel01|...|Nivel05". A NULL becomes an empty string,
    // so it looks the same as an empty name.
    QStringList tabularioRows()
    {
        QStringList rows;
        db::Recordset recordset(appData.oOdbc.get());
        recordset.Open(QStringLiteral(
            "Select Empresa,Nivel01,Nivel02,Nivel03,Nivel04,Nivel05 from Tabulario"));
        while (!recordset.Eof()) {
            QStringList values;
            for (int column = 0; column < 6; ++column)
                values.append(recordset.Fields(column).toString());
            rows.append(values.join(QLatin1Char('|')));
            recordset.MoveNext();
        }
        recordset.Close();
        return rows;
    }
};

// Only the names of the levels, in order, for comparing with a string list.
QStringList levelNames(const QList<base::Nivel>& niveles)
{
    QStringList names;
    for (const base::Nivel& nivel : niveles)
        names.append(nivel.nombre);
    return names;
}

} // namespace

class TestCompanySelection final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsTheCompanyList();
    void entering_data();
    void entering();
    void enteringTwiceKeepsOneRowAndOneNotice();
    void emptyListRefusesToEnter();
    void sqlTexts();
};

void TestCompanySelection::loadsTheCompanyList()
{
    Fixture fixture;
    fixture.addCompany(7, QStringLiteral("'AAA010101AAA'"), QStringLiteral("Siete"));
    fixture.addCompany(3, QStringLiteral("NULL"), QStringLiteral("Tres"));
    CompanySelection selection(fixture.context);
    selection.InitialWnd();
    const QList<QVariantList>& rows = selection.aEmpresas();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).size(), CompanySelection::kColumns);
    // The number comes back right-aligned to five characters. Company 7 is first although its
    // number is higher than 3.
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("    7"));
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("Siete"));
    QCOMPARE(rows.at(0).at(4).toInt(), 2026);
    QCOMPARE(rows.at(0).at(13).toString(), QStringLiteral("Servicios"));
    QCOMPARE(rows.at(1).at(0).toString(), QStringLiteral("    3"));
    // A NULL RFC stays a null value in the list rather than becoming text.
    QVERIFY(rows.at(1).at(CompanySelection::kRfcColumn).isNull());
    QVERIFY(!fixture.appData.oRs->isOpen());
}

void TestCompanySelection::entering_data()
{
    QTest::addColumn<QString>("rfc");       // SQL literal
    QTest::addColumn<QString>("mask");      // SQL literal, or "" for no empresas row
    QTest::addColumn<QString>("keptNames"); // an existing [Tabulario] row, or ""
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QStringList>("levels"); // names of the level entries
    QTest::addColumn<QString>("tabulario");  // the company's row afterwards

    // With an ordinary RFC, the three segments of "99 99 999" give three levels under default
    // names, and the kept row has every name empty.
    QTest::newRow("ordinary company gets an empty row")
        << "'AAA010101AAA'"
        << "'99 99 999'"
        << "" << true << QStringList{"Cuenta de mayor", "Sub cuenta", "Centro para empleados"}
        << "3|||||";
    // The special RFC gets its own names both in the levels and in the kept row, five names for
    // the row's five columns.
    QTest::newRow("the special RFC gets named levels")
        << "'VUD0004185A0X'"
        << "'99 99 999'"
        << "" << true << QStringList{"Cta. Mayor", "Gerencia", "Departamento"}
        << "3|Cta. Mayor|Gerencia|Departamento|Area|Head Count";
    // Blanks before the RFC and one character more after it still match; the shorter form in
    // sqlTexts does not. The two segments give two levels.
    QTest::newRow("the special RFC after blanks")
        << "'  VUD0004185A0'"
        << "'99 99'"
        << "" << true << QStringList{"Cta. Mayor", "Gerencia"}
        << "3|Cta. Mayor|Gerencia|Departamento|Area|Head Count";
    // A row already in Tabulario wins over both the defaults and the special names. Its empty
    // names fall back to the defaults, as "Sub cuenta" shows, and the row itself is left
    // unchanged.
    QTest::newRow("kept names are never overwritten")
        << "'VUD0004185A0X'"
        << "'99 99 999'"
        << "'Zona','','Tienda','',''" << true << QStringList{"Zona", "Sub cuenta", "Tienda"}
        << "3|Zona||Tienda||";
    // With a kept row, a NULL RFC still enters. With two segments, the second level takes the name
    // the last level had in the three-segment case.
    QTest::newRow("NULL RFC with kept names")
        << "NULL"
        << "'9 9'"
        << "'','','','',''" << true << QStringList{"Cuenta de mayor", "Centro para empleados"}
        << "3|||||";
    // The mask loses its trailing blanks before it is stored in aCentro.mascara.
    QTest::newRow("mask right-trimmed")
        << "'X'"
        << "'999   '"
        << "" << true << QStringList{"Cuenta de mayor", "Centro para empleados"} << "3|||||";
    // A NULL RFC with no kept row refuses to enter.
    QTest::newRow("NULL RFC without kept names") << "NULL"
                                                 << "'99 99'"
                                                 << "" << false << QStringList{} << "";
    QTest::newRow("NULL mask") << "'X'"
                               << "NULL"
                               << "" << false << QStringList{} << "";
    QTest::newRow("no row in empresas") << "'X'"
                                        << ""
                                        << "" << false << QStringList{} << "";
    // Six segments are refused; five is the most any accepted row uses, matching the five level
    // columns of Tabulario.
    QTest::newRow("more than five segments") << "'X'"
                                             << "'9 9 9 9 9 9'"
                                             << "" << false << QStringList{} << "";
}

void TestCompanySelection::entering()
{
    QFETCH(QString, rfc);
    QFETCH(QString, mask);
    QFETCH(QString, keptNames);
    QFETCH(bool, entered);
    QFETCH(QStringList, levels);
    QFETCH(QString, tabulario);

    Fixture fixture;
    fixture.addCompany(3, rfc);
    // An empty mask column means the company gets no empresas row at all.
    if (!mask.isEmpty())
        fixture.addMask(3, mask);
    if (!keptNames.isEmpty()) {
        // Tabulario is made here only to hold names kept beforehand. In the other rows, entering
        // alone leaves the table with the company's row.
        fixture.run(windows::levelnames::createTableSql());
        fixture.run(u"insert into [Tabulario] values(3," % keptNames % u")");
    }
    CompanySelection selection(fixture.context);
    selection.InitialWnd();
    // Row 0 is the only company loaded.
    QCOMPARE(selection.ClickEntrar(0, fixture.workingFolder.path()), entered);

    const base::XAppData& data = fixture.appData;
    if (!entered) {
        // A refusal shows exactly one error box with some text. It declares none of the entering
        // names, leaves aEmpresa empty and writes no Return.DLL.
        QCOMPARE(fixture.messages.boxes.size(), 1);
        QCOMPARE(fixture.messages.last().kind, base::RecordingMessages::Kind::Error);
        QVERIFY(!fixture.messages.last().text.isEmpty());
        for (const char* name : {"aEmpresa", "aCentro", "aNiveles", "cNiveles", "cJoinNiveles"})
            QVERIFY2(!data.isDeclared(QLatin1String(name)), name);
        QVERIFY(data.aEmpresa.isEmpty());
        QVERIFY(!QFile::exists(fixture.workingFolder.filePath(QStringLiteral("Return.DLL"))));
        return;
    }
    // aEmpresa is the selected row exactly as it was loaded.
    QCOMPARE(data.aEmpresa, selection.aEmpresas().at(0));
    QCOMPARE(data.aEmpresa.at(0).toString(), QStringLiteral("    3"));
    QCOMPARE(levelNames(data.aNiveles), levels);
    // The stored mask is the SQL literal without its quotes, trimmed: "'999   '" gives "999".
    QCOMPARE(data.aCentro.mascara, mask.mid(1, mask.size() - 2).trimmed());
    QVERIFY(data.cNiveles.startsWith(QStringLiteral(",Nivel1.centro as Nivel1,")));
    // There is one left join on centros for each level.
    QCOMPARE(data.cJoinNiveles.count(QStringLiteral("Left join centros as ")),
             data.aNiveles.size());
    // Exactly one Tabulario row exists afterwards, whether or not names were kept beforehand.
    QCOMPARE(fixture.tabularioRows(), QStringList{tabulario});
}

// Entering the same company twice neither adds a second Tabulario row nor shows a second notice;
// both calls still succeed and Return.DLL exists.
void TestCompanySelection::enteringTwiceKeepsOneRowAndOneNotice()
{
    Fixture fixture;
    fixture.addCompany(3, QStringLiteral("'X'"));
    fixture.addMask(3, QStringLiteral("'99 99'"));
    CompanySelection selection(fixture.context);
    selection.InitialWnd();
    QVERIFY(selection.ClickEntrar(0, fixture.workingFolder.path()));
    QVERIFY(selection.ClickEntrar(0, fixture.workingFolder.path()));
    QCOMPARE(fixture.tabularioRows().size(), 1);
    QCOMPARE(fixture.messages.boxes.size(), 1);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Configuración del sistema"));
    QVERIFY(QFile::exists(fixture.workingFolder.filePath(QStringLiteral("Return.DLL"))));
}

void TestCompanySelection::emptyListRefusesToEnter()
{
    Fixture fixture;
    CompanySelection selection(fixture.context);
    selection.InitialWnd();
    QVERIFY(selection.aEmpresas().isEmpty());
    // Row 0 on an empty list and row -1 are both refused, each with its own box, which makes two.
    QVERIFY(!selection.ClickEntrar(0, fixture.workingFolder.path()));
    QVERIFY(!selection.ClickEntrar(-1, fixture.workingFolder.path()));
    QCOMPARE(fixture.messages.boxes.size(), 2);
    // No refusal declares aEmpresa.
    QVERIFY(!fixture.appData.isDeclared(QStringLiteral("aEmpresa")));
}

void TestCompanySelection::sqlTexts()
{
    // insertSql pastes the company number as given, padding included, and chooses the names from
    // the RFC; the shorter RFC gets five empty names.
    QCOMPARE(
        windows::levelnames::insertSql(QStringLiteral("    3"), QStringLiteral(" VUD0004185A0")),
        QStringLiteral("insert into [Tabulario] values(    3,'Cta. Mayor','Gerencia',"
                       "'Departamento','Area','Head Count')"));
    QCOMPARE(windows::levelnames::insertSql(QStringLiteral("   12"), QStringLiteral("VUD0004185A")),
             QStringLiteral("insert into [Tabulario] values(   12,'','','','','')"));
    // maskSql puts the trailing-blank trim into the query itself.
    QCOMPARE(CompanySelection::maskSql(QStringLiteral("3")),
             QStringLiteral("Select rtrim(mascara) as picture from empresas where empresa=3"));
    // companyNumber right-aligns to five characters from a double or from text with blanks: 3.0
    // gives "    3" and " 45" gives "   45".
    QCOMPARE(CompanySelection::companyNumber(QVariant(3.0)), QStringLiteral("    3"));
    QCOMPARE(CompanySelection::companyNumber(QVariant(QStringLiteral(" 45"))),
             QStringLiteral("   45"));
}

QTEST_GUILESS_MAIN(TestCompanySelection)
#include "tst_company_selection.moc"
