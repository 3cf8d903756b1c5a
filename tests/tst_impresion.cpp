/*
 * Drives report::Impresion on the demo database against RecordingEngineCalls, a stub engine that
 * records each call as text and returns scripted results, and then checks the call sequence and
 * the values the job fed per record. init resets the recorder, binds a new CrearDatos catalog and
 * a new Impresion to it, and so gives each test a clean job. print builds a listing or badge
 * layout from a list of used fields and calls AbreImpresion. codesPrinted reads back which
 * employees were fed, in feed order. Setting optionsResult, results and endResult makes the engine
 * refuse, fail or cancel at chosen points.
 */
#include <QtTest>

#include "report/AppContext.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "db/demo/DemoDatabase.h"
#include "report/CrearDatos.h"
#include "report/Impresion.h"
#include "support/DemoFixture.h"
#include "support/RecordingEngineCalls.h"
#include "windows/FieldCatalogs.h"

namespace {

// Every listing layout in these tests gets this field's values per fed record, so its values
// identify the employees fed.
const QString kFirstEmployee = QStringLiteral("Generales.02 Numero de empleado");

} // namespace

class TestImpresion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void listingRunFollowsTheProtocol();
    void recordFedAgainAfterPageBreak();
    void recordRefusedSeveralTimesRunning_data();
    void recordRefusedSeveralTimesRunning();
    void emptyListingShowsEmptyPreview();
    void failedRecordEndsTheJobWithoutPreview();
    void cancelledOptionsEndTheJob();
    void filterAndOrderSelectTheRows();
    void listingQueryRunsWithEveryGroup();
    void nextLayoutSetsItsOwnGroups();
    void sortOnOptionalJoinKeepsOneLinePerEmployee_data();
    void sortOnOptionalJoinKeepsOneLinePerEmployee();
    void everyListingFilterFieldRuns_data();
    void everyListingFilterFieldRuns();
    void badgeRunSetsEveryVariablePerRecord();
    void badgeWithoutMatchShowsMessage();
    void nothingHappensWithoutLayoutOrKind_data();
    void nothingHappensWithoutLayoutOrKind();
    void outcomeSaysHowTheRunEnded_data();
    void outcomeSaysHowTheRunEnded();

private:
    QList<int> codesPrinted() const;
    bool print(int kind, const QString& used, const report::SortRows& order = {},
               const QString& condition = {}, const QString& payrolls = {});

    DemoFixture m_demo;
    RecordingEngineCalls m_engine;
    std::unique_ptr<report::Impresion> m_job;
};

void TestImpresion::initTestCase()
{
    QVERIFY2(m_demo.create(60), qPrintable(m_demo.error));
}

void TestImpresion::init()
{
    // The recorder is reassigned, not recreated, so the address handed to CrearDatos and Impresion
    // stays valid; tests that reset it midway rely on this.
    m_engine = RecordingEngineCalls();
    m_demo.messages.clear();
    m_demo.context.appData.oCampos =
        base::makeOwned<report::CrearDatos>(m_demo.context.appData, &m_engine);
    m_job = std::make_unique<report::Impresion>(m_demo.context, &m_engine);
}

bool TestImpresion::print(int kind, const QString& used, const report::SortRows& order,
                          const QString& condition, const QString& payrolls)
{
    // Kind 2 uses a badge layout file and any other kind a listing file; an empty condition falls
    // back to all employees.
    const QString layout = m_demo.layout(kind == 2 ? "Gafete.GAF" : "Listado.LST", used);
    return m_job->AbreImpresion(kind, layout, order,
                                condition.isEmpty() ? m_demo.allEmployees() : condition, payrolls);
}

QList<int> TestImpresion::codesPrinted() const
{
    QList<int> codes;
    // In feed order; a record that is refused and fed again appears twice.
    for (const QVariant& value : m_engine.recordValuesOf(kFirstEmployee))
        codes.append(value.toInt());
    return codes;
}

