// The demo payroll database: built at test scale, then queried with the SQL texts
// that the program sends (the sign-in, the company list, the payroll list, the
// free-field labels, the listing query with every group joined), through the
// program's own connection and T-SQL translator.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <map>

#include "base/CodePage.h"
#include "base/Profile.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "db/demo/DemoDatabase.h"
#include "db/UserPassword.h"
#include "db/demo/MexicanIdentity.h"
#include "report/CrearDatos.h"
#include "report/PrintQueries.h"
#include "windows/CompanySelection.h"
#include "windows/CostCentreLevels.h"
#include "windows/FieldCatalogs.h"
#include "windows/FilterConditions.h"
#include "windows/LevelNamesTable.h"
#include "windows/LoginLogic.h"
#include "windows/PayrollTypes.h"

using namespace db::demo;

namespace {

using Rows = QList<QVariantList>;

// Names of every optional group of the listing query, as a layout would use them.
const QString kEveryGroup =
    "[Generales.32 Nombre del dudivaisor];[Personales.01 Apellido paterno];"
    "[Familiares.01 Nombre];[Escolaridad.01 Escuela];[Idiomas.01 Idioma];"
    "[Historial laboral.01 Empresa];[Requisitos de contratación.01 Nombre del requisito];"
    "[Conocimientos o Habilidades.01 Conocimiento];[Movimientos IMSS.01 Tipo movimiento];"
    "[Kardex (Acumulados).01 Tipo de nómina];"
    "[Evaluaciones de seguimiento.12 Pregunta de evaluación];[Diciplinas.01 Nombre de la "
    "diciplina];[Campo libres.Campo 02 Tipo de sangre]";

// Turns a company number into the text form that the payroll, filter and level-name queries take
// as their company argument.
QString fiveCharacters(int empresa)
{
    return windows::CompanySelection::companyNumber(empresa);
}

// The filter text the main window builds, with at most one condition.
QString filterText(int empresa, const QString& payrolls, int status, const QString& condition = {})
{
    // An empty condition adds no row; otherwise the same text fills both fields of the single
    // ConditionRow.
    QList<windows::ConditionRow> conditions;
    if (!condition.isEmpty())
        conditions.append({condition, condition});
    return windows::filterText(fiveCharacters(empresa), payrolls, status, conditions);
}

} // namespace

class DemoTest : public QObject
{
    Q_OBJECT

private:
    // Holds demo.sqlite and the Fotos folder for the whole run; QTemporaryDir deletes them when
    // the test object goes away.
    QTemporaryDir m_folder;
    QString m_file;
    DemoSummary m_summary;
    // Opened once in initTestCase and shared by every test slot, so all slots need initTestCase to
    // have run first.
    db::Conexion m_connection;

    Rows rows(const QString& sql)
    {
        db::Recordset recordset(&m_connection);
        recordset.Open(sql);
        Rows result;
        if (!recordset.isOpen())
            return result; // a statement without rows
        // Each row keeps the fields in column order, so tests address them by index in the order
        // of the select list.
        while (!recordset.Eof()) {
            QVariantList row;
            for (int i = 0; i < recordset.fieldCount(); ++i)
                row << recordset.Fields(i);
            result << row;
            recordset.MoveNext();
        }
        recordset.Close();
        return result;
    }
    QVariant scalar(const QString& sql)
    {
        const Rows result = rows(sql);
        // Gives the first column of the first row, or a null QVariant when the query returns no
        // rows.
        return result.isEmpty() ? QVariant() : result.first().value(0);
    }
    // The listing query of the print job for a company, its cost-centre levels
    // derived from its mask as entering the company derives them; with every
    // optional group or none.
    QString listingQuery(int empresa, bool allGroups, const QString& filter, const QString& sort)
    {
        // Reads the company's mask from the database, as entering the company does, so the levels
        // and joins match the stored centre codes.
        const QString mask =
            scalar(windows::CompanySelection::maskSql(QString::number(empresa))).toString();
        // No level names are passed, so the levels keep their default names; only the NivelN
        // columns and joins matter here.
        const windows::CostCentreStructure levels = windows::costCentreStructure(mask, {});
        // When groups are not wanted, the field text "Hoals" stands in for the layout's fields; it
        // names no group, so no optional group is joined.
        return report::listingQuery({allGroups ? kEveryGroup : QStringLiteral("Hoals"),
                                     levels.cNiveles, levels.cJoinNiveles, 2026, false, filter,
                                     sort});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // The demo database is built with default options, 200 employees, and its photos go to
        // Fotos inside the same temporary folder.
        m_file = m_folder.filePath("demo.sqlite");
        DemoOptions options;
        options.photoDirectory = m_folder.filePath("Fotos");
        m_summary = createDemoDatabase(m_file, options);
        QCOMPARE(m_summary.employees, 200);
        // The connection string names the database by its bare file name; programDirectory is set
        // to the temporary folder that holds demo.sqlite.
        db::ConnectOptions connect;
        connect.programDirectory = m_folder.path();
        m_connection.Open("provider=SQLITE; OLE DB Services = -2; "
                          "server=(local);database=demo.sqlite;uid=sa;pwd=",
                          connect);
    }

