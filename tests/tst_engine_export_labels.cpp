/*
 * Exports a badge layout through TMotorReportes to HTML, RTF and XLSX and checks the files
 * written. badgeLayout builds the card and badgesIn writes two photographs into a temporary
 * workspace and returns three badges. exportBadges drives the engine in a fixed order: declare the
 * variables, open the layout, set the export parameters, print each record, end. It returns the
 * export file's path, or an empty string if any step fails. Each test reads that file back: HTML
 * and RTF as bytes, XLSX by pulling worksheet XML out with the unzip program and parsing it with
 * sheetCells.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "EngineFixtures.h"
#include "engine/ReportEngine.h"
#include "report/TMotorReportes.h"
#include "support/ScriptedEngineUi.h"

using namespace engine;
using report::TMotorReportes;

// Registers engine::Target with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(engine::Target)

namespace {

// The three variable names the layout's objects refer to in brackets; exportBadges declares them
// once and sets them again for every record.
const QString kName = QStringLiteral("Empleado.05 Nombre");
const QString kCode = QStringLiteral("Empleado.02 Código de empleado");
const QString kPhoto = QStringLiteral("Empleado.15 Foto del trabajador (Ubicacion)");

// Sets only id, kind, rect and text; style, fill and pen keep LayoutObject's defaults until the
// caller changes them.
LayoutObject object(int id, ObjectKind kind, QRectF rect, QString text)
{
    LayoutObject o;
    o.id = id;
    o.kind = kind;
    o.rect = rect;
    o.text = std::move(text);
    return o;
}

// A card as the sample badge has it: a coloured band with a fixed title, the
// photograph, the name, the number after its caption and the number as a
// barcode. `columns` x `rows` cards to a sheet; 1 x 1 is a card a page.
Layout badgeLayout(int columns, int rows)
{
    Layout l;
    l.type = ProjectType::Label;
    l.name = QStringLiteral("Gafetes de prueba");
    LabelGrid& grid = l.labels;
    grid.labelWidth = 856;
    grid.labelHeight = 540;
    grid.columns = columns;
    grid.rows = rows;
    // Margins and gaps only matter on a shared sheet. Worked for 2 x 2: the second card starts at
    // x = 144 + 856 + 100 = 1100, so its title (x 20) sits at 1120, which the RTF test checks.
    if (columns * rows > 1) {
        l.pageSize = QSizeF(2100, 2970);
        grid.marginLeft = 144;
        grid.marginTop = 55;
        grid.gapX = 100;
        grid.gapY = 40;
    } else {
        // One card a page: the page is exactly the card, so the RTF paper equals the card size.
        l.pageSize = QSizeF(856, 540);
    }
    LayoutObject band = object(1, ObjectKind::Rect, QRectF(0, 0, 856, 110), {});
    band.fill = QColor(0x1F, 0x38, 0x64);
    band.pen = QColor();
    LayoutObject title = object(2, ObjectKind::Text, QRectF(20, 10, 816, 90), "GAFETE");
    title.style.color = Qt::white;
    LayoutObject photo =
        object(3, ObjectKind::Image, QRectF(30, 135, 270, 330), QStringLiteral("[%1]").arg(kPhoto));
    LayoutObject name =
        object(4, ObjectKind::Text, QRectF(320, 135, 516, 70), QStringLiteral("[%1]").arg(kName));
    name.style.bold = true;
    LayoutObject number = object(5, ObjectKind::Text, QRectF(320, 270, 516, 50),
                                 QStringLiteral("No. de empleado: [%1]").arg(kCode));
    LayoutObject barcode = object(6, ObjectKind::Barcode, QRectF(330, 375, 490, 140),
                                  QStringLiteral("[%1]").arg(kCode));
    barcode.style.pointSize = 7;
    // The XLSX test expects columns in this order (photo, name, number, barcode), with band and
    // title left out as fixed texts.
    l.objects << band << title << photo << name << number << barcode;
    return l;
}

// One record for exportBadges; code is handed to the engine as text via QString::number and
// declared as a number.
struct Badge
{
    QString name;
    int code = 0;
    QString photo; // as the data give it
};

// Prints the badges through the engine into `target`; returns the export file.
QString exportBadges(const QTemporaryDir& dir, Target target, const Layout& layout,
                     const QList<Badge>& badges)
{
    // ScriptedEngineUi stands in for the engine's dialogs; chosenTarget is how a test picks the
    // export format.
    ScriptedEngineUi ui;
    ui.chosenTarget = target;
    TMotorReportes motor(&ui);
    // The workspace is the base directory; the tests look for the export under its Informes folder
    // and rely on the .\Fotos photo paths resolving against it.
    motor.engine().setBaseDir(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("Informes"));
    const QString path = fixtures::save(QDir(dir.filePath(QStringLiteral("Informes"))),
                                        QStringLiteral("Gafetes.GAF"), layout);
    // Declared with placeholder values before the layout is opened; each record redefines them
    // before its Print.
    motor.DefineVariableStart();
    motor.DefineVariableExt(kName, QStringLiteral("Nombre"), TMotorReportes::kText);
    motor.DefineVariableExt(kCode, QStringLiteral("999"), TMotorReportes::kNumber);
    motor.DefineVariableExt(kPhoto, QStringLiteral("Foto"), TMotorReportes::kText);
    // A nonzero result at any step makes the function return an empty path, which the tests treat
    // as failure.
    if (motor.PrintWithBoxStart(1, path, 512, 2, nullptr, QStringLiteral("Previsualizar")) != 0)
        return {};
    motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"), QStringLiteral(".\\informes"));
    motor.XSetParameter(1, QString(), QStringLiteral("Export.File"), QStringLiteral("Gafetes"));
    if (motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion")) != 0)
        return {};
    int r = 0;
    for (int i = 0; r == 0 && i < badges.size();) {
        motor.DefineVariableExt(kName, badges[i].name, TMotorReportes::kText);
        motor.DefineVariableExt(kCode, QString::number(badges[i].code), TMotorReportes::kNumber);
        motor.DefineVariableExt(kPhoto, badges[i].photo, TMotorReportes::kText);
        r = motor.Print();
        if (r == -998) {
            r = motor.Print();
            continue;
        }
        ++i;
    }
    // Short-circuit: PrintEnd runs only if the last Print returned 0, and its own result must also
    // be 0.
    if (r != 0 || motor.PrintEnd(0) != 0)
        return {};
    return motor.engine().exportFile();
}

// Creates the folders first; the 180 x 225 size is what the HTML test checks on the copied
// photograph.
QString savePhoto(const QString& path, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(180, 225, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "JPG");
    return path;
}

// Three cards: two with photographs in the workspace's Fotos folder, named the
// Windows way, one without.
QList<Badge> badgesIn(const QTemporaryDir& dir)
{
    savePhoto(dir.filePath(QStringLiteral("Fotos/001-000017.jpg")), Qt::darkCyan);
    savePhoto(dir.filePath(QStringLiteral("Fotos/001-000018.jpg")), Qt::darkYellow);
    // The second name carries < and >, expected escaped in HTML and raw in XLSX; the third badge's
    // photo is empty.
    return {{QStringLiteral("José Martínez"), 17, QStringLiteral(".\\Fotos\\001-000017.jpg")},
            {QStringLiteral("Ana <Ríos>"), 18, QStringLiteral(".\\Fotos\\001-000018.jpg")},
            {QStringLiteral("Luis Ortega"), 19, QString()}};
}

// An unreadable file yields empty bytes, so the checks that follow fail rather than the test
// crashing.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks that RTF braces nest: depth must never go below zero and must end at zero. Example:
// {a\{b} counts one opening, skips the escaped brace, closes once, giving true.
bool rtfGroupsBalance(const QByteArray& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

QByteArray unzipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    // unzip -p writes the entry to standard output; a timeout after 10 s or a nonzero exit gives
    // empty bytes, and the cell checks then fail.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// The cells of a worksheet: reference to (type, value).
QMap<QString, QPair<QString, QString>> sheetCells(const QByteArray& xml)
{
    QMap<QString, QPair<QString, QString>> cells;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        // A missing t attribute leaves the type empty, which the XLSX test reads as a number cell.
        if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            current = reader.attributes().value(QLatin1String("r")).toString();
            cells[current].first = reader.attributes().value(QLatin1String("t")).toString();
        } else if (reader.isStartElement() &&
                   (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t"))) {
            // A v or an inline t element's text belongs to the most recent c, recorded under its
            // reference such as C3.
            cells[current].second = reader.readElementText();
        }
    }
    return cells;
}

} // namespace

class TestEngineExportLabels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void htmlLinksCopiesThatMoveWithThePage();
    void htmlReplacesItsFolderWhole();
    void rtfPlacesCardsOnTheirSheets_data();
    void rtfPlacesCardsOnTheirSheets();
    void xlsxListsTheCardsTyped();
};

void TestEngineExportLabels::init()
{
    // A card without a photograph is normal: nothing is said about it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestEngineExportLabels::htmlLinksCopiesThatMoveWithThePage()
{
    QTemporaryDir dir;
    const QList<Badge> badges = badgesIn(dir);
    const QString page = exportBadges(dir, Target::Html, badgeLayout(1, 1), badges);
    QVERIFY(!page.isEmpty());
    const QString html = QString::fromUtf8(readAll(page));
    // One label element per badge: three badges, three matches.
    QCOMPARE(html.count("class=\"label\""), 3);
    QVERIFY(html.contains("José Martínez"));
    QVERIFY(html.contains("Ana &lt;Ríos&gt;"));
    // Barcodes are pictures (SVG drawn by zint) with the number under them.
    QCOMPARE(html.count(QRegularExpression("<img src=\"Gafetes_archivos/codigo-[^\"]+\\.svg\"")),
             3);
    // The barcode for code 17 carries the code as alt text and as the caption under it.
    QVERIFY(html.contains(QRegularExpression("alt=\"17\"><div style=\"[^\"]*\">17</div>")));
    // Photographs are copies in the folder beside the page, linked relatively;
    // the card without one keeps an empty frame.
    QCOMPARE(html.count(QRegularExpression("<img class=\"photo\" src=\"Gafetes_archivos/")), 2);
    QCOMPARE(html.count("class=\"empty\""), 1);
    QVERIFY(!html.contains("file:"));
    // Five files: two photograph copies and three barcode SVGs, one per badge.
    QCOMPARE(QDir(dir.filePath("Informes/Gafetes_archivos")).entryList(QDir::Files).size(), 5);
    // The copy is found by prefix pattern rather than by exact name.
    const QImage copy(dir.filePath("Informes/Gafetes_archivos/") +
                      QDir(dir.filePath("Informes/Gafetes_archivos"))
                          .entryList({QStringLiteral("001-000017*")})
                          .value(0));
    QCOMPARE(copy.size(), QSize(180, 225));

    // Moved elsewhere with its folder, and the originals gone, the page still
    // finds every picture it links.
    QTemporaryDir elsewhere;
    QVERIFY(QDir().rename(dir.filePath("Informes"), elsewhere.filePath("Enviado")));
    QVERIFY(QDir(dir.filePath("Fotos")).removeRecursively());
    const QString moved = elsewhere.filePath("Enviado/Gafetes.html");
    static const QRegularExpression source(QStringLiteral("<img[^>]* src=\"([^\"]+)\""));
    int links = 0;
    for (const QRegularExpressionMatch& match : source.globalMatch(html)) {
        // Each src is percent-decoded and resolved against the moved page's folder, so only
        // relative links inside Enviado can pass.
        const QString file =
            QFileInfo(moved).dir().filePath(QUrl::fromPercentEncoding(match.captured(1).toUtf8()));
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        ++links;
    }
    // All five img links found: two photographs and three barcodes.
    QCOMPARE(links, 5);
    const QByteArray svg = readAll(elsewhere.filePath("Enviado/Gafetes_archivos/") +
                                   QDir(elsewhere.filePath("Enviado/Gafetes_archivos"))
                                       .entryList({QStringLiteral("*.svg")})
                                       .value(0));
    QVERIFY(svg.contains("<svg viewBox=\"0 0 "));
    QVERIFY(svg.contains("preserveAspectRatio=\"none\""));
}

void TestEngineExportLabels::htmlReplacesItsFolderWhole()
{
    QTemporaryDir dir;
    const QList<Badge> badges = badgesIn(dir);
    // A leftover file from an earlier export, which the export must remove.
    QDir(dir.path()).mkpath(QStringLiteral("Informes/Gafetes_archivos"));
    QFile stale(dir.filePath("Informes/Gafetes_archivos/viejo.jpg"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    QVERIFY(!exportBadges(dir, Target::Html, badgeLayout(1, 1), badges.mid(0, 1)).isEmpty());
    // The earlier export's files are gone; nothing is left beside the page.
    QCOMPARE(QDir(dir.filePath("Informes/Gafetes_archivos")).entryList(QDir::Files).size(), 2);
    // Hidden entries are listed too, so nothing but the layout, the page and its folder may
    // remain.
    QCOMPARE(QDir(dir.filePath("Informes"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"Gafetes.GAF", "Gafetes.html", "Gafetes_archivos"}));
}

void TestEngineExportLabels::rtfPlacesCardsOnTheirSheets_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QByteArray>("secondCardTitle"); // where the second card's title box is
    // Worked: 856 x 1440 / 254 ≈ 4853 and 540 gives 3061; title left 20 → 113, top 10 → 57, right
    // 836 → 4740.
    QTest::newRow("a card a page") << 1 << 1 << QByteArray("\\paperw4853\\paperh3061") << 3
                                   << QByteArray("\\shpleft113\\shptop57\\shpright4740");
    // Worked: 2100 and 2970 give 11906 and 16838; the second card's title left 1120 → 6350, top 55
    // + 10 = 65 → 369, right 1936 → 10976.
    QTest::newRow("a sheet of cards") << 2 << 2 << QByteArray("\\paperw11906\\paperh16838") << 1
                                      << QByteArray("\\shpleft6350\\shptop369\\shpright10976");
}

void TestEngineExportLabels::rtfPlacesCardsOnTheirSheets()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QByteArray, paper);
    QFETCH(int, pages);
    QFETCH(QByteArray, secondCardTitle);
    QTemporaryDir dir;
    const QString path = exportBadges(dir, Target::Rtf, badgeLayout(columns, rows), badgesIn(dir));
    QVERIFY(!path.isEmpty());
    const QByteArray rtf = readAll(path);
    QVERIFY(rtfGroupsBalance(rtf));
    for (char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF must stay 7-bit");
    // The layout's paper, edge to edge; a page a sheet.
    QVERIFY(rtf.contains(QByteArray(paper + "\\margl0\\margr0\\margt0\\margb0")));
    // Page breaks number one fewer than pages: three cards one a page give two, and a 2 x 2 sheet
    // holds all three with none.
    QCOMPARE(rtf.count("\\page\\pard"), pages - 1);
    // Every card whole, where the sheet has it: band, title, photograph and
    // its frame, name, number and barcode, the photograph and the barcode as
    // pictures (the card without a photograph keeps an empty frame).
    QCOMPARE(rtf.count("{\\shp{"), 3 * 6 + 2);
    QVERIFY(rtf.contains(secondCardTitle));
    // Two JPEG pictures for the photographs and three PNG pictures for the barcodes.
    QCOMPARE(rtf.count("\\jpegblip"), 2);
    QCOMPARE(rtf.count("\\pngblip"), 3);
    // The band colour packed with blue highest: 0x64 x 65536 + 0x38 x 256 + 0x1F = 6567967.
    QVERIFY(rtf.contains("{\\sp{\\sn fillColor}{\\sv 6567967}}")); // the band, 1F3864
    QVERIFY(rtf.contains("Jos\\u233? Mart\\u237?nez"));
    QVERIFY(rtf.contains("No. de empleado: 18"));
}

void TestEngineExportLabels::xlsxListsTheCardsTyped()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        QSKIP("unzip is not installed");
    QTemporaryDir dir;
    // A 2 x 2 sheet layout, yet the workbook holds one row per badge under a header row.
    const QString path = exportBadges(dir, Target::Xls, badgeLayout(2, 2), badgesIn(dir));
    QVERIFY(!path.isEmpty());
    const QByteArray xml = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    const auto cells = sheetCells(xml);
    // What the cards show, in the layout's order; fixed texts are left out.
    QCOMPARE(cells.value("A1").second, QStringLiteral("Foto del trabajador (Ubicacion)"));
    QCOMPARE(cells.value("B1").second, QStringLiteral("Nombre"));
    QCOMPARE(cells.value("C1").second, QStringLiteral("No. de empleado"));
    QCOMPARE(cells.value("D1").second, QStringLiteral("Código de barras"));
    QVERIFY(!cells.contains("E1"));
    QVERIFY(xml.contains("<pane ySplit=\"1\""));
    QCOMPARE(cells.value("A2").second, QStringLiteral("001-000017.jpg"));
    QCOMPARE(cells.value("B3").second, QStringLiteral("Ana <Ríos>"));
    // An empty t attribute marks a number cell, while the barcode's D3 carries a type and is text.
    QCOMPARE(cells.value("C3").first, QString()); // a number
    QCOMPARE(cells.value("C3").second, QStringLiteral("18"));
    QCOMPARE(cells.value("D3").second, QStringLiteral("18"));
    QVERIFY(!cells.value("D3").first.isEmpty()); // a code is text
    QVERIFY(!cells.contains("A4"));              // no photograph: nothing
    QCOMPARE(cells.value("B4").second, QStringLiteral("Luis Ortega"));
    QVERIFY(!cells.contains("A5"));
    // The workbook's sheet is named after the layout.
    QVERIFY(
        unzipEntry(path, QStringLiteral("xl/workbook.xml")).contains("name=\"Gafetes de prueba\""));
}

QTEST_MAIN(TestEngineExportLabels)
#include "tst_engine_export_labels.moc"