void TestImpresion::listingRunFollowsTheProtocol()
{
    QVERIFY(print(1, "Generales.02 Numero de empleado"));
    const QString layout = m_job->cRepFile;
    // Drops the four-character extension (".LST") to get the base name used for the export file
    // and the preview files.
    const QString base = layout.left(layout.size() - 4);
    const int rows = m_demo.count(m_demo.allEmployees());
    QVERIFY(rows > 0);

    QStringList expected{"SetOption(31,1)",
                         "SetOption(20,1)",
                         "SetOption(33,1)",
                         "SetOption(51,0)",
                         "SetOption(25,100)",
                         "SetOption(20,1)",
                         "DefineFieldStart",
                         "DefineVariableStart",
                         "PrintWithBoxStart(2," + layout + ",512,2,0,Previsualizar)",
                         "PrintSetOption(13,2)",
                         "SetOptionString(18,PRN;PRV;RTF;PDF;XLS;HTML)",
                         "XSetParameter(1,,Resolution,96)",
                         "XSetParameter(1,,Export.Path,.\\informes)",
                         "XSetParameter(1,,Export.File," + base + ")",
                         "XSetParameter(1,,Export.ShowResult,1)",
                         "PrintOptionsDialog(0,Parámetros de impresion)",
                         "PrintGetOption(13)",
                         "PreviewSetTempPath(.\\tmp)",
                         "Print"};
    // One PrintFields and one progress update per row, the percent being integer division: with 7
    // rows, the third gives 100*3/7 = 42.
    for (int done = 1; done <= rows; ++done) {
        expected << "PrintFields"
                 << QStringLiteral("PrintSetBoxText(Imprimiendo,%1)").arg(100 * done / rows);
    }
    expected << "PrintFieldsEnd"
             << "PrintEnd(0)"
             << "PreviewDisplay(" + base + ".PRV,.\\tmp,0)"
             << "PreviewDeleteFiles(" + base + ",.\\tmp)";
    QCOMPARE(m_engine.calls, expected);

    // The company variables carry the company's real values.
    QCOMPARE(m_engine.valuesOf("Empresa.Nombre").value(0).toString(), m_demo.companyName());
    QCOMPARE(codesPrinted().size(), rows);
}

void TestImpresion::recordFedAgainAfterPageBreak()
{
    // First Print, two records, the third refused once, then the rest.
    m_engine.results = {0, 0, 0, -998, 0};
    QVERIFY(print(1, "Hoals", {{"", "", "a.codigo"}}));
    const QList<int> expected = m_demo.codes(m_demo.allEmployees() + " Order by a.codigo");
    QList<int> fed = expected;
    // The refused third record is fed again, so its code sits at positions 2 and 3.
    fed.insert(2, expected[2]);
    QCOMPARE(codesPrinted(), fed);
    // After the refusal the job calls Print again before it feeds the record once more.
    const int refused = m_engine.calls.indexOf("PrintFields=-998");
    QCOMPARE(m_engine.calls.mid(refused, 3),
             (QStringList{"PrintFields=-998", "Print", "PrintFields"}));
    // The progress counts records, not feeds.
    QCOMPARE(m_engine.calls.filter("PrintSetBoxText").size(), expected.size());
}

void TestImpresion::recordRefusedSeveralTimesRunning_data()
{
    QTest::addColumn<int>("refusals");
    QTest::addColumn<int>("printed"); // records the engine took
    // A grouped listing: the footers of the group before, then a new page for
    // the record's own group, and the keeping of its header with it.
    QTest::newRow("three times, as a grouped listing may") << 3 << -1;
    // An engine that never takes the record: feeding stops.
    QTest::newRow("for ever") << 1000 << 1;
}

void TestImpresion::recordRefusedSeveralTimesRunning()
{
    QFETCH(int, refusals);
    QFETCH(int, printed);
    // The first two scripted answers are 0, then each -998 refusal is followed by a 0.
    m_engine.results = {0, 0};
    for (int i = 0; i < refusals; ++i)
        m_engine.results << -998 << 0;
    QVERIFY(print(1, "Hoals", {{"", "", "a.codigo"}}));
    const QList<int> all = m_demo.codes(m_demo.allEmployees() + " Order by a.codigo");
    // A printed value of -1 means every record is expected to get its progress update; otherwise
    // printed gives the exact count.
    QCOMPARE(m_engine.calls.filter("PrintSetBoxText").size(), printed < 0 ? all.size() : printed);
    QVERIFY(m_engine.calls.contains("PrintEnd(0)")); // the job is ended either way
}

