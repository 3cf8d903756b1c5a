// Label projects without windows: where the labels of a sheet lie, which
// sheets are impossible, what each barcode accepts, where pictures are found,
// and the badge a new label project starts from.
#include <QTemporaryDir>
#include <QtTest>

#include "base/WinPath.h"
#include "engine/Barcodes.h"
#include "engine/LabelStocks.h"
#include "engine/LayoutFile.h"
#include "engine/Symbols.h"
#include "engine/designer/BadgeTemplate.h"
#include "engine/designer/CodeCheck.h"
#include "engine/designer/LabelSheet.h"

using namespace engine;

namespace {

// Builds a sheet grid from sizes in tenths of a millimetre, as the expected messages show (856
// reads as 85.6 mm). The order sets whether the index runs along a row first or down a column
// first.
LabelGrid grid(double w, double h, int columns, int rows, double left, double top, double gapX,
               double gapY, FillOrder order = FillOrder::AcrossThenDown)
{
    LabelGrid g;
    g.labelWidth = w;
    g.labelHeight = h;
    g.columns = columns;
    g.rows = rows;
    g.marginLeft = left;
    g.marginTop = top;
    g.gapX = gapX;
    g.gapY = gapY;
    g.order = order;
    return g;
}

// A4 portrait in the same tenths of a millimetre. The "labels to the very edge" row fills it
// exactly with three 700 × 990 labels each way.
const QSizeF kA4(2100, 2970);

} // namespace

// Each slot ending in _data fills the rows that QTest then runs through the slot of the same name.
// Lists of groups and grids go through QFETCH, so those types must be declared metatypes.
class TestEngineLabels final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelsLieOnTheGrid_data();
    void labelsLieOnTheGrid();
    void impossibleSheetsAreNamed_data();
    void impossibleSheetsAreNamed();
    void customSheetsAreToldFromBuiltIns();
    void barcodeRules_data();
    void barcodeRules();
    void designerChecksCodesWithTheSamples_data();
    void designerChecksCodesWithTheSamples();
    void barcodesKeepQuietZonesAndModestBars_data();
    void barcodesKeepQuietZonesAndModestBars();
    void picturesAreFoundInTheirFolder_data();
    void picturesAreFoundInTheirFolder();
    void picturesFallBackToTheWorkingFolder_data();
    void picturesFallBackToTheWorkingFolder();
    void badgeTemplateFitsItsCard();
};

void TestEngineLabels::labelsLieOnTheGrid_data()
{
    QTest::addColumn<LabelGrid>("grid");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<int>("hit");

    // The A4 stock, read from its rows below, has two columns of 856 × 540 cards. The left margin
    // is 144 and the top margin 55, with 100 between columns and 40 between rows, five rows deep:
    // 55 + 5·540 + 4·40 = 2915 fits in 2970.
    const LabelGrid a4 = findLabelStock(QStringLiteral("A4-CR80-10"))->grid;
    QTest::newRow("A4 first card") << a4 << 0 << QRectF(144, 55, 856, 540) << QPointF(150, 60) << 0;
    // The second card starts at 144 + 856 + 100 = 1100. The click at (1955, 594) is one unit
    // inside its right and bottom edges (1956, 595), so those far edges still count as inside.
    QTest::newRow("A4 second card is beside it")
        << a4 << 1 << QRectF(1100, 55, 856, 540) << QPointF(1955, 594) << 1;
    // The top-left corner (144, 635) hits card 2, so a label's near edges are inclusive. The row
    // starts at 55 + 540 + 40 = 635.
    QTest::newRow("A4 third card starts the second row")
        << a4 << 2 << QRectF(144, 635, 856, 540) << QPointF(144, 635) << 2;
    // Index 9 is row 4, column 1: y = 55 + 4·(540 + 40) = 2375.
    QTest::newRow("A4 last card") << a4 << 9 << QRectF(1100, 2375, 856, 540) << QPointF(1500, 2900)
                                  << 9;
    // x = 1050 lies between the first card's right edge at 1000 and the second's left edge at
    // 1100, so labelAt answers -1.
    QTest::newRow("A4 gap between columns hits nothing")
        << a4 << 0 << QRectF(144, 55, 856, 540) << QPointF(1050, 300) << -1;
    QTest::newRow("A4 margin hits nothing")
        << a4 << 0 << QRectF(144, 55, 856, 540) << QPointF(20, 20) << -1;

    // With DownThenAcross, indices run down the four rows before moving to the next column. The
    // row pitch is 300 + 20 = 320 and the column pitch 600 + 50 = 650.
    const LabelGrid down = grid(600, 300, 3, 4, 100, 200, 50, 20, FillOrder::DownThenAcross);
    QTest::newRow("down: second label is under the first")
        << down << 1 << QRectF(100, 520, 600, 300) << QPointF(110, 530) << 1;
    // Index 4 is the first past the four rows of column 0, so it heads column 1 at x = 100 + 650 =
    // 750 and the top margin y = 200.
    QTest::newRow("down: fifth label heads the second column")
        << down << 4 << QRectF(750, 200, 600, 300) << QPointF(760, 210) << 4;
    // Index 11 is column 2, row 3: x = 100 + 2·650 = 1400 and y = 200 + 3·320 = 1160. The click
    // (1999, 1459) sits just inside its far corner (2000, 1460).
    QTest::newRow("down: last label")
        << down << 11 << QRectF(1400, 1160, 600, 300) << QPointF(1999, 1459) << 11;

    const LabelGrid card = findLabelStock(QStringLiteral("CR80"))->grid;
    QTest::newRow("single card fills its page")
        << card << 0 << QRectF(0, 0, 856, 540) << QPointF(855, 539) << 0;
}

