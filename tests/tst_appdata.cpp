/*
 * Checks how XAppData declares its members by name. AddData with a value sets the member, and
 * without one it resets it. Names match whatever their case. An unknown name throws
 * std::invalid_argument and is not recorded as declared. declared() lists each member once, in the
 * table's spelling and in the order of first declaration.
 */
#include <QtTest>

#include "base/XAppData.h"
#include "db/Conexion.h"

class TestAppData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redeclaringResetsOrSets();
    void unknownMemberIsRefused();
    void everyMemberOfTheTableCanBeDeclared_data();
    void everyMemberOfTheTableCanBeDeclared();
    void redeclaringAnObjectMemberReleasesIt();
};

void TestAppData::redeclaringResetsOrSets()
{
    base::XAppData data;
    data.AddData("cUsuNom", QStringLiteral("pedro"));
    QCOMPARE(data.cUsuNom, QStringLiteral("pedro"));
    data.AddData("cUsuNom");
    QVERIFY(data.cUsuNom.isEmpty());
    data.AddData("lAvi_Imss", true);
    QVERIFY(data.lAvi_Imss);
    // An all-capitals spelling reaches the same member, and with no value it resets it to false.
    data.AddData("LAVI_IMSS");
    QVERIFY(!data.lAvi_Imss);
    // The value after a reset is not all zeros: niveles comes back as 1.
    data.aCentro = {3, "99 99 999", 7};
    data.AddData("aCentro");
    QCOMPARE(data.aCentro.niveles, 1);
    // The list keeps the table's spelling, lAvi_Imss, even though the last declaration used
    // LAVI_IMSS.
    QCOMPARE(data.declared(), (QStringList{"cUsuNom", "lAvi_Imss", "aCentro"}));
}

void TestAppData::unknownMemberIsRefused()
{
    base::XAppData data;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, data.AddData("cNoExiste"));
    QVERIFY(!data.isDeclared("cNoExiste"));
}

void TestAppData::everyMemberOfTheTableCanBeDeclared_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"cUsuNom", "oMotorRep", "ODisenia", "OImprime", "oOdbc", "oRs", "cUsuario", "oCampos",
          "lAvi_Imss", "aEmpresa", "aCentro", "aNiveles", "cNiveles", "cJoinNiveles"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAppData::everyMemberOfTheTableCanBeDeclared()
{
    QFETCH(QString, name);
    base::XAppData data;
    data.AddData(name);
    QVERIFY(data.isDeclared(name));
    QVERIFY(data.isDeclared(name.toUpper()));
    // Declaring the name again in lower case still leaves a single entry, spelled as in the data
    // row.
    data.AddData(name.toLower()); // again, spelled otherwise: still one member
    QCOMPARE(data.declared(), QStringList{name});
}

void TestAppData::redeclaringAnObjectMemberReleasesIt()
{
    base::XAppData data;
    data.AddData("oOdbc");
    QVERIFY(!data.oOdbc);
    data.oOdbc = base::makeOwned<db::Conexion>();
    QVERIFY(data.oOdbc);
    data.AddData("oOdbc");
    QVERIFY(!data.oOdbc);
    data.aEmpresa = {QStringLiteral("    1"), QStringLiteral("Empresa")};
    // A value given on redeclaration replaces the whole list; it is not appended to the old one.
    data.AddData("aEmpresa", QVariantList{QStringLiteral("    2")});
    QCOMPARE(data.aEmpresa, QVariantList{QStringLiteral("    2")});
}

QTEST_GUILESS_MAIN(TestAppData)
#include "tst_appdata.moc"
