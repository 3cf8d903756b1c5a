/*
 * Drives the report engine through TMotorReportes the way a print job calls it. A job first sets
 * options, starts with PrintWithBoxStart, sets parameters, runs the options dialog and sets the
 * preview temp path. It then feeds records with Print, where -998 asks for the same record again
 * after a page break, and closes with PrintEnd. Results are checked in the .PRV file through
 * PreviewReader, in exported files, and in what ScriptedEngineUi recorded as messages and calls.
 * Failing jobs must answer nonzero codes and leave no files behind.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "EngineFixtures.h"
#include "engine/ReportEngine.h"
#include "engine/Result.h"
#include "engine/Spool.h"
#include "support/ScriptedEngineUi.h"
#include "support/PdfText.h"

using namespace engine;
using namespace fixtures;
using report::TMotorReportes;

namespace {

// One engine control over a scratch folder, set up as the print job does.
struct Job
{
    // The members are built in declaration order: the folder first, then the scripted UI, then the
    // motor holding a pointer to that UI.
    QTemporaryDir dir;
    ScriptedEngineUi ui;
    TMotorReportes motor{&ui};

    Job()
    {
        // Relative paths such as ".\\tmp" and ".\\informes" are resolved against this folder. The
        // Tmp and Informes subfolders are created to receive the preview and the exports.
        motor.engine().setBaseDir(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("Tmp"));
        QDir(dir.path()).mkpath(QStringLiteral("Informes"));
    }

    // Sets the numbered options exactly as the job does, including option 20 twice. It answers
    // PrintWithBoxStart's result when that is nonzero, and otherwise the dialog's result.
    int start(int projectType, const QString& layoutPath, Target target = Target::Preview)
    {
        ui.chosenTarget = target;
        for (auto [option, value] :
             {std::pair{31, 1}, {20, 1}, {33, 1}, {51, 0}, {25, 100}, {20, 1}})
            motor.SetOption(option, value);
        const int started = motor.PrintWithBoxStart(projectType, layoutPath, 512, 2, nullptr,
                                                    QStringLiteral("Previsualizar"));
        // Option 13 is the destination. Elsewhere in this file 0 is marked as the printer; 2 is
        // the value this helper starts from.
        motor.PrintSetOption(13, 2);
        motor.SetOptionString(18, QStringLiteral("PRN;PRV;RTF;PDF;XLS;HTML"));
        // chopped(4) removes the extension, so ".../Listado.LST" becomes ".../Listado", the base
        // name for exports.
        const QString base = layoutPath.chopped(4);
        motor.XSetParameter(1, QString(), QStringLiteral("Resolution"), QStringLiteral("96"));
        motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"),
                            QStringLiteral(".\\informes"));
        motor.XSetParameter(1, QString(), QStringLiteral("Export.File"), base);
        motor.XSetParameter(1, QString(), QStringLiteral("Export.ShowResult"), QStringLiteral("1"));
        const int dialog =
            motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion"));
        // The preview temp path is set only if the dialog left the destination at 2.
        if (motor.PrintGetOption(13) == 2)
            motor.PreviewSetTempPath(QStringLiteral(".\\tmp"));
        return started != 0 ? started : dialog;
    }

    // "Listado.LST" maps to <dir>/Tmp/Listado.PRV.
    QString previewPath(const QString& layoutName) const
    {
        return QDir(dir.path())
            .filePath(QStringLiteral("Tmp/") + layoutName.chopped(4) + QStringLiteral(".PRV"));
    }
};

int countMatching(const QStringList& texts, const QString& prefix)
{
    int n = 0;
    for (const QString& t : texts)
        if (t.startsWith(prefix))
            ++n;
    return n;
}

} // namespace

class TestEnginePrint final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listBreaksPagesAndRepeatsTheRecord_data();
    void listBreaksPagesAndRepeatsTheRecord();
    void reportEndTotals_data();
    void reportEndTotals();
    void labelsFillTheGrid_data();
    void labelsFillTheGrid();
    void undeclaredNamesAreMarkedAndReportedOnce();
    void rowTallerThanAPageIsCutAndReported();
    void malformedLayoutStopsTheJob_data();
    void malformedLayoutStopsTheJob();
    void exportsGoToExportPath_data();
    void exportsGoToExportPath();
    void pdfHoldsSelectableText();
    void pdfStoresAPictureOnce();
    void failuresNeverAnswerZero_data();
    void failuresNeverAnswerZero();
    void previewIsShownAndDeleted();
    void previewFollowsTheJob_data();
    void previewFollowsTheJob();
    void optionStringLimitsTheTargets_data();
    void optionStringLimitsTheTargets();
    void unwritableExportIsReported();
    void designerNotAvailableIsExplained();
    void printedNamesAreThoseOfTheObjects();
};

// Covers partial, exact and single-row pages, an empty listing, and a listing long enough for many
// breaks.
void TestEnginePrint::listBreaksPagesAndRepeatsTheRecord_data()
{
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("records");
    QTest::newRow("two full pages and a part") << 5 << 12;
    QTest::newRow("exactly two pages") << 5 << 10;
    QTest::newRow("exactly one page") << 5 << 5;
    QTest::newRow("one row per page") << 1 << 3;
    QTest::newRow("no records") << 20 << 0;
    QTest::newRow("long listing") << 40 << 1001;
}

// With 5 rows a page and 12 records, Print answers -998 at records 5 and 10. Each of those is fed
// twice, and the listing takes 3 pages.
void TestEnginePrint::listBreaksPagesAndRepeatsTheRecord()
{
    QFETCH(int, rowsPerPage);
    QFETCH(int, records);
    Job job;
    const QString layout =
        save(job.dir.path(), QStringLiteral("Listado.LST"), listing(rowsPerPage));
    QCOMPARE(job.start(2, layout), 0);
    declareListing(job.motor); // per-record values come over the declared ones
    QList<int> fedOrder;
    const FeedResult fed = feedListing(job.motor, records, [&](int i) {
        fedOrder << i;
        setEmployee(job.motor, i);
    });
    QCOMPARE(fed.lastResult, 0);
    QCOMPARE(fed.endResult, 0);

    // -998 exactly on the first record of every page after the first ...
    QList<int> expectedRepeats;
    // Page breaks fall every rowsPerPage records, starting after the first full page; with no
    // records there are none.
    for (int i = rowsPerPage; i < records; i += rowsPerPage)
        expectedRepeats << i;
    QCOMPARE(fed.repeated, expectedRepeats);
    // ... and that same record is fed again right after.
    for (int i : expectedRepeats)
        QCOMPARE(fedOrder.count(i), 2);

    PreviewReader reader;
    QString error;
    QVERIFY2(reader.open(job.previewPath(QStringLiteral("Listado.LST")), &error),
             qPrintable(error));
    // Rounds up, and never below one page: 12 records at 5 a page give 3 pages, and 0 records
    // still give 1.
    const int pages = qMax(1, (records + rowsPerPage - 1) / rowsPerPage);
    QCOMPARE(reader.pageCount(), pages);
    int next = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = pageTexts(reader, p);
        QCOMPARE(texts.count(QStringLiteral("Apellido")), 1); // the table header on every page
        QCOMPARE(texts.count(QStringLiteral("Aceros del Norte")), 1);
        // The footer shows "Página p de N" with the final total on every page.
        QVERIFY2(texts.contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages)),
                 qPrintable(texts.join('|')));
        // The last page holds the remainder: 12 - 10 = 2 rows.
        const int expectedRows = qMin(rowsPerPage, records - next);
        QCOMPARE(countMatching(texts, QStringLiteral("Emp")), expectedRows);
        for (int r = 0; r < expectedRows; ++r, ++next)
            QVERIFY(texts.contains(QStringLiteral("Emp%1").arg(next, 4, 10, QLatin1Char('0'))));
    }
    QCOMPARE(next, records);
}

// endHeight is the height of the report-end band. With 5 rows a page and 10 records, both pages
// are full, so a 100-high end forces a third page (one -998). A 25-high end fits in the room left
// on page 2. An end taller than a page is still placed, on a page of its own.
void TestEnginePrint::reportEndTotals_data()
{
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("records");
    QTest::addColumn<double>("endHeight");
    QTest::addColumn<int>("expectedEndRepeats");
    QTest::addColumn<int>("expectedPages");
    QTest::newRow("fits under the last row") << 10 << 4 << 100.0 << 0 << 1;
    QTest::newRow("full last page: totals on a new page") << 5 << 10 << 100.0 << 1 << 3;
    QTest::newRow("fits in the spare room") << 5 << 10 << 25.0 << 0 << 2;
    QTest::newRow("taller than a page: placed all the same") << 3 << 2 << 2000.0 << 1 << 2;
    QTest::newRow("no records") << 5 << 0 << 100.0 << 0 << 1;
}

void TestEnginePrint::reportEndTotals()
{
    QFETCH(int, rowsPerPage);
    QFETCH(int, records);
    QFETCH(double, endHeight);
    QFETCH(int, expectedEndRepeats);
    QFETCH(int, expectedPages);
    Job job;
    const QString layout =
        save(job.dir.path(), QStringLiteral("Totales.LST"), listing(rowsPerPage, endHeight));
    QCOMPARE(job.start(2, layout), 0);
    declareListing(job.motor);
    const FeedResult fed =
        feedListing(job.motor, records, [&](int i) { setEmployee(job.motor, i); });
    QCOMPARE(fed.endRepeats, expectedEndRepeats);
    QCOMPARE(fed.lastResult, 0);
    PreviewReader reader;
    QVERIFY(reader.open(job.previewPath(QStringLiteral("Totales.LST")), nullptr));
    QCOMPARE(reader.pageCount(), expectedPages);
    // The test expects record i to carry a pay of 100 + i; 4 records sum to 406.
    double sum = 0;
    for (int i = 0; i < records; ++i)
        sum += 100 + i;
    // The totals must land on the last page and appear nowhere else.
    const QStringList last = pageTexts(reader, expectedPages - 1);
    QVERIFY2(last.contains(QStringLiteral("Total: %1 empleados").arg(records)),
             qPrintable(last.join('|')));
    QVERIFY(
        last.contains(QStringLiteral("Suma: ") + formatNumber(sum, QStringLiteral("#,##0.00"))));
    // The totals come once.
    int totals = 0;
    for (int p = 0; p < reader.pageCount(); ++p)
        totals += countMatching(pageTexts(reader, p), QStringLiteral("Total:"));
    QCOMPARE(totals, 1);
}

// startAt is the 1-based slot where the first label goes on the first sheet. When
// startChosenInDialog is set, the layout says 1 and the scripted dialog supplies startAt instead.
void TestEnginePrint::labelsFillTheGrid_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("startAt");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("startChosenInDialog");
    const int across = int(FillOrder::AcrossThenDown);
    const int down = int(FillOrder::DownThenAcross);
    QTest::newRow("across, 2x3, full sheet and more") << 2 << 3 << across << 1 << 8 << false;
    QTest::newRow("down, 2x3") << 2 << 3 << down << 1 << 8 << false;
    QTest::newRow("across, start at label 4") << 2 << 3 << across << 4 << 5 << false;
    QTest::newRow("down, start at label 3") << 2 << 5 << down << 3 << 20 << false;
    QTest::newRow("start label typed in the dialog") << 2 << 4 << across << 6 << 5 << true;
    QTest::newRow("one badge a page") << 1 << 1 << across << 1 << 3 << false;
}

void TestEnginePrint::labelsFillTheGrid()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, order);
    QFETCH(int, startAt);
    QFETCH(int, records);
    QFETCH(bool, startChosenInDialog);
    Job job;
    const Layout layout =
        badges(columns, rows, FillOrder(order), startChosenInDialog ? 1 : startAt);
    if (startChosenInDialog)
        job.ui.chosenFirstLabel = startAt;
    const QString path = save(job.dir.path(), QStringLiteral("Gafete.GAF"), layout);
    QCOMPARE(job.start(1, path), 0);
    const QString name = QStringLiteral("Empleado.03 Apellido paterno");
    QList<int> repeated;
    int r = 0;
    // On -998 the test calls Print once more and loops without advancing i, so the same record is
    // defined and printed again on the new sheet.
    for (int i = 0; r == 0 && i < records;) {
        job.motor.DefineVariableExt(name, QStringLiteral("Emp%1").arg(i), TMotorReportes::kText);
        r = job.motor.Print();
        if (r == -998) {
            repeated << i;
            r = job.motor.Print();
            continue;
        }
        ++i;
    }
    QCOMPARE(r, 0);
    QCOMPARE(job.motor.PrintEnd(0), 0);

    // Sheets hold columns × rows labels. With 2 x 3 labels starting at slot 4, only 3 fit on the
    // first sheet, so with 5 records the break comes at record 3 and the job takes 2 sheets.
    const int perPage = columns * rows;
    QList<int> expectedRepeats;
    for (int i = perPage - (startAt - 1); i < records; i += perPage)
        expectedRepeats << i;
    QCOMPARE(repeated, expectedRepeats);

    PreviewReader reader;
    QVERIFY(reader.open(job.previewPath(QStringLiteral("Gafete.GAF")), nullptr));
    QCOMPARE(reader.pageCount(), 1 + int(expectedRepeats.size()));
    for (int i = 0; i < records; ++i) {
        // Across fills a row before moving down; down fills a column first. For 2 columns and 5
        // rows going down, slot 7 is column 1, row 2.
        const int position = i + startAt - 1;
        const int page = position / perPage;
        const int slot = position % perPage;
        const int col = order == int(FillOrder::AcrossThenDown) ? slot % columns : slot / rows;
        const int row = order == int(FillOrder::AcrossThenDown) ? slot / columns : slot % rows;
        // The expected text corner is the sheet origin plus pitches of 906 across and 580 down,
        // plus 20 inside the label. Column 1, row 1 gives (1076, 700).
        const QPointF expected(150 + col * (856 + 50) + 20, 100 + row * (540 + 40) + 20);
        bool found = false;
        for (const DrawItem& item : reader.page(page).items)
            if (item.text == QStringLiteral("Emp%1").arg(i))
                found = qFuzzyCompare(item.rect.x(), expected.x()) &&
                        qFuzzyCompare(item.rect.y(), expected.y());
        QVERIFY2(found,
                 qPrintable(
                     QStringLiteral("label %1 not at page %2 slot %3").arg(i).arg(page).arg(slot)));
    }
}

// An unknown name in a column's expression is reported once for the whole 30-record job, not once
// a record. Each cell shows the name inside a marker, and the job still ends with 0.
void TestEnginePrint::undeclaredNamesAreMarkedAndReportedOnce()
{
    Job job;
    Layout layout = listing(10);
    layout.table.columns[1].expression = QStringLiteral("[Generales.99 No declarado]");
    const QString path = save(job.dir.path(), QStringLiteral("Malo.LST"), layout);
    QCOMPARE(job.start(2, path), 0);
    declareListing(job.motor);
    const FeedResult fed = feedListing(job.motor, 30, [&](int i) { setEmployee(job.motor, i); });
    QCOMPARE(fed.endResult, 0);
    QCOMPARE(job.ui.messages.size(), 1);
    QVERIFY(job.ui.messages[0].contains(QStringLiteral("[Generales.99 No declarado]")));
    PreviewReader reader;
    QVERIFY(reader.open(job.previewPath(QStringLiteral("Malo.LST")), nullptr));
    QCOMPARE(reader.pageCount(), 3);
    QVERIFY(pageTexts(reader, 2).contains(QStringLiteral("#¿Generales.99 No declarado?")));
}

// Record 1 gets a surname of 60 repeated words in a wrapped column 300 wide, which is taller than
// a page. The message counts records from 1, so it names record 2. The cut text ends with " …" on
// the second page, and the next record prints on the third.
void TestEnginePrint::rowTallerThanAPageIsCutAndReported()
{
    Job job;
    Layout layout = listing(5);
    layout.table.columns[0].wrap = true;
    layout.table.columns[0].width = 300;
    const QString path = save(job.dir.path(), QStringLiteral("Alto.LST"), layout);
    QCOMPARE(job.start(2, path), 0);
    declareListing(job.motor);
    const FeedResult fed = feedListing(job.motor, 3, [&](int i) {
        setEmployee(job.motor, i);
        if (i == 1)
            job.motor.DefineFieldExt(kSurname, QStringLiteral("Apellido ").repeated(60),
                                     TMotorReportes::kText);
    });
    // The job goes on: the next record is printed, the clerk is told once.
    QCOMPARE(fed.lastResult, 0);
    QCOMPARE(fed.endResult, 0);
    QCOMPARE(fed.repeated, (QList<int>{1, 2})); // each after a page the one before filled
    QCOMPARE(job.ui.messages.size(), 1);
    QVERIFY2(job.ui.messages[0].contains(QStringLiteral("El registro 2 no cabe en una página")),
             qPrintable(job.ui.messages[0]));
    QVERIFY(job.motor.engine().problems().join(u' ').contains(QStringLiteral("no cabe")));
    PreviewReader reader;
    QVERIFY(reader.open(job.previewPath(QStringLiteral("Alto.LST")), nullptr));
    QCOMPARE(reader.pageCount(), 3);
    const QStringList cut = pageTexts(reader, 1);
    QVERIFY(std::any_of(cut.begin(), cut.end(),
                        [](const QString& t) { return t.endsWith(QStringLiteral(" …")); }));
    QVERIFY(pageTexts(reader, 2).contains(QStringLiteral("Emp0002")));
}

void TestEnginePrint::malformedLayoutStopsTheJob_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("problem");
    const QByteArray head = "[Layout]\r\nFormat=1\r\nType=List\r\n";
    QTest::newRow("bad position") << head + "[Object.1]\r\nKind=Text\r\nRect=10,20,abc\r\n"
                                  << 6 << "la posición «10,20,abc»";
    QTest::newRow("unknown kind") << head + "[Object.1]\r\nKind=Circle\r\nRect=0,0,1,1\r\n"
                                  << 5 << "Circle";
    QTest::newRow("bad font") << head +
                                     "[Object.7]\r\nKind=Text\r\nRect=0,0,1,1\r\nFont=Arial,big\r\n"
                              << 7 << "tipo de letra";
    QTest::newRow("bad colour") << head + "[Object.1]\r\nKind=Line\r\nRect=0,0,1,1\r\nPen=#12\r\n"
                                << 7 << "color";
    QTest::newRow("newer format") << QByteArray("[Layout]\r\nFormat=9\r\nType=List\r\n") << 2
                                  << "formato 9";
    QTest::newRow("unknown project type")
        << QByteArray("[Layout]\r\nFormat=1\r\nType=Chart\r\n") << 3 << "Chart";
    QTest::newRow("missing column section")
        << head + "[Table]\r\nRect=0,0,100,100\r\nColumns=2\r\n[Column.1]\r\nExpression=1\r\n"
        << 6 << "[Column.2]";
    QTest::newRow("labels do not fit the page")
        << QByteArray(
               "[Layout]\r\nFormat=1\r\nType=Label\r\n[Labels]\r\nLabelWidth=1000\r\nColumns=3\r\n")
        << 6 << "no caben";
    // Text with no [Layout] section has no line to point at.
    QTest::newRow("not a layout") << QByteArray("hola=1\r\n") << 0 << "falta la sección [Layout]";
    const QByteArray grouped = "[Layout]\r\nFormat=2\r\nType=List\r\n";
    QTest::newRow("group without a key") << grouped + "[Group.1]\r\nKey=\r\nHeaderHeight=50\r\n"
                                         << 5 << "falta Key";
    QTest::newRow("groups numbered with a gap")
        << grouped + "[Group.1]\r\nKey=[a]\r\n[Group.3]\r\nKey=[b]\r\n"
        << 7 << "[Group.2]";
    QTest::newRow("band of a group that does not exist")
        << grouped + "[Group.1]\r\nKey=[a]\r\n[Object.1]\r\nKind=Text\r\nArea=GroupFooter\r\n"
                     "Group=2\r\nRect=0,0,1,1\r\n"
        << 9 << "entre 1 y 1";
    QTest::newRow("group band in a layout without groups")
        << head + "[Object.1]\r\nKind=Text\r\nArea=GroupHeader\r\nGroup=1\r\nRect=0,0,1,1\r\n"
        << 6 << "no tiene grupos";
    QTest::newRow("group band without its level")
        << grouped + "[Group.1]\r\nKey=[a]\r\n[Object.1]\r\nKind=Text\r\nArea=GroupHeader\r\n"
                     "Rect=0,0,1,1\r\n"
        << 8 << "falta Group";
    QTest::newRow("bad group option") << grouped + "[Group.1]\r\nKey=[a]\r\nNewPage=quizá\r\n"
                                      << 6 << "quizá";
    // An empty problem text is contained in any error, so only the file name and line are checked
    // here.
    QTest::newRow("malformed line") << head + "esto no es una línea\r\n" << 4 << "";
    // Not a number compares false with both ends of a range.
    QTest::newRow("row height nan") << head + "[Table]\r\nRect=0,0,100,100\r\nRowHeight=nan\r\n"
                                    << 6 << "«nan» de RowHeight";
    QTest::newRow("page width nan")
        << QByteArray("[Layout]\r\nType=List\r\nPageWidth=nan\r\n") << 3 << "«nan» de PageWidth";
    QTest::newRow("pen width infinite")
        << head + "[Object.1]\r\nKind=Line\r\nRect=0,0,1,1\r\nPenWidth=-inf\r\n"
        << 7 << "«-inf» de PenWidth";
    QTest::newRow("gap nan") << QByteArray("[Layout]\r\nType=Label\r\n[Labels]\r\nGapX=NaN\r\n")
                             << 4 << "«NaN» de GapX";
}

// After a layout error, Print and PrintEnd keep answering the same code and show no further
// message.
void TestEnginePrint::malformedLayoutStopsTheJob()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(QString, problem);
    Job job;
    const QString path = QDir(job.dir.path()).filePath(QStringLiteral("Roto.LST"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const int code = job.start(2, path);
    QCOMPARE(code, result::kLayoutError);
    const QString error = job.motor.engine().lastError();
    QVERIFY2(error.contains(QStringLiteral("Roto.LST")), qPrintable(error));
    if (line > 0)
        QVERIFY2(error.contains(QStringLiteral("línea %1").arg(line)), qPrintable(error));
    QVERIFY2(error.contains(problem), qPrintable(error));
    // The clerk is told once, and the later calls keep failing.
    QCOMPARE(job.ui.messages.size(), 1);
    QCOMPARE(job.motor.Print(), result::kLayoutError);
    QCOMPARE(job.motor.PrintEnd(0), result::kLayoutError);
    QCOMPARE(job.ui.messages.size(), 1);
}

void TestEnginePrint::exportsGoToExportPath_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("pdf") << int(Target::Pdf) << "Plantilla.pdf";
    QTest::newRow("html") << int(Target::Html) << "Plantilla.html";
    QTest::newRow("rtf") << int(Target::Rtf) << "Plantilla.rtf";
    QTest::newRow("xls") << int(Target::Xls) << "Plantilla.xlsx";
}

// The layout is saved inside Informes, and Export.File is its path without extension, so every
// export is named "Plantilla". Choosing a file target turns destination 13 to 1.
// Export.ShowResult=1 makes the engine ask the UI to open the file.
void TestEnginePrint::exportsGoToExportPath()
{
    QFETCH(int, target);
    QFETCH(QString, fileName);
    Job job;
    const QString layout = save(QDir(job.dir.filePath(QStringLiteral("Informes"))),
                                QStringLiteral("Plantilla.LST"), listing(5, 100));
    QCOMPARE(job.start(2, layout, Target(target)), 0);
    QCOMPARE(job.motor.PrintGetOption(13), 1);
    declareListing(job.motor);
    const FeedResult fed = feedListing(job.motor, 12, [&](int i) { setEmployee(job.motor, i); });
    QCOMPARE(fed.endResult, 0);
    // ".\informes" finds the folder "Informes".
    const QString expected = QDir(job.dir.path()).filePath(QStringLiteral("Informes/") + fileName);
    QVERIFY2(QFileInfo(expected).size() > 0, qPrintable(expected));
    QCOMPARE(job.motor.engine().exportFile(), expected);
    QVERIFY(job.ui.calls.contains(QStringLiteral("open:") + expected));
    // No spool file is left in the temp folder of the preview.
    QCOMPARE(QDir(job.dir.filePath(QStringLiteral("Tmp"))).entryList(QDir::Files), QStringList());
}

// Needs the external pdftotext tool and is skipped without it. Six surnames at 5 rows a page give
// two pages.
void TestEnginePrint::pdfHoldsSelectableText()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Job job;
    Layout layout = listing(5, 100);
    const QString path = save(job.dir.path(), QStringLiteral("Nombres.LST"), layout);
    QCOMPARE(job.start(2, path, Target::Pdf), 0);
    declareListing(job.motor);
    const QStringList surnames = {QStringLiteral("Pérez"),  QStringLiteral("Muñoz"),
                                  QStringLiteral("Ibáñez"), QStringLiteral("López"),
                                  QStringLiteral("García"), QStringLiteral("Núñez")};
    const FeedResult fed = feedListing(job.motor, int(surnames.size()), [&](int i) {
        setEmployee(job.motor, i);
        job.motor.DefineFieldExt(kSurname, surnames[i], TMotorReportes::kText);
    });
    QCOMPARE(fed.endResult, 0);
    const QString text = pdfText(job.motor.engine().exportFile());
    for (const QString& surname : surnames)
        QVERIFY2(text.contains(surname), qPrintable(surname + " not in:\n" + text));
    QVERIFY(text.contains(QStringLiteral("Página 1 de 2")));
    QVERIFY(text.contains(QStringLiteral("Página 2 de 2")));
    QVERIFY(text.contains(QStringLiteral("Total: 6 empleados")));
    QVERIFY(text.contains(QStringLiteral("Aceros del Norte")));
}

// The noise photo is 300 x 400 pixels, 360000 bytes raw. Twenty badges at 10 a sheet give 2 pages,
// and the last badge names a missing file. The PDF must stay between a quarter of one raw copy and
// two copies, so the picture is stored once but does appear.
void TestEnginePrint::pdfStoresAPictureOnce()
{
    Job job;
    // A picture that does not compress: noise.
    QImage photo(300, 400, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            photo.setPixel(x, y, seed >> 8);
        }
    QDir(job.dir.path()).mkpath(QStringLiteral("Fotos"));
    QVERIFY(photo.save(job.dir.filePath(QStringLiteral("Fotos/00007.png"))));
    Layout layout = badges(2, 5, FillOrder::AcrossThenDown);
    LayoutObject image;
    image.id = 9;
    image.kind = ObjectKind::Image;
    image.rect = QRectF(20, 100, 250, 330);
    image.text = QStringLiteral("[Empleado.15 Foto del trabajador (Ubicacion)]");
    layout.objects << image;
    const QString path = save(job.dir.path(), QStringLiteral("Fotos.GAF"), layout);
    QCOMPARE(job.start(1, path, Target::Pdf), 0);
    for (int i = 0; i < 20; ++i) {
        // The data name the photo the Windows way, in another case.
        job.motor.DefineVariableExt(QStringLiteral("Empleado.15 Foto del trabajador (Ubicacion)"),
                                    i == 19 ? QStringLiteral(".\\fotos\\no-existe.png")
                                            : QStringLiteral(".\\fotos\\00007.png"),
                                    TMotorReportes::kText);
        int r = job.motor.Print();
        // After -998, Print is called again; only if that succeeds is it called a third time to
        // print the record, otherwise the failure is kept.
        if (r == -998)
            r = job.motor.Print() == 0 ? job.motor.Print() : r;
        QCOMPARE(r, 0);
    }
    QCOMPARE(job.motor.PrintEnd(0), 0);
    QCOMPARE(job.motor.engine().pagesPrinted(), 2);
    const qint64 pdfSize = QFileInfo(job.motor.engine().exportFile()).size();
    const qint64 pictureSize = qint64(photo.width()) * photo.height() * 3;
    // Nineteen labels show the picture; it is in the file once.
    QVERIFY2(pdfSize < pictureSize * 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(pdfSize).arg(pictureSize)));
    QVERIFY2(pdfSize > pictureSize / 4,
             qPrintable(QStringLiteral("%1 vs %2").arg(pdfSize).arg(pictureSize)));
}

// dialogResult is what PrintOptionsDialog must answer, and printResult what the feeding loop must
// end on. "no-job" skips the start and the dialog, so the first Print finds no job.
void TestEnginePrint::failuresNeverAnswerZero_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<int>("dialogResult");
    QTest::addColumn<int>("printResult");
    QTest::newRow("printer without user interface")
        << "no-ui-printer" << result::kNoUserInterface << result::kNoUserInterface;
    QTest::newRow("options dialog cancelled")
        << "cancel-dialog" << result::kCancelled << result::kCancelled;
    QTest::newRow("progress box cancelled") << "cancel-progress" << 0 << result::kCancelled;
    QTest::newRow("label file printed as a list")
        << "wrong-type" << result::kWrongProjectType << result::kWrongProjectType;
    QTest::newRow("missing layout file")
        << "missing" << result::kLayoutError << result::kLayoutError;
    QTest::newRow("print without a job") << "no-job" << 0 << result::kNoJob;
}

void TestEnginePrint::failuresNeverAnswerZero()
{
    QFETCH(QString, scenario);
    QFETCH(int, dialogResult);
    QFETCH(int, printResult);
    QTemporaryDir dir;
    ScriptedEngineUi ui;
    const bool withUi = scenario != QLatin1String("no-ui-printer");
    // For "no-ui-printer" the motor gets no UI at all.
    TMotorReportes motor(withUi ? &ui : nullptr);
    motor.engine().setBaseDir(dir.path());
    QString path = save(dir.path(), QStringLiteral("L.LST"), listing(5));
    if (scenario == QLatin1String("wrong-type"))
        path = save(dir.path(), QStringLiteral("G.GAF"), badges(1, 1, FillOrder::AcrossThenDown));
    if (scenario == QLatin1String("missing"))
        path = dir.filePath(QStringLiteral("NoExiste.LST"));
    ui.acceptOptions = scenario != QLatin1String("cancel-dialog");
    // For "cancel-progress" the scripted progress box cancels after two progress calls; -1 means
    // never.
    ui.cancelAfterProgressCalls = scenario == QLatin1String("cancel-progress") ? 2 : -1;
    declareListing(motor);
    if (scenario != QLatin1String("no-job")) {
        motor.PrintWithBoxStart(2, path, 512, 2, nullptr, QStringLiteral("Previsualizar"));
        motor.PrintSetOption(13, 0); // the printer
        QCOMPARE(motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion")),
                 dialogResult);
    }
    // Feeds at most 50 records and stops at the first nonzero answer other than -998.
    int r = motor.Print();
    for (int i = 0; r == 0 && i < 50; ++i) {
        setEmployee(motor, i);
        r = motor.PrintFields();
        motor.PrintSetBoxText(QStringLiteral("Imprimiendo"), i * 2);
        if (r == -998)
            r = motor.Print();
    }
    if (scenario == QLatin1String("no-ui-printer")) {
        // Nothing was chosen interactively: the printer cannot be reached.
        QCOMPARE(r, result::kNoUserInterface);
    } else {
        QCOMPARE(r, printResult);
    }
    // Whatever the failure, both closing calls answer negative and the engine keeps an error text.
    QVERIFY(motor.PrintFieldsEnd() < 0);
    QVERIFY(motor.PrintEnd(0) < 0);
    QVERIFY(!motor.engine().lastError().isEmpty());
    // A cancelled or failed job leaves no preview behind.
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.removeAll(QStringLiteral("L.LST"));
    files.removeAll(QStringLiteral("G.GAF"));
    QCOMPARE(files, QStringList());
    // Nor a spool of its own in the private folder.
    const QStringList spools = QDir(spool::privateFolder())
                                   .entryList({QStringLiteral("tabulario-%1-*")
                                                   .arg(QCoreApplication::applicationPid())},
                                              QDir::Files);
    QCOMPARE(spools, QStringList());
}

// PreviewDisplay takes the base name plus ".PRV" and the temp path. Once PreviewDeleteFiles has
// removed the file, a second display answers negative.
void TestEnginePrint::previewIsShownAndDeleted()
{
    Job job;
    const QString layout = save(job.dir.path(), QStringLiteral("Vista.LST"), listing(5));
    QCOMPARE(job.start(2, layout), 0);
    declareListing(job.motor);
    feedListing(job.motor, 3, [&](int i) { setEmployee(job.motor, i); });
    const QString base = layout.chopped(4);
    const QString preview = job.previewPath(QStringLiteral("Vista.LST"));
    QVERIFY(QFile::exists(preview));
    QCOMPARE(
        job.motor.PreviewDisplay(base + QStringLiteral(".PRV"), QStringLiteral(".\\tmp"), nullptr),
        0);
    QVERIFY(job.ui.calls.contains(QStringLiteral("preview:") + preview));
    // The preview offers its exports where the job's exports go.
    QCOMPARE(job.ui.previewExportFolder, QStringLiteral(".\\informes"));
    QCOMPARE(job.motor.PreviewDeleteFiles(base, QStringLiteral(".\\tmp")), 0);
    QVERIFY(!QFile::exists(preview));
    QVERIFY(job.motor.PreviewDisplay(base + QStringLiteral(".PRV"), QStringLiteral(".\\tmp"),
                                     nullptr) < 0);
}

void TestEnginePrint::previewFollowsTheJob_data()
{
    QTest::addColumn<int>("closeAtPages");
    QTest::newRow("left open to the end") << -1;
    QTest::newRow("closed while the job runs") << 2;
}

// With a live preview, the scripted UI opens a window on the first page and follows the job. When
// closeAtPages is positive, it closes the window at that page count, which cancels the job.
void TestEnginePrint::previewFollowsTheJob()
{
    QFETCH(int, closeAtPages);
    Job job;
    job.ui.showLivePreview = true;
    job.ui.closeLiveAtPages = closeAtPages;
    const QString layout = save(job.dir.path(), QStringLiteral("Vista.LST"), listing(5));
    QCOMPARE(job.start(2, layout), 0);
    declareListing(job.motor);
    // 23 records at 5 a page give 5 pages, so the live window is told of pages 1 to 5.
    const FeedResult fed = feedListing(job.motor, 23, [&](int i) {
        setEmployee(job.motor, i);
        job.motor.PrintSetBoxText(QStringLiteral("Imprimiendo"), i * 4);
    });
    // It opened on the first page, before the second was laid out, and the
    // page count it shows waits for the end.
    QCOMPARE(job.ui.calls.count(QStringLiteral("livepreview:1")), 1);
    QVERIFY2(job.ui.liveFirstPage.contains(QStringLiteral("Página 1 de …")),
             qPrintable(job.ui.liveFirstPage.join(u'|')));
    // The progress box gave way to it.
    QVERIFY(job.ui.calls.last().startsWith(QStringLiteral("live")));
    const QString base = layout.chopped(4);
    const QString preview = job.previewPath(QStringLiteral("Vista.LST"));
    // A live preview closed early cancels the job and leaves neither the .PRV nor its .part file.
    if (closeAtPages > 0) {
        QCOMPARE(fed.endResult, result::kCancelled);
        QCOMPARE(job.ui.livePages.last(), closeAtPages);
        QVERIFY(!QFile::exists(preview));
        QVERIFY(!QFile::exists(preview + QStringLiteral(".part")));
        return;
    }
    QCOMPARE(fed.endResult, 0);
    QCOMPARE(job.ui.livePages, QList<int>({1, 2, 3, 4, 5}));
    QVERIFY(job.ui.calls.contains(QStringLiteral("livefinished:5")));
    QVERIFY(job.ui.finishedFirstPage.contains(QStringLiteral("Página 1 de 5")));
    // Displaying the preview shows the window already open, not a second one.
    QCOMPARE(
        job.motor.PreviewDisplay(base + QStringLiteral(".PRV"), QStringLiteral(".\\tmp"), nullptr),
        0);
    QVERIFY(job.ui.calls.contains(QStringLiteral("liveshown")));
    QVERIFY(!job.ui.calls.contains(QStringLiteral("preview:") + preview));
    QCOMPARE(job.motor.PreviewDeleteFiles(base, QStringLiteral(".\\tmp")), 0);
    QVERIFY(!QFile::exists(preview));
}

// Unknown and empty codes are dropped, letters are upper-cased, and order is kept. If nothing
// known remains, all six stay offered. When the destination's target is no longer offered, it
// moves: from 2 to 1 when only files remain, and from 0 to 2 when only PRV and PDF remain.
void TestEnginePrint::optionStringLimitsTheTargets_data()
{
    QTest::addColumn<QString>("targets");
    QTest::addColumn<int>("destination"); // PrintSetOption(13, ...) before the limit
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("destinationAfter");
    QTest::newRow("all six") << "PRN;PRV;RTF;PDF;XLS;HTML" << 2
                             << QStringList{"PRN", "PRV", "RTF", "PDF", "XLS", "HTML"} << 2;
    QTest::newRow("files only: preview gives way")
        << "PDF;XLS" << 2 << QStringList{"PDF", "XLS"} << 1;
    QTest::newRow("unknown codes are ignored")
        << "prv;DOC;;PDF" << 0 << QStringList{"PRV", "PDF"} << 2;
    QTest::newRow("nothing known keeps the list")
        << "DOC" << 2 << QStringList{"PRN", "PRV", "RTF", "PDF", "XLS", "HTML"} << 2;
}

void TestEnginePrint::optionStringLimitsTheTargets()
{
    QFETCH(QString, targets);
    QFETCH(int, destination);
    QFETCH(QStringList, offered);
    QFETCH(int, destinationAfter);
    // Built without a UI, since only option handling is checked.
    TMotorReportes motor;
    motor.PrintSetOption(13, destination);
    motor.SetOptionString(18, targets);
    QStringList codes;
    for (Target t : motor.engine().printOptions().allowedTargets)
        codes << targetCode(t);
    QCOMPARE(codes, offered);
    QCOMPARE(motor.PrintGetOption(13), destinationAfter);
}

// A plain file named "salida" blocks the export folder of that name. The job must end with
// kOutputError, name the folder in its error, tell the clerk once and open nothing.
void TestEnginePrint::unwritableExportIsReported()
{
    Job job;
    const QString layout = save(job.dir.path(), QStringLiteral("L.LST"), listing(5));
    // The export folder's name is taken by a file.
    QFile blocker(job.dir.filePath(QStringLiteral("salida")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(job.start(2, layout, Target::Pdf), 0);
    job.motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"),
                            QStringLiteral(".\\salida"));
    declareListing(job.motor);
    const FeedResult fed = feedListing(job.motor, 3, [&](int i) { setEmployee(job.motor, i); });
    QCOMPARE(fed.endResult, result::kOutputError);
    QVERIFY2(job.motor.engine().lastError().contains(QStringLiteral("salida")),
             qPrintable(job.motor.engine().lastError()));
    QCOMPARE(job.ui.messages.size(), 1);
    QVERIFY(!job.ui.calls.contains(QStringLiteral("open:"), Qt::CaseSensitive));
}

// The designer is not available, so DefineLayout explains this once. The binding's message names
// its layout folder, while a bare engine's message ends otherwise. Once the UI offers a designer
// the call succeeds, and a motor with no UI answers kNoUserInterface.
void TestEnginePrint::designerNotAvailableIsExplained()
{
    Job job;
    const int r =
        job.motor.DefineLayout(nullptr, QStringLiteral("Diseñador de reportes"), 2,
                               QDir(job.dir.path()).filePath(QStringLiteral("Nuevo.LST")));
    QCOMPARE(r, result::kDesignerUnavailable);
    QCOMPARE(job.ui.messages.size(), 1);
    QVERIFY(job.ui.messages[0].contains(QStringLiteral("no está disponible")));
    // The binding names its layout folder; the engine itself names none.
    QVERIFY(job.ui.messages[0].endsWith(QStringLiteral("en la carpeta Informes.")));
    engine::ReportEngine bare(&job.ui);
    bare.designLayout(nullptr, QStringLiteral("Diseñador"), 2, QStringLiteral("x.LST"));
    QVERIFY(job.ui.messages.last().endsWith(QStringLiteral("formatos que ya existen.")));
    job.ui.designerAvailable = true;
    QCOMPARE(job.motor.DefineLayout(nullptr, QStringLiteral("Diseñador gafetes"), 1,
                                    QDir(job.dir.path()).filePath(QStringLiteral("Nuevo.GAF"))),
             0);
    TMotorReportes batch;
    QCOMPARE(batch.DefineLayout(nullptr, QStringLiteral("x"), 2, QStringLiteral("x.LST")),
             result::kNoUserInterface);
}

// The print job reads and works out only the fields a layout prints: those its
// objects name, not those its list of used names holds.
void TestEnginePrint::printedNamesAreThoseOfTheObjects()
{
    // Prepends a name to the layout's Fields= line. It must not count as printed, because only
    // names the objects use do.
    Job job;
    const QString path = save(QDir(job.dir.path()), QStringLiteral("Listado.LST"), listing(5));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    QVERIFY(text.contains("Fields="));
    text.replace("Fields=", "Fields=Generales.07 CURP;");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    // The result is a predicate that tests false as a whole when the layout cannot be read, as the
    // missing file shows.
    const auto printed = job.motor.engine().printedNames(path);
    QVERIFY(printed);
    QVERIFY(printed(kSurname));
    QVERIFY(printed(kPay));
    QVERIFY(printed(kCompany));
    QVERIFY(!printed(QStringLiteral("Generales.07 CURP")));
    QVERIFY(!printed(kCode));
    QVERIFY(!job.motor.engine().printedNames(QDir(job.dir.path()).filePath("Falta.LST")));
}

QTEST_MAIN(TestEnginePrint)
#include "tst_engine_print.moc"