// Checks both directions on each row: labelRect turns an index into a place, and designer::labelAt
// turns a point back into an index, or -1 outside every label.
void TestEngineLabels::labelsLieOnTheGrid()
{
    QFETCH(LabelGrid, grid);
    QFETCH(int, index);
    QFETCH(QRectF, rect);
    QFETCH(QPointF, click);
    QFETCH(int, hit);
    QCOMPARE(grid.labelRect(index), rect);
    QCOMPARE(designer::labelAt(grid, click), hit);
}

void TestEngineLabels::impossibleSheetsAreNamed_data()
{
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<LabelGrid>("grid");
    QTest::addColumn<QString>("problem"); // empty: the sheet is possible

    const LabelGrid a4 = findLabelStock(QStringLiteral("A4-CR80-10"))->grid;
    QTest::newRow("A4 sheet of ten cards") << kA4 << a4 << QString();
    // 3 × 700 = 2100 and 3 × 990 = 2970 use the page exactly, so a grid that reaches the edges
    // with no margin or gap is accepted.
    LabelGrid exact = grid(700, 990, 3, 3, 0, 0, 0, 0);
    QTest::newRow("labels to the very edge") << kA4 << exact << QString();

    LabelGrid wide = a4;
    wide.columns = 3;
    // The message spells out its sum: 144 + 3·856 + 2·100 = 2912, that is 291.2 mm against 210 mm.
    QTest::newRow("third column too wide")
        << kA4 << wide
        << "Las 3 columnas de 85.6 mm, con 10 mm entre ellas y 14.4 mm de margen izquierdo, "
           "ocupan 291.2 mm: no caben en los 210 mm de ancho de la hoja.";
    LabelGrid tall = a4;
    tall.gapY = 100;
    // 55 + 5·540 + 4·100 = 3155, shown as 315.5 mm against the 297 mm height.
    QTest::newRow("gaps push the last row off")
        << kA4 << tall
        << "Las 5 filas de 54 mm, con 10 mm entre ellas y 5.5 mm de margen superior, ocupan "
           "315.5 mm: no caben en los 297 mm de alto de la hoja.";
    QTest::newRow("one card on a smaller sheet")
        << QSizeF(800, 540) << findLabelStock(QStringLiteral("CR80"))->grid
        << "Una columna de 85.6 mm con 0 mm de margen izquierdo ocupa 85.6 mm: no cabe en los "
           "80 mm de ancho de la hoja.";
    // 300 + 2·856 + 100 = 2112 is just over the 2100 width, so the margin alone breaks the fit.
    LabelGrid margin = a4;
    margin.marginLeft = 300;
    QTest::newRow("margin pushes the labels off") << kA4 << margin << "no caben";
    LabelGrid flat = a4;
    flat.labelHeight = 0;
    QTest::newRow("label without height") << kA4 << flat << "al menos 1 mm";
    LabelGrid none = a4;
    none.columns = 0;
    QTest::newRow("no column") << kA4 << none << "de 1 a 100";
    LabelGrid negative = a4;
    negative.gapX = -10;
    QTest::newRow("negative gap") << kA4 << negative << "de 0 a 1000 mm";
    LabelGrid late = a4;
    late.startAt = 11;
    QTest::newRow("first label beyond the sheet") << kA4 << late << "de la 1 a la 10";
    // The paper size is checked as well as the grid, and a zero width falls outside the 10 to
    // 10000 mm range.
    QTest::newRow("no paper") << QSizeF(0, 2970) << a4 << "entre 10 y 10000 mm";
    // NaN gets the same "at least 1 mm" message as a zero height, so a NaN width is refused rather
    // than passed by a failed comparison.
    LabelGrid nan = a4;
    nan.labelWidth = qQNaN();
    QTest::newRow("not a number") << kA4 << nan << "al menos 1 mm";
}

