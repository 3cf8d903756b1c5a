/*
 * Round-trip and behaviour tests for the layout engine. Three builders (a styled listing, a
 * grouped listing and a badge sheet) make layouts that touch many properties. The tests save each
 * one through layoutfile, load it back, and compare it with the original and with a second save.
 * Other tests check how colours are read, how object ids are assigned, the UsedIdentifiers section
 * the print job reads, backward compatibility with format 1, that each label stock fits its sheet,
 * and that edits on a QUndoStack undo, redo and merge.
 */
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "EngineFixtures.h"
#include "base/IniDocument.h"
#include "base/Profile.h"
#include "engine/LabelStocks.h"
#include "engine/LayoutCommands.h"
#include "engine/LayoutFile.h"
#include "engine/ReportEngine.h"

using namespace engine;
using namespace fixtures;

namespace {

// Adds a line, a framed footer box and a fully styled header text to the fixture listing, so a
// save has to write pen, fill, penWidth and every font and alignment flag.
Layout richListing()
{
    Layout l = listing(20, 120);
    l.pageSize = QSizeF(2794, 2159); // landscape letter
    LayoutObject line;
    line.id = 10;
    line.kind = ObjectKind::Line;
    // The height is negative, so the round trip checks that the sign is written and read back and
    // not turned into a positive height.
    line.rect = QRectF(100, 290, 1900, -5); // rising lines keep their sign
    line.pen = QColor(0x12, 0x34, 0x56);
    line.penWidth = 4.5;
    LayoutObject box;
    box.id = 11;
    box.kind = ObjectKind::Rect;
    box.area = Area::Footer;
    box.rect = QRectF(90, 2790, 1920, 80);
    box.fill = QColor(0xEE, 0xEE, 0xEE);
    // An invalid colour means no frame, so the file must be able to hold "none" as well as a
    // colour.
    box.pen = QColor();
    LayoutObject styled = text(12, Area::Header, QRectF(100, 200, 1900, 60),
                               QStringLiteral("Emitido el {Format(Today(), \"dd/mm/yyyy\")} — Ñ"));
    styled.style.family = QStringLiteral("DejaVu Serif");
    styled.style.pointSize = 10.5;
    styled.style.bold = true;
    styled.style.italic = true;
    styled.style.underline = true;
    styled.style.color = QColor(0x80, 0, 0);
    styled.style.alignment = Qt::AlignRight | Qt::AlignBottom;
    styled.style.wordWrap = true;
    l.objects << line << box << styled;
    // Cleared to an invalid colour and an empty format, so the table's "unset" values also have to
    // survive a round trip.
    l.table.zebraFill = QColor();
    l.table.columns[0].format = QString();
    return l;
}

// Employees by cost centre and, inside, by payroll type: every group option and
// both bands, a wrapping column.
Layout groupedListing()
{
    Layout l = listing(20, 120);
    Group centre;
    centre.key = QStringLiteral("[Generales.17 Centro de costos completo]");
    centre.headerHeight = 70;
    centre.footerHeight = 55.5;
    centre.newPage = true;
    centre.repeatHeader = true;
    Group payroll;
    payroll.key = QStringLiteral("Upper([Nomina(s) calculada(s).01 Tipo de nómina])");
    payroll.keepWithFirstRow = false;
    l.groups << centre << payroll;
    LayoutObject heading = text(20, Area::GroupHeader, QRectF(100, 5, 1900, 60),
                                QStringLiteral("Centro [Generales.17 Centro de costos completo]"));
    // Group numbers follow the order of l.groups: 1 is the cost centre and 2 is the payroll type.
    // Ungrouped objects load with group 0, as formatOneFilesLoadAsBefore expects.
    heading.group = 1;
    LayoutObject count = text(21, Area::GroupFooter, QRectF(100, 5, 900, 45),
                              QStringLiteral("Empleados: {Count()}"));
    count.group = 2;
    LayoutObject rule;
    rule.id = 22;
    rule.kind = ObjectKind::Line;
    rule.area = Area::GroupFooter;
    rule.group = 1;
    rule.rect = QRectF(100, 2, 1900, 0);
    l.objects << heading << count << rule;
    l.table.columns[0].wrap = true;
    return l;
}

// Adds an image, a captionless CODE39 barcode and a captioned EAN13 to the fixture badge sheet,
// and names a label stock, so the labels section and the image and barcode fields are all saved.
Layout richBadge()
{
    Layout l = badges(2, 5, FillOrder::DownThenAcross, 3);
    LayoutObject photo;
    photo.id = 5;
    photo.kind = ObjectKind::Image;
    photo.rect = QRectF(20, 100, 250, 300);
    photo.text = QStringLiteral("[Empleado.15 Foto del trabajador (Ubicacion)]");
    photo.imageFolder = QStringLiteral("\\\\servidor\\fotos");
    photo.pen = QColor(0x20, 0x40, 0x60); // a frame of its own width
    photo.penWidth = 5.5;
    LayoutObject code;
    code.id = 6;
    code.kind = ObjectKind::Barcode;
    code.rect = QRectF(300, 380, 500, 140);
    code.text = QStringLiteral("Str([Empleado.02 Código de empleado])");
    code.barcodeType = QStringLiteral("CODE39");
    code.barcodeCaption = false;
    code.style.color = QColor(0, 0, 0x80); // the caption's
    // The EAN is copied from the CODE39 object, so it keeps the rect and caption colour and
    // differs only in id, text, type and caption flag.
    LayoutObject ean = code;
    ean.id = 7;
    ean.text = QStringLiteral("\"750100000001\"");
    ean.barcodeType = QStringLiteral("EAN13");
    ean.barcodeCaption = true;
    l.objects << photo << code << ean;
    l.labels.stock = QStringLiteral("A4-CR80-10");
    return l;
}

} // namespace

