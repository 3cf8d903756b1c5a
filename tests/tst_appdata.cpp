#include <QtTest>

#include "app/XAppData.h"

class TestAppData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void redeclaringResetsOrSets();
    void unknownMemberIsRefused();
};

void TestAppData::redeclaringResetsOrSets()
{
    app::XAppData data;
    data.AddData("cUsuNom", QStringLiteral("pedro"));
    QCOMPARE(data.cUsuNom, QStringLiteral("pedro"));
    data.AddData("cUsuNom");
    QVERIFY(data.cUsuNom.isEmpty());
    data.AddData("lAvi_Imss", true);
    QVERIFY(data.lAvi_Imss);
    data.AddData("LAVI_IMSS");
    QVERIFY(!data.lAvi_Imss);
    data.aCentro = {3, "99 99 999", 7};
    data.AddData("aCentro");
    QCOMPARE(data.aCentro.niveles, 1);
    QCOMPARE(data.declared(), (QStringList{"cUsuNom", "lAvi_Imss", "aCentro"}));
}

void TestAppData::unknownMemberIsRefused()
{
    app::XAppData data;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, data.AddData("cNoExiste"));
    QVERIFY(!data.isDeclared("cNoExiste"));
}

QTEST_GUILESS_MAIN(TestAppData)
#include "tst_appdata.moc"