// A row with an empty problem expects no message at all. Otherwise the message must hold the row's
// fragment, and the sheet is then written to a .GAF file and read back.
void TestEngineLabels::impossibleSheetsAreNamed()
{
    QFETCH(QSizeF, page);
    QFETCH(LabelGrid, grid);
    QFETCH(QString, problem);
    const QString found = labelSheetProblem(page, grid);
    if (problem.isEmpty()) {
        QCOMPARE(found, QString());
        return;
    }
    QVERIFY2(found.contains(problem), qPrintable(found));

    // A file holding such a sheet is refused with the same words, never printed.
    Layout layout;
    layout.type = ProjectType::Label;
    layout.pageSize = page;
    layout.labels = grid;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("imposible.GAF"));
    QString error;
    // Saving does not validate: the impossible grid is written without complaint, and only loading
    // refuses it, naming the file in the error.
    QVERIFY(layoutfile::save(path, layout, &error));
    Layout back;
    QVERIFY(!layoutfile::load(path, &back, &error));
    QVERIFY2(error.contains(QStringLiteral("imposible.GAF")), qPrintable(error));
}

// Every built-in stock must be recognised from its own page size and grid by
// designer::matchingStock.
void TestEngineLabels::customSheetsAreToldFromBuiltIns()
{
    for (const LabelStock& stock : labelStocks()) {
        const LabelStock* found = designer::matchingStock(stock.pageSize, stock.grid);
        QVERIFY2(found && found->id == stock.id, qPrintable(stock.id));
        QVERIFY2(!stock.name.contains(stock.id) || stock.id == QLatin1String("CR80"),
                 qPrintable(stock.name)); // named by what it is, not a code
    }
    // Changing one gap by a tenth of a millimetre, or turning the page, makes it a custom sheet.
    // Fill order and starting label are ignored by the match, so the A4 stock is still found.
    const LabelStock* a4 = findLabelStock(QStringLiteral("A4-CR80-10"));
    LabelGrid changed = a4->grid;
    changed.gapY += 1;
    QCOMPARE(designer::matchingStock(a4->pageSize, changed), nullptr);
    QCOMPARE(designer::matchingStock(a4->pageSize.transposed(), a4->grid), nullptr);
    changed = a4->grid;
    changed.order = FillOrder::DownThenAcross;
    changed.startAt = 4;
    QCOMPARE(designer::matchingStock(a4->pageSize, changed), a4);

    // Paper turns both ways and is known in either orientation.
    QCOMPARE(designer::oriented(kA4, true), QSizeF(2970, 2100));
    QCOMPARE(designer::oriented(kA4, false), kA4);
    QCOMPARE(designer::oriented(QSizeF(856, 540), true), QSizeF(856, 540));
    // findPaper knows A4 turned sideways and the card size, and returns null for a square it does
    // not list.
    QVERIFY(designer::findPaper(QSizeF(2970, 2100)));
    QVERIFY(designer::findPaper(QSizeF(856, 540)));
    QCOMPARE(designer::findPaper(QSizeF(1000, 1000)), nullptr);
}