// Qt Test slots. Each _data slot fills the rows that its matching slot runs once per row.
class TestEngineLayout final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileKeepsEveryProperty_data();
    void fileKeepsEveryProperty();
    void coloursAreReadAsSavingKeepsThem_data();
    void coloursAreReadAsSavingKeepsThem();
    void usedIdentifiersListTheNames();
    void formatOneFilesLoadAsBefore();
    void groupKeysAreUsedFields();
    void nextObjectIdStaysInRange_data();
    void nextObjectIdStaysInRange();
    void stocksFitTheirSheets_data();
    void stocksFitTheirSheets();
    void commandsUndoAndRedo_data();
    void commandsUndoAndRedo();
    void dragMergesIntoOneStep();
};

void TestEngineLayout::fileKeepsEveryProperty_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::newRow("listing") << richListing();
    QTest::newRow("grouped listing") << groupedListing();
    QTest::newRow("badge sheet") << richBadge();
    // A default-constructed Layout checks that saving with nothing set still loads back equal.
    QTest::newRow("empty listing") << Layout();
}

void TestEngineLayout::fileKeepsEveryProperty()
{
    QFETCH(Layout, layout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.LST"));
    QString error;
    QVERIFY2(layoutfile::save(path, layout, &error), qPrintable(error));
    Layout back;
    QVERIFY2(layoutfile::load(path, &back, &error), qPrintable(error));
    // Objects, table and labels are compared one at a time before the whole layout, so a failure
    // names the object id or section that did not survive.
    QCOMPARE(back.objects.size(), layout.objects.size());
    for (int i = 0; i < layout.objects.size(); ++i)
        QVERIFY2(back.objects[i] == layout.objects[i],
                 qPrintable(QString::number(layout.objects[i].id)));
    QVERIFY(back.table == layout.table);
    QVERIFY(back.labels == layout.labels);
    QVERIFY(back == layout);
    // Saving again gives the same bytes: nothing drifts through a load.
    const QString again = dir.filePath(QStringLiteral("y.LST"));
    // A second save of the loaded layout must match the first file byte for byte. A value that is
    // read back differently, or re-ordered, would show up here even if operator== missed it.
    QVERIFY(layoutfile::save(again, back, &error));
    QFile a(path), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
}

void TestEngineLayout::coloursAreReadAsSavingKeepsThem_data()
{
    // A file is saved with #RRGGBB or none: a colour read is only what that keeps.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QColor>("read");
    QTest::newRow("#RRGGBB") << "#1F3864" << QColor(0x1F, 0x38, 0x64);
    QTest::newRow("short form") << "#abc" << QColor(0xAA, 0xBB, 0xCC);
    QTest::newRow("name") << "navy" << QColor(0, 0, 0x80);
    // A 12-bit-per-channel colour keeps only the high byte of each channel: 0x123 gives 0x12,
    // 0x123 gives 0x12 and 0x456 gives 0x45, because the file stores only #RRGGBB.
    QTest::newRow("twelve bits a channel") << "#123123456" << QColor(0x12, 0x12, 0x45);
    // The alpha byte 0x80 is dropped and the colour reads as opaque red, since the saved form has
    // no alpha.
    QTest::newRow("translucent") << "#80FF0000" << QColor(0xFF, 0, 0);
    QTest::newRow("transparent") << "transparent" << QColor();
    QTest::newRow("none") << "none" << QColor();
}

void TestEngineLayout::coloursAreReadAsSavingKeepsThem()
{
    QFETCH(QString, written);
    QFETCH(QColor, read);
    base::IniDocument document;
    // Builds a minimal format-1 listing in memory with CRLF line ends and one rectangle, so only
    // the Fill value changes from row to row.
    document.parse("[Layout]\r\nFormat=1\r\nType=List\r\n[Object.1]\r\nKind=Rectangle\r\n"
                   "Rect=0,0,100,100\r\nFill=" +
                   written.toUtf8() + "\r\n");
    Layout layout;
    QString error;
    QVERIFY2(layoutfile::read(document, QStringLiteral("x.LST"), &layout, &error),
             qPrintable(error));
    QCOMPARE(layout.objects.at(0).fill, read);
    base::IniDocument saved;
    // Writing and re-parsing the layout must give an equal layout. A colour read in any form must
    // therefore be one that the writer can express.
    layoutfile::write(layout, saved);
    base::IniDocument reread;
    reread.parse(saved.serialize());
    Layout again;
    QVERIFY2(layoutfile::read(reread, QStringLiteral("y.LST"), &again, &error),
             qPrintable(error));
    QVERIFY(again == layout);
}

void TestEngineLayout::nextObjectIdStaysInRange_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("next");
    constexpr int largest = std::numeric_limits<int>::max();
    // The rows check that nextObjectId returns one past the highest id, and that when that would
    // overflow it falls back to the smallest unused id from 1. With {2, max, 1}, the ids 1 and 2
    // are taken, so the result is 3.
    QTest::newRow("empty") << QList<int>{} << 1;
    QTest::newRow("after the highest") << QList<int>{3, 7} << 8;
    QTest::newRow("largest id only") << QList<int>{largest} << 1;
    QTest::newRow("largest id and a run from 1") << QList<int>{2, largest, 1} << 3;
}

