/*
 * Runs the main window against a demo database that is built once per test case, with two layout
 * files saved under "Informes". The fixture supplies the demo, the window and the recorders.
 * m_ui.chosenTarget picks the output target, m_dialogs.answers scripts the file chosen in the open
 * dialog, and m_ui.calls and m_ui.messages record what the window asked of the UI. Each test
 * selects a layout with the matching selection button before printing, because printing works from
 * that selection.
 */
#include <QProcess>
#include <QtTest>

#include "engine/Layout.h"
#include "report/Diseniador.h"
#include "support/DemoLayouts.h"
#include "windows/FilterConditions.h"
#include "support/DemoWindowFixture.h"
#include "windows/ui/TForm1.h"
#include "support/PdfText.h"

// The main window on the demo database, driven as a clerk drives it: select a
// layout, print it, and find the exported file in "Informes".
class TestPrintDemo : public QObject, private DemoWindowFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void exportsFromTheWindow_data();
    void exportsFromTheWindow();
    void listingPdfHoldsTheWindowsSelection();
    void previewIsShownAndDeleted();
    void designerCallWithoutDesigner();

private:
    QString m_listing;
    QString m_badge;
};

void TestPrintDemo::initTestCase()
{
    // If the demo cannot be built, the whole test case stops and the demo's error text becomes the
    // failure message.
    QVERIFY2(createDemo(30), qPrintable(m_demo.error));
    m_listing =
        demolayouts::save(m_demo.folder.filePath("Informes/Empleados.LST"), demolayouts::listing());
    m_badge =
        demolayouts::save(m_demo.folder.filePath("Informes/Gafetes.GAF"), demolayouts::badges());
}

void TestPrintDemo::cleanupTestCase()
{
    restoreFolder();
}

void TestPrintDemo::init()
{
    openWindow();
}

void TestPrintDemo::cleanup()
{
    closeWindow();
}

void TestPrintDemo::exportsFromTheWindow_data()
{
    QTest::addColumn<bool>("badge");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("extension");
    // The Xls target writes a file with the "xlsx" extension.
    const QList<std::pair<engine::Target, QString>> targets{{engine::Target::Pdf, "pdf"},
                                                            {engine::Target::Html, "html"},
                                                            {engine::Target::Rtf, "rtf"},
                                                            {engine::Target::Xls, "xlsx"}};
    // Every target is paired with both layouts, which gives eight rows.
    for (bool badge : {false, true}) {
        for (const auto& [target, extension] : targets)
            QTest::addRow("%s %s", badge ? "badges" : "listing", qPrintable(extension))
                << badge << int(target) << extension;
    }
}

void TestPrintDemo::exportsFromTheWindow()
{
    QFETCH(bool, badge);
    QFETCH(int, target);
    QFETCH(QString, extension);

    const QString layout = badge ? m_badge : m_listing;
    // chopped(4) drops ".LST" or ".GAF", so ".../Informes/Empleados.LST" with "pdf" becomes
    // ".../Informes/Empleados.pdf".
    const QString output = layout.chopped(4) + u'.' + extension;
    // The file is removed first, so a non-empty file afterwards proves this run wrote it.
    QFile::remove(output);
    m_ui.chosenTarget = engine::Target(target);
    m_dialogs.answers = {layout};
    if (badge) {
        m_window->BtnimprimirGafetteClick();
        m_window->BtnPrintGafetteClick();
    } else {
        m_window->BtnBmp4Click();
        m_window->BtnPrintReportClick();
    }
    // On failure the recorded message texts are shown, joined with " / ".
    QVERIFY2(m_demo.messages.boxes.isEmpty(), qPrintable(m_demo.messages.texts().join(" / ")));
    QVERIFY2(m_ui.messages.isEmpty(), qPrintable(m_ui.messages.join(" / ")));
    QVERIFY2(QFileInfo(output).size() > 0, qPrintable(output));
    QVERIFY(m_ui.calls.contains("open:" + output));
}

void TestPrintDemo::listingPdfHoldsTheWindowsSelection()
{
    m_ui.chosenTarget = engine::Target::Pdf;
    m_dialogs.answers = {m_listing};
    m_window->BtnBmp4Click();
    const QString output = m_listing.chopped(4) + ".pdf";
    QFile::remove(output);
    m_window->BtnPrintReportClick();
    const QString text = pdfText(output);
    QVERIFY(text.contains(m_demo.companyName()));

    // The window's filter: the company, every payroll it has, "Vigentes".
    const QString condition = m_window->CrearCond();
    const QList<int> expected = m_demo.codes(condition);
    QVERIFY(!expected.isEmpty());
    QVERIFY(condition.contains("b.activo='S'"));
    // Each line that starts with digits followed by a word yields those digits as a code, so "  12
    // PEREZ" gives 12. The list must match the query's codes in both content and order.
    static const QRegularExpression line("^\\s*(\\d+)\\s+\\S", QRegularExpression::MultilineOption);
    QList<int> printed;
    for (auto it = line.globalMatch(text); it.hasNext();)
        printed.append(it.next().captured(1).toInt());
    QCOMPARE(printed, expected);
}

void TestPrintDemo::previewIsShownAndDeleted()
{
    m_ui.chosenTarget = engine::Target::Preview;
    m_dialogs.answers = {m_listing};
    m_window->BtnBmp4Click();
    m_window->BtnPrintReportClick();
    // A preview is written to "Tmp", handed to the UI, and must be gone once printing returns.
    const QString preview = m_demo.folder.filePath("Tmp/Empleados.PRV");
    QVERIFY2(m_ui.calls.contains("preview:" + preview), qPrintable(m_ui.calls.join(" | ")));
    QVERIFY(!QFileInfo::exists(preview));
}

void TestPrintDemo::designerCallWithoutDesigner()
{
    // The save dialog answers a ".txt" name, yet the designer receives the same name with ".GAF",
    // so the extension is replaced.
    m_dialogs.answers = {m_demo.folder.filePath("Informes/Nuevo.txt")};
    m_window->BtnNvoGafetteClick();
    QCOMPARE(m_demo.context.appData.ODisenia->cRepFile,
             m_demo.folder.filePath("Informes/Nuevo.GAF"));
    QVERIFY(m_ui.calls.contains("design:" + m_demo.folder.filePath("Informes/Nuevo.GAF")));
    // Without a designer the engine says so instead of failing silently.
    QCOMPARE(m_ui.messages.size(), 1);
}

QTEST_MAIN(TestPrintDemo)
#include "tst_ui_print_demo.moc"
