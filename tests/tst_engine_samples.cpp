/*
 * Checks each demo layout from the source tree in three ways. First, it must load with the
 * expected project type, and the identifiers stored in its UsedIdentifiers profile section must
 * match what the loaded layout reports through usedNames(). Second, every used name must be
 * declared by the catalog for that kind of layout. Third, it must print to PDF through
 * TMotorReportes with no engine problems or UI messages. The rows from samples_data feed all three
 * slots, and declaredNames supplies the catalog names both for the check and for the print run's
 * definitions and 25 sample records.
 */
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "base/Profile.h"
#include "engine/LayoutFile.h"
#include "engine/ReportEngine.h"
#include "engine/Renderer.h"
#include "support/ScriptedEngineUi.h"
#include "report/CatalogTables.h"
#include "report/TMotorReportes.h"

using namespace engine;
namespace catalog = report::catalog;

namespace {

// TABULARIO_SOURCE_DIR is pasted in front of the relative folder by adjacent-literal
// concatenation, so it must be a string literal defined at build time, and the samples are read
// from the source tree.
const QString kSamples = QStringLiteral(TABULARIO_SOURCE_DIR "/demo/layouts");

// Every name the binding declares for a kind of layout, with its type code.
QList<std::pair<QString, int>> declaredNames(ProjectType type)
{
    // For List, company variables come first and listing fields follow, each paired with its
    // declared type code. Every other type, Label included, gets only the badge variables.
    QList<std::pair<QString, int>> names;
    if (type == ProjectType::List) {
        for (const auto& v : catalog::companyVariables())
            names.append({QString::fromUtf8(v.name), catalog::declaredType(v.type)});
        // Listing fields are named with catalog::fullName, the form that
        // samplesUseOnlyCatalogNames compares against usedNames().
        for (const auto& f : catalog::listingFields())
            names.append({catalog::fullName(f), catalog::declaredType(f.type)});
    } else {
        for (const auto& v : catalog::badgeVariables())
            names.append({QString::fromUtf8(v.name), catalog::declaredType(v.type)});
    }
    return names;
}

// Takes the list by value, so the caller's copy is untouched.
QStringList sorted(QStringList list)
{
    // Empty items are dropped because splitting an empty profile entry on ';' yields one empty
    // string, and a trailing ';' adds another. Without this, the comparison with usedNames() would
    // fail on blanks alone.
    list.removeAll(QString());
    list.sort();
    return list;
}

} // namespace

// Each test slot has a _data twin that forwards to samples_data, so the sample rows are listed
// once for all three checks.
class TestEngineSamples final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void samplesLoadAndNameTheirIdentifiers_data() { samples_data(); }
    void samplesLoadAndNameTheirIdentifiers();
    void samplesUseOnlyCatalogNames_data() { samples_data(); }
    void samplesUseOnlyCatalogNames();
    void samplesPrintWithoutProblems_data() { samples_data(); }
    void samplesPrintWithoutProblems();

private:
    // Kept in the private section rather than among the slots, so QtTest does not run it as a test
    // of its own.
    static void samples_data();
};

void TestEngineSamples::samples_data()
{
    // The file column is resolved against kSamples. The type column holds a ProjectType as int so
    // that it can be compared with int(layout.type).
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    // In these rows, .LST files are List layouts and .GAF files are Label layouts.
    QTest::newRow("employee listing") << "Empleados.LST" << int(ProjectType::List);
    QTest::newRow("listing of several groups") << "Datos personales.LST" << int(ProjectType::List);
    QTest::newRow("employees grouped by cost centre")
        << "Empleados por centro.LST" << int(ProjectType::List);
    QTest::newRow("relatives grouped by employee") << "Familiares.LST" << int(ProjectType::List);
    QTest::newRow("badge") << "Gafete.GAF" << int(ProjectType::Label);
    QTest::newRow("A4 sheet of badges") << "Gafetes A4.GAF" << int(ProjectType::Label);
}

void TestEngineSamples::samplesLoadAndNameTheirIdentifiers()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    const QString path = QDir(kSamples).filePath(file);
    Layout layout;
    QString error;
    QVERIFY2(layoutfile::load(path, &layout, &error), qPrintable(error));
    QCOMPARE(int(layout.type), type);
    // The same file path is read a second time through base::profile, so the stored identifier
    // lists are checked against what the layout parser found.
    const QString fields =
        base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"), QStringLiteral("Fields"));
    const QString variables = base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"),
                                                      QStringLiteral("Variables"));
    // Both sides are sorted with blanks removed, so order and empty items do not matter, but
    // duplicates still count.
    QCOMPARE(sorted(fields.split(';') + variables.split(';')), sorted(layout.usedNames()));
    // In List layouts, recorded fields must not start with "Empresa.", because the print test
    // defines those names as variables rather than fields.
    if (layout.type == ProjectType::List) {
        for (const QString& name : fields.split(';'))
            QVERIFY2(!name.startsWith(QLatin1String("Empresa.")), qPrintable(name));
    }
}