void TestImpresion::emptyListingShowsEmptyPreview()
{
    // A condition that matches no employee still runs the whole job, so the clerk gets an empty
    // preview.
    QVERIFY(print(1, "Hoals", {}, m_demo.allEmployees() + " and a.codigo<0"));
    QVERIFY(codesPrinted().isEmpty());
    const QStringList tail =
        m_engine.calls.mid(m_engine.calls.indexOf("PreviewSetTempPath(.\\tmp)"));
    QCOMPARE(tail.mid(1, 3), (QStringList{"Print", "PrintFieldsEnd", "PrintEnd(0)"}));
    QVERIFY(m_engine.calls.last().startsWith("PreviewDeleteFiles("));
}

void TestImpresion::failedRecordEndsTheJobWithoutPreview()
{
    // The -99 answers stop the feeding after two records; the job ends with PrintEnd(0) as the
    // last call, with no preview calls after it.
    m_engine.results = {0, 0, -99, -99};
    QVERIFY(print(1, "Hoals"));
    QCOMPARE(codesPrinted().size(), 2);
    QVERIFY(m_engine.calls.contains("PrintFieldsEnd=-99"));
    QCOMPARE(m_engine.calls.last(), QString("PrintEnd(0)"));
}

void TestImpresion::cancelledOptionsEndTheJob()
{
    // Cancelling the options dialog makes AbreImpresion return false, yet the job still calls
    // PrintEnd.
    m_engine.optionsResult = -99;
    QVERIFY(!print(1, "Hoals"));
    QCOMPARE(m_engine.calls.last(), QString("PrintEnd(0)"));
    QVERIFY(codesPrinted().isEmpty());

    // The next run starts and ends a job of its own.
    m_engine = RecordingEngineCalls();
    QVERIFY(print(1, "Hoals"));
    QCOMPARE(m_engine.calls.filter("PrintWithBoxStart").size(), 1);
    QCOMPARE(m_engine.calls.filter("PrintEnd").size(), 1);
}

void TestImpresion::filterAndOrderSelectTheRows()
{
    // The bounds are written as decimal literals; the reverse is_sorted check below requires that
    // the codes descend.
    const QString condition = m_demo.allEmployees() + " and a.codigo>=5.0000 and a.codigo<=30.0000";
    QVERIFY(print(1, "Hoals", {{"", "", "a.codigo desc"}}, condition));
    const QList<int> printed = codesPrinted();
    QVERIFY(!printed.isEmpty());
    QCOMPARE(printed, m_demo.codes(condition + " Order by a.codigo desc"));
    for (int code : printed)
        QVERIFY(code >= 5 && code <= 30);
    QVERIFY(std::is_sorted(printed.rbegin(), printed.rend()));
}

void TestImpresion::nextLayoutSetsItsOwnGroups()
{
    // The catalog keeps the groups of one layout between records; a run with
    // another layout on the same catalog must not reuse them.
    const QString personales = QStringLiteral("Personales.14 Afore");
    QVERIFY(print(1, "Generales.02 Numero de empleado"));
    QVERIFY(m_engine.recordValuesOf(personales).isEmpty());
    m_engine = RecordingEngineCalls();
    QVERIFY(print(1, personales));
    QCOMPARE(m_engine.recordValuesOf(personales).size(), m_demo.count(m_demo.allEmployees()));
}

void TestImpresion::listingQueryRunsWithEveryGroup()
{
    // The flag is set for this print only and cleared before the checks, so later tests run
    // without it.
    m_demo.context.appData.lAvi_Imss = true;
    QString used;
    for (const char* name :
         {"Generales.32 Nombre del dudivaisor", "Personales.01", "Familiares.01", "Escolaridad.01",
          "Idiomas.01", "Historial laboral.01", "Requisitos de contratación.01",
          "Conocimientos o Habilidades.01", "Movimientos IMSS.01", "Kardex (Acumulados).01",
          "Evaluaciones de seguimiento.12", "Diciplinas.01", "Campo libres.Campo 02 X",
          "Nomina(s) calculada(s).01", "Acumulados.01", "Vacaciones.01"})
        used += QString::fromUtf8(name) + u';';
    // One employee: every one-to-many group multiplies the rows.
    const int first = m_demo.codes(m_demo.allEmployees()).value(0);
    // Restricting the run to one employee keeps the row count small even though each one-to-many
    // group multiplies it.
    QVERIFY(print(1, used, {}, m_demo.allEmployees() + " and a.codigo=" + QString::number(first)));
    m_demo.context.appData.lAvi_Imss = false;
    QVERIFY(!codesPrinted().isEmpty());
    QCOMPARE(m_engine.recordValuesOf("Vacaciones.03 Días de tablas de prestaciones").value(0),
             QVariant(0));
    // The used list names only Familiares.01, so no values are recorded for another field of that
    // group, just as with the unused field in nextLayoutSetsItsOwnGroups.
    QVERIFY(m_engine.recordValuesOf("Familiares.06 Edad").isEmpty());
}

