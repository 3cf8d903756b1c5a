/*
 * Drives the main window's side panel with no database, using RecordingMessages and
 * ScriptedFileDialogs as the context's message and dialog services. Before each test, init makes a
 * fresh temporary folder the current directory and builds an XAppData holding only a company pair,
 * the AppContext and the TForm1. After each test, cleanup destroys the window, restores the
 * directory and deletes the folder. Tests script the file-dialog answers, press the selection,
 * design or print buttons, and check the dialog requests, the recorded boxes and the window's
 * selection state.
 */
#include <QtTest>

#include "report/AppContext.h"
#include "support/RecordingMessages.h"
#include "support/ScriptedFileDialogs.h"
#include "base/XAppData.h"
#include "report/Diseniador.h"
#include "windows/ui/TForm1.h"
#include "windows/ui/controls/DateEdit.h"
#include "windows/ui/controls/RadioGroup.h"

using Kind = base::RecordingMessages::Kind;

namespace {

// Error title used whenever the chosen layout file is missing or was never chosen.
const QString kNoFile = QStringLiteral("No se encontro el archivo");
const QString kListingNoFile =
    QStringLiteral("Favor de seleccionar el archivo del reporte o gafette que desea imprimir");
const QString kBadgeNoFile =
    QStringLiteral("Favor de seleccionar el archivo del gafette que desea imprimir");

} // namespace

// The main window's side panel without a database: every refusal happens before
// anything is opened.
class TestReportActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void printRefusals_data();
    void printRefusals();
    void selectionDialogs_data();
    void selectionDialogs();
    void cancelledSaveDialogOpensNoDesigner_data();
    void cancelledSaveDialogOpensNoDesigner();
    void reportObjectsCreatedWithTheWindow();
    void unusablePeriodIsRefused_data();
    void unusablePeriodIsRefused();

private:
    // Writes a minimal layout file under the temporary folder's "Informes" and returns its path.
    QString makeLayout(const QString& name);

    // A fresh folder for each test keeps layout files from leaking between tests.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_previous;
    std::unique_ptr<base::XAppData> m_data;
    base::RecordingMessages m_messages;
    base::ScriptedFileDialogs m_dialogs;
    // Built from m_data, m_messages and the address of m_dialogs, so all three must outlive it.
    std::unique_ptr<report::AppContext> m_context;
    std::unique_ptr<windows::ui::TForm1> m_window;
};

void TestReportActions::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_previous = QDir::currentPath();
    // Makes "Informes" resolve inside the temporary folder; selectionDialogs checks that the
    // dialogs open there.
    QDir::setCurrent(m_folder->path());
    m_data = std::make_unique<base::XAppData>();
    // Company entry given as a code padded to five characters plus a name, with no database behind
    // it.
    m_data->aEmpresa = QVariantList{"    1", "EMPRESA DEMO"};
    m_messages.clear();
    // Replacing the dialogs object clears both the answers and the requests left by the previous
    // test.
    m_dialogs = base::ScriptedFileDialogs();
    m_context =
        std::make_unique<report::AppContext>(report::AppContext{*m_data, m_messages, &m_dialogs});
    m_window = std::make_unique<windows::ui::TForm1>(*m_context);
}

void TestReportActions::cleanup()
{
    // The window is built on m_context, so it is destroyed first, before the directory is restored
    // and the folder is removed.
    m_window.reset();
    QDir::setCurrent(m_previous);
    m_folder.reset();
}

QString TestReportActions::makeLayout(const QString& name)
{
    const QString path = QDir(m_folder->path()).filePath("Informes/" + name);
    QFile file(path);
    // If the file cannot be opened, nothing is written, but the path is still returned.
    if (file.open(QIODevice::WriteOnly))
        file.write("[UsedIdentifiers]\nFields=Generales.01\n");
    return path;
}