    void identityRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A published CURP, a Luhn test number and the scrambling example.
        QTest::newRow("curp check digit") << "curp"
                                          << "HEGG560427MVZRRL0"
                                          << "4";
        QTest::newRow("imss check digit") << "imss"
                                          << "7992739871"
                                          << "3";
        QTest::newRow("scramble abc") << "scramble"
                                      << "abc"
                                      << "jjm";
        QTest::newRow("scramble empty") << "scramble"
                                        << ""
                                        << "";
        QTest::newRow("scramble wraps") << "scramble" << QString(QChar(0xFF)) << "\b";
        QTest::newRow("rfc of compound surname") << "rfc"
                                                 << "JUAN CARLOS|DE LA CRUZ|PEÑA"
                                                 << "CUPJ";
        QTest::newRow("rfc skips MARÍA") << "rfc"
                                         << "MARÍA JOSÉ|ÁLVAREZ|NÚÑEZ"
                                         << "AANJ";
    }
    // The kind column picks the rule under test; every kind other than curp, imss and scramble is
    // read as rfc, with input split at '|' into given names, paternal and maternal surname.
    void identityRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        if (kind == "curp") {
            QCOMPARE(QString(curpCheckDigit(input)), expected);
        } else if (kind == "imss") {
            QCOMPARE(QString(imssCheckDigit(input)), expected);
        } else if (kind == "scramble") {
            // Scrambling works on Windows-1252 text, so both input and expected value are
            // converted before they are compared.
            QCOMPARE(db::scramblePassword(base::codepage::toWindows1252(input)),
                     base::codepage::toWindows1252(expected));
        } else {
            const QStringList parts = input.split(u'|');
            Person person;
            person.givenNames = parts.at(0);
            person.paternal = parts.at(1);
            person.maternal = parts.at(2);
            QCOMPARE(rfcLetters(person), expected);
        }
    }

    // Every stored CURP and IMSS number carries a valid check digit, the RFC
    // letters agree with the CURP, and the payroll names (converted from the OEM
    // code page, as the listing and the badges convert them) give those letters
    // back.
    void identityCodesOfEveryEmployee()
    {
        // Columns by index: 0 curp, 1 and 2 affiliation and its digit, 3 RFC letters, 4 to 6 the
        // names, 7 and 8 the personnel file id and its RFC, 9 the RFC rebuilt from its three
        // stored parts.
        const Rows employees = rows(
            "select e.curp, e.afiliacion, e.digvera, e.rfcalfa, e.ap_paterno, e.ap_materno, "
            "e.nombre, p.idpersonales, p.rfc, "
            "e.rfcalfa+cast(e.rfcnum as char(6))+e.rfchomo "
            "from empleados e left join rhcatalogo m on m.empresa=e.empresa and m.codigo=e.codigo "
            "left join rhpersonal p on p.idcatalogo=m.idcatalogo");
        QCOMPARE(employees.size(), 200);
        int converted = 0;
        for (const QVariantList& e : employees) {
            const QString curp = e[0].toString();
            QCOMPARE(curp.size(), 18);
            QCOMPARE(curp.at(17), curpCheckDigit(curp.left(17)));
            // The affiliation and its check digit together must be 11 characters, the last being
            // the check digit of the first ten.
            const QString nss = e[1].toString() + e[2].toString();
            QCOMPARE(nss.size(), 11);
            QCOMPARE(nss.at(10), imssCheckDigit(nss.left(10)));
            QCOMPARE(e[3].toString(), curp.left(4));
            // The left joins leave idpersonales null for an employee without a personnel file;
            // only the others have an RFC to compare.
            const bool personnelFile = !e[7].isNull();
            Person person;
            person.paternal = base::codepage::oemToAnsi(e[4].toString());
            person.maternal = base::codepage::oemToAnsi(e[5].toString());
            person.givenNames = base::codepage::oemToAnsi(e[6].toString());
            QCOMPARE(rfcLetters(person), curp.left(4));
            if (personnelFile)
                QCOMPARE(e[9].toString(), e[8].toString());
            // A surname that changes when converted from the OEM code page proves it was stored in
            // that code page; the test requires at least one.
            if (person.paternal != e[4].toString())
                ++converted;
        }
        QVERIFY2(converted > 0, "payroll names are stored in the OEM code page");
    }

    void companiesThroughSummaryView()
    {
        // Each company row gives its number, a non-empty name, its count of active employees and
        // further columns checked by index below.
        const Rows companies = rows(windows::CompanySelection::companyListSql());
        QCOMPARE(companies.size(), demoCompanies().size());
        QSet<QString> masks;
        bool vudu = false;
        for (const QVariantList& company : companies) {
            const int empresa = company[0].toInt();
            QVERIFY(demoCompanies().contains(empresa));
            QVERIFY(!company[1].toString().isEmpty());
            QCOMPARE(company[2].toInt(),
                     scalar(QStringLiteral("select count(*) from empleados where activo='S' and "
                                           "empresa=%1")
                                .arg(empresa))
                         .toInt());
            QCOMPARE(company[4].toInt(), 2026);
            vudu = vudu || company[7].toString().startsWith("VUD0004185A0");
            // Each company's mask is collected so the test can require the three mask shapes the
            // demo data must contain.
            masks
                << scalar(windows::CompanySelection::maskSql(QString::number(empresa))).toString();
        }
        QVERIFY(vudu);
        QVERIFY(masks.contains("99 99 999"));
        QVERIFY(masks.contains("999"));
        QVERIFY(masks.contains("9 99 99 999 99"));
    }

    void payrollTypes_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("company 1, with a type 0 payroll") << 1 << QList<int>{1, 3, 4};
        QTest::newRow("company 2") << 2 << QList<int>{1, 2, 5, 6};
        QTest::newRow("company 3, with a type 7 payroll") << 3 << QList<int>{2, 3, 6, 7};
        QTest::newRow("company without payrolls") << 12 << QList<int>{};
    }
    // Types are sorted before comparing, so the query's row order does not matter; a company
    // without payrolls must give an empty list.
    void payrollTypes()
    {
        QFETCH(int, empresa);
        QFETCH(QList<int>, types);
        QList<int> found;
        for (const QVariantList& row :
             rows(windows::PayrollTypes::query(fiveCharacters(empresa)))) {
            QVERIFY(!row[0].toString().isEmpty());
            found << row[1].toInt();
        }
        std::sort(found.begin(), found.end());
        QCOMPARE(found, types);
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("found");
        // A demo user is expected to sign in only while its expiry date is today or later, the
        // same date userQuery receives.
        for (const DemoUser& user : demoUsers())
            QTest::newRow(qPrintable(user.usuario))
                << user.usuario << (user.expiracion >= QDate::currentDate());
        // A name matches only itself, never as a LIKE pattern.
        QTest::newRow("pattern") << "NOMIN%" << false;
    }
    void signIn()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, found);
        const Rows users = rows(
            windows::LoginLogic::userQuery(QDate::currentDate().toString("yyyyMMdd"), usuario));
        QCOMPARE(!users.isEmpty(), found);
        if (!found)
            return;
        const QString name = users.first()[0].toString();
        // Only the demo user matching the returned name is checked: a stored null password stays
        // null, otherwise the stored value must equal the scrambled plain password in
        // Windows-1252.
        for (const DemoUser& user : demoUsers()) {
            if (user.usuario != name)
                continue;
            if (user.password.isNull()) {
                QVERIFY(users.first()[1].isNull());
            } else {
                QCOMPARE(base::codepage::toWindows1252(users.first()[1].toString()),
                         db::scramblePassword(base::codepage::toWindows1252(user.password)));
            }
        }
    }

    void levelNamesTable()
    {
        // The table is created before the insert and the select; their results are not checked,
        // only the row read back.
        rows(windows::levelnames::createTableSql());
        rows(windows::levelnames::insertSql(fiveCharacters(2), QStringLiteral("VUD0004185A0")));
        // The insert takes the company in its text form while the select is given "2"; both must
        // reach the same row, whose fifth column holds "Head Count".
        const Rows names = rows(windows::levelnames::selectSql(QStringLiteral("2")));
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.first()[4].toString(), QString("Head Count"));
    }

    void freeFieldLabels_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("labels");
        QTest::newRow("all labels") << 1 << 8;
        QTest::newRow("some labels, a null one, an unused field") << 2 << 3;
        QTest::newRow("no labels") << 3 << 0;
    }
    void freeFieldLabels()
    {
        QFETCH(int, empresa);
        QFETCH(int, labels);
        // The label table must exist and hold rows before labels are counted.
        QVERIFY(scalar(report::CrearDatos::freeLabelTableSql()).toInt() > 0);
        // Only these field numbers count, so a label on an unused field, or a null or blank one,
        // does not add to the expected total.
        const QSet<int> used = {2, 3, 4, 5, 7, 8, 10, 11};
        int named = 0;
        for (const QVariantList& row : rows(report::CrearDatos::freeLabelsSql(empresa))) {
            if (used.contains(row[0].toInt()) && !row[1].toString().trimmed().isEmpty())
                ++named;
        }
        QCOMPARE(named, labels);
    }

    void companyVariables_data()
    {
        QTest::addColumn<int>("empresa");
        for (int empresa : demoCompanies())
            QTest::newRow(qPrintable(QString::number(empresa))) << empresa;
    }
    void companyVariables()
    {
        QFETCH(int, empresa);
        // Each company must give exactly one row; column 0 is non-empty, column 7 is at least
        // 20000 and column 11 is 18 characters long.
        const Rows company = rows(report::CrearDatos::companySql(empresa));
        QCOMPARE(company.size(), 1);
        QVERIFY(!company.first()[0].toString().isEmpty());
        QVERIFY(company.first()[7].toInt() >= 20000);
        QCOMPARE(company.first()[11].toString().size(), 18);
    }

    // The employee status and its period select on the listing exactly the
    // employees that a query of their own on empleados finds.
    void statusAndPeriodMatchTheirOwnQuery_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QDate>("desde");
        QTest::addColumn<QDate>("hasta");
        QTest::addColumn<QString>("predicate"); // on empleados e

        // A null QDate on both ends means no period is given.
        const QDate none;
        const QDate start(2024, 1, 1);
        const QDate end(2025, 6, 30);
        QTest::newRow("Bajas: the leavers only") << 5 << none << none << "e.ultmov='B'";
        QTest::newRow("Bajas in a period")
            << 5 << start << end
            << "e.ultmov='B' and e.ultfchmov between '20240101' and '20250630'";
        QTest::newRow("Altas in a period")
            << 3 << QDate(2026, 3, 1) << QDate(2026, 8, 31)
            << "e.ultmov='A' and e.activo='S' and e.fchalta between '20260301' and '20260831'";
        QTest::newRow("Todos employed in a period")
            << 6 << start << end
            << "e.fchalta <= '20250630' and not (e.ultmov='B' and e.ultfchmov < '20240101')";
        QTest::newRow("Todos without a period") << 6 << none << none << "1=1";
        QTest::newRow("Altas without a period as before")
            << 3 << none << none << "e.ultmov='A' and e.activo='S'";
    }
    void statusAndPeriodMatchTheirOwnQuery()
    {
        QFETCH(int, status);
        QFETCH(QDate, desde);
        QFETCH(QDate, hasta);
        QFETCH(QString, predicate);
        const auto codes = [this](const QString& sql, int column) {
            QList<int> list;
            for (const QVariantList& row : rows(sql))
                list << row.at(column).toInt();
            return list;
        };
        // The listing query puts codigo in its second column, index 1, while the query of its own
        // returns it in column 0.
        const int codigo = 1; // of the listing query: a.empresa, a.codigo, ...
        // The listing takes payroll list "1,0,3,4,0,0" for company 1 and is sorted by code, so it
        // lines up with the predicate query over payroll types 1, 3 and 4.
        const QList<int> listed =
            codes(listingQuery(1, false,
                               windows::filterText(fiveCharacters(1), "1,0,3,4,0,0", status, {},
                                                   windows::Period{desde, hasta}),
                               " Order by a.codigo"),
                  codigo);
        const QList<int> expected =
            codes("select e.codigo from empleados e join llaves k on k.empresa=e.empresa and "
                  "k.codigo=e.codigo where e.empresa=1 and k.tiponom in (1,3,4) and (" +
                      predicate + ") order by e.codigo",
                  0);
        // An empty expected list would make the comparison pass without testing anything, so each
        // predicate must find at least one employee.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(listed, expected);
        // Unless the row selects everyone, the listing must leave out some of company 1's
        // employees, showing the status or period really filters.
        if (predicate != "1=1")
            QVERIFY(listed.size() <
                    codes("select codigo from empleados where empresa=1", 0).size());
    }

    // The base listing of every company: the status clauses select employees of
    // each kind, and every row finds its cost-centre levels.
    void listingByStatus_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("payrolls");
        QTest::addColumn<int>("status");
        // levels is how many nomNivelN columns each listed row must have filled.
        QTest::addColumn<int>("levels");
        const int vigentes = windows::kVigentes;
        const int historico = windows::kHistorico;
        const int altas = windows::kAltas;
        QTest::newRow("1 vigentes") << 1 << "1,0,3,4,0,0" << vigentes << 3;
        QTest::newRow("1 historico") << 1 << "1,0,3,4,0,0" << historico << 3;
        QTest::newRow("1 altas") << 1 << "1,0,3,4,0,0" << altas << 3;
        QTest::newRow("1 todos") << 1 << "1,0,3,4,0,0" << int(windows::kTodos) << 3;
        QTest::newRow("2 vigentes") << 2 << "1,2,0,0,5,6" << vigentes << 5;
        QTest::newRow("2 historico") << 2 << "1,2,0,0,5,6" << historico << 5;
        QTest::newRow("3 vigentes") << 3 << "0,2,3,0,0,6" << vigentes << 2;
        QTest::newRow("3 altas") << 3 << "0,2,3,0,0,6" << altas << 2;
    }
    void listingByStatus()
    {
        QFETCH(int, empresa);
        QFETCH(QString, payrolls);
        QFETCH(int, status);
        QFETCH(int, levels);
        const QString sql = listingQuery(empresa, false, filterText(empresa, payrolls, status),
                                         " Order by b.ap_paterno,b.nombre");
        db::Recordset listing(&m_connection);
        // The keyset cursor is set before Open; the test then relies on RecordCount giving a total
        // up front, and at the end on that total equalling the rows actually read.
        listing.setCursorType(db::Recordset::adOpenKeyset);
        listing.Open(sql);
        QVERIFY2(listing.RecordCount() > 0, qPrintable(sql));
        int count = 0;
        while (!listing.Eof()) {
            ++count;
            QCOMPARE(listing.Fields("empresa").toInt(), empresa);
            const QString ultmov = listing.Fields("ultmov").toString();
            // Vigentes must exclude leavers, and Altas must list only employees whose last
            // movement is an entry.
            if (status == windows::kVigentes)
                QVERIFY(ultmov != "B");
            if (status == windows::kAltas)
                QCOMPARE(ultmov, QString("A"));
            for (int level = 1; level <= levels; ++level)
                QVERIFY2(
                    !listing.Fields(QStringLiteral("nomNivel%1").arg(level)).toString().isEmpty(),
                    qPrintable(listing.Fields("centro").toString()));
            QVERIFY(!listing.Fields("nombrecom").toString().trimmed().isEmpty());
            QVERIFY(listing.Fields("sueldomensual").toDouble() > 0);
            listing.MoveNext();
        }
        QCOMPARE(count, listing.RecordCount());
    }

    // Every sort expression the main window offers runs on the demo data.
    void sortExpressions_data()
    {
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("expression");
        for (const windows::SortField& field : windows::catalogs::listingSortFields()) {
            // Heading entries of the listing sort list are skipped; every badge sort field is
            // tried.
            if (!field.isHeading())
                QTest::newRow(qPrintable("listing " + field.campo)) << false << field.nombreDb;
        }
        for (const windows::SortField& field : windows::catalogs::badgeSortFields())
            QTest::newRow(qPrintable("badge " + field.campo)) << true << field.nombreDb;
    }
    void sortExpressions()
    {
        QFETCH(bool, badge);
        QFETCH(QString, expression);
        if (badge) {
            {
                db::Recordset installer(&m_connection);
                db::Actualizadb(installer);
            }
            QVERIFY(!rows(report::badgeQuery(3, " b.tiponom in (0,2,3,0,0,6)",
                                             " Order by " + expression))
                         .isEmpty());
        } else {
            // A filter on code 1 keeps the listing with every group small while still needing at
            // least one row for each sort expression.
            QVERIFY(
                !rows(listingQuery(1, true,
                                   filterText(1, "1,0,3,4,0,0", windows::kTodos, "a.Codigo=1.0000"),
                                   " Order by " + expression))
                     .isEmpty());
        }
    }

    // The filter fields of listings name columns of the employee keys (alias a).
    void listingFilterFields_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariant>("value");
        // Codes and numeric fields are written with four decimals, as the filter builder writes
        // them, while dates are yyyyMMdd literals.
        QTest::newRow("code") << "a.Codigo>=50.0000"
                              << "codigo"
                              << ">=" << QVariant(50);
        QTest::newRow("centre") << "a.centro='0101001'"
                                << "centro"
                                << "=" << QVariant("0101001");
        QTest::newRow("dudivaisor") << "a.dudivaisor=2.0000"
                                    << "dudivaisor"
                                    << "=" << QVariant(2);
        QTest::newRow("date of entry") << "b.fchalta<'20200101'"
                                       << "fchalta"
                                       << "<" << QVariant(QDate(2020, 1, 1));
    }
    void listingFilterFields()
    {
        QFETCH(QString, condition);
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(QVariant, value);
        db::Recordset listing(&m_connection);
        listing.Open(listingQuery(
            1, false, filterText(1, "1,0,3,4,0,0", windows::kTodos, condition), QString()));
        int count = 0;
        for (; !listing.Eof(); listing.MoveNext()) {
            ++count;
            const QVariant found = listing.Fields(column);
            // An "=" condition is checked by text; otherwise a date value means the found date
            // must be earlier, and any other value means the found number must be at least as
            // large.
            if (op == "=")
                QCOMPARE(found.toString(), value.toString());
            else if (value.typeId() == QMetaType::QDate)
                QVERIFY(found.toDate() < value.toDate());
            else
                QVERIFY(found.toInt() >= value.toInt());
        }
        // Each condition must select at least one row, otherwise the per-row checks above would
        // pass vacuously.
        QVERIFY2(count > 0, qPrintable(condition));
    }

    // One listing with every optional group joined: each employee yields one row
    // per combination of its one-to-many rows.
    void listingWithEveryGroup()
    {
        // Employees of company 1 who have a personnel file and are active and not leavers, in code
        // order; the first twelve are checked.
        const Rows people =
            rows("select a.codigo, m.idcatalogo from llaves a join rhcatalogo m on "
                 "m.empresa=a.empresa and m.codigo=a.codigo join rhpersonal p on "
                 "p.idcatalogo=m.idcatalogo join empleados b on b.empresa=a.empresa and "
                 "b.codigo=a.codigo where a.empresa=1 and b.activo='S' and b.ultmov<>'B' "
                 "order by a.codigo");
        QVERIFY(people.size() >= 5);
        int evaluated = 0;
        for (const QVariantList& person : people.mid(0, 12)) {
            const QString codigo = person[0].toString();
            const QString idcatalogo = person[1].toString();
            // Counts are raised to at least 1 because a group without rows still yields one row
            // with empty columns through its left join.
            auto count = [&](const QString& sql) {
                return std::max(
                    1,
                    scalar(QString(sql).replace("{c}", codigo).replace("{i}", idcatalogo)).toInt());
            };
            const int evaluations =
                count("select count(*) from rheva_rcateva r join rheval_pregcont q on "
                      "q.idevaluacion=r.idevaluacion where r.idcatalogo={i}");
            // Employees with more than one evaluation row are counted, so the test also proves
            // that evaluations multiply rows at least once.
            evaluated += evaluations > 1 ? 1 : 0;
            // The rows of each one-to-many group multiply, so the expected count is their product;
            // for example 2 relatives, 3 languages and 1 of everything else give 6 rows.
            const int expected =
                count("select count(*) from rhfamiliar where idcatalogo={i}") *
                count("select count(*) from rhestudios q join rhsolicita p on "
                      "p.idsolicitudes=q.idsolicitudes where p.idcatalogo={i}") *
                count("select count(*) from rhidioma q join rhsolicita p on "
                      "p.idsolicitudes=q.idsolicitudes where p.idcatalogo={i}") *
                count("select count(*) from rhempleos q join rhsolicita p on "
                      "p.idsolicitudes=q.idsolicitudes where p.idcatalogo={i}") *
                count("select count(*) from rhrel_requisitos where idcatalogo={i}") *
                count("select count(*) from rh_RelConCat where idcatalogo={i}") *
                count("select count(*) from avisos_imss where empresa=1 and codigo={c}") *
                count("select count(*) from kardex_anual where empresa=1 and codigo={c} and "
                      "num_conc<200") *
                evaluations * count("select count(*) from rh_diciplinas_trab where idcatalogo={i}");
            // The filter pins the listing to one employee code, so every row read must belong to
            // that employee.
            const QString sql = listingQuery(
                1, true,
                filterText(1, "1,0,3,4,0,0", windows::kVigentes, "a.Codigo=" + codigo + ".0000"),
                " Order by b.ap_paterno,b.nombre");
            db::Recordset listing(&m_connection);
            listing.Open(sql);
            int found = 0;
            while (!listing.Eof()) {
                ++found;
                QCOMPARE(listing.Fields("codigo").toString(), codigo);
                QVERIFY(!listing.Fields("idpersonales").toString().isEmpty());
                // The two RFC columns of the listing must agree on every row.
                QCOMPARE(listing.Fields("rfc").toString(), listing.Fields("rfc2").toString());
                QVERIFY(!listing.Fields("requisito").toString().isEmpty());
                QVERIFY(!listing.Fields("nomNivel3").toString().isEmpty());
                // Evaluation questions appear only beside an evaluation name, and kardex concepts
                // only with a concept number below 200, the same limit the expected count uses.
                if (!listing.Fields("evanombre").toString().isEmpty())
                    QVERIFY(!listing.Fields("evapregunta").toString().isEmpty());
                if (!listing.Fields("karaconcepto").toString().isEmpty())
                    QVERIFY(listing.Fields("karanum_conc").toInt() < 200);
                listing.MoveNext();
            }
            QCOMPARE(found, expected);
        }
        QVERIFY2(evaluated > 0, "some employees have evaluations with questions");
    }

    // The badge procedure, installed as the login installs it, finds the active
    // employees with their photos.
    void badgeProcedure_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("payrolls");
        QTest::newRow("company 1") << 1 << " b.tiponom in (1,0,3,4,0,0)";
        QTest::newRow("company 2") << 2 << " b.tiponom in (1,2,0,0,5,6)";
        QTest::newRow("company 3") << 3 << " b.tiponom in (0,2,3,0,0,6)";
    }
    void badgeProcedure()
    {
        QFETCH(int, empresa);
        QFETCH(QString, payrolls);
        {
            // The procedure is installed before each row, so each data row works whatever order
            // the slots run in.
            db::Recordset installer(&m_connection);
            db::Actualizadb(installer);
        }
        const Rows badges =
            rows(report::badgeQuery(empresa, payrolls, " Order by a.ap_paterno,a.nombre"));
        QVERIFY(!badges.isEmpty());
        const int active = scalar(QStringLiteral("select count(*) from empleados a join llaves b "
                                                 "on a.empresa=b.empresa and a.codigo=b.codigo "
                                                 "where a.activo='S' and a.empresa=%1")
                                      .arg(empresa))
                               .toInt();
        // The badge query must return one row per active employee with keys, the same count as the
        // query of its own.
        QCOMPARE(badges.size(), active);
        int photos = 0;
        for (const QVariantList& badge : badges) {
            QCOMPARE(badge.value(0).toInt(), empresa);
            // Column 44 repeats the total number of badge rows on every row, column 5 holds the
            // 11-character affiliation with its digit, and column 43 the photo path.
            QCOMPARE(badge.value(44).toInt(), badges.size()); // TotalRecords
            QCOMPARE(badge.value(5).toString().size(), 11);   // affiliation and check digit
            if (QFileInfo::exists(badge.value(43).toString()))
                ++photos;
        }
        // More than half of the badge photos must exist on disk.
        QVERIFY(photos > badges.size() / 2);
    }

    void photosOfBadges()
    {
        // The left join keeps active employees without a photo row; their null paths count as
        // missing.
        const Rows photos = rows("select c.foto from empleados a left join datosemps c on "
                                 "a.empresa=c.empresa and a.codigo=c.codigo where a.activo='S'");
        int present = 0;
        for (const QVariantList& photo : photos) {
            if (!photo[0].isNull() && QFileInfo::exists(photo[0].toString()))
                ++present;
        }
        // More than three quarters of the active employees must have a photo file present.
        QVERIFY2(present > photos.size() * 3 / 4, qPrintable(QString::number(present)));
        // The Fotos folder must hold exactly as many files as the build reported writing.
        QCOMPARE(int(QDir(m_folder.filePath("Fotos")).entryList(QDir::Files).size()),
                 m_summary.photos);
    }

    // Two builds with the same options must produce the same rows, shown by equal row counts and
    // an equal digest of selected employee columns in key order.
    void sameSeedSameDatabase()
    {
        QTemporaryDir other;
        DemoOptions options;
        options.employees = 40;
        const QString first = other.filePath("a.sqlite");
        const QString second = other.filePath("b.sqlite");
        const DemoSummary a = createDemoDatabase(first, options);
        const DemoSummary b = createDemoDatabase(second, options);
        QCOMPARE(a.rows, b.rows);
        QCOMPARE(a.employees, 40);
        // The digest opens each file through its own connection and joins the chosen columns of
        // every employee with '|', so any difference in content changes the text.
        auto digest = [](const QString& file) {
            db::Conexion connection;
            connection.Open("provider=SQLITE;server=(local);database=" + file);
            db::Recordset recordset(&connection);
            recordset.Open("select empresa, codigo, curp, ap_paterno, sueldo, fchalta from "
                           "empleados order by empresa, codigo");
            QStringList text;
            while (!recordset.Eof()) {
                for (int i = 0; i < recordset.fieldCount(); ++i)
                    text << recordset.Fields(i).toString();
                recordset.MoveNext();
            }
            return text.join(u'|');
        };
        QCOMPARE(digest(first), digest(second));
    }

    // The executable alone, copied into an empty folder, prepares the workspace and
    // answers a query on it; a second run keeps what a user may have changed.
    void commandLineInEmptyFolder()
    {
        QTemporaryDir folder;
        // The executable is copied into an empty temporary folder so it finds nothing prepared
        // beside it and must create its own workspace.
        const QString program = folder.filePath(QFileInfo(TABULARIO_EXECUTABLE).fileName());
        QVERIFY(QFile::copy(TABULARIO_EXECUTABLE, program));
        // Gives -1 when the program does not finish within two minutes or ends abnormally,
        // otherwise its exit code, and fills out and err from its streams.
        auto run = [&](const QStringList& arguments, QString* out, QString* err) {
            QProcess process;
            process.setWorkingDirectory(folder.path());
            process.start(program, arguments);
            if (!process.waitForFinished(120000))
                return -1;
            *out = QString::fromUtf8(process.readAllStandardOutput());
            *err = QString::fromUtf8(process.readAllStandardError());
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        QString out;
        QString err;
        // --demo must exit with 0, say DEMO and leave Report.ini and the Informes and Tmp folders
        // in the working folder.
        QCOMPARE(run({"--demo"}, &out, &err), 0);
        QVERIFY2(out.contains("DEMO"), qPrintable(out + err));
        QVERIFY(QFileInfo::exists(folder.filePath("Report.ini")));
        QVERIFY(QFileInfo(folder.filePath("Informes")).isDir());
        QVERIFY(QFileInfo(folder.filePath("Tmp")).isDir());

        // --sql prints a header line of column names and then one line per row, with tab-separated
        // values.
        QCOMPARE(run({"--sql", "select count(*) as total from empleados"}, &out, &err), 0);
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts), QStringList({"total", "200"}));

        QCOMPARE(
            run({"--sql", "select usuario, expiracion from usuarios where usuario like 'CAD%'"},
                &out, &err),
            0);
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"usuario\texpiracion", "CADUCO\t2020-01-31"}));

        // A failing statement must give a non-zero exit code and a message on the error stream.
        QVERIFY(run({"--sql", "select nada from ninguna_tabla"}, &out, &err) != 0);
        QVERIFY2(!err.trimmed().isEmpty(), "the driver's message is shown");

        // A clerk's own Report.ini is left alone.
        QFile ini(folder.filePath("Report.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("; propio\n");
        ini.close();
        // The file is read after the line is appended, so the second --demo run must leave it
        // byte-for-byte as it is, and its output must mention Report.ini.
        const QByteArray before = [&] {
            QFile file(folder.filePath("Report.ini"));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        QCOMPARE(run({"--demo"}, &out, &err), 0);
        QVERIFY2(out.contains("Report.ini"), qPrintable(out));
        QFile after(folder.filePath("Report.ini"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    // Report.ini is written whole or not at all, whenever --demo is killed; and a
    // file an older run left with PROVIDER alone does not block the next run.
    void demoReportIniIsWholeOrAbsent()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath(QFileInfo(TABULARIO_EXECUTABLE).fileName());
        QVERIFY(QFile::copy(TABULARIO_EXECUTABLE, program));
        const QString ini = folder.filePath("Report.ini");
        const QStringList keys{"PROVIDER", "SERVER", "DATABASE", "MOTOR", "USUARIO", "PASSW"};
        // Each delay kills --demo at a different moment; a Report.ini left behind must hold all
        // six CONEXION keys, while a missing file is allowed.
        for (int delay : {0, 2, 5, 10, 20, 40, 80, 160}) {
            QFile::remove(ini);
            QProcess process;
            process.setWorkingDirectory(folder.path());
            process.start(program, {"--demo"});
            QVERIFY(process.waitForStarted());
            QThread::msleep(ulong(delay));
            process.kill();
            process.waitForFinished();
            if (!QFileInfo::exists(ini))
                continue;
            for (const QString& key : keys)
                QVERIFY2(base::profile::getEntry(ini, "CONEXION", key, "(falta)") != "(falta)",
                         qPrintable(QString("killed after %1 ms: %2 missing").arg(delay).arg(key)));
        }

        // A Report.ini with only PROVIDER is written on purpose; the next --demo must still
        // succeed, set DATABASE to demo.sqlite, and leave a workspace where --sql works.
        QFile half(ini);
        QVERIFY(half.open(QIODevice::WriteOnly | QIODevice::Truncate));
        half.write("[CONEXION]\r\nPROVIDER=SQLITE\r\n");
        half.close();
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(program, {"--demo"});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(base::profile::getEntry(ini, "CONEXION", "DATABASE"), QString("demo.sqlite"));
        // The same QProcess is started again once the previous run has finished.
        process.start(program, {"--sql", "select count(*) from empresas"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
    }

    // A scheduled export writes a line of progress every tenth of the way into its
    // log, and Qt has nothing to say about a missing session folder.
    void batchPrintLogIsShort()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath(QFileInfo(TABULARIO_EXECUTABLE).fileName());
        QVERIFY(QFile::copy(TABULARIO_EXECUTABLE, program));
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // XDG_RUNTIME_DIR and QT_QPA_PLATFORM are removed, so the export runs without them and its
        // log must not mention the missing folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        // The demo workspace must exist before the batch print, which reads the layout from
        // Informes and company 1's data.
        process.start(program, {"--demo"});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        const QString output = folder.filePath("empleados.pdf");
        process.start(program,
                      {"--imprimir", "Informes/Empleados.LST", "--empresa", "1", "--destino", "PDF",
                       "--usuario", "DEMO", "--estatus", "6", "--salida", output});
        QVERIFY(process.waitForFinished(120000));
        const QString log = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), 0);
        QVERIFY(QFileInfo(output).size() > 0);
        QVERIFY2(!log.contains("XDG_RUNTIME_DIR"), qPrintable(log));
        // Progress comes once per tenth, so at most eleven lines from 0% to 100% and at least two;
        // the last must be 100%.
        const QStringList progress = log.split(u'\n').filter("Imprimiendo:");
        QVERIFY2(progress.size() >= 2 && progress.size() <= 11, qPrintable(log));
        QCOMPARE(progress.last(), QString("Imprimiendo: 100%"));
    }

    void schemaScript()
    {
        const QStringList statements = schemaStatements();
        QVERIFY(statements.size() > 40);
        // No statement may still hold a line with only GO, and each must start with CREATE.
        for (const QString& statement : statements) {
            QVERIFY(!statement.contains(
                QRegularExpression("^\\s*GO\\s*$", QRegularExpression::MultilineOption)));
            QVERIFY(statement.startsWith("CREATE "));
        }
        // GO lines, in any case and with surrounding blanks, split the batches; the empty batch
        // between the two GOs and the comment line after b are dropped, leaving "a" and "b".
        QCOMPARE(splitBatches("a\nGO\n\n go \nb\n-- note\nGO"), QStringList({"a", "b"}));
    }
};

QTEST_MAIN(DemoTest)
#include "tst_demo.moc"
