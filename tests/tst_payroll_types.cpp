/*
 * Checks that PayrollTypes::CargaNominas reads a company's payroll rows from a recordset and sets
 * up six type boxes. Each data row builds a throwaway SQLite database in a temporary folder and
 * creates and fills a nominas table through db::Recordset. It then runs the load for company 1 and
 * compares the lista string and each box's visibility, check state and caption.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/PayrollTypes.h"

using windows::PayrollTypes;

class TestPayrollTypes final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromPayrollTable_data();
    void fromPayrollTable();

private:
    // Holds the QFETCH and QVERIFY steps so that the calling slot can catch exceptions thrown by
    // the database classes and turn them into a test failure.
    void check();
};

void TestPayrollTypes::fromPayrollTable_data()
{
    QTest::addColumn<QStringList>("rows"); // "empresa,tiponom,nomina" of the company table
    QTest::addColumn<QString>("lista");
    QTest::addColumn<QStringList>("captions"); // of the six boxes; "-" hidden

    // Each position of lista holds its type number when a row of that type exists and 0 otherwise,
    // so types 2 and 5 give 0,2,0,0,5,0.
    QTest::newRow("types 2 and 5 only")
        << QStringList{"1,2,Quincenal", "1,5,Honorarios"} << "0,2,0,0,5,0"
        << QStringList{"-", "Quincenal", "-", "-", "Honorarios", "-"};
    // Only company 1 and types 1 to 6 count: company 2's type 1 and the rows of types 0 and 7
    // leave every position except the third at 0.
    QTest::newRow("other companies and types 0 and 7 are not shown")
        << QStringList{"1,0,Cero", "1,7,Siete", "2,1,Semanal de otra", "1,3,Mensual"}
        << "0,0,3,0,0,0" << QStringList{"-", "-", "Mensual", "-", "-", "-"};
    QTest::newRow("no payrolls") << QStringList{} << "0,0,0,0,0,0"
                                 << QStringList{"-", "-", "-", "-", "-", "-"};
    // When two rows share a type, the later row's name becomes the caption.
    QTest::newRow("the last row of a type names it")
        << QStringList{"1,1,Semanal A", "1,1,Semanal B"} << "1,0,0,0,0,0"
        << QStringList{"Semanal B", "-", "-", "-", "-", "-"};
}

void TestPayrollTypes::fromPayrollTable()
{
    try {
        check();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
}

void TestPayrollTypes::check()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, lista);
    QFETCH(QStringList, captions);

    QTemporaryDir folder;
    // An empty file is an empty SQLite database; the back end opens only files
    // that exist.
    const QString path = folder.filePath(QStringLiteral("nominas.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    db::Conexion conexion;
    conexion.Open(QStringLiteral("provider=SQLITE;database=") + path);
    db::Recordset rs(&conexion);
    rs.Open(QStringLiteral("create table nominas (empresa int, tiponom int, nomina char(20))"));
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char(','));
        rs.Open(
            QStringLiteral("insert into nominas (empresa, tiponom, nomina) values (%1, %2, '%3')")
                .arg(parts.at(0), parts.at(1), parts.at(2)));
    }

    PayrollTypes types;
    // The company number goes into the query as held: right-aligned in five.
    types.CargaNominas(rs, QStringLiteral("    1"));
    // The load leaves the recordset closed.
    QVERIFY(!rs.isOpen());
    QCOMPARE(types.lista(), lista);
    for (int k = 1; k <= PayrollTypes::kCount; ++k) {
        const PayrollTypes::Type& type = types.type(k);
        const QString expected = captions.at(k - 1);
        // A type that has rows is both shown and checked; a type with none is hidden and
        // unchecked.
        QCOMPARE(type.visible, expected != u"-");
        QCOMPARE(type.checked, expected != u"-");
        if (type.visible)
            QCOMPARE(type.caption, expected);
    }
}

QTEST_GUILESS_MAIN(TestPayrollTypes)
#include "tst_payroll_types.moc"
