/*
 * Exercises the report designer's model with no window. A Document holds a Layout, its selection
 * and an undo stack, and an Editor applies each change to it as one named undo step. Free
 * functions, together with Surface and Snapper, compute snapping, alignment, handles, bands, hit
 * testing and table geometry. Most tests open the listing template through newDocument under a
 * parent QObject, drive edits through Editor, compare the resulting layout, undo text or saved
 * file, and then undo to check that the old state comes back. init reloads m_symbols before every
 * test, and files are written under different names into one temporary directory kept for the
 * whole run.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "base/Profile.h"
#include "engine/Expression.h"
#include "engine/LayoutFile.h"
#include "engine/PreviewFile.h"
#include "engine/designer/Alignment.h"
#include "engine/designer/Clipboard.h"
#include "engine/designer/DataCatalog.h"
#include "engine/designer/DesignLook.h"
#include "engine/designer/DesignPreview.h"
#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Handles.h"
#include "engine/designer/Snapping.h"
#include "engine/designer/Surface.h"
#include "engine/designer/TableGeometry.h"
#include "support/DesignerFixtures.h"

using namespace engine;
using namespace engine::designer;
using namespace designerfixtures;

// Registers engine::Value with Qt's meta-type system so it can be a QTest data column, as in
// droppedNamesTakeTheirShape_data, and be read back with QFETCH.
Q_DECLARE_METATYPE(engine::Value)

// The designer's logic without a window: the document and its edits, snapping,
// alignment, hit testing, the catalog, saving and opening.
class TestDesignerModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before each test function below and runs each data-driven test once per
    // row that its _data slot adds.
    void init();
    void editsAreNamedUndoSteps_data();
    void editsAreNamedUndoSteps();
    void arrowStepsMergeIntoOneUndo();
    void snapping_data();
    void snapping();
    void alignment_data();
    void alignment();
    void hitTesting_data();
    void hitTesting();
    void objectsTakeTheAreaOfTheZoneTheyMoveInto();
    void groupBandsUnderThePage();
    void groupLevelsCarryTheirBands_data();
    void groupLevelsCarryTheirBands();
    void handlesResizeWithoutTurningInsideOut();
    void tableColumns();
    void clickOnTheTablePicksAColumnOrTheTable_data();
    void clickOnTheTablePicksAColumnOrTheTable();
    void droppedFieldsBecomeColumnsOrTexts();
    void addedColumnsKeepTheOthersReadable_data();
    void addedColumnsKeepTheOthersReadable();
    void droppedNamesTakeTheirShape_data();
    void droppedNamesTakeTheirShape();
    void barcodesShowTheirSampleData_data();
    void barcodesShowTheirSampleData();
    void catalogGroupsAndFilter_data();
    void catalogGroupsAndFilter();
    void clipboardRoundTrip();
    void everythingTheDesignerMakesSurvivesSaveAndOpen();
    void usedNamesAreSortedIntoFieldsAndVariables();
    void unreadableFilesAreRefusedAndKept_data();
    void unreadableFilesAreRefusedAndKept();
    void newLayoutIsUnsavedUntilSaved();
    void templatePrintsAsItStands();

private:
    // Created once with the test object and kept for all tests; the tests that write files name
    // them differently, and the one that reuses Roto.LST truncates it for each row.
    QTemporaryDir m_dir;
    // Copied fresh from the fixtures in init, so every test starts from the same symbol table.
    SymbolTable m_symbols;
};

void TestDesignerModel::init()
{
    m_symbols = symbols();
}

namespace {

// Opens the layout under a path in a folder that does not exist, so the document starts as a new,
// unsaved layout with nothing on disk. The parent owns the Document, so each test's stack QObject
// deletes it on return. No message pointer is passed.
Document* newDocument(QObject* parent, const Layout& layout = listingTemplate())
{
    auto* document = new Document(layout.type, parent);
    document->open(QStringLiteral("/no/existe/Nuevo.LST"), layout, nullptr);
    return document;
}

// Scans in drawing order and returns the first text object's id, or -1 when there is none; callers
// use the id directly, so they rely on the template holding a text.
int firstText(const Layout& layout)
{
    for (const LayoutObject& o : layout.objects)
        if (o.kind == ObjectKind::Text)
            return o.id;
    return -1;
}

} // namespace

// Each row names an edit, dispatched by the if-chain in the test, and the undo text that edit must
// leave as the stack's only step; for place and change the test passes that text in itself.
void TestDesignerModel::editsAreNamedUndoSteps_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("drag") << "place"
                          << "mover";
    QTest::newRow("align left") << "align"
                                << "alinear";
    QTest::newRow("distribute") << "distribute"
                                << "distribuir";
    QTest::newRow("same width") << "sameSize"
                                << "igualar tamaño";
    QTest::newRow("to front") << "front"
                              << "traer al frente";
    QTest::newRow("to back") << "back"
                             << "enviar al fondo";
    QTest::newRow("delete") << "delete"
                            << "borrar";
    QTest::newRow("delete the picked column") << "deleteColumn"
                                              << "borrar columna";
    QTest::newRow("paste") << "paste"
                           << "pegar";
    QTest::newRow("duplicate") << "duplicate"
                               << "duplicar";
    QTest::newRow("new line") << "addLine"
                              << "agregar línea";
    QTest::newRow("field on the table") << "dropColumn"
                                        << "agregar columna";
    QTest::newRow("field on the page") << "dropText"
                                       << "agregar texto";
    QTest::newRow("font size of three texts") << "change"
                                              << "cambiar tamaño de letra";
    QTest::newRow("column width") << "resizeColumn"
                                  << "cambiar ancho de columna";
    QTest::newRow("column order") << "moveColumn"
                                  << "mover columna";
    QTest::newRow("landscape page") << "page"
                                    << "cambiar página";
}

void TestDesignerModel::editsAreNamedUndoSteps()
{
    QFETCH(QString, edit);
    QFETCH(QString, undoText);
    QObject owner;
    Document& document = *newDocument(&owner);
    Editor editor(document);
    // Kept by value: the document's layout changes under the edit, and this copy is what undo must
    // restore.
    const Layout before = document.layout();
    // Ids of the text objects in drawing order; three are selected because distribute leaves a
    // selection of two unchanged.
    QList<int> texts;
    for (const LayoutObject& o : before.objects)
        if (o.kind == ObjectKind::Text)
            texts << o.id;
    document.setSelection(texts.mid(1, 3)); // neither first nor last in the drawing order

    // texts[0] lies outside the selection, so place works on the ids it is given. Of the two
    // drops, the one at the table's centre adds a column and the one at (300, 2900) lands off the
    // table as a text. changeObjects runs its lambda on every selected object, and the page row
    // swaps width and height while keeping the name.
    if (edit == "place")
        editor.place({{texts[0], QRectF(500, 500, 300, 60)}}, QStringLiteral("mover"));
    else if (edit == "align")
        editor.align(Alignment::Left);
    else if (edit == "distribute")
        editor.distribute(Distribution::Vertical);
    else if (edit == "sameSize")
        editor.sameSize(SameSize::Width);
    else if (edit == "front")
        editor.bringToFront();
    else if (edit == "back")
        editor.sendToBack();
    else if (edit == "delete")
        editor.deleteSelection();
    else if (edit == "deleteColumn") {
        // With a column picked, deleteSelection removes that column instead of the selected texts;
        // one column left means the template's table holds two.
        document.setCurrentColumn(0);
        editor.deleteSelection();
        QCOMPARE(document.layout().table.columns.size(), 1);
    } else if (edit == "paste") {
        // copySelection gives text that paste reads back at (50, 50); the three pasted copies
        // become the new selection.
        QVERIFY(editor.paste(editor.copySelection(), QPointF(50, 50), nullptr));
        QCOMPARE(document.selection().size(), 3);
    } else if (edit == "duplicate")
        editor.duplicate();
    else if (edit == "addLine")
        QVERIFY(editor.addObject(ObjectKind::Line, QRectF(100, 500, 600, 0)) > 0);
    else if (edit == "dropColumn")
        editor.dropName(kPay, ValueType::Number, before.table.rect.center());
    else if (edit == "dropText")
        editor.dropName(kCompany, ValueType::Text, QPointF(300, 2900));
    else if (edit == "change")
        editor.changeObjects([](LayoutObject& o) { o.style.pointSize = 20; },
                             QStringLiteral("cambiar tamaño de letra"));
    else if (edit == "resizeColumn")
        editor.resizeColumn(1, 777);
    else if (edit == "moveColumn")
        editor.moveColumn(0, 1);
    else if (edit == "page")
        editor.changePage(before.pageSize.transposed(), before.name);

    // Layout is compared with operator== only; this guards against a row that changes nothing,
    // which would let the undo checks below pass trivially.
    QVERIFY2(!(document.layout() == before), "the edit changed nothing");
    // Exactly one step: an edit that pushed several commands, or none, fails here.
    QCOMPARE(document.undoStack().count(), 1);
    QCOMPARE(document.undoStack().undoText(), undoText);
    const Layout edited = document.layout();
    document.undoStack().undo();
    QVERIFY(document.layout() == before);
    document.undoStack().redo();
    // Redo must rebuild the edited layout exactly, not just something different from before.
    QVERIFY(document.layout() == edited);
    // Undoing an addition leaves nothing selected that no longer exists.
    document.undoStack().undo();
    // kTableItem stands for the table, which every Layout holds, so it may stay selected; any
    // other id must still name an object after the undo.
    for (int item : document.selection())
        QVERIFY(item == kTableItem || document.layout().object(item));
}

// Five nudges of 10 along x merge into one undo step, and grow starts a second. In all, 5 × 10
// moves the rect 50 right and grow makes it 10 taller, and two undos bring back the start.
void TestDesignerModel::arrowStepsMergeIntoOneUndo()
{
    QObject owner;
    Document& document = *newDocument(&owner);
    Editor editor(document);
    const int id = firstText(document.layout());
    const QRectF start = document.layout().object(id)->rect;
    document.setSelection({id});
    for (int i = 0; i < 5; ++i)
        editor.nudge(QPointF(10, 0));
    editor.grow(QSizeF(0, 10));
    QCOMPARE(document.undoStack().count(), 2);
    QCOMPARE(document.layout().object(id)->rect, start.translated(50, 0).adjusted(0, 0, 0, 10));
    document.undoStack().undo();
    document.undoStack().undo();
    QCOMPARE(document.layout().object(id)->rect, start);
}

void TestDesignerModel::snapping_data()
{
    // Each row moves a rect by a mouse offset and gives the offset the snapper returns. In the
    // first row, with only the grid, the corner (110, 110) + (33, 18) = (143, 128) rounds to the
    // grid point (150, 150), so the offset becomes (40, 40).
    QTest::addColumn<bool>("toGrid");
    QTest::addColumn<bool>("toObjects");
    QTest::addColumn<QRectF>("moving");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("expected");
    // Another object at x 1000..1400, y 500..600; the page is 2100 x 2970; grid 50.
    QTest::newRow("grid rounds the top-left corner")
        << true << false << QRectF(110, 110, 200, 60) << QPointF(33, 18) << QPointF(40, 40);
    // The left edge 100 + 1296 = 1396 is within the tolerance of 8 of the other's right edge at
    // 1400, so the offset becomes 1300.
    QTest::newRow("left edge meets the other's right edge")
        << true << true << QRectF(100, 300, 200, 60) << QPointF(1296, 0) << QPointF(1300, 0);
    // The right edge 300 + 703 = 1003 is 3 from the other's left edge at 1000, so the offset
    // becomes 700.
    QTest::newRow("right edge meets the other's left edge")
        << true << true << QRectF(100, 300, 200, 60) << QPointF(703, 0) << QPointF(700, 0);
    // The centre 50 + 1147 = 1197 is 3 from the other's centre at 1200, so the offset becomes
    // 1150.
    QTest::newRow("centres line up")
        << false << true << QRectF(0, 0, 100, 40) << QPointF(1147, 0) << QPointF(1150, 0);
    // The edges at 520 and 720 are farther than 8 from 1000 and 1400, so the grid rounds the left
    // edge to 500, an offset of 400.
    QTest::newRow("too far from an edge: the grid")
        << true << true << QRectF(100, 300, 200, 60) << QPointF(420, 0) << QPointF(400, 0);
    // The right edge 300 + 1795 = 2095 is 5 from the page's right edge at 2100, so the offset
    // becomes 1800.
    QTest::newRow("page edge") << false << true << QRectF(100, 100, 200, 60) << QPointF(1795, 0)
                               << QPointF(1800, 0);
    // With both kinds of snapping off, the offset comes back unchanged.
    QTest::newRow("nothing: as the mouse goes")
        << false << false << QRectF(100, 100, 200, 60) << QPointF(17, 23) << QPointF(17, 23);
}

void TestDesignerModel::snapping()
{
    QFETCH(bool, toGrid);
    QFETCH(bool, toObjects);
    QFETCH(QRectF, moving);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, expected);
    // The rows' worked offsets rely on a grid step of 50 and a tolerance of 8.
    SnapSettings settings;
    settings.toGrid = toGrid;
    settings.toObjects = toObjects;
    settings.gridStep = 50;
    settings.tolerance = 8;
    // The snapper gets the other objects' rects and the page rect: here one object at 1000..1400
    // by 500..600, on a page 2100 by 2970.
    const Snapper snapper(settings, {QRectF(1000, 500, 400, 100)}, QRectF(0, 0, 2100, 2970));
    const Snapped snapped = snapper.snapMove(moving, offset);
    QCOMPARE(snapped.value.x(), expected.x());
    // The rows give no expected y when object snapping alone is on, so only x is checked then.
    if (toGrid || !toObjects)
        QCOMPARE(snapped.value.y(), expected.y());
    // A dragged point snaps the same way.
    const Snapped point = snapper.snapPoint(QPointF(1004, 597));
    QCOMPARE(point.value,
             toObjects ? QPointF(1000, 600) : (toGrid ? QPointF(1000, 600) : QPointF(1004, 597)));
}

void TestDesignerModel::alignment_data()
{
    // how picks the operation in alignment(): below 10 it is cast to Alignment, 10 and 11
    // distribute across and down, and 20 makes widths equal.
    QTest::addColumn<int>("how");
    QTest::addColumn<QList<QRectF>>("rects");
    QTest::addColumn<QList<QRectF>>("expected");
    const QList<QRectF> three{QRectF(100, 100, 200, 50), QRectF(400, 300, 100, 50),
                              QRectF(250, 600, 300, 100)};
    // Every left edge moves to the leftmost, 100.
    QTest::newRow("left") << 0 << three
                          << QList<QRectF>{QRectF(100, 100, 200, 50), QRectF(100, 300, 100, 50),
                                           QRectF(100, 600, 300, 100)};
    // Every right edge moves to the rightmost, 250 + 300 = 550, so x becomes 550 minus the width:
    // 350, 450 and 250.
    QTest::newRow("right") << 2 << three
                           << QList<QRectF>{QRectF(350, 100, 200, 50), QRectF(450, 300, 100, 50),
                                            QRectF(250, 600, 300, 100)};
    // Each centre moves to the middle of the selection's span 100..550, which is 325, giving x =
    // 325 − 100, 325 − 50 and 325 − 150.
    QTest::newRow("centres across")
        << 1 << three
        << QList<QRectF>{QRectF(225, 100, 200, 50), QRectF(275, 300, 100, 50),
                         QRectF(175, 600, 300, 100)};
    // Every bottom moves to the lowest, 600 + 100 = 700, so y becomes 700 minus the height: 650,
    // 650 and 600.
    QTest::newRow("bottom") << 5 << three
                            << QList<QRectF>{QRectF(100, 650, 200, 50), QRectF(400, 650, 100, 50),
                                             QRectF(250, 600, 300, 100)};
    // A single item aligns to the page instead: the page centre 1050 minus half of 100 gives x
    // 1000.
    QTest::newRow("one item centres on the page")
        << 1 << QList<QRectF>{QRectF(0, 0, 100, 10)} << QList<QRectF>{QRectF(1000, 0, 100, 10)};
    // The line's height is negative, so it spans y 100..300. With how 3 its upper end moves to the
    // other item's top at 50, so y drops by 50 to 250 and the height stays −200.
    QTest::newRow("a rising line keeps its direction")
        << 3 << QList<QRectF>{QRectF(0, 300, 500, -200), QRectF(0, 50, 10, 10)}
        << QList<QRectF>{QRectF(0, 250, 500, -200), QRectF(0, 50, 10, 10)};
    // The outer items stay at 0 and 800. The span 0..900 less the three widths leaves 600, two
    // gaps of 300, so the middle item starts at 100 + 300 = 400.
    QTest::newRow("distribute across: equal gaps")
        << 10
        << QList<QRectF>{QRectF(0, 0, 100, 10), QRectF(150, 0, 100, 10), QRectF(800, 0, 100, 10)}
        << QList<QRectF>{QRectF(0, 0, 100, 10), QRectF(400, 0, 100, 10), QRectF(800, 0, 100, 10)};
    // Items are ordered by position, not by selection: the tops are 0, 100 and 900. The span
    // 0..1000 less heights of 400 leaves two gaps of 300, so the item 200 tall moves to 100 + 300
    // = 400.
    QTest::newRow("distribute down in any selection order")
        << 11
        << QList<QRectF>{QRectF(0, 900, 10, 100), QRectF(0, 0, 10, 100), QRectF(0, 100, 10, 200)}
        << QList<QRectF>{QRectF(0, 900, 10, 100), QRectF(0, 0, 10, 100), QRectF(0, 400, 10, 200)};
    // Two items have no middle one to place, so both stay.
    QTest::newRow("two items are not distributed")
        << 10 << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(50, 0, 10, 10)}
        << QList<QRectF>{QRectF(0, 0, 10, 10), QRectF(50, 0, 10, 10)};
    // Every item takes the first one's width, 300, and keeps its position and height.
    QTest::newRow("same width as the first")
        << 20 << QList<QRectF>{QRectF(0, 0, 300, 10), QRectF(50, 50, 10, 10)}
        << QList<QRectF>{QRectF(0, 0, 300, 10), QRectF(50, 50, 300, 10)};
}

void TestDesignerModel::alignment()
{
    QFETCH(int, how);
    QFETCH(QList<QRectF>, rects);
    QFETCH(QList<QRectF>, expected);
    // Only align uses the page, for the one-item case.
    const QRectF page(0, 0, 2100, 2970);
    QList<QRectF> result;
    if (how < 10)
        result = align(rects, Alignment(how), page);
    else if (how < 20)
        result = distribute(rects, how == 10 ? Distribution::Horizontal : Distribution::Vertical);
    else
        result = sameSize(rects, SameSize::Width);
    QCOMPARE(result, expected);
}

void TestDesignerModel::hitTesting_data()
{
    // Points are tested against the objects that hitTesting adds, with a tolerance of 5.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside a text") << QPointF(150, 120) << 1;
    // The line lies at y 1000, so y 1003 is within 5 of it, while y 1030 is 30 away and hits
    // nothing.
    QTest::newRow("near a line") << QPointF(500, 1003) << 2;
    QTest::newRow("beside a line") << QPointF(500, 1030) << -1;
    // Object 3 has no fill, so only its border picks it: y 1502 is 2 from its top edge at 1500,
    // while (1500, 1700) in its middle passes through to nothing.
    QTest::newRow("on an empty frame's border") << QPointF(1200, 1502) << 3;
    QTest::newRow("inside an empty frame: what lies under it") << QPointF(1500, 1700) << -1;
    // Object 4 is filled, so a point inside it picks it.
    QTest::newRow("inside a filled box") << QPointF(250, 1250) << 4;
    // (260, 1210) lies in both object 4 and object 5; 5 comes later in the list, so it wins.
    QTest::newRow("the later object is on top") << QPointF(260, 1210) << 5;
    // (900, 2000) is inside the table rect set to 100..2000 by 1800..2600, which gives kTableItem
    // rather than an object id.
    QTest::newRow("the table") << QPointF(900, 2000) << kTableItem;
    // Object 6 is a report-end object whose rect is measured from the band under the page, so the
    // point 40 below 2970 + kEndBandGap falls inside its y range 20..70.
    QTest::newRow("a report-end object under the page")
        << QPointF(150, 2970 + kEndBandGap + 40) << 6;
}

void TestDesignerModel::hitTesting()
{
    QFETCH(QPointF, point);
    QFETCH(int, expected);
    Layout layout = blankLayout(ProjectType::List);
    layout.table.rect = QRectF(100, 1800, 1900, 800);
    // Appends an object to the local layout; fill defaults to an invalid QColor, which leaves it
    // unfilled, and area defaults to the page header.
    auto add = [&](int id, ObjectKind kind, QRectF rect, QColor fill = {},
                   Area area = Area::Header) {
        LayoutObject o;
        o.id = id;
        o.kind = kind;
        o.rect = rect;
        o.fill = fill;
        o.area = area;
        layout.objects << o;
    };
    add(1, ObjectKind::Text, QRectF(100, 100, 400, 60));
    add(2, ObjectKind::Line, QRectF(100, 1000, 800, 0));
    add(3, ObjectKind::Rect, QRectF(1200, 1500, 600, 400));
    add(4, ObjectKind::Rect, QRectF(200, 1200, 200, 200), Qt::yellow);
    add(5, ObjectKind::Text, QRectF(250, 1180, 100, 60));
    add(6, ObjectKind::Text, QRectF(100, 20, 400, 50), {}, Area::ReportEnd);
    const Surface surface(layout);
    // itemAt returns the topmost object's id, kTableItem for the table, or -1 where nothing is
    // hit.
    QCOMPARE(surface.itemAt(point, 5.0), expected);
}

void TestDesignerModel::objectsTakeTheAreaOfTheZoneTheyMoveInto()
{
    QObject owner;
    Document& document = *newDocument(&owner);
    Editor editor(document);
    // A reference into the document, so each check below reads the layout after the latest edit.
    const Layout& layout = document.layout();
    const int id = firstText(layout);
    const Surface surface(layout);
    // Top of the band under the page, in scene coordinates.
    const double end = surface.endBand().top();

    // Under the table: a footer object; into the band under the page: report end,
    // measured from the band; back up: a header object again.
    editor.place({{id, QRectF(100, layout.table.rect.bottom() + 30, 300, 50)}}, "mover");
    // 30 below the table's bottom is the footer zone.
    QCOMPARE(layout.object(id)->area, Area::Footer);
    editor.place({{id, QRectF(100, end + 70, 300, 50)}}, "mover");
    QCOMPARE(layout.object(id)->area, Area::ReportEnd);
    // The rect is stored relative to the band, so scene y end + 70 is kept as 70.
    QCOMPARE(layout.object(id)->rect, QRectF(100, 70, 300, 50));
    // Arrow keys keep it in its area and measure from the band.
    document.setSelection({id});
    editor.nudge(QPointF(0, 10));
    // The nudge moves it 10 in band coordinates, from 70 to 80, and it stays a report-end object.
    QCOMPARE(layout.object(id)->rect, QRectF(100, 80, 300, 50));
    editor.place({{id, QRectF(100, 50, 300, 50)}}, "mover");
    // y 50 is above the table, so it becomes a header object again.
    QCOMPARE(layout.object(id)->area, Area::Header);
    // Moving within a zone keeps an area set by hand.
    editor.changeObjects([](LayoutObject& o) { o.area = Area::Footer; }, "cambiar área");
    editor.place({{id, QRectF(120, 60, 300, 50)}}, "mover");
    QCOMPARE(layout.object(id)->area, Area::Footer);
}

void TestDesignerModel::groupBandsUnderThePage()
{
    // Each Group carries its key and then two heights, header first, as the band heights checked
    // below show.
    Layout layout = listingTemplate();
    // The first level gets a header 80 tall and no footer; the second gets no header and a footer
    // of 60.
    layout.groups = {Group{QStringLiteral("[Generales.18 Nombre del centro]"), 80, 0},
                     Group{QStringLiteral("[Personales.01 Apellido paterno]"), 0, 60}};
    LayoutObject footer;
    footer.id = 50;
    footer.area = Area::GroupFooter;
    footer.group = 1;
    // Group numbers count levels from 1, so this object sits in the outer level's footer.
    footer.rect = QRectF(100, 10, 500, 120); // taller than its band's height
    layout.objects << footer;
    const Surface surface(layout);

    // Headers outermost first, footers innermost first, then the report end.
    QList<Place> order;
    // Each band's place pairs an area with a group level, which is 0 for the report end.
    for (const Band& band : surface.bands())
        order << band.place;
    QCOMPARE(order, (QList<Place>{{Area::GroupHeader, 1},
                                  {Area::GroupHeader, 2},
                                  {Area::GroupFooter, 2},
                                  {Area::GroupFooter, 1},
                                  {Area::ReportEnd, 0}}));
    QVERIFY(surface.bands()[0].caption.contains("[Generales.18 Nombre del centro]"));
    // The outer header keeps its set height of 80.
    QCOMPARE(surface.bands()[0].height, 80.0);
    QCOMPARE(surface.bands()[1].height, 0.0);   // nothing in it: prints nothing
    // The outer footer was given 0, but the object inside reaches 10 + 120 = 130, so the band
    // grows to 130.
    QCOMPARE(surface.bands()[3].height, 130.0); // as tall as its object reaches
    // Bands are stacked down the scene with no overlap: each starts below the previous one's
    // bottom.
    for (int i = 1; i < surface.bands().size(); ++i)
        QVERIFY(surface.bands()[i].rect.top() > surface.bands()[i - 1].rect.bottom());

    // sceneRect turns the stored band-relative rect into scene coordinates by adding the band's
    // top-left.
    const QRectF inFooter = surface.sceneRect(50);
    QCOMPARE(inFooter, footer.rect.translated(surface.bands()[3].rect.topLeft()));
    // Going the other way, that scene rect falls in the outer footer band, and a click at its
    // centre picks object 50.
    QCOMPARE(surface.placeAt(inFooter), (Place{Area::GroupFooter, 1}));
    QCOMPARE(surface.itemAt(inFooter.center(), 5), 50);
}

void TestDesignerModel::groupLevelsCarryTheirBands_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("drag a text into the inner footer") << "drag"
                                                       << "mover";
    QTest::newRow("remove the outer level") << "remove"
                                            << "quitar grupo";
    QTest::newRow("swap the levels") << "move"
                                     << "mover grupo";
    QTest::newRow("paste into a layout without the band") << "paste"
                                                          << "pegar";
}

void TestDesignerModel::groupLevelsCarryTheirBands()
{
    QFETCH(QString, edit);
    QFETCH(QString, undoText);
    QObject owner;
    Document& document = *newDocument(&owner);
    Editor editor(document);
    const Layout& layout = document.layout();
    // Each addGroup adds a level inside the existing ones and a heading text in its header,
    // appended after all other objects.
    editor.addGroup(QStringLiteral("[Generales.18 Nombre del centro]"));
    editor.addGroup(QStringLiteral("[Personales.01 Apellido paterno]"));
    QCOMPARE(layout.groups.size(), 2);
    // Each new level's header shows its key.
    const int outerHeading = layout.objects[layout.objects.size() - 2].id;
    const int innerHeading = layout.objects.last().id;
    QCOMPARE(layout.object(outerHeading)->area, Area::GroupHeader);
    QCOMPARE(layout.object(outerHeading)->group, 1);
    QCOMPARE(layout.object(innerHeading)->text,
             QStringLiteral("{[Personales.01 Apellido paterno]}"));
    // A copy, unlike layout, which follows every edit; each row must end equal to it.
    const Layout before = layout;

    if (edit == "drag") {
        const int text = firstText(layout);
        // With two levels the bands run header 1, header 2, footer 2, footer 1, so index 2 is the
        // inner footer.
        const Band footer = Surface(layout).bands()[2]; // the inner level's footer
        QCOMPARE(footer.place, (Place{Area::GroupFooter, 2}));
        // Scene y footer top + 30 is stored as 30, relative to the band, with the level set to 2.
        editor.place({{text, QRectF(200, footer.rect.top() + 30, 400, 50)}}, "mover");
        QCOMPARE(layout.object(text)->area, Area::GroupFooter);
        QCOMPARE(layout.object(text)->group, 2);
        QCOMPARE(layout.object(text)->rect, QRectF(200, 30, 400, 50));
    } else if (edit == "remove") {
        // Indexes here count from 0. Removing the outer level deletes its heading, and the inner
        // level becomes level 1, carrying its heading's group number with it.
        editor.removeGroup(0);
        QCOMPARE(layout.groups.size(), 1);
        QVERIFY(!layout.object(outerHeading));
        QCOMPARE(layout.object(innerHeading)->group, 1);
    } else if (edit == "move") {
        // Moving level 1 to index 0 swaps the two, and each heading's group number follows its own
        // level.
        editor.moveGroup(1, 0);
        QCOMPARE(layout.groups[0].key, QStringLiteral("[Personales.01 Apellido paterno]"));
        QCOMPARE(layout.object(innerHeading)->group, 1);
        QCOMPARE(layout.object(outerHeading)->group, 2);
    } else if (edit == "paste") {
        // Copies the inner heading, then removes level 2, undoes that and removes it again, so the
        // paste comes after a removal that was once undone.
        document.setSelection({innerHeading});
        const QString copied = editor.copySelection();
        editor.removeGroup(1);
        document.undoStack().undo();
        editor.removeGroup(1);
        // The pasted copy names a level that no longer exists, so it lands in the page header with
        // group 0.
        QVERIFY(editor.paste(copied, QPointF(0, 0), nullptr));
        const LayoutObject& pasted = layout.objects.last();
        QCOMPARE(pasted.area, Area::Header); // level 2 is gone: onto the page
        QCOMPARE(pasted.group, 0);
        // Undoing the paste and the second removal brings back both levels; the first removal was
        // already undone, so the layout must equal before.
        document.undoStack().undo(); // the paste
        document.undoStack().undo(); // the removal
    }
    // The other rows each left one step, named as in the data; undoing it must give back before.
    if (edit != "paste") {
        QCOMPARE(document.undoStack().undoText(), undoText);
        document.undoStack().undo();
    }
    QVERIFY(layout == before);
}

// handleAt takes the rect, whether it is a line, the point and a tolerance. (302, 198) is within 5
// of the corner (300, 200), (200, 101) is near the middle of the top edge, and the centre (200,
// 150) is on no handle.
void TestDesignerModel::handlesResizeWithoutTurningInsideOut()
{
    const QRectF box(100, 100, 200, 100);
    QCOMPARE(handleAt(box, false, QPointF(302, 198), 5), Handle::BottomRight);
    QCOMPARE(handleAt(box, false, QPointF(200, 101), 5), Handle::Top);
    QCOMPARE(handleAt(box, false, QPointF(200, 150), 5), Handle::None);
    // Dragging the right handle to x 500 makes the width 500 − 100 = 400.
    QCOMPARE(dragHandle(box, Handle::Right, QPointF(500, 0)), QRectF(100, 100, 400, 100));
    // The top-left dragged to (50, 60) keeps the bottom-right at (300, 200), giving 250 by 140.
    // Below, the left handle dragged to 900, past the right edge at 300, leaves that right edge
    // where it was.
    QCOMPARE(dragHandle(box, Handle::TopLeft, QPointF(50, 60)), QRectF(50, 60, 250, 140));
    // Dragged past the opposite side, a box stops at the minimum size.
    QCOMPARE(dragHandle(box, Handle::Left, QPointF(900, 0)),
             QRectF(300 - kMinimumSize, 100, kMinimumSize, 100));
    // A line's end goes where it is put, even above its start.
    const QRectF line(100, 500, 400, 0);
    // A line's handles sit at its ends: (499, 501) is near the end (500, 500) of a line starting
    // at (100, 500).
    QCOMPARE(handleAt(line, true, QPointF(499, 501), 5), Handle::LineEnd);
    // Moving that end to (300, 200) gives a width of 300 − 100 = 200 and a height of 200 − 500 =
    // −300; a line keeps negative sizes where a box would stop.
    QCOMPARE(dragHandle(line, Handle::LineEnd, QPointF(300, 200)), QRectF(100, 500, 200, -300));
}

void TestDesignerModel::tableColumns()
{
    TableObject table;
    table.rect = QRectF(100, 300, 1000, 1000);
    table.columns = {TableColumn{}, TableColumn{}, TableColumn{}}; // 300 each
    // The edges start at the table's left and add each width, so these columns end at 1000, short
    // of the table's right at 1100.
    QCOMPARE(columnEdges(table), (QList<double>{100, 400, 700, 1000}));
    // A border is found within 5 of an edge and inside the table's height: 403 is 3 from the edge
    // after column 0, and 998 is 2 from the last column's right edge, index 2.
    QCOMPARE(columnBorderAt(table, QPointF(403, 900), 5), 0);
    QCOMPARE(columnBorderAt(table, QPointF(998, 320), 5), 2);
    // 550 is far from any edge, and y 1500 lies below the table's 300..1300, so neither point
    // finds a border.
    QCOMPARE(columnBorderAt(table, QPointF(550, 320), 5), -1);
    QCOMPARE(columnBorderAt(table, QPointF(400, 1500), 5), -1);
    // columnAt gives the column under an x, or -1 past the last column even while still inside the
    // table.
    QCOMPARE(columnAt(table, 450), 1);
    QCOMPARE(columnAt(table, 1050), -1);
    // insertionIndex splits at column middles: 120 is left of column 0's middle at 250, 600 is
    // right of column 1's middle at 550, and 1050 is past every column.
    QCOMPARE(insertionIndex(table, 120), 0);
    QCOMPARE(insertionIndex(table, 600), 2);
    QCOMPARE(insertionIndex(table, 1050), 3);
    // Columns running past the table's edge narrow in proportion; the narrowest stay.
    table.columns[0].width = kMinimumColumnWidth;
    // 950 + 950 plus the narrow column exceeds the table's 1000, so fitColumns halves the two wide
    // ones to 475 and leaves the one at the minimum as it is.
    table.columns[1].width = 950;
    table.columns[2].width = 950;
    fitColumns(table);
    QCOMPARE(table.columns[0].width, kMinimumColumnWidth);
    QCOMPARE(table.columns[1].width, 475.0);
    QCOMPARE(table.columns[2].width, 475.0);
}

void TestDesignerModel::clickOnTheTablePicksAColumnOrTheTable_data()
{
    // Rows give a point and the column it picks, or -1 where the click picks the table instead.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("column");
    // Columns 100-400-700-1000 of a table 100..1100 wide; header 300-360,
    // sample rows 50 high down to 510, body to 1300.
    QTest::newRow("header") << QPointF(450, 330) << 1;
    // The header spans 300..360 and three sample rows of 50 reach 360 + 150 = 510, so y 400 and
    // 505 fall on rows while 700 is plain table body.
    QTest::newRow("a cell") << QPointF(450, 400) << 1;
    QTest::newRow("last sample row") << QPointF(800, 505) << 2;
    QTest::newRow("body under the samples") << QPointF(450, 700) << -1;
    // Points within 5 of the table's frame pick the table: 302 from the top at 300, 103 from the
    // left at 100, and 1298 from the bottom at 1300.
    QTest::newRow("top frame") << QPointF(450, 302) << -1;
    QTest::newRow("left frame") << QPointF(103, 400) << -1;
    QTest::newRow("bottom frame") << QPointF(450, 1298) << -1;
    // Column edges end at 1000, so x 1050 inside the table is past every column; y 250 is above
    // the table.
    QTest::newRow("past the last column") << QPointF(1050, 400) << -1;
    QTest::newRow("outside") << QPointF(450, 250) << -1;
}

void TestDesignerModel::clickOnTheTablePicksAColumnOrTheTable()
{
    QFETCH(QPointF, point);
    QFETCH(int, column);
    TableObject table;
    table.rect = QRectF(100, 300, 1000, 1000);
    table.headerHeight = 60;
    table.rowHeight = 50;
    table.columns = {TableColumn{}, TableColumn{}, TableColumn{}}; // 300 each
    QCOMPARE(columnPickedAt(table, point, 5), column);
}

void TestDesignerModel::droppedFieldsBecomeColumnsOrTexts()
{
    QObject owner;
    Document& document = *newDocument(&owner);
    Editor editor(document);
    // A reference into the document's layout, so it reads the table after each drop.
    const TableObject& table = document.layout().table;
    const double left = table.rect.left();
    // Dropped left of the first column's middle: the new first column.
    editor.dropName(kPay, ValueType::Number, QPointF(left + 10, table.rect.center().y()));
    // A drop near the top-right corner is past every column's middle, so it appends: the date
    // column lands at index 3, after the new first column and the two from the template.
    editor.dropName(kHired, ValueType::Date, QPointF(table.rect.right() - 5, table.rect.top() + 5));
    // The surname column comes after it at index 4, and as the latest drop it becomes the current
    // column.
    editor.dropName(kSurname, ValueType::Text,
                    QPointF(table.rect.right() - 5, table.rect.top() + 5));
    QCOMPARE(table.columns.size(), 5);
    const TableColumn& pay = table.columns[0];
    // The header is the name's caption, the expression is the name in brackets, and a number
    // column is right-aligned.
    QCOMPARE(pay.header, QStringLiteral("Cuota diaria"));
    QCOMPARE(pay.expression, "[" + kPay + "]");
    QCOMPARE(pay.alignment, int(Qt::AlignRight));
    QCOMPARE(table.columns[3].format, QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(table.columns[4].header, QStringLiteral("Apellido paterno"));
    QCOMPARE(document.currentColumn(), 4);
    // All of them still fit across the table.
    double total = 0;
    for (const TableColumn& c : table.columns)
        total += c.width;
    // The 1e-6 allows for rounding in the fitted widths.
    QVERIFY(total <= table.rect.width() + 1e-6);

    // On the page: a text object holding the name, at the drop point.
    const qsizetype objects = document.layout().objects.size();
    // Off the table, the name becomes a text object appended to the layout, with its top-left at
    // the drop point, and it is the only thing selected.
    editor.dropName(kRepresentative, ValueType::Text, QPointF(300, 250));
    QCOMPARE(document.layout().objects.size(), objects + 1);
    const LayoutObject& text = document.layout().objects.last();
    QCOMPARE(text.text, "[" + kRepresentative + "]");
    QCOMPARE(text.rect.topLeft(), QPointF(300, 250));
    QCOMPARE(document.selection(), QList<int>{text.id});
}

void TestDesignerModel::addedColumnsKeepTheOthersReadable_data()
{
    // "Número" (header 13.8 mm, a usual number 18 mm) and "Nombre completo"
    // (header 30 mm, a usual 34-letter name 74.4 mm); the dropped "Cuota
    // diaria" comes 25 mm wide (header 24.6 mm).
    QTest::addColumn<double>("tableWidth");
    // Widths are in tenths of a millimetre: the 13.8 mm header appears below as 138.
    QTest::addColumn<double>("numberWidth");
    QTest::addColumn<double>("nameWidth");
    QTest::addColumn<double>("numberAtLeast");
    // In the no-slack row, 180 + 744 + 250 = 1174 is 174 over 1000, and that comes out of the room
    // above the headers' 138, 300 and 246.
    QTest::addColumn<double>("nameAtLeast");
    // In the last row the headers alone, 138 + 300 + 246 = 684, exceed 600, so the new column is
    // the one expected to shrink, down to as little as the minimum width.
    QTest::addColumn<double>("addedAtLeast");
    // 200 + 500 + 250 = 950 fits in 1000, so every column keeps its width and the new one gets its
    // full 250.
    QTest::newRow("room to spare") << 1000.0 << 200.0 << 500.0 << 200.0 << 500.0 << 250.0;
    // 20 mm over, 22.6 mm beyond the usual values: only that room goes.
    QTest::newRow("some slack") << 1200.0 << 250.0 << 900.0 << 180.0 << 744.0 << 250.0;
    // Every column at its usual value: down towards the headers, all whole.
    QTest::newRow("no slack") << 1000.0 << 180.0 << 744.0 << 138.0 << 300.0 << 246.0;
    // Not even the headers fit: the new column gives way, the others keep theirs.
    QTest::newRow("not even the headers") << 600.0 << 180.0 << 744.0 << 138.0 << 300.0
                                          << kMinimumColumnWidth;
}

void TestDesignerModel::addedColumnsKeepTheOthersReadable()
{
    QFETCH(double, tableWidth);
    QFETCH(double, numberWidth);
    QFETCH(double, nameWidth);
    QFETCH(double, numberAtLeast);
    QFETCH(double, nameAtLeast);
    QFETCH(double, addedAtLeast);
    Layout layout = listingTemplate();
    TableColumn number;
    number.header = QStringLiteral("Número");
    number.expression = QStringLiteral("[Numero]");
    number.alignment = Qt::AlignRight;
    number.width = numberWidth;
    TableColumn name;
    name.header = QStringLiteral("Nombre completo");
    name.expression = QStringLiteral("[Nombre]");
    name.width = nameWidth;
    layout.table.columns = {number, name};
    layout.table.rect.setWidth(tableWidth);
    QObject owner;
    Document& document = *newDocument(&owner, layout);
    Editor editor(document);
    // Tells the editor each field's shape: Nombre is 34 letters long, Numero is a whole number,
    // and any other number, such as the dropped Cuota diaria, is a decimal.
    editor.setFieldShapes([](const QString& field, ValueType type) {
        FieldShape shape;
        if (field == QLatin1String("Nombre"))
            shape.length = 34;
        if (type == ValueType::Number)
            shape.number = field == QLatin1String("Numero") ? FieldShape::Number::Whole
                                                            : FieldShape::Number::Decimal;
        return shape;
    });
    const TableObject before = document.layout().table;
    // The count of undo steps before the drop, so the check below counts only the drop's step.
    const int steps = document.undoStack().count();

    // The top-right corner is past both columns' middles, so the new column is appended as the
    // third.
    editor.dropName(QStringLiteral("Cuota diaria"), ValueType::Number,
                    QPointF(before.rect.right() - 5, before.rect.top() + 5));
    const TableObject& table = document.layout().table;
    QCOMPARE(table.columns.size(), 3);
    QVERIFY2(table.columns[0].width >= numberAtLeast, qPrintable(QString::number(table.columns[0].width)));
    QVERIFY2(table.columns[1].width >= nameAtLeast, qPrintable(QString::number(table.columns[1].width)));
    QVERIFY2(table.columns[2].width >= addedAtLeast, qPrintable(QString::number(table.columns[2].width)));
    // The columns fit across the table, and take no less than it needs.
    const double total = table.columns[0].width + table.columns[1].width + table.columns[2].width;
    QVERIFY(total <= tableWidth + 1e-6);
    // The columns may not shrink more than the fit needs: the total must be within 3 of the lesser
    // of the table width and what all three want, for example min(1000, 200 + 500 + 250) = 950 in
    // the first row.
    QVERIFY2(total >= qMin(tableWidth, numberWidth + nameWidth + 250.0) - 3,
             qPrintable(QString::number(total)));
    // One step, which gives the old widths back.
    QCOMPARE(document.undoStack().count(), steps + 1);
    // Undo restores every width, not only the column count.
    document.undoStack().undo();
    QCOMPARE(document.layout().table, before);
}

void TestDesignerModel::droppedNamesTakeTheirShape_data()
{
    using N = FieldShape::Number;
    // Each row gives what the application says about a name, its declared value, whether it is a
    // variable and the room allowed, then the column and text object expected.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("toldNumber");
    QTest::addColumn<int>("toldLength");
    QTest::addColumn<Value>("declared");
    QTest::addColumn<bool>("isVariable");
    QTest::addColumn<double>("maxWidth");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("text");

    const Value placeholder = Value::fromText("Cuota diaria");
    const int number = int(ValueType::Number);
    const int text = int(ValueType::Text);
    // Told by the application.
    QTest::newRow("amount") << number << int(N::Decimal) << 0 << placeholder << false << 900.0
                            << "#,##0.00" << 250.0 << "{Format([X], \"#,##0.00\")}";
    // A decimal amount gets the "#,##0.00" format, a width of 250 and a text that formats the
    // value; a whole count gets 180 and the plain bracketed name.
    QTest::newRow("count") << number << int(N::Whole) << 0 << placeholder << false << 900.0 << ""
                           << 180.0 << "[X]";
    // A length of 34 letters gives 744, while 120 letters would be wider than the 700 allowed, so
    // that column stops at 700.
    QTest::newRow("full name, 34 letters")
        << text << int(N::Unknown) << 34 << placeholder << false << 900.0 << "" << 744.0 << "[X]";
    QTest::newRow("long text within the table")
        << text << int(N::Unknown) << 120 << placeholder << false << 700.0 << "" << 700.0 << "[X]";
    // Told by the declared value.
    QTest::newRow("whole sample") << number << int(N::Unknown) << 0 << Value::fromNumber(1026)
                                  << true << 900.0 << "" << 180.0 << "[X]";
    // With nothing told, a variable's declared number decides: 1026 is whole and gets 180, while
    // 834.6 is decimal.
    QTest::newRow("decimal sample")
        << number << int(N::Unknown) << 0 << Value::fromNumber(834.6) << true << 900.0 << "#,##0.00"
        << 250.0 << "{Format([X], \"#,##0.00\")}";
    // A field's text placeholder gives no number kind, so the number is shaped as a decimal.
    QTest::newRow("number with a placeholder")
        << number << int(N::Unknown) << 0 << placeholder << false << 900.0 << "#,##0.00" << 250.0
        << "{Format([X], \"#,##0.00\")}";
    // A variable's 40-letter value counts as its length, giving 870; the same text as a field's
    // placeholder is not a length, and that column gets 450.
    QTest::newRow("variable's real text")
        << text << int(N::Unknown) << 0 << Value::fromText(QString(40, u'A')) << true << 900.0 << ""
        << 870.0 << "[X]";
    QTest::newRow("field's placeholder is no length")
        << text << int(N::Unknown) << 0 << Value::fromText(QString(40, u'A')) << false << 900.0
        << "" << 450.0 << "[X]";
    // A date gets the "dd/mm/yyyy" format and a width of 220, but its text object keeps the plain
    // bracketed name.
    QTest::newRow("date") << int(ValueType::Date) << int(N::Unknown) << 0 << placeholder << false
                          << 900.0 << "dd/mm/yyyy" << 220.0 << "[X]";
}

void TestDesignerModel::droppedNamesTakeTheirShape()
{
    QFETCH(int, type);
    QFETCH(int, toldNumber);
    QFETCH(int, toldLength);
    QFETCH(Value, declared);
    QFETCH(bool, isVariable);
    QFETCH(double, maxWidth);
    QFETCH(QString, format);
    QFETCH(double, width);
    QFETCH(QString, text);
    // The told shape comes from the row: the number kind and the length.
    const FieldShape told{FieldShape::Number(toldNumber), toldLength};
    // Combines what was told with the declared value, then builds both the column within maxWidth
    // and the text object at (10, 10) from the same shape.
    const FieldShape shape = shapeOfDeclared(told, ValueType(type), declared, isVariable);
    const TableColumn column = columnFor("X", ValueType(type), shape, maxWidth);
    QCOMPARE(column.format, format);
    QCOMPARE(column.width, width);
    // Number columns, and only they, are right-aligned.
    QCOMPARE(column.alignment == Qt::AlignRight, type == int(ValueType::Number));
    const LayoutObject object = textFor("X", ValueType(type), QPointF(10, 10), shape);
    QCOMPARE(object.text, text);
}

void TestDesignerModel::barcodesShowTheirSampleData_data()
{
    // Each row gives a barcode's expression, its kind, whether symbols are passed, and the text
    // the designer draws in it.
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withSamples");
    QTest::addColumn<QString>("shown");
    // With symbols, a bracketed variable shows its value from the table, and a quoted literal
    // shows its contents.
    QTest::newRow("a variable's value") << "[Empresa.RFC]"
                                        << "CODE128" << true << "CBA990101AB1";
    QTest::newRow("a literal") << "\"ABC-1\""
                               << "CODE39" << true << "ABC-1";
    // When the expression gives nothing the kind accepts, because the kind refuses the value, the
    // name is undeclared or the expression does not parse, the expected text is the row's fixed
    // sample rather than anything from the expression.
    QTest::newRow("a value the kind refuses") << "[Empresa.RFC]"
                                              << "EAN13" << true << "750100000001";
    QTest::newRow("an undeclared name") << "[Sin declarar]"
                                        << "CODE128" << true << "12345678";
    QTest::newRow("a broken expression") << "[Empresa.RFC"
                                         << "QR" << true << "12345678";
    // Without symbols a literal still shows as written, while a name shows the fixed sample.
    QTest::newRow("no samples: the literal") << "\"ABC\""
                                             << "CODE128" << false << "ABC";
    QTest::newRow("no samples: the placeholder") << "[Empresa.RFC]"
                                                 << "CODE128" << false << "12345678";
}

void TestDesignerModel::barcodesShowTheirSampleData()
{
    QFETCH(QString, expression);
    QFETCH(QString, kind);
    QFETCH(bool, withSamples);
    QFETCH(QString, shown);
    LayoutObject code;
    code.kind = ObjectKind::Barcode;
    code.text = expression;
    code.barcodeType = kind;
    // A null symbol table is how a row asks for no sample data.
    QCOMPARE(sampleBarcodeData(code, withSamples ? &m_symbols : nullptr), shown);
}

void TestDesignerModel::catalogGroupsAndFilter_data()
{
    // Each row gives a filter and the names it keeps, in catalog order.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("found");
    // With no filter every entry passes; this list also fixes the order catalogEntries returns,
    // which the index checks below rely on.
    QTest::newRow("nothing typed: all")
        << "" << QStringList{kCompany, "Empresa.RFC", kRepresentative, kNumber, kName,
                             kHired,   kPay,          kSurname};
    // Case and accents are ignored on both sides, so NUMERO and número find the same name.
    QTest::newRow("without accents or case") << "NUMERO" << QStringList{kNumber};
    QTest::newRow("accent typed, none stored") << "número" << QStringList{kNumber};
    // Each typed word must match somewhere, in any order, and group names and a variable's value
    // count too: "nunez" finds kRepresentative through the accented name in its value.
    QTest::newRow("words in any order") << "diaria cuota" << QStringList{kPay};
    QTest::newRow("a group's name") << "personales" << QStringList{kSurname};
    QTest::newRow("a variable's value") << "nunez" << QStringList{kRepresentative};
    // A filter that nothing matches gives an empty list.
    QTest::newRow("nothing matches") << "xyz" << QStringList{};
}

void TestDesignerModel::catalogGroupsAndFilter()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    const QList<CatalogEntry> entries = catalogEntries(m_symbols);
    QStringList matched;
    for (const CatalogEntry& e : entries)
        if (matchesFilter(e, filter))
            matched << e.name;
    QCOMPARE(matched, found);

    // Entry 2 is kRepresentative: its name splits into two groups and a label, and as a variable
    // it shows its value.
    QCOMPARE(entries[2].groups, (QStringList{"Empresa", "Rep legal"}));
    QCOMPARE(entries[2].label, QStringLiteral("Nombre"));
    QCOMPARE(entries[2].value, QStringLiteral("José Núñez"));
    // Entry 3 is kNumber, a number field, with the value string the symbol table gives it.
    QCOMPARE(entries[3].kind, SymbolTable::Kind::Field);
    QCOMPARE(entries[3].type, ValueType::Number);
    QCOMPARE(entries[3].value, QStringLiteral("Número de empleado"));
    QStringList groups;
    QString label;
    // Only "Campo libres" becomes a group: the dot in "Sr." stays in the label, so not every dot
    // starts a new group.
    splitName(QStringLiteral("Campo libres.Campo 04 Sr. Pérez"), &groups, &label);
    QCOMPARE(groups, QStringList{"Campo libres"});
    QCOMPARE(label, QStringLiteral("Campo 04 Sr. Pérez"));
    // captionOf drops the groups and the leading "09 " in front of the label.
    QCOMPARE(captionOf(QStringLiteral("Nomina(s) calculada(s).09 Percepción tatal")),
             QStringLiteral("Percepción tatal"));
}

void TestDesignerModel::clipboardRoundTrip()
{
    Layout layout = listingTemplate();
    // The first three template objects, with one made italic so that a style change must survive
    // the round trip.
    QList<LayoutObject> objects = layout.objects.mid(0, 3);
    objects[1].style.italic = true;
    const QString text = objectsToText(ProjectType::List, objects);
    QList<LayoutObject> back;
    QString error;
    // Text from objectsToText reads back into an equal list; the error string explains any
    // failure.
    QVERIFY2(objectsFromText(text, &back, &error), qPrintable(error));
    QCOMPARE(back, objects);
    // Text that is not a copied object list is refused with a non-empty error.
    QVERIFY(!objectsFromText(QStringLiteral("hola"), &back, &error));
    QVERIFY(!error.isEmpty());
}

void TestDesignerModel::everythingTheDesignerMakesSurvivesSaveAndOpen()
{
    QObject owner;
    Document& document = *newDocument(&owner);
    Editor editor(document);
    // One object of each kind, each at a different height because y grows by 200 per enum value.
    for (ObjectKind kind : {ObjectKind::Text, ObjectKind::Line, ObjectKind::Rect, ObjectKind::Image,
                            ObjectKind::Barcode})
        editor.addObject(kind, QRectF(300, 500 + 200 * int(kind), 400, 120));
    // A number column on the table and, below the page, a report-end text.
    editor.dropName(kPay, ValueType::Number, document.layout().table.rect.center());
    editor.dropName(kCompany, ValueType::Text, QPointF(200, 2970 + kEndBandGap + 50));
    // The style changes go to the first and last objects only.
    document.setSelection({document.layout().objects[0].id, document.layout().objects.last().id});
    editor.changeObjects(
        [](LayoutObject& o) {
            o.style.family = QStringLiteral("DejaVu Serif");
            o.style.pointSize = 11.5;
            o.style.bold = o.style.italic = o.style.underline = true;
            o.style.color = QColor(0x12, 0x34, 0x56);
            o.style.alignment = Qt::AlignHCenter | Qt::AlignBottom;
            o.style.wordWrap = true;
        },
        "cambiar letra");
    editor.changeTable(
        [](TableObject& t) {
            t.headerHeight = 80;
            t.rowHeight = 55;
            // A default QColor is invalid, so the table is saved and reopened with no zebra fill.
            t.zebraFill = QColor();
            t.lineColor = QColor(0x40, 0x40, 0x40);
            t.headerStyle.pointSize = 10;
            t.columns[0].format = QStringLiteral("$#,##0.00");
            t.columns[1].alignment = Qt::AlignHCenter;
        },
        "cambiar tabla");
    // The page is turned to 2794 by 2159 and given a new name.
    editor.changePage(QSizeF(2794, 2159), QStringLiteral("Nómina horizontal"));
    editor.addGroup(QStringLiteral("[Generales.18 Nombre del centro]"));
    // changeGroups receives both the groups and the objects, so one step can change the levels and
    // the objects in their bands.
    editor.changeGroups(
        [](QList<Group>& groups, QList<LayoutObject>&) {
            groups[0].footerHeight = 90;
            groups[0].newPage = true;
            groups[0].repeatHeader = true;
            groups[0].keepWithFirstRow = false;
        },
        "cambiar grupo");
    editor.changeTable([](TableObject& t) { t.columns[1].wrap = true; }, "cambiar columna");
    // Selects the image object so that the folder change reaches only it.
    for (const LayoutObject& o : document.layout().objects)
        if (o.kind == ObjectKind::Image)
            document.setSelection({o.id});
    editor.changeObjects([](LayoutObject& o) { o.imageFolder = QStringLiteral("Fotos"); },
                         "cambiar carpeta");

    const QString path = m_dir.filePath("Todo.LST");
    QVERIFY(document.saveAs(path, nullptr));
    Document reopened(ProjectType::List);
    QString message;
    // The empty Layout is used only when the file is missing; here the saved file is read instead,
    // and it must match in every field and load unmodified.
    QCOMPARE(reopened.open(path, Layout(), &message), Document::Opened::Existing);
    QVERIFY(reopened.layout() == document.layout());
    QVERIFY(!reopened.isModified());
}

void TestDesignerModel::usedNamesAreSortedIntoFieldsAndVariables()
{
    QObject owner;
    Document& document = *newDocument(&owner);
    // For each name the layout uses, the classifier decides whether it is a field, here by looking
    // the name up in the symbol table.
    document.setFieldClassifier([this](const QString& name) {
        const int slot = m_symbols.slot(name);
        return slot >= 0 && m_symbols.kind(slot) == SymbolTable::Kind::Field;
    });
    Editor editor(document);
    // kSurname becomes a table column and the barcode's text uses kPay, so both names must show up
    // in the used lists.
    editor.dropName(kSurname, ValueType::Text, document.layout().table.rect.center());
    const int code = editor.addObject(ObjectKind::Barcode, QRectF(100, 2800, 500, 100));
    document.setSelection({code});
    editor.changeObjects([](LayoutObject& o) { o.text = "[" + kPay + "]"; }, "cambiar texto");
    const QString path = m_dir.filePath("Usados.LST");
    QVERIFY(document.saveAs(path, nullptr));

    // As the print job reads them: through the profile functions.
    const QStringList fields =
        base::profile::getEntry(path, "UsedIdentifiers", "Fields").split(';', Qt::SkipEmptyParts);
    // The saved file is read as a profile file, with the names under UsedIdentifiers joined by
    // semicolons; empty parts are dropped, so an empty entry reads as no names.
    const QStringList variables = base::profile::getEntry(path, "UsedIdentifiers", "Variables")
                                      .split(';', Qt::SkipEmptyParts);
    // Sets ignore order and duplicates; kNumber, kName, kCompany and Empresa.RFC come from the
    // template itself.
    QCOMPARE(QSet<QString>(fields.begin(), fields.end()),
             (QSet<QString>{kNumber, kName, kSurname, kPay}));
    QCOMPARE(QSet<QString>(variables.begin(), variables.end()),
             (QSet<QString>{kCompany, "Empresa.RFC"}));
}

void TestDesignerModel::unreadableFilesAreRefusedAndKept_data()
{
    // Each row's bytes are written as the file, together with a text the refusal message must
    // contain.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("malformed line")
        << QByteArray("[Layout]\nFormat=1\nType=List\nesto no\n") << "línea 4";
    QTest::newRow("bad value") << QByteArray("[Layout]\nType=List\nPageWidth=ancho\n") << "línea 3";
    QTest::newRow("label layout in the listing designer")
        << QByteArray("[Layout]\nFormat=1\nType=Label\n") << "línea 3: es un formato de etiquetas";
    // For content that is not a layout at all, the message only needs to name the file.
    QTest::newRow("not a layout at all") << QByteArray("hola\n") << "Roto.LST";
}

void TestDesignerModel::unreadableFilesAreRefusedAndKept()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, mentions);
    const QString path = m_dir.filePath("Roto.LST");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    Document document(ProjectType::List);
    QString message;
    // The file exists but cannot be read, so open reports Unreadable, fills the message and loads
    // the given template instead.
    QCOMPARE(document.open(path, listingTemplate(), &message), Document::Opened::Unreadable);
    QVERIFY2(message.contains("Roto.LST") && message.contains(mentions), qPrintable(message));
    // The document remembers that saving will overwrite the unreadable file.
    QVERIFY(document.replacesUnreadableFile());
    // The layout must equal a fresh copy of the template, built by the lambda.
    QVERIFY(document.layout() == [] {
        Layout l = listingTemplate();
        return l;
    }());
    // Editing does not touch the file; only saving replaces it.
    Editor(document).addObject(ObjectKind::Line, QRectF(0, 0, 100, 0));
    // After an edit the file still holds the same bytes, because nothing is written until save.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    file.close();
    // Saving writes over the path, clears the flag and leaves a file that opens as Existing.
    QVERIFY(document.save(nullptr));
    QVERIFY(!document.replacesUnreadableFile());
    Document reopened(ProjectType::List);
    QCOMPARE(reopened.open(path, Layout(), nullptr), Document::Opened::Existing);
}

void TestDesignerModel::newLayoutIsUnsavedUntilSaved()
{
    QObject owner;
    Document document(ProjectType::List);
    QSignalSpy modified(&document, &Document::modifiedChanged);
    const QString path = m_dir.filePath("Nuevo.LST");
    // A path with no file behind it opens as New, already modified, and nothing is written yet.
    QCOMPARE(document.open(path, listingTemplate(), nullptr), Document::Opened::New);
    QVERIFY(document.isModified());
    QVERIFY(!QFile::exists(path));
    QVERIFY(document.save(nullptr));
    QVERIFY(!document.isModified());
    // The last modifiedChanged signal carried false, the state after saving.
    QCOMPARE(modified.last().first().toBool(), false);
    Editor(document).addObject(ObjectKind::Rect, QRectF(0, 0, 100, 100));
    QVERIFY(document.isModified());
    // Undoing back to the saved step makes the document unmodified again.
    document.undoStack().undo();
    QVERIFY(!document.isModified());
    // A layout the reader would refuse is not written: the error says why.
    Editor(document).addGroup(QStringLiteral("  "));
    QString refused;
    QVERIFY(!document.save(&refused));
    QVERIFY2(refused.contains("Key"), qPrintable(refused));
    QVERIFY(document.isModified());
    // Undo removes the group, so the next failure is about the folder alone.
    document.undoStack().undo();
    // A folder that cannot be written: the layout stays unsaved, the error says why.
    QString error;
    // Saving into a folder that does not exist fails, and the document keeps its old path.
    QVERIFY(!document.saveAs(QStringLiteral("/no/existe/Otro.LST"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(document.path(), path);
}

void TestDesignerModel::templatePrintsAsItStands()
{
    const Layout layout = listingTemplate();
    const QString path = m_dir.filePath("Plantilla.PRV");
    DesignPreviewResult result;
    QString error;
    // Writes a preview of the template with the sample symbols and 3 as the page count; the result
    // reports pages, rows and any problems found.
    QVERIFY2(writeDesignPreview(layout, m_symbols, {}, path, 3, &result, &error),
             qPrintable(error));
    QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join(" / ")));
    QCOMPARE(result.pages, 3);
    PreviewReader reader;
    QVERIFY(reader.open(path, &error));
    QStringList texts;
    // Page indexes count from 0, so page 2 is the third and last page, which carries the page
    // number and the total.
    for (const DrawItem& item : reader.page(2).items)
        texts << item.text;
    // Among that page's texts must be one from the sample data, a column header, the page number
    // and the total counting result.rows rows.
    QVERIFY(texts.contains(QStringLiteral("Comercializadora del Bajío")));
    QVERIFY(texts.contains(QStringLiteral("Nombre completo")));
    QVERIFY(texts.contains(QStringLiteral("Página 3 de 3")));
    QVERIFY2(texts.contains(QStringLiteral("Total: %1").arg(result.rows)),
             qPrintable(texts.join(" | ")));
}

// Builds a main that runs the tests under a QCoreApplication with no GUI; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDesignerModel)
#include "tst_designer_model.moc"