void TestImpresion::sortOnOptionalJoinKeepsOneLinePerEmployee_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("supervisor name") << "h.nombre";
    QTest::newRow("insurance movement") << "avims.mov";
}

void TestImpresion::sortOnOptionalJoinKeepsOneLinePerEmployee()
{
    QFETCH(QString, expression);
    QVERIFY(print(1, "Generales.01 Numero de empresa"));
    QList<int> unsorted = codesPrinted();
    // Sorted copies are compared, so only the set of codes and the count of each code matter, not
    // the order.
    std::sort(unsorted.begin(), unsorted.end());
    QVERIFY(!unsorted.isEmpty());

    // The layout uses neither group, yet the sort names their tables: the join
    // the sort pulls in must not print an employee once per joined row.
    init();
    QVERIFY(
        print(1, "Generales.01 Numero de empresa", {{"", "", expression}, {"", "", "a.codigo"}}));
    QList<int> sorted = codesPrinted();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, unsorted);
}

void TestImpresion::everyListingFilterFieldRuns_data()
{
    QTest::addColumn<QString>("sqlName");
    QTest::addColumn<QString>("literal");
    for (const windows::FilterField& field : windows::catalogs::listingFilterFields()) {
        // A literal is chosen by field type: numeric ("N"), date ("D"), or quoted text for
        // anything else.
        const QString literal = field.tipo == u"N"   ? QStringLiteral("1.0000")
                                : field.tipo == u"D" ? QStringLiteral("'20000101'")
                                                     : QStringLiteral("'01'");
        QTest::newRow(qPrintable(field.campoDb)) << field.campoDb << literal;
    }
}