// A row with an empty problem must encode. Otherwise the message must contain the row's fragment.
void TestEngineLabels::barcodeRules_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("problem"); // empty: drawn

    QTest::newRow("Code 128 number") << "CODE128"
                                     << "000123" << QString();
    QTest::newRow("Code 128 Spanish letters") << "CODE128"
                                              << "Peña Núñez" << QString();
    // The kind name is matched without regard to case ("code128"). Spanish letters pass Code 128,
    // but "€" is outside Latin-1 and is named between « ».
    QTest::newRow("Code 128 outside Latin-1") << "code128"
                                              << "Precio 5€"
                                              << "«€»";
    QTest::newRow("Code 128 too long") << "CODE128" << QString(300, u'A') << "demasiado largo";
    QTest::newRow("Code 39 capitals and signs") << "CODE39"
                                                << "AB-12 $/+%." << QString();
    // Small letters are accepted for Code 39, but «Ñ» is not.
    QTest::newRow("Code 39 small letters") << "CODE39"
                                           << "ab12" << QString();
    QTest::newRow("Code 39 ñ") << "CODE39"
                               << "PEÑA"
                               << "tiene «Ñ»";
    QTest::newRow("Code 39 too long") << "CODE39" << QString(100, u'A') << "demasiado largo";
    QTest::newRow("EAN-13 twelve digits") << "EAN13"
                                          << "750100000001" << QString();
    QTest::newRow("EAN-13 with its check digit") << "EAN13"
                                                 << "7501000000012" << QString();
    // The standard EAN-13 check on 750100000001 weights the digits 1, 3, 1, 3…: 7 + 15 + 3 + 3 =
    // 28, and (10 − 8) mod 10 = 2. A final 0 is therefore refused with the digit it should have.
    QTest::newRow("EAN-13 wrong check digit") << "EAN13"
                                              << "7501000000010"
                                              << "debería ser 2";
    QTest::newRow("EAN-13 too short") << "EAN13"
                                      << "999999999"
                                      << "EAN-13 necesita 12 o 13 dígitos; «999999999» tiene 9.";
    QTest::newRow("EAN-13 letters") << "EAN13"
                                    << "75010000000A"
                                    << "solo dígitos";
    QTest::newRow("QR any text") << "QR"
                                 << "Gafete de Peña Núñez, 5€" << QString();
    QTest::newRow("QR too long") << "QR" << QString(8000, u'x') << "demasiado largo";
    QTest::newRow("no data") << "CODE128" << QString() << "sin datos";
    // An unknown kind falls back to Code 128 and encodes without a message.
    QTest::newRow("unknown kind is Code 128") << "PDF417"
                                              << "ABC" << QString();
    // Adds one row per listed symbology, so each symbology's own sample must always encode.
    for (const barcode::Symbology& s : barcode::symbologies())
        QTest::addRow("%s sample", qPrintable(s.name)) << s.id << s.sample << QString();
}

// encode gives a symbol only when it reports no problem. barcode::problem must return the very
// same text as encode's out-parameter, empty included.
void TestEngineLabels::barcodeRules()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(QString, problem);
    QString found;
    const barcode::SymbolPtr symbol = barcode::encode(type, data, &found);
    QCOMPARE(bool(symbol), problem.isEmpty());
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(problem), qPrintable(found));
    QCOMPARE(barcode::problem(type, data), found);
}