void TestReportActions::printRefusals_data()
{
    QTest::addColumn<QStringList>("selections"); // "L:<file>", "G:<file>", "L:" for cancelled
    QTest::addColumn<bool>("deleteLayout");
    QTest::addColumn<bool>("badgeButton");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QString listingWhileBadge =
        "Selecciono imprimir reporte pero tiene seleccionado un gafete, favor de seleccionar el "
        "reporte a imprimir";
    const QString badgeWhileListing =
        "Selecciono imprimir gafette pero tiene seleccionado un listado, favor de seleccionar el "
        "gafette a imprimir";

    // At start-up nothing is selected, so either print button refuses with its own "no file" text.
    QTest::newRow("listing print at start-up")
        << QStringList{} << false << false << kListingNoFile << kNoFile;
    QTest::newRow("badge print at start-up")
        << QStringList{} << false << true << kBadgeNoFile << kNoFile;
    QTest::newRow("badge print with a listing selected")
        << QStringList{"L:Listado.LST"} << false << true << badgeWhileListing
        << "Favor de seleccionar el gafette";
    QTest::newRow("listing print with a badge selected")
        << QStringList{"G:Gafete.GAF"} << false << false << listingWhileBadge
        << "Favor de seleccionar el reporte";
    QTest::newRow("listing deleted before printing")
        << QStringList{"L:Listado.LST"} << true << false << kListingNoFile << kNoFile;
    QTest::newRow("badge deleted before printing")
        << QStringList{"G:Gafete.GAF"} << true << true << kBadgeNoFile << kNoFile;
    // A cancelled selection leaves the earlier path shown but nothing selected.
    QTest::newRow("listing print after a cancelled selection")
        << QStringList{"L:Listado.LST", "L:"} << false << false << kListingNoFile << kNoFile;
    QTest::newRow("badge print after a cancelled selection")
        << QStringList{"G:Gafete.GAF", "G:"} << false << true << kBadgeNoFile << kNoFile;
}

void TestReportActions::printRefusals()
{
    QFETCH(QStringList, selections);
    QFETCH(bool, deleteLayout);
    QFETCH(bool, badgeButton);
    QFETCH(QString, text);
    QFETCH(QString, title);

    QString layout;
    for (const QString& selection : selections) {
        // "L:" or "G:" with no name is a cancelled dialog: it gives an empty answer and keeps the
        // earlier layout path for a later delete.
        const QString name = selection.mid(2);
        if (!name.isEmpty())
            layout = makeLayout(name);
        m_dialogs.answers = {name.isEmpty() ? QString() : layout};
        // The prefix picks the selection button: L for a listing, anything else for a badge.
        if (selection.startsWith(u'L'))
            m_window->BtnBmp4Click();
        else
            m_window->BtnimprimirGafetteClick();
    }
    if (deleteLayout)
        QVERIFY(QFile::remove(layout));
    // Taken just before printing, so the check below proves a refusal leaves the shown path
    // unchanged.
    const QString shownBefore = m_window->layoutFile();

    if (badgeButton)
        m_window->BtnPrintGafetteClick();
    else
        m_window->BtnPrintReportClick();

    // Each refusal yields exactly one error box, carrying the row's text and title.
    QCOMPARE(m_messages.boxes.size(), 1);
    QCOMPARE(m_messages.last().kind, Kind::Error);
    QCOMPARE(m_messages.last().text, text);
    QCOMPARE(m_messages.last().title, title);
    QCOMPARE(m_window->layoutFile(), shownBefore);
    // lAvi_Imss must stay unset after any refusal.
    QVERIFY(!m_data->lAvi_Imss);
}

void TestReportActions::selectionDialogs_data()
{
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QString>("filter");
    QTest::newRow("listing") << false << "RERADO LISTADO (*.LST)";
    QTest::newRow("badge") << true << "RERADO GAFETTE (*.GAF)";
}