void TestEngineLayout::nextObjectIdStaysInRange()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, next);
    Layout layout;
    for (int id : ids)
        layout.objects.append(text(id, Area::Header, QRectF(0, 0, 10, 10), QStringLiteral("x")));
    QCOMPARE(layout.nextObjectId(), next);
}

void TestEngineLayout::usedIdentifiersListTheNames()
{
    QTemporaryDir dir;
    Layout layout = richListing();
    // The Neto field appears twice in this expression, and the expected Fields list holds it once,
    // so repeated names must collapse into one entry.
    layout.table.columns[1].expression = QStringLiteral(
        "If([Nomina(s) calculada(s).15 Neto] > 0, [Nomina(s) calculada(s).15 Neto], 0)");
    const QString path = dir.filePath(QStringLiteral("u.LST"));
    // The classifier returns true for a field and false for a variable. Here every name under
    // Empresa. counts as a variable.
    const auto companyIsVariable = [](const QString& name) {
        return !name.startsWith(QLatin1String("Empresa."));
    };
    QVERIFY(layoutfile::save(path, layout, nullptr, companyIsVariable));
    // Read the way the print job reads it: a profile entry.
    const QString fields = base::profile::getEntry(
        path, QStringLiteral("UsedIdentifiers"), QStringLiteral("Fields"), QStringLiteral("Hoals"));
    const QString variables = base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"),
                                                      QStringLiteral("Variables"));
    // The list is sorted before comparing, because the test does not rely on the order of names in
    // the entry.
    QStringList fieldList = fields.split(';');
    fieldList.sort();
    QCOMPARE(fieldList, QStringList({QStringLiteral("Generales.22 Cuota diaria"),
                                     QStringLiteral("Nomina(s) calculada(s).15 Neto"),
                                     QStringLiteral("Personales.01 Apellido paterno")}));
    QCOMPARE(variables, QStringLiteral("Empresa.Nombre"));
    // Checks that a name containing parentheses and a dot is stored whole, and not cut at those
    // characters.
    QVERIFY(fields.contains(QStringLiteral("Nomina(s) calculada(s).")));

    // With the declared catalog at hand, its own classification wins.
    report::TMotorReportes motor;
    // With the engine's declared catalog, the catalog classifies Neto as a variable, which moves
    // it from Fields to Variables.
    declareListing(motor);
    QVERIFY(layoutfile::save(path, layout, nullptr, motor.engine().fieldClassifier()));
    QCOMPARE(base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"),
                                     QStringLiteral("Variables")),
             QStringLiteral("Empresa.Nombre;Nomina(s) calculada(s).15 Neto"));
    // A classifier that never says "field" sends every name to Variables, so the Fields entry
    // comes back empty.
    QVERIFY(layoutfile::save(path, layout, nullptr, [](const QString&) { return false; }));
    QCOMPARE(base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"),
                                     QStringLiteral("Fields"), QStringLiteral("x")),
             QString());
    // With no classifier a listing lists every name as a field.
    QVERIFY(layoutfile::save(path, layout, nullptr));
    QCOMPARE(base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"),
                                     QStringLiteral("Variables"), QStringLiteral("x")),
             QString());
}