void TestEngineSamples::samplesUseOnlyCatalogNames()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    Layout layout;
    QVERIFY(layoutfile::load(QDir(kSamples).filePath(file), &layout, nullptr));
    QStringList declared;
    // Only the names are compared; the type codes are dropped.
    for (const auto& [name, code] : declaredNames(ProjectType(type)))
        declared << name;
    // Each name the layout uses must be declared, while declared names the layout never uses are
    // allowed.
    for (const QString& name : layout.usedNames())
        QVERIFY2(declared.contains(name),
                 qPrintable(name + QStringLiteral(" is not in the catalog")));
}

void TestEngineSamples::samplesPrintWithoutProblems()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    QTemporaryDir dir;
    // The scripted UI is set to choose the PDF target, and any messages it collects must stay
    // empty by the end.
    ScriptedEngineUi ui;
    ui.chosenTarget = Target::Pdf;
    report::TMotorReportes motor(&ui);
    motor.engine().setBaseDir(dir.path());
    const auto names = declaredNames(ProjectType(type));
    // A first pass defines every name with its own name as value before the job starts. In List
    // layouts, names without the "Empresa." prefix become fields and the rest become variables,
    // while Label layouts define everything as variables.
    for (const auto& [name, code] : names) {
        if (type == int(ProjectType::List) && !name.startsWith(QLatin1String("Empresa.")))
            motor.DefineFieldExt(name, name, code);
        else
            motor.DefineVariableExt(name, name, code);
    }
    const QString path = QDir(kSamples).filePath(file);
    QCOMPARE(motor.PrintWithBoxStart(type, path, 512, 2, nullptr, QStringLiteral("Previsualizar")),
             0);
    // Export.Path and Export.File are set after PrintWithBoxStart and before the options dialog,
    // so the export lands in the temporary folder under the name "muestra".
    motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"), dir.path());
    motor.XSetParameter(1, QString(), QStringLiteral("Export.File"), QStringLiteral("muestra"));
    QCOMPARE(motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion")), 0);
    // List jobs call Print once before the record loop, while Label jobs start with r = 0 and
    // print once per record inside the loop.
    int r = type == int(ProjectType::List) ? motor.Print() : 0;
    // The loop sends 25 records with i from 0 to 24 and stops at the first call whose result stays
    // nonzero.
    for (int i = 0; r == 0 && i < 25;) {
        // Values the way the binding passes them: numbers, ISO dates, texts.
        for (const auto& [name, code] : names) {
            // Sample values for record i: text becomes "Texto i"; numbers become 1000 + i * 7.5,
            // so i = 2 gives 1015; dates become 1985-04-(i+1), so i = 0 gives 1985-04-01 and i =
            // 24 gives 1985-04-25, always a real day.
            QString value = QStringLiteral("Texto %1").arg(i);
            if (code == report::TMotorReportes::kNumber)
                value = QString::number(1000 + i * 7.5);
            else if (code == report::TMotorReportes::kDate)
                value = QStringLiteral("1985-04-%1").arg(1 + i, 2, 10, QLatin1Char('0'));
            if (type == int(ProjectType::List) && !name.startsWith(QLatin1String("Empresa.")))
                motor.DefineFieldExt(name, value, code);
            else
                motor.DefineVariableExt(name, value, code);
        }
        // List layouts push each record with PrintFields, and Label layouts print each one with
        // Print.
        r = type == int(ProjectType::List) ? motor.PrintFields() : motor.Print();
        // On -998 the loop calls Print and goes round again without incrementing i, so the same
        // record is defined and sent once more. A nonzero result from that Print ends the loop and
        // fails the next comparison.
        if (r == -998) {
            r = motor.Print();
            continue;
        }
        ++i;
    }
    QCOMPARE(r, 0);
    if (type == int(ProjectType::List)) {
        // PrintFieldsEnd is repeated for as long as it returns -998.
        do
            r = motor.PrintFieldsEnd();
        while (r == -998);
        QCOMPARE(r, 0);
    }
    QCOMPARE(motor.PrintEnd(0), 0);
    QVERIFY2(motor.engine().problems().isEmpty(), qPrintable(motor.engine().problems().join('\n')));
    QVERIFY(ui.messages.isEmpty());
    // QFileInfo reports size 0 for a missing file, so this also checks that the export exists.
    QVERIFY(QFileInfo(motor.engine().exportFile()).size() > 0);
    QVERIFY(motor.engine().pagesPrinted() >= 1);
    // The copy is named after the layout file, as in "Gafete.GAF.pdf". QFile::copy does not
    // overwrite, so an older copy in the temp folder makes it fail silently.
    if (!qEnvironmentVariableIsEmpty("TABULARIO_KEEP_SAMPLES"))
        QFile::copy(motor.engine().exportFile(),
                    QDir::temp().filePath(file + QStringLiteral(".pdf")));
}

QTEST_MAIN(TestEngineSamples)
#include "tst_engine_samples.moc"
