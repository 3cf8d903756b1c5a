/*
 * Tests for report::Diseniador: the static layoutFileName, which derives the saved layout's path
 * from a kind and a chosen file, and AbreDiseyador, which declares fields and variables to a
 * recording engine before opening the designer. initTestCase builds the demo company once. init
 * rebuilds the recorder, a CrearDatos bound to it and a fresh designer before each test, so each
 * test compares only the calls it made itself.
 */
#include <QtTest>

#include "report/CrearDatos.h"
#include "report/Diseniador.h"
#include "support/DemoFixture.h"
#include "support/RecordingEngineCalls.h"

class TestDiseniador : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void layoutFileName_data();
    void layoutFileName();
    void listingDesignDeclaresCatalog();
    void badgeDesignDeclaresVariables();
    void noFileOpensNothing();

private:
    DemoFixture m_demo;
    RecordingEngineCalls m_engine;
    std::unique_ptr<report::Diseniador> m_designer;
};

void TestDiseniador::initTestCase()
{
    QVERIFY2(m_demo.create(10), qPrintable(m_demo.error));
}

void TestDiseniador::init()
{
    // Resetting the recorder's contents in place keeps its address valid for the CrearDatos and
    // designer built next, while dropping calls left by the previous test.
    m_engine = RecordingEngineCalls();
    m_demo.context.appData.oCampos =
        base::makeOwned<report::CrearDatos>(m_demo.context.appData, &m_engine);
    m_designer = std::make_unique<report::Diseniador>(m_demo.context, &m_engine);
}

void TestDiseniador::layoutFileName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("listing keeps LST") << 1 << "/x/Plantilla.LST"
                                       << "/x/Plantilla.LST";
    QTest::newRow("badge replaces txt") << 2 << "/x/Plantilla.txt"
                                        << "/x/Plantilla.GAF";
    QTest::newRow("lower-case extension") << 1 << "/x/nomina.lst"
                                          << "/x/nomina.LST";
    // Four characters are cut even when there is no extension: "/x/Plantilla" loses "illa" before
    // ".LST" is added, giving "/x/Plant.LST".
    QTest::newRow("no extension loses four characters") << 1 << "/x/Plantilla"
                                                        << "/x/Plant.LST";
    // Only kind 1 yields a listing, so kind 0 takes ".GAF" like kind 2.
    QTest::newRow("any other kind is a badge") << 0 << "/x/a.LST"
                                               << "/x/a.GAF";
}

void TestDiseniador::layoutFileName()
{
    QFETCH(int, kind);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(report::Diseniador::layoutFileName(kind, chosen), expected);
}

void TestDiseniador::listingDesignDeclaresCatalog()
{
    // The listing path keeps its ".LST", and the recorded calls must come in exactly this order,
    // ending with DefineLayout.
    QVERIFY(m_designer->AbreDiseyador(1, "/x/Plantilla.LST"));
    QCOMPARE(
        m_engine.calls,
        (QStringList{"SetOption(31,1)", "SetOption(20,1)", "SetOption(33,1)", "SetOption(51,0)",
                     "SetOption(25,100)", "SetOption(20,1)", "DefineFieldStart",
                     "DefineVariableStart", "SetPrinterDefaultsDir(.\\tmp)",
                     "DefineLayout(0,Diseñador de reportes,2,/x/Plantilla.LST)"}));
    QCOMPARE(m_engine.variables.size(), 13);
    QCOMPARE(m_engine.valuesOf("Empresa.Nombre").value(0).toString(), m_demo.companyName());
    QCOMPARE(m_engine.fields.first().name, QString("Generales.01 Numero de empresa"));
    QCOMPARE(m_engine.fields.first().value.toString(), QString("Número de empresa"));
    // The company's levels follow "Generales.32".
    const qsizetype after = [&] {
        // The scan returns the index just past the first field named "Generales.32…", or -1 if
        // there is none.
        for (qsizetype i = 0; i < m_engine.fields.size(); ++i) {
            if (m_engine.fields[i].name.startsWith("Generales.32"))
                return i + 1;
        }
        return qsizetype(-1);
    }();
    QVERIFY(after > 0);
    // Without levels, the test only checks that the "Generales.32" marker exists.
    if (!m_demo.context.appData.aNiveles.isEmpty()) {
        QCOMPARE(m_engine.fields[after].name,
                 "Generales.33 " + m_demo.context.appData.aNiveles.first().nombre);
    }
}

void TestDiseniador::badgeDesignDeclaresVariables()
{
    QObject owner;
    // With a parent object, DefineLayout records "parent" where the listing test saw 0.
    QVERIFY(m_designer->AbreDiseyador(2, "/x/Gafete.txt", &owner));
    QCOMPARE(m_engine.calls.last(),
             QString("DefineLayout(parent,Diseñador gafetes,1,/x/Gafete.GAF)"));
    QCOMPARE(m_engine.variables.size(), 44);
    QVERIFY(m_engine.fields.isEmpty());
    QCOMPARE(m_designer->cRepFile, QString("/x/Gafete.GAF"));
}

void TestDiseniador::noFileOpensNothing()
{
    // An empty path still returns true but must reach the engine not at all.
    QVERIFY(m_designer->AbreDiseyador(1, QString()));
    QVERIFY(m_engine.calls.isEmpty());
    QVERIFY(m_engine.variables.isEmpty() && m_engine.fields.isEmpty());
}

QTEST_GUILESS_MAIN(TestDiseniador)
#include "tst_diseniador.moc"