void TestEngineLayout::formatOneFilesLoadAsBefore()
{
    QTemporaryDir dir;
    // save is the fixture helper and returns the written path. A layout with no groups must still
    // be stamped Format=1.
    const QString path = save(dir.path(), QStringLiteral("plano.LST"), richListing());
    // A layout without groups is still written in the first format, which an
    // older program reads, and a first-format file has no groups nor wrapping.
    QCOMPARE(base::profile::getEntry(path, QStringLiteral("Layout"), QStringLiteral("Format")),
             QStringLiteral("1"));
    // A hand-written format-1 file with one column and one text in the End area. Loading it must
    // give no groups, no column wrap, Area::ReportEnd and group 0.
    const QByteArray old = "[Layout]\r\nFormat=1\r\nType=List\r\n"
                           "[Table]\r\nRect=100,300,1900,2000\r\nColumns=1\r\n"
                           "[Column.1]\r\nHeader=Nombre\r\nExpression=[Generales.03 Nombre "
                           "completo]\r\nWidth=900\r\n"
                           "[Object.1]\r\nKind=Text\r\nArea=End\r\nRect=0,0,900,50\r\n"
                           "Text=Total: {Count()}\r\n";
    QFile file(dir.filePath(QStringLiteral("viejo.LST")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    Layout back;
    QString error;
    QVERIFY2(layoutfile::load(file.fileName(), &back, &error), qPrintable(error));
    QVERIFY(back.groups.isEmpty());
    QCOMPARE(back.table.columns.size(), 1);
    QVERIFY(!back.table.columns[0].wrap);
    QCOMPARE(back.objects.size(), 1);
    QCOMPARE(back.objects[0].area, Area::ReportEnd);
    QCOMPARE(back.objects[0].group, 0);

    // Adding groups raises the written format to 2.
    const QString grouped = save(dir.path(), QStringLiteral("grupos.LST"), groupedListing());
    QCOMPARE(base::profile::getEntry(grouped, QStringLiteral("Layout"), QStringLiteral("Format")),
             QStringLiteral("2"));
}

void TestEngineLayout::groupKeysAreUsedFields()
{
    // The print job selects the field groups a layout names: a field that only
    // forms a group must be among them.
    QTemporaryDir dir;
    // Both group keys must be listed as used fields, including the one wrapped in Upper(...), even
    // though no text or column prints it.
    const QString path = save(dir.path(), QStringLiteral("g.LST"), groupedListing());
    const QString fields =
        base::profile::getEntry(path, QStringLiteral("UsedIdentifiers"), QStringLiteral("Fields"));
    QVERIFY2(fields.contains(QStringLiteral("Generales.17 Centro de costos completo")),
             qPrintable(fields));
    QVERIFY2(fields.contains(QStringLiteral("Nomina(s) calculada(s).01 Tipo de nómina")),
             qPrintable(fields));
}

void TestEngineLayout::stocksFitTheirSheets_data()
{
    QTest::addColumn<QString>("id");
    // One row per built-in stock, named by its id.
    for (const LabelStock& stock : labelStocks())
        QTest::newRow(qPrintable(stock.id)) << stock.id;
}

void TestEngineLayout::stocksFitTheirSheets()
{
    QFETCH(QString, id);
    // Looking the stock up by its lowercased id also checks that findLabelStock matches ids
    // regardless of case.
    const LabelStock* stock = findLabelStock(id.toLower());
    QVERIFY(stock);
    const LabelGrid& g = stock->grid;
    QCOMPARE(labelSheetProblem(stock->pageSize, g), QString());
    const QRectF sheet(QPointF(), stock->pageSize);
    for (int i = 0; i < g.perPage(); ++i) {
        const QRectF label = g.labelRect(i);
        QVERIFY2(sheet.contains(label), qPrintable(QString::number(i)));
        for (int j = 0; j < i; ++j)
            QVERIFY(!label.intersects(g.labelRect(j).adjusted(0.01, 0.01, -0.01, -0.01)));
    }
    // A stock applied to a layout loads back as a valid file.
    Layout layout = richBadge();
    // Applying a stock must record its id and leave startAt within one sheet. The .GAF file saved
    // afterwards must load without error.
    applyLabelStock(layout, *stock);
    QCOMPARE(layout.labels.stock, stock->id);
    QVERIFY(layout.labels.startAt <= g.perPage());
    QTemporaryDir dir;
    const QString path = save(dir.path(), QStringLiteral("s.GAF"), layout);
    Layout back;
    QString error;
    QVERIFY2(layoutfile::load(path, &back, &error), qPrintable(error));
}

void TestEngineLayout::commandsUndoAndRedo_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("move and resize") << "move";
    QTest::newRow("change text and font") << "change";
    QTest::newRow("add") << "add";
    QTest::newRow("remove keeps the drawing order") << "remove";
    QTest::newRow("table columns") << "table";
    QTest::newRow("label grid") << "grid";
}

void TestEngineLayout::commandsUndoAndRedo()
{
    QFETCH(QString, command);
    // The grid command needs a label layout, so only that row starts from richBadge.
    Layout layout = command == QLatin1String("grid") ? richBadge() : richListing();
    const Layout original = layout;
    QUndoStack stack;
    if (command == QLatin1String("move")) {
        // QUndoStack::push runs the command's redo at once, so the layout is already changed when
        // the next check runs.
        stack.push(new MoveResizeObject(layout, 12, QRectF(10, 20, 300, 40)));
        QCOMPARE(layout.object(12)->rect, QRectF(10, 20, 300, 40));
    } else if (command == QLatin1String("change")) {
        LayoutObject changed = *layout.object(1);
        changed.text = QStringLiteral("[Empresa.RFC]");
        changed.style.pointSize = 16;
        stack.push(new ChangeObject(layout, changed, QStringLiteral("Cambiar texto")));
        QCOMPARE(layout.object(1)->text, QStringLiteral("[Empresa.RFC]"));
        // Changing an object's text must also update the names the layout reports as used.
        QVERIFY(layout.usedNames().contains(QStringLiteral("Empresa.RFC")));
    } else if (command == QLatin1String("add")) {
        auto* add =
            new AddObject(layout, text(0, Area::Footer, QRectF(0, 0, 10, 10), QStringLiteral("x")));
        stack.push(add);
        QCOMPARE(add->objectId(), 13);
        QVERIFY(layout.object(13));
    } else if (command == QLatin1String("remove")) {
        stack.push(new RemoveObject(layout, 10));
        QVERIFY(!layout.object(10));
    } else if (command == QLatin1String("table")) {
        TableObject table = layout.table;
        table.columns.removeFirst();
        table.rowHeight = 70;
        stack.push(new ChangeTable(layout, table));
        QCOMPARE(layout.table.columns.size(), 1);
    } else if (command == QLatin1String("grid")) {
        // The check only needs L7160 to give three label columns.
        stack.push(new ChangeLabelGrid(layout, findLabelStock(QStringLiteral("L7160"))->pageSize,
                                       findLabelStock(QStringLiteral("L7160"))->grid));
        QCOMPARE(layout.labels.columns, 3);
    }
    // Each command must change the layout, undo must restore it to be equal to the original, and
    // redo must give back exactly the edited state.
    QVERIFY(!(layout == original));
    const Layout edited = layout;
    stack.undo();
    QVERIFY(layout == original);
    stack.redo();
    QVERIFY(layout == edited);
}

void TestEngineLayout::dragMergesIntoOneStep()
{
    Layout layout = richListing();
    QUndoStack stack;
    for (int x = 0; x < 10; ++x)
        stack.push(new MoveResizeObject(layout, 1, QRectF(100 + x, 100, 1900, 80)));
    stack.push(new MoveResizeObject(layout, 2, QRectF(0, 0, 5, 5)));
    QCOMPARE(stack.count(), 2);
    stack.undo();
    stack.undo();
    // After both undos, object 1 must be back at this rect.
    QCOMPARE(layout.object(1)->rect, QRectF(100, 100, 1900, 80));
    // A command on an object that does not exist does nothing.
    stack.push(new MoveResizeObject(layout, 99, QRectF()));
    QCOMPARE(stack.count(), 0);
}

// Runs the tests with a non-GUI application object. QColor and QUndoStack need no widgets.
QTEST_GUILESS_MAIN(TestEngineLayout)
#include "tst_engine_layout.moc"