void TestEngineLabels::designerChecksCodesWithTheSamples_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("message");
    // The check evaluates the barcode's expression against the sample values and then applies the
    // barcode rules. The message either quotes the sample result or repeats the rule's own words.
    QTest::newRow("number sample in Code 128")
        << "CODE128"
        << "[Empleado.Número]" << true
        << "Con los datos de ejemplo («999999999») el código Code 128 es válido.";
    QTest::newRow("number sample too short for EAN-13")
        << "EAN13"
        << "[Empleado.Número]" << false
        << "Con los datos de ejemplo: EAN-13 necesita 12 o 13 dígitos; «999999999» tiene 9.";
    // Text concatenation with & builds "750" + "999999999", twelve digits, which EAN-13 accepts.
    QTest::newRow("padded to twelve digits")
        << "EAN13"
        << "\"750\" & [Empleado.Número]" << true << "«750999999999»";
    // The sample surname "Muñoz" has a small ñ, which Code 39 refuses even though it takes small
    // letters.
    QTest::newRow("name with ñ in Code 39") << "CODE39"
                                            << "[Empleado.Apellido]" << false << "tiene «ñ»";
    // A name with no sample is invalid, and the message names it in its bracketed form.
    QTest::newRow("undeclared name") << "CODE128"
                                     << "[Empleado.Foto]" << false << "[Empleado.Foto]";
    // The missing closing bracket makes the text fail to parse as an expression at all.
    QTest::newRow("syntax error") << "QR"
                                  << "[Empleado.Número" << false << "no son una expresión";
}

void TestEngineLabels::designerChecksCodesWithTheSamples()
{
    QFETCH(QString, type);
    QFETCH(QString, data);
    QFETCH(bool, valid);
    QFETCH(QString, message);
    // Samples are defined as variables. Empleado.Número is typed as a number but given as text,
    // and the EAN rows show it is used as nine digits.
    SymbolTable samples;
    samples.define(SymbolTable::Kind::Variable, QStringLiteral("Empleado.Número"),
                   QStringLiteral("999999999"), ValueType::Number);
    samples.define(SymbolTable::Kind::Variable, QStringLiteral("Empleado.Apellido"),
                   QStringLiteral("Muñoz"), ValueType::Text);
    LayoutObject code;
    code.kind = ObjectKind::Barcode;
    code.barcodeType = type;
    code.text = data;
    const designer::CodeCheck check = designer::checkBarcode(code, samples);
    QCOMPARE(check.valid, valid);
    QVERIFY2(check.message.contains(message), qPrintable(check.message));
}

void TestEngineLabels::barcodesKeepQuietZonesAndModestBars_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSizeF>("symbol"); // zint units, two to a module
    QTest::addColumn<QRectF>("room");
    QTest::addColumn<QRectF>("placed");
    const QRectF room(330, 375, 490, 100);
    // The room is centred on x = 330 + 490/2 = 575. Forty zint units are kept for quiet zones: 92
    // + 40 = 132 units would allow 490/132 ≈ 3.7 per unit. The scale is capped at 2.5 per unit
    // (half a millimetre per two-unit module), so the width is 92 · 2.5 = 230.
    QTest::newRow("short number: half-millimetre modules, centred")
        << "CODE128" << QSizeF(92, 100) << room << QRectF(575 - 115, 375, 230, 100);
    // Here 202 + 40 = 242 units must share 490, about 2.02 per unit, which is under the cap. The
    // bars take 202·490/242 ≈ 409 and stay centred on 575.
    QTest::newRow("long number: the width less the quiet zones")
        << "CODE128" << QSizeF(202, 100) << room
        << QRectF(575 - 202 * 490 / 242.0 / 2, 375, 202 * 490 / 242.0, 100);
    // EAN-13 is placed with no added quiet zone: 226 units fill 452 at exactly 2 each. The height
    // takes the room's 100, not the symbol's 110.
    QTest::newRow("EAN-13 carries its own quiet zones")
        << "EAN13" << QSizeF(226, 110) << QRectF(0, 0, 452, 100) << QRectF(0, 0, 452, 100);
    // The QR code keeps 8 units on each side (42 + 16 = 58). The height limits the scale to
    // 300/58, and the square is centred both ways in the 580 × 300 room.
    QTest::newRow("QR stays square inside its quiet zone")
        << "QR" << QSizeF(42, 42) << QRectF(0, 0, 580, 300)
        << QRectF(290 - 42 * 300 / 58.0 / 2, 0 + (300 - 42 * 300 / 58.0) / 2, 42 * 300 / 58.0,
                  42 * 300 / 58.0);
    // An empty room gives an empty rectangle rather than a scaled symbol.
    QTest::newRow("no room") << "CODE39" << QSizeF(76, 100) << QRectF() << QRectF();
}