void TestReportActions::selectionDialogs()
{
    QFETCH(bool, badge);
    QFETCH(QString, filter);
    const QString layout = makeLayout(badge ? "Gafete.GAF" : "Listado.LST");
    m_dialogs.answers = {layout};
    // The listing and badge selections open the same dialog title and differ only in filter.
    badge ? m_window->BtnimprimirGafetteClick() : m_window->BtnBmp4Click();
    QCOMPARE(m_dialogs.requests.size(), 1);
    const auto& request = m_dialogs.requests.first();
    QCOMPARE(request.kind, base::ScriptedFileDialogs::Kind::Open);
    QCOMPARE(request.title, QString("Selecciona el reporte a imprimir"));
    QCOMPARE(request.filter, filter);
    // Both sides are canonicalised, so the comparison holds even if the temporary path contains
    // links.
    QCOMPARE(QDir(request.directory).canonicalPath(),
             QDir(m_folder->filePath("Informes")).canonicalPath());
    QCOMPARE(m_window->layoutFile(), layout);
    // nOpRepGaf is 1 after selecting a listing and 2 after selecting a badge.
    QCOMPARE(m_window->nOpRepGaf(), badge ? 2 : 1);
}

void TestReportActions::cancelledSaveDialogOpensNoDesigner_data()
{
    QTest::addColumn<bool>("badge");
    QTest::addColumn<QString>("filter");
    QTest::newRow("listing") << false << "RERADO LISTADO (*.LST)";
    QTest::newRow("badge") << true << "RERADO GAFETTE (*.GAF)";
}

void TestReportActions::cancelledSaveDialogOpensNoDesigner()
{
    QFETCH(bool, badge);
    QFETCH(QString, filter);
    // An empty answer is how the scripted dialog reports a cancelled save.
    m_dialogs.answers = {QString()};
    badge ? m_window->BtnNvoGafetteClick() : m_window->BtnNvoRepoClick();
    QCOMPARE(m_dialogs.requests.size(), 1);
    const auto& request = m_dialogs.requests.first();
    QCOMPARE(request.kind, base::ScriptedFileDialogs::Kind::Save);
    QCOMPARE(request.title, QString("Guardar el nuevo reporte como: "));
    QCOMPARE(request.filter, filter);
    // A cancelled save hands no file to ODisenia and shows no message.
    QVERIFY(m_data->ODisenia->cRepFile.isEmpty());
    QVERIFY(m_messages.boxes.isEmpty());
    // Designing changes nothing of the selection.
    QCOMPARE(m_window->nOpRepGaf(), 0);
}

void TestReportActions::reportObjectsCreatedWithTheWindow()
{
    // All three report objects exist as soon as the window is built, before any button is pressed.
    QVERIFY(m_data->ODisenia);
    QVERIFY(m_data->OImprime);
    QVERIFY(m_data->oCampos);
}

void TestReportActions::unusablePeriodIsRefused_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<QString>("text");
    // Day-first dates: 28/02/2025 comes before 01/03/2025, so the period is reversed.
    QTest::newRow("end before start")
        << "01/03/2025"
        << "28/02/2025"
        << "La fecha final del periodo (28/02/2025) es anterior a la inicial (01/03/2025)";
    // 31/04/2025 does not exist, so the start date is refused before the empty end date matters.
    QTest::newRow("start that is no date") << "31/04/2025"
                                           << ""
                                           << "La fecha inicial del periodo (31/04/2025) no es una "
                                              "fecha válida";
}

void TestReportActions::unusablePeriodIsRefused()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(QString, text);
    m_dialogs.answers = {makeLayout("Listado.LST")};
    m_window->BtnBmp4Click();
    // The period takes effect once kBajas is chosen in oRadioTipoRepo, and both date fields are
    // filled as the row gives them.
    m_window->findChild<windows::ui::RadioGroup*>("oRadioTipoRepo")->setValue(windows::kBajas);
    m_window->findChild<windows::ui::DateEdit*>("oFecha1")->setText(desde);
    m_window->findChild<windows::ui::DateEdit*>("oFecha2")->setText(hasta);

    // Refused before anything is opened: the test has no database to print from.
    m_window->BtnPrintReportClick();
    // Only the period error is recorded; the valid listing selection adds no box.
    QCOMPARE(m_messages.boxes.size(), 1);
    QCOMPARE(m_messages.last().kind, Kind::Error);
    QCOMPARE(m_messages.last().text, text);
    QCOMPARE(m_messages.last().title, QStringLiteral("Periodo incorrecto"));
}

QTEST_MAIN(TestReportActions)
#include "tst_ui_report_actions.moc"