void TestImpresion::everyListingFilterFieldRuns()
{
    QFETCH(QString, sqlName);
    QFETCH(QString, literal);
    // A condition on any field the clerk may pick must name a column of the
    // listing query, whatever groups the layout uses.
    const QString condition = m_demo.allEmployees() + " and (" + sqlName + ">=" + literal + ")";
    // An exception thrown while the job runs becomes a test failure carrying its message, instead
    // of aborting the test run.
    try {
        QVERIFY(print(1, "Generales.01 Numero de empresa", {}, condition));
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

void TestImpresion::badgeRunSetsEveryVariablePerRecord()
{
    // The fifth argument is the payroll condition; for badges the test supplies it in this form.
    QVERIFY(print(2, "Empleado.03 Apellido paterno", {{"", "", "a.codigo"}}, {},
                  " b.tiponom in (1,2,3,4,5,6)"));
    const QStringList starts = m_engine.calls.filter("PrintWithBoxStart");
    QCOMPARE(starts.size(), 1);
    QVERIFY(starts.first().startsWith("PrintWithBoxStart(1,"));
    QVERIFY(!m_engine.calls.contains("PrintFieldsEnd"));
    QVERIFY(!m_engine.calls.contains("PrintFields"));
    const QVariantList codes = m_engine.valuesOf("Empleado.02 Código de empleado");
    // One declaration sample, then one value per badge.
    QVERIFY(codes.size() > 1);
    QCOMPARE(codes.first(), QVariant(999999999LL));
    // Each badge gets one Print, so the count is the number of codes less the declaration sample.
    QCOMPARE(m_engine.calls.filter(QRegularExpression("^Print$")).size(), codes.size() - 1);
    QCOMPARE(m_engine.valuesOf("Empresa.03 Nombre de la empresa").size(), codes.size());
    // Starts at index 2 so the sample at index 0 is skipped; the badges must come in ascending
    // code order.
    for (qsizetype i = 2; i < codes.size(); ++i)
        QVERIFY(codes[i - 1].toInt() <= codes[i].toInt());
    QVERIFY(m_demo.messages.boxes.isEmpty());
}

void TestImpresion::badgeWithoutMatchShowsMessage()
{
    // No employee has those payroll types, so no engine call is made and a single error box is
    // shown.
    QVERIFY(print(2, "Hoals", {}, {}, " b.tiponom in (0,0,0,0,0,0)"));
    QVERIFY(m_engine.calls.isEmpty());
    QCOMPARE(m_demo.messages.boxes.size(), 1);
    QCOMPARE(m_demo.messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(m_demo.messages.last().text,
             QString("Ninguno de los trabajadores cumple con las condiciones"));
    QCOMPARE(m_demo.messages.last().title, QString("No se encontro ningun registro"));
}

void TestImpresion::nothingHappensWithoutLayoutOrKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("withFile");
    QTest::newRow("no file") << 1 << false;
    QTest::newRow("kind 0") << 0 << true;
    QTest::newRow("kind 3") << 3 << true;
}

void TestImpresion::nothingHappensWithoutLayoutOrKind()
{
    QFETCH(int, kind);
    QFETCH(bool, withFile);
    // Without a file, or with kind 0 or 3, AbreImpresion still returns true but calls nothing and
    // shows nothing.
    const QString file = withFile ? m_demo.layout("Listado.LST", "Hoals") : QString();
    QVERIFY(
        m_job->AbreImpresion(kind, file, {}, m_demo.allEmployees(), " b.tiponom in (1,0,0,0,0,0)"));
    QVERIFY(m_engine.calls.isEmpty());
    QVERIFY(m_demo.messages.boxes.isEmpty());
}

void TestImpresion::outcomeSaysHowTheRunEnded_data()
{
    using Outcome = report::Impresion::Outcome;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("payrolls");
    QTest::addColumn<int>("optionsResult");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<int>("endResult");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("pastOptions"); // AbreImpresion's answer
    // Payroll condition for badge rows; listing rows pass an empty one.
    const QString all = " b.tiponom in (1,2,3,4,5,6)";
    QTest::newRow("listing printed") << 1 << "" << 0 << QList<int>{} << 0 << Outcome::Done << true;
    QTest::newRow("badges printed") << 2 << all << 0 << QList<int>{} << 0 << Outcome::Done << true;
    QTest::newRow("no badge matches")
        << 2 << " b.tiponom in (0,0,0,0,0,0)" << 0 << QList<int>{} << 0 << Outcome::NoMatch << true;
    QTest::newRow("kind that is neither")
        << 3 << all << 0 << QList<int>{} << 0 << Outcome::NothingToPrint << true;
    QTest::newRow("options cancelled")
        << 1 << "" << -99 << QList<int>{} << 0 << Outcome::Cancelled << false;
    QTest::newRow("layout the engine cannot read")
        << 2 << all << -20 << QList<int>{} << 0 << Outcome::NotStarted << false;
    QTest::newRow("record refused")
        << 1 << "" << 0 << QList<int>{0, 0, -41, -41} << 0 << Outcome::Stopped << true;
    QTest::newRow("cancelled in the progress box")
        << 2 << all << 0 << QList<int>{0, -99} << 0 << Outcome::Stopped << true;
    QTest::newRow("output not written")
        << 1 << "" << 0 << QList<int>{} << -30 << Outcome::Stopped << true;
}

void TestImpresion::outcomeSaysHowTheRunEnded()
{
    using Outcome = report::Impresion::Outcome;
    QFETCH(int, kind);
    QFETCH(QString, payrolls);
    QFETCH(int, optionsResult);
    QFETCH(QList<int>, results);
    QFETCH(int, endResult);
    QFETCH(Outcome, outcome);
    QFETCH(bool, pastOptions);
    const QString layout = m_demo.layout(kind == 2 ? "Gafete.GAF" : "Listado.LST", "Hoals");
    // Each row runs twice on a fresh recorder: print reports the Outcome and AbreImpresion reports
    // only whether the run got past the options dialog. In both runs every started job must be
    // ended.
    for (bool asked : {false, true}) {
        m_engine = RecordingEngineCalls();
        m_engine.optionsResult = optionsResult;
        m_engine.results = results;
        m_engine.endResult = endResult;
        if (asked) {
            QCOMPARE(m_job->AbreImpresion(kind, layout, {}, m_demo.allEmployees(), payrolls),
                     pastOptions);
        } else {
            QCOMPARE(m_job->print(kind, layout, {}, m_demo.allEmployees(), payrolls), outcome);
        }
        // A job that started is ended whatever happened.
        QCOMPARE(m_engine.calls.filter("PrintEnd").size(),
                 m_engine.calls.filter("PrintWithBoxStart").size());
    }
}

QTEST_GUILESS_MAIN(TestImpresion)
#include "tst_impresion.moc"