void TestEngineLabels::barcodesKeepQuietZonesAndModestBars()
{
    QFETCH(QString, type);
    QFETCH(QSizeF, symbol);
    QFETCH(QRectF, room);
    QFETCH(QRectF, placed);
    const QRectF found = barcode::placeSymbol(barcode::symbology(type), symbol, room);
    QCOMPARE(found, placed);
}

void TestEngineLabels::picturesAreFoundInTheirFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found");
    // inFolder joins with the folder's own separator style. A folder already ending in '/' gets no
    // second separator, and an empty folder leaves the path alone.
    QTest::newRow("file name in folder") << ".\\Fotos"
                                         << "0001.jpg"
                                         << ".\\Fotos\\0001.jpg";
    QTest::newRow("folder ending in a separator") << "fotos/"
                                                  << "a/0001.jpg"
                                                  << "fotos/a/0001.jpg";
    QTest::newRow("no folder") << ""
                               << "0001.jpg"
                               << "0001.jpg";
    // Drive, network and Unix absolute paths are returned unchanged, whatever the folder.
    QTest::newRow("drive path") << ".\\Fotos"
                                << "C:\\Fotos\\1.jpg"
                                << "C:\\Fotos\\1.jpg";
    QTest::newRow("network path") << ".\\Fotos"
                                  << "\\\\srv\\f\\1.jpg"
                                  << "\\\\srv\\f\\1.jpg";
    QTest::newRow("absolute Unix path") << ".\\Fotos"
                                        << "/srv/f/1.jpg"
                                        << "/srv/f/1.jpg";
    // An empty picture path stays empty rather than becoming the folder itself.
    QTest::newRow("no picture") << ".\\Fotos"
                                << ""
                                << "";
}

void TestEngineLabels::picturesAreFoundInTheirFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(QString, found);
    QCOMPARE(inFolder(folder, path), found);
}

void TestEngineLabels::picturesFallBackToTheWorkingFolder_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("found"); // relative to the working folder
    QTest::newRow("file name found in the folder") << "en-carpeta.png"
                                                   << "Fotos/en-carpeta.png";
    QTest::newRow("path from the working folder") << "Fotos/en-carpeta.png"
                                                  << "Fotos/en-carpeta.png";
    QTest::newRow("only in the working folder") << "suelta.png"
                                                << "suelta.png";
    QTest::newRow("nowhere: as given") << "falta.png"
                                       << "falta.png";
}

// Makes a scratch working folder holding Fotos/en-carpeta.png and suelta.png as empty files. The
// photo takes its file name from the Foto variable, and every path is resolved against that folder
// through the callback.
void TestEngineLabels::picturesFallBackToTheWorkingFolder()
{
    QFETCH(QString, given);
    QFETCH(QString, found);
    QTemporaryDir work;
    QVERIFY(QDir(work.path()).mkpath("Fotos"));
    for (const char* file : {"Fotos/en-carpeta.png", "suelta.png"}) {
        QFile f(work.filePath(QLatin1String(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Layout layout;
    layout.type = ProjectType::Label;
    LayoutObject photo;
    photo.id = 1;
    photo.kind = ObjectKind::Image;
    photo.rect = QRectF(10, 10, 200, 250);
    photo.text = QStringLiteral("[Foto]");
    photo.imageFolder = QStringLiteral(".\\Fotos");
    layout.objects << photo;
    SymbolTable symbols;
    symbols.define(SymbolTable::Kind::Variable, QStringLiteral("Foto"), given, ValueType::Text);
    const QList<DrawItem> items = designer::sampleLabel(layout, symbols, [&](const QString& path) {
        return base::winpath::resolve(path, work.path());
    });
    // One image object gives one draw item. Its path must be the working folder joined with the
    // row's expected relative path, and a missing file is kept as given.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0].imagePath, work.filePath(found));
}

void TestEngineLabels::badgeTemplateFitsItsCard()
{
    designer::BadgeWords words;
    words.heading = QStringLiteral("[Org.Nombre]");
    words.photo = QStringLiteral("[Persona.Foto]");
    words.photoFolder = QStringLiteral(".\\Fotos");
    words.givenNames = QStringLiteral("[Persona.Nombre]");
    words.surnames = QStringLiteral("[Persona.Apellido]");
    words.role = QStringLiteral("[Persona.Puesto]");
    words.numberLine = QStringLiteral("No. [Persona.Número]");
    words.code = QStringLiteral("[Persona.Número]");
    // Builds the starter badge from the words the designer supplies; each field holds an
    // expression or plain text.
    const Layout badge = designer::badgeTemplate(words);

    QCOMPARE(badge.type, ProjectType::Label);
    // The badge uses the single CR80 card stock, and its sheet must be possible.
    QCOMPARE(badge.labels.stock, QStringLiteral("CR80"));
    QCOMPARE(labelSheetProblem(badge.pageSize, badge.labels), QString());
    const QRectF card(0, 0, badge.labels.labelWidth, badge.labels.labelHeight);
    QSet<int> ids;
    for (const LayoutObject& o : badge.objects) {
        QVERIFY2(card.contains(o.rect), qPrintable(QString::number(o.id)));
        // Object ids must be positive and unique across the badge.
        QVERIFY(o.id > 0 && !ids.contains(o.id));
        ids << o.id;
    }
    // usedNames lists each referenced name once, in this order. Persona.Número appears in both the
    // number line and the code but is listed a single time.
    QCOMPARE(badge.usedNames(),
             QStringList({"Org.Nombre", "Persona.Foto", "Persona.Nombre", "Persona.Apellido",
                          "Persona.Puesto", "Persona.Número"}));
    // Exactly one Code 128 barcode carrying the code expression, and exactly one picture using the
    // given photo folder.
    int codes = 0, pictures = 0;
    for (const LayoutObject& o : badge.objects) {
        if (o.kind == ObjectKind::Barcode) {
            ++codes;
            QCOMPARE(o.barcodeType, QStringLiteral("CODE128"));
            QCOMPARE(o.text, words.code);
        }
        if (o.kind == ObjectKind::Image) {
            ++pictures;
            QCOMPARE(o.imageFolder, words.photoFolder);
        }
    }
    QCOMPARE(codes, 1);
    QCOMPARE(pictures, 1);

    // With samples declared, the label shows them where the print puts them.
    SymbolTable samples;
    for (const QString& name : badge.usedNames())
        samples.define(SymbolTable::Kind::Variable, name, QStringLiteral("<%1>").arg(name),
                       ValueType::Text);
    // Redefining Persona.Número as the number 4711 replaces its "<Persona.Número>" sample, as the
    // barcode and number-line checks below show.
    samples.define(SymbolTable::Kind::Variable, QStringLiteral("Persona.Número"),
                   QStringLiteral("4711"), ValueType::Number);
    // The resolver only prefixes "/fotos/", so the image path is checked without any file having
    // to exist.
    const QList<DrawItem> items = designer::sampleLabel(
        badge, samples, [](const QString& path) -> QString { return "/fotos/" + path; });
    // Every object yields exactly one draw item, and every item must stay inside the card.
    QCOMPARE(items.size(), badge.objects.size());
    QStringList texts;
    for (const DrawItem& item : items) {
        QVERIFY(card.contains(item.rect));
        if (item.kind == DrawItem::Kind::Text)
            texts << item.text;
        if (item.kind == DrawItem::Kind::Image)
            QCOMPARE(item.imagePath, QStringLiteral("/fotos/<Persona.Foto>")); // no such file
        if (item.kind == DrawItem::Kind::Barcode)
            QCOMPARE(item.text, QStringLiteral("4711"));
    }
    QVERIFY(texts.contains(QStringLiteral("<Persona.Apellido>")));
    QVERIFY(texts.contains(QStringLiteral("No. 4711")));
}

QTEST_GUILESS_MAIN(TestEngineLabels)
#include "tst_engine_labels.moc"
