/*
 * Drives the report designer end to end from the main window on a demo database supplied by
 * DemoWindowFixture. It covers creating a listing from the template, dragging data fields onto the
 * table, mouse and keyboard edits, undo and redo, closing with and without saving, and printing
 * the saved file both through the window and through the command line. initTestCase builds the
 * demo once and cleanupTestCase restores the folder, while init and cleanup open and close the
 * main window around every test. openDesigner answers the scripted file dialog with a path under
 * Informes and presses the new-report button, so each test works on a DesignerWindow bound to that
 * file. The helpers send synthetic drop, mouse and key events straight to the canvas viewport and
 * find editors in the property panel by their label text.
 */
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QMimeData>
#include <QProcess>
#include <QTreeView>
#include <QtTest>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "base/XAppData.h"
#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "engine/PreviewFile.h"
#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/designer/TableGeometry.h"
#include "engine/ui/designer/DataPanel.h"
#include "engine/ui/designer/DesignCanvas.h"
#include "engine/ui/GuiEngineUi.h"
#include "engine/ui/PreviewWindow.h"
#include "engine/ui/designer/TemplateEditor.h"
#include "engine/ui/designer/DesignerWindow.h"
#include "engine/ui/designer/PropertyPanel.h"
#include "report/Diseniador.h"
#include "support/ModalWatcher.h"
#include "support/DemoWindowFixture.h"
#include "windows/ui/TForm1.h"
#include "support/PdfText.h"

using engine::designer::kTableItem;

namespace {

// A field dragged from the data tree and let go over the canvas at `scenePoint`.
void dropField(engine::ui::DesignCanvas& canvas, engine::ui::DataPanel& data, const QString& name,
               const QPointF& scenePoint)
{
    // Fields are found by "Group.field" path. A missing one fails the test with its name in the
    // message.
    const QModelIndex index = data.indexOf(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    // The mime data comes from the tree's own model, as a real drag would carry it. mimeData
    // returns a new object owned by the caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> mime(data.tree().model()->mimeData({index}));
    QVERIFY(mime);
    // Scene points are mapped to viewport coordinates, so the result depends on the canvas's
    // current zoom and scroll.
    const QPointF at = canvas.mapFromScene(scenePoint);
    // The enter event must be accepted before the drop is sent. Both go synchronously to the
    // viewport, which is where the canvas receives mouse and drag events.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &drop);
    QVERIFY(drop.isAccepted());
}

void mouse(QWidget* widget, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The event's button is always LeftButton, while `buttons` carries what is held. A release
    // passes NoButton because the left button has just been let go.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Presses at `from`, moves in steps to `to` and lets go, as a hand drags.
void drag(engine::ui::DesignCanvas& canvas, const QPointF& fromScene, const QPointF& toScene)
{
    QWidget* viewport = canvas.viewport();
    const QPointF from = canvas.mapFromScene(fromScene);
    const QPointF to = canvas.mapFromScene(toScene);
    mouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Five intermediate moves. For example, from (0,0) to (100,50) it moves through (20,10),
    // (40,20) and so on up to (100,50), so any drag threshold is passed before the release.
    for (int i = 1; i <= 5; ++i)
        mouse(viewport, QEvent::MouseMove, from + (to - from) * i / 5.0, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// The property panel's editor in the row labelled `label`, once the panel has
// been built again after the last change.
template <class T> T* panelEditor(engine::ui::DesignerWindow& window, const QString& label)
{
    QCoreApplication::processEvents();
    // A label matches only by exact text and only if it has a buddy. The buddy is tried first as
    // the wanted editor itself, then searched for the first child of that type.
    for (QLabel* l : window.propertyPanel().findChildren<QLabel*>()) {
        if (l->text() != label || !l->buddy())
            continue;
        if (auto* found = qobject_cast<T*>(l->buddy()))
            return found;
        if (auto* found = l->buddy()->findChild<T*>())
            return found;
    }
    return nullptr;
}

template <class T> T* panelWidget(engine::ui::DesignerWindow& window, const QString& text = {})
{
    QCoreApplication::processEvents();
    for (T* widget : window.propertyPanel().findChildren<T*>()) {
        // A QListWidget has no text(), so the first list found is returned and `text` is ignored.
        // if constexpr keeps the text() call from being compiled for that type.
        if constexpr (std::is_same_v<T, QListWidget>)
            return widget;
        else if (widget->text() == text)
            return widget;
    }
    return nullptr;
}

} // namespace

// The designer as the clerk uses it from the main window on the demo database:
// a new listing from the template, fields dragged onto the table, undo, saving,
// and printing what was saved.
class TestUiDesigner : public QObject, private DemoWindowFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newListingSavesTheTemplateThatPrints();
    void fieldsDraggedOntoTheTableBecomeColumnsThatPrint();
    void mouseMovesResizesAndPicksColumns();
    void clickInACellPicksItsColumnForDelete();
    void closingAsksToSaveChanges();
    void damagedFileIsReportedAndKept();
    void groupEditsInThePanelUndoAndRedo();
    void extremeLayoutsOpenAndEveryEditUndoes_data();
    void extremeLayoutsOpenAndEveryEditUndoes();
    void mainWindowWaitsForTheDesigner();
    void screenshot();

private:
    std::unique_ptr<engine::ui::DesignerWindow> openDesigner(const QString& name);
    QString printToPdf(const QString& layout);
    QString printWithoutWindow(const QString& layout);

};

void TestUiDesigner::initTestCase()
{
    // The demo is built once for the whole class. If creation fails, its error text is shown.
    QVERIFY2(createDemo(30), qPrintable(m_demo.error));
    m_ui.designerAvailable = true;
}

void TestUiDesigner::cleanupTestCase()
{
    restoreFolder();
}

void TestUiDesigner::init()
{
    openWindow();
}

void TestUiDesigner::cleanup()
{
    closeWindow();
}

// "Crear/Modificar reporte" with `name`: the engine's designer request, shown
// in a designer window as the program's engine window would show it.
std::unique_ptr<engine::ui::DesignerWindow> TestUiDesigner::openDesigner(const QString& name)
{
    // The scripted file dialog answers with this path when the new-report button asks for a file.
    // showRequestedDesigner then shows the designer opened for that path.
    const QString path = m_demo.folder.filePath("Informes/" + name);
    m_dialogs.answers = {path};
    m_window->BtnNvoRepoClick();
    return showRequestedDesigner(path, Parts::Listing);
}

QString TestUiDesigner::printToPdf(const QString& layout)
{
    // The PDF target and the layout path are answered in advance, and BtnBmp4Click takes the
    // layout before printing.
    m_ui.chosenTarget = engine::Target::Pdf;
    m_dialogs.answers = {layout};
    m_window->BtnBmp4Click();
    // The output name replaces the four-character extension: "Informes/Cuatro.LST" gives
    // "Informes/Cuatro.pdf". The file is removed first so that a stale PDF cannot pass the checks.
    const QString output = layout.chopped(4) + ".pdf";
    QFile::remove(output);
    m_window->BtnPrintReportClick();
    return pdfText(output);
}

// tabulario --imprimir, with its defaults: every payroll type, current employees.
QString TestUiDesigner::printWithoutWindow(const QString& layout)
{
    const QString output = m_demo.folder.filePath("sin-ventana.pdf");
    QFile::remove(output);
    const app::CommandLine commandLine =
        app::parseCommandLine({"--imprimir", layout, "--empresa", QString::number(m_demo.empresa),
                               "--destino", "PDF", "--salida", output, "--usuario", "DEMO"});
    // A fresh XAppData and message log, so nothing from the main window's state reaches the
    // command-line run.
    base::XAppData data;
    base::RecordingMessages messages;
    report::AppContext context{data, messages};
    context.cDirectory = m_demo.folder.path() + u'/';
    // On failure, the recorded messages are returned in place of PDF text, so the callers'
    // contains() checks fail and show the reason.
    if (app::runPrint(commandLine, context) != 0)
        return "--imprimir: " + messages.texts().join(" / ");
    return pdfText(output);
}

void TestUiDesigner::newListingSavesTheTemplateThatPrints()
{
    auto designer = openDesigner("Nuevo.LST");
    QVERIFY(designer);
    QVERIFY(designer->windowTitle().startsWith("Diseñador de reportes"));
    // A listing new from the template starts modified, before anything is saved.
    QVERIFY(designer->isWindowModified());
    // The data tree shows the company's real values and the fields' placeholders.
    engine::ui::DataPanel& data = designer->dataPanel();
    // Column 1 of the data tree holds sample values: the company's real name, and for employee
    // fields a readable placeholder.
    const QModelIndex company = data.indexOf("Empresa.Nombre");
    QCOMPARE(company.siblingAtColumn(1).data().toString(), m_demo.companyName());
    const QModelIndex number = data.indexOf("Generales.02 Numero de empleado");
    QCOMPARE(number.siblingAtColumn(1).data().toString(), QStringLiteral("Número de empleado"));
    QCOMPARE(number.parent().data().toString(), QStringLiteral("Generales"));
    // The filter ignores case. Matching fields stay findable, while nodes that do not match, such
    // as Empresa.Nombre, give an invalid index.
    data.filterBox().setText("NUMERO DE EMPLEADO");
    QVERIFY(data.indexOf("Generales.02 Numero de empleado").isValid());
    QVERIFY(!data.indexOf("Empresa.Nombre").isValid());

    // F5 paginates the layout on rows of placeholders: a few pages.
    int previewPages = 0;
    QStringList previewTexts;
    // The viewer callback stands in for a preview window. It opens the written preview file, then
    // records the page count and the texts on page 0.
    designer->setPreviewViewer([&](const QString& file) {
        engine::PreviewReader reader;
        QString error;
        QVERIFY2(reader.open(file, &error), qPrintable(error));
        previewPages = reader.pageCount();
        for (const engine::DrawItem& item : reader.page(0).items)
            previewTexts << item.text;
    });
    QTest::keyClick(designer.get(), Qt::Key_F5);
    QCOMPARE(previewPages, 3);
    QVERIFY(previewTexts.contains(m_demo.companyName()));
    QVERIFY(previewTexts.contains(QStringLiteral("Número de empleado")));

    // Ctrl+S at once writes the template.
    QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
    const QString path = m_demo.folder.filePath("Informes/Nuevo.LST");
    QVERIFY(QFileInfo::exists(path));
    // Saving clears the modified flag. No message box may appear along the way; any that does is
    // listed in the failure.
    QVERIFY(!designer->isWindowModified());
    QVERIFY2(m_demo.messages.boxes.isEmpty(), qPrintable(m_demo.messages.texts().join(" / ")));

    const QString text = printToPdf(path);
    QVERIFY2(text.contains(m_demo.companyName()), qPrintable(text.left(400)));
    QVERIFY(text.contains("Listado de empleados"));
    QVERIFY(text.contains("Página 1 de"));
    // One line per employee of the window's selection: the number, then the
    // full name (words of letters).
    const QList<int> codes = m_demo.codes(m_window->CrearCond());
    QVERIFY(!codes.isEmpty());
    // Matches a whole line of a number then at least two words of letters. For example, "  12
    // Juan Pérez" captures 12. MultilineOption makes ^ and $ match at each line.
    static const QRegularExpression line("^\\s*(\\d+)\\s+\\p{L}+( \\p{L}+)+\\s*$",
                                         QRegularExpression::MultilineOption);
    QList<int> printed;
    for (auto it = line.globalMatch(text); it.hasNext();)
        printed.append(it.next().captured(1).toInt());
    QCOMPARE(printed, codes);

    // The same file printed with no window: the same employees, numbers and names.
    const QString batch = printWithoutWindow(path);
    QVERIFY2(batch.contains(m_demo.companyName()), qPrintable(batch.left(400)));
    QList<int> batchPrinted;
    for (auto it = line.globalMatch(batch); it.hasNext();)
        batchPrinted.append(it.next().captured(1).toInt());
    // Both lists are sorted, so the command-line print must hold the same employees but may list
    // them in another order.
    std::sort(batchPrinted.begin(), batchPrinted.end());
    QList<int> sortedCodes = codes;
    std::sort(sortedCodes.begin(), sortedCodes.end());
    QCOMPARE(batchPrinted, sortedCodes);
}

void TestUiDesigner::fieldsDraggedOntoTheTableBecomeColumnsThatPrint()
{
    auto designer = openDesigner("Cuatro.LST");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    engine::ui::DesignCanvas& canvas = designer->canvas();
    engine::ui::DataPanel& data = designer->dataPanel();
    // Start from an empty table: the clerk deletes both template columns.
    for (int i = 0; i < 2; ++i) {
        document.setSelection({kTableItem});
        document.setCurrentColumn(0);
        QTest::keyClick(&canvas, Qt::Key_Delete);
    }
    QCOMPARE(document.layout().table.columns.size(), 0);

    const QStringList fields{"Generales.02 Numero de empleado", "Personales.01 Apellido paterno",
                             "Generales.08 Fecha de alta", "Generales.22 Cuota diaria"};
    for (const QString& field : fields) {
        // The table rect is read again for each drop because an added column may change it. Each
        // field is let go 20 units inside the right edge and 100 below the top.
        const QRectF table = document.layout().table.rect;
        dropField(canvas, data, field, QPointF(table.right() - 20, table.top() + 100));
    }
    const engine::TableObject& table = document.layout().table;
    QCOMPARE(table.columns.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(table.columns[i].expression, "[" + fields[i] + "]");
    QCOMPARE(table.columns[1].header, QStringLiteral("Apellido paterno"));

    // Ctrl+Z takes the last column away again; the Edit menu names the step.
    QCOMPARE(designer->action("deshacer")->text(), QStringLiteral("Deshacer agregar columna"));
    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table.columns.size(), 3);
    QTest::keyClick(&canvas, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(table.columns.size(), 4);

    QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
    const QString path = m_demo.folder.filePath("Informes/Cuatro.LST");
    // The layout is copied right after Ctrl+S, so that the reopened file can be compared with what
    // was saved.
    const engine::Layout saved = document.layout();
    const QString text = printToPdf(path);
    QVERIFY2(m_ui.messages.isEmpty(), qPrintable(m_ui.messages.join(" / ")));
    for (const char* header :
         {"Numero de empleado", "Apellido paterno", "Fecha de alta", "Cuota diaria"})
        QVERIFY2(text.contains(header), qPrintable(text.left(600)));
    // Every row holds the four values: number as it is, surname, date, and the
    // amount with two decimals and thousands separators.
    static const QRegularExpression row(
        "^\\s*(\\d+)\\s+\\p{L}[\\p{L} "
        "]*\\s+\\d\\d/\\d\\d/\\d{4}\\s+\\d{1,3}(,\\d{3})*\\.\\d\\d\\s*$",
        QRegularExpression::MultilineOption);
    QList<int> printed;
    for (auto it = row.globalMatch(text); it.hasNext();)
        printed.append(it.next().captured(1).toInt());
    QCOMPARE(printed, m_demo.codes(m_window->CrearCond()));

    // Reopened, the file shows exactly what was saved.
    designer->close();
    auto again = openDesigner("Cuatro.LST");
    QVERIFY(again);
    QVERIFY(again->document().layout() == saved);
    QVERIFY(!again->isWindowModified());
}

void TestUiDesigner::mouseMovesResizesAndPicksColumns()
{
    auto designer = openDesigner("Raton.LST");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    engine::ui::DesignCanvas& canvas = designer->canvas();
    // Zoom 1 and both kinds of snapping off, so a drag lands where it ends, within the 5-unit
    // tolerance used below.
    canvas.setZoom(1.0);
    canvas.snapSettings().toGrid = false;
    canvas.snapSettings().toObjects = false;
    const engine::Layout& layout = document.layout();
    // A copy, so the original rect stays available after the object moves.
    const engine::LayoutObject title = layout.objects.first();
    canvas.centerOn(title.rect.center());

    // A drag moves the object it starts on: one step, "mover".
    drag(canvas, title.rect.center(), title.rect.center() + QPointF(200, 100));
    QCOMPARE(document.selection(), QList<int>{title.id});
    const QRectF moved = layout.object(title.id)->rect;
    QVERIFY2(qAbs(moved.left() - title.rect.left() - 200) < 5,
             qPrintable(QString::number(moved.left())));
    QCOMPARE(document.undoStack().undoText(), QStringLiteral("mover"));

    // Its bottom-right grip resizes it.
    drag(canvas, moved.bottomRight(), moved.bottomRight() + QPointF(100, 50));
    const QRectF resized = layout.object(title.id)->rect;
    QCOMPARE(resized.topLeft(), moved.topLeft());
    QVERIFY(qAbs(resized.width() - moved.width() - 100) < 5);
    QCOMPARE(document.undoStack().undoText(), QStringLiteral("cambiar tamaño"));

    // Arrow keys move the selection a millimetre; with Shift a centimetre.
    QTest::keyClick(&canvas, Qt::Key_Right);
    QTest::keyClick(&canvas, Qt::Key_Down, Qt::ShiftModifier);
    // Layout units are tenths of a millimetre: Right adds 10 to x, and Shift+Down adds 100 to y.
    QCOMPARE(layout.object(title.id)->rect.topLeft(), resized.topLeft() + QPointF(10, 100));

    // The first column's right border, dragged, widens it; a header dragged
    // past the next one swaps them.
    const engine::TableObject table = layout.table;
    // columnEdges lists border x positions from the table's left edge, so [1] is the first
    // column's right border, and [1] to [2] spans the second column.
    const double border = engine::designer::columnEdges(table)[1];
    canvas.centerOn(QPointF(border, table.rect.top()));
    drag(canvas, QPointF(border, table.rect.top() + 200),
         QPointF(border + 150, table.rect.top() + 200));
    QVERIFY(qAbs(layout.table.columns[0].width - table.columns[0].width - 150) < 5);
    const double header = table.rect.top() + table.headerHeight / 2;
    const QList<double> edges = engine::designer::columnEdges(layout.table);
    // The drag starts inside the first header and ends just inside the third column's left border,
    // past the second column, so the first two columns swap.
    drag(canvas, QPointF(edges[0] + 20, header), QPointF(edges[2] - 10, header));
    QCOMPARE(layout.table.columns[0].expression, table.columns[1].expression);
    QCOMPARE(document.undoStack().undoText(), QStringLiteral("mover columna"));

    // A rubber band around the second and third heading lines picks them (the
    // first one was moved away above).
    document.setSelection({});
    canvas.centerOn(QPointF(500, 150));
    drag(canvas, QPointF(50, 140), QPointF(1400, 270));
    // The band is drawn from an empty point. It must enclose objects 1 and 2 only, since object 0
    // was moved away.
    QCOMPARE(document.selection(), (QList<int>{layout.objects[1].id, layout.objects[2].id}));
}

void TestUiDesigner::clickInACellPicksItsColumnForDelete()
{
    auto designer = openDesigner("Celda.LST");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    engine::ui::DesignCanvas& canvas = designer->canvas();
    canvas.setZoom(1.0);
    const engine::Layout& layout = document.layout();
    const engine::TableObject table = layout.table;
    QCOMPARE(table.columns.size(), 2);
    const QList<double> edges = engine::designer::columnEdges(table);
    // The cell point is halfway across the second column and 1.5 row heights below the header, in
    // the middle of the second sample row.
    const QPointF cell((edges[1] + edges[2]) / 2,
                       table.rect.top() + table.headerHeight + 1.5 * table.rowHeight);
    canvas.centerOn(cell);
    auto click = [&](const QPointF& scene) {
        const QPointF at = canvas.mapFromScene(scene);
        mouse(canvas.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(canvas.viewport(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    };

    // A click in the second row of the second column picks that column; Delete
    // takes only it away, as one step that Ctrl+Z brings back.
    click(cell);
    QCOMPARE(document.selection(), QList<int>{engine::designer::kTableItem});
    QCOMPARE(document.currentColumn(), 1);
    QTest::keyClick(&canvas, Qt::Key_Delete);
    QVERIFY(layout.table.present);
    QCOMPARE(layout.table.columns.size(), 1);
    QCOMPARE(layout.table.columns[0].expression, table.columns[0].expression);
    QCOMPARE(designer->action("deshacer")->text(), QStringLiteral("Deshacer borrar columna"));
    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
    // One undo restores the whole table, equal to the copy taken before the click.
    QCOMPARE(layout.table, table);

    // The body under the sample rows takes the whole table again.
    click(cell);
    // Five row heights below the header lies the body under the sample rows. A click there selects
    // the table with no current column (-1).
    const QPointF body(cell.x(), table.rect.top() + table.headerHeight + 5 * table.rowHeight);
    canvas.centerOn(body);
    click(body);
    QCOMPARE(document.selection(), QList<int>{engine::designer::kTableItem});
    QCOMPARE(document.currentColumn(), -1);
}

void TestUiDesigner::closingAsksToSaveChanges()
{
    auto designer = openDesigner("Cerrar.LST");
    QVERIFY(designer);
    const QString path = m_demo.folder.filePath("Informes/Cerrar.LST");
    // Cancelar: the window stays open and nothing is written.
    m_demo.messages.choices = {base::Messages::Answer::Cancel};
    QVERIFY(!designer->close());
    QVERIFY(designer->isVisible());
    QCOMPARE(m_demo.messages.last().text,
             QStringLiteral("¿Desea guardar los cambios en Cerrar.LST?"));
    // The designer was opened for a new file, so with No it must still not exist.
    QVERIFY(!QFileInfo::exists(path));
    // No: it closes without saving.
    m_demo.messages.choices = {base::Messages::Answer::No};
    QVERIFY(designer->close());
    QVERIFY(!QFileInfo::exists(path));
    // Sí: it saves, then closes.
    designer = openDesigner("Cerrar.LST");
    m_demo.messages.choices = {base::Messages::Answer::Yes};
    QVERIFY(designer->close());
    QVERIFY(QFileInfo::exists(path));
}

void TestUiDesigner::damagedFileIsReportedAndKept()
{
    const QString path = m_demo.folder.filePath("Informes/Dañado.LST");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray content =
        "[Layout]\nFormat=1\nType=List\n[Table]\nRect=100,300,1900,2000\nRowHeight=mucho\n";
    file.write(content);
    file.close();
    auto designer = openDesigner("Dañado.LST");
    QVERIFY(designer);
    QCOMPARE(m_demo.messages.boxes.size(), 1);
    QVERIFY2(m_demo.messages.last().text.contains("Dañado.LST, línea 6"),
             qPrintable(m_demo.messages.last().text));
    // No avoids saving on close, so the damaged file must be left byte for byte as written.
    m_demo.messages.choices = {base::Messages::Answer::No};
    designer->close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// The group level's properties edited in the panel, then undone and redone
// with the keys: the layout and the panel go back and forth together.
void TestUiDesigner::groupEditsInThePanelUndoAndRedo()
{
    const QString path = m_demo.folder.filePath("Informes/Grupos.LST");
    QFile::remove(path);
    QVERIFY(QFile::copy(":/demo/layouts/Empleados por centro.LST", path));
    // Files copied out of Qt resources keep their read-only permissions, so owner write is set to
    // let the designer save.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto designer = openDesigner("Grupos.LST");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    const engine::Layout& layout = document.layout();
    const engine::Layout opened = layout;
    QCOMPARE(opened.groups.size(), 1);
    // With nothing selected, the panel shows the group list and the level properties used below.
    document.setSelection({});
    QListWidget* levels = panelWidget<QListWidget>(*designer);
    QVERIFY(levels);
    levels->setCurrentRow(0);

    auto* header = panelEditor<QDoubleSpinBox>(*designer, "Alto del encabezado");
    QVERIFY(header);
    // The panel shows millimetres while the layout stores tenths, so 12.0 in the panel is 120 in
    // the layout.
    QCOMPARE(header->value(), opened.groups[0].headerHeight / 10.0);
    header->setValue(12.0);
    QCOMPARE(layout.groups[0].headerHeight, 120.0);
    auto* newPage = panelWidget<QCheckBox>(*designer, "Cada grupo en una página nueva");
    QVERIFY(newPage && !newPage->isChecked());
    newPage->click();
    QVERIFY(layout.groups[0].newPage);
    auto* key = panelEditor<QLineEdit>(*designer, "Clave");
    QVERIFY(key);
    key->setText("[Generales.18 Nombre del centro]");
    // setText does not emit editingFinished. It is emitted by hand, as leaving the field would.
    Q_EMIT key->editingFinished();
    QCOMPARE(layout.groups[0].key, QStringLiteral("[Generales.18 Nombre del centro]"));
    auto* remove = panelWidget<QToolButton>(*designer, "Quitar");
    QVERIFY(remove);
    // Removing the level also removes its group header and footer objects, as the loop checks.
    remove->click();
    QVERIFY(layout.groups.isEmpty());
    for (const engine::LayoutObject& o : layout.objects)
        QVERIFY(o.area != engine::Area::GroupHeader && o.area != engine::Area::GroupFooter);
    QCOMPARE(designer->action("deshacer")->text(), QStringLiteral("Deshacer quitar grupo"));
    const engine::Layout edited = layout;

    // Four edits were made (height, new page, key, removal), so four undos return to the file as
    // opened. That clears the modified flag, and the panel must show the old values again.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&designer->canvas(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(layout == opened);
    QVERIFY(!designer->isWindowModified());
    // The panel is rebuilt after undo, so the level is picked again before its editors are read.
    panelWidget<QListWidget>(*designer)->setCurrentRow(0);
    QCOMPARE(panelEditor<QDoubleSpinBox>(*designer, "Alto del encabezado")->value(),
             opened.groups[0].headerHeight / 10.0);
    QVERIFY(!panelWidget<QCheckBox>(*designer, "Cada grupo en una página nueva")->isChecked());
    QCOMPARE(panelEditor<QLineEdit>(*designer, "Clave")->text(), opened.groups[0].key);

    // Three redos restore height, new page and key. The fourth redo removes the level again,
    // giving exactly the edited layout.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&designer->canvas(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(panelEditor<QDoubleSpinBox>(*designer, "Alto del encabezado")->value(), 12.0);
    QVERIFY(panelWidget<QCheckBox>(*designer, "Cada grupo en una página nueva")->isChecked());
    QTest::keyClick(&designer->canvas(), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(layout == edited);
    // No is queued for any save question asked as the test ends.
    m_demo.messages.choices = {base::Messages::Answer::No};
}

void TestUiDesigner::extremeLayoutsOpenAndEveryEditUndoes_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each row below is a whole layout file in the format the designer reads, headed by the same
    // three lines.
    const QByteArray head = "[Layout]\nFormat=1\nType=List\n";
    QByteArray manyColumns = head + "[Table]\nRect=100,300,1900,2000\nColumns=200\n";
    for (int i = 1; i <= 200; ++i)
        manyColumns += "[Column." + QByteArray::number(i) + "]\nExpression=[c" +
                       QByteArray::number(i) + "]\nWidth=1\n";
    QTest::newRow("200 columns a tenth of a millimetre wide") << manyColumns;
    QTest::newRow("a table far off a 1 cm page")
        << head + "PageWidth=100\nPageHeight=100\n[Table]\nRect=100000,100000,100000,100000\n"
                  "HeaderHeight=3000\nRowHeight=10\nColumns=1\n[Column.1]\nExpression=[a]\n"
                  "Width=100000\n";
    QTest::newRow("a 10 m page")
        << head + "PageWidth=100000\nPageHeight=100000\n[Table]\nRect=0,0,100000,100000\n"
                  "RowHeight=10\nColumns=1\n[Column.1]\nExpression=[a]\nWidth=1\n";
    QTest::newRow("negative and empty boxes")
        << head + "[Object.1]\nKind=Text\nRect=-100000,-100000,-100000,-100000\nText=hola\n"
                  "[Object.2]\nKind=Rectangle\nRect=500,500,-400,-400\n"
                  "[Object.3]\nKind=Barcode\nRect=100,100,0,0\nSource=[x]\n"
                  "[Object.4]\nKind=Image\nRect=100,100,100000,100000\nSource=[y]\n";
    QByteArray deepGroups = head + "[Table]\nRect=100,300,1900,2000\nColumns=0\n";
    for (int i = 1; i <= 8; ++i) {
        const QByteArray n = QByteArray::number(i);
        deepGroups += "[Group." + n + "]\nKey=[k" + n + "]\nHeaderHeight=3000\nFooterHeight=3000\n";
        deepGroups += "[Object." + n + "]\nKind=Text\nArea=GroupFooter\nGroup=" + n +
                      "\nRect=0,-50,100,100000\nText=x\n";
    }
    QTest::newRow("eight group levels with 10 m bands") << deepGroups;
}

// Layouts at the edges of what a file may hold open without a word; every kind
// of edit on them, the group levels' too, undoes and redoes exactly and saves
// what reopens the same. (Some edits are refused with a message on the way:
// pasting a copied table, previewing a band taller than the page.)
void TestUiDesigner::extremeLayoutsOpenAndEveryEditUndoes()
{
    QFETCH(QByteArray, content);
    const QString path = m_demo.folder.filePath("Informes/Extremo.LST");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    auto designer = openDesigner("Extremo.LST");
    QVERIFY(designer);
    QVERIFY2(m_demo.messages.boxes.isEmpty(), qPrintable(m_demo.messages.texts().join(" / ")));
    designer->setPreviewViewer([](const QString&) {});
    engine::designer::Document& document = designer->document();
    const engine::Layout opened = document.layout();

    // Actions are found by name and triggered in order. A missing name fails with that name.
    for (const char* name :
         {"seleccionarTodo", "duplicar", "alinearIzquierda", "distribuirVertical", "igualarAncho",
          "copiar", "pegar", "traerAlFrente", "ajustarPagina", "acercar", "acercar", "acercar",
          "ajustarAncho", "vistaPrevia"}) {
        QAction* action = designer->action(name);
        QVERIFY2(action, name);
        action->trigger();
    }
    QTest::keyClick(&designer->canvas(), Qt::Key_Right);
    QTest::keyClick(&designer->canvas(), Qt::Key_Down, Qt::ShiftModifier);
    designer->editor().addGroup("[Generales.18 Nombre del centro]");
    designer->editor().moveGroup(document.layout().groups.size() - 1, 0);
    designer->editor().removeGroup(1);
    // The short wait lets pending events run before the edited layout is copied.
    QTest::qWait(20);
    const engine::Layout edited = document.layout();
    // The edits must have changed the layout, or the undo check below would prove nothing.
    QVERIFY(!(edited == opened));

    QUndoStack& steps = document.undoStack();
    // Undoing every step must give back the layout as opened, and redoing every step the edited
    // one, exactly.
    while (steps.canUndo())
        steps.undo();
    QVERIFY(document.layout() == opened);
    while (steps.canRedo())
        steps.redo();
    QVERIFY(document.layout() == edited);

    // Edits at the limits stop there: what was made can be saved.
    QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(!designer->isWindowModified(), qPrintable(m_demo.messages.texts().join(" / ")));
    designer->close();
    m_demo.messages.clear();
    // The messages are cleared so that any complaint on reopening shows up alone.
    auto again = openDesigner("Extremo.LST");
    QVERIFY2(m_demo.messages.boxes.isEmpty(), qPrintable(m_demo.messages.texts().join(" / ")));
    QVERIFY(again);
    QVERIFY(again->document().layout() == edited);
}

void TestUiDesigner::mainWindowWaitsForTheDesigner()
{
    // The program's own engine windows: "Crear/Modificar reporte" runs the
    // designer modally and goes on when it is closed.
    engine::ui::GuiEngineUi engineUi(m_demo.messages, m_dialogs);
    m_demo.context.engineUi = &engineUi;
    windows::ui::TForm1 window(m_demo.context);
    m_demo.context.engineUi = &m_ui;
    const QString path = m_demo.folder.filePath("Informes/Modal.LST");
    m_dialogs.answers = {path};

    QString title;
    bool modal = false;
    QSize size;
    {
        // The watcher calls back with the widget shown modally, which must be the designer. Its
        // title, modality and size are recorded, then it is saved.
        ModalWatcher watcher(
            [&](QWidget* shown) {
                auto* designer = qobject_cast<engine::ui::DesignerWindow*>(shown);
                QVERIFY(designer);
                title = designer->windowTitle();
                modal = designer->windowModality() == Qt::ApplicationModal;
                size = designer->size();
                designer->action("guardar")->trigger();
            },
            20000);
        // BtnNvoRepoClick returns only after the modal designer is done, so the recorded values
        // are checked after this block.
        window.BtnNvoRepoClick();
    }

    // "[*]" is Qt's placeholder in a window title for the modified mark.
    QCOMPARE(title, QStringLiteral("Diseñador de reportes - Modal.LST[*]"));
    QVERIFY(modal);
    QVERIFY(size.width() >= 800 && size.height() >= 560);
    QVERIFY(QFileInfo::exists(path));
}

void TestUiDesigner::screenshot()
{
    // Set TABULARIO_SCREENSHOTS to a folder to look at the designer.
    const QString folder = qEnvironmentVariable("TABULARIO_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("TABULARIO_SCREENSHOTS is not set");
    auto designer = openDesigner("Pantalla.LST");
    QVERIFY(designer);
    const engine::TableObject& table = designer->document().layout().table;
    for (const char* field : {"Personales.01 Apellido paterno", "Generales.08 Fecha de alta",
                              "Generales.22 Cuota diaria"})
        dropField(designer->canvas(), designer->dataPanel(), field,
                  QPointF(table.rect.right() - 20, table.rect.top() + 100));
    // The table and its third column are selected, so the shot shows a picked column.
    designer->document().setSelection({kTableItem});
    designer->document().setCurrentColumn(2);
    designer->dataPanel().tree().expand(
        designer->dataPanel().indexOf("Generales.02 Numero de empleado").parent());
    QTest::qWait(200);
    QVERIFY(designer->grab().save(QDir(folder).filePath("designer.png")));

    designer->canvas().setZoomMode(engine::ui::DesignCanvas::ZoomMode::FitPage);
    QTest::qWait(100);
    QVERIFY(designer->grab().save(QDir(folder).filePath("designer-page.png")));

    // The editor takes the symbols of the last design requested through m_ui.
    engine::ui::TemplateEditor editor(*m_ui.lastDesign.symbols, true, designer.get());
    editor.setText(
        "Total: {Format(Sum([Generales.22 Cuota diaria]), \"$#,##0.00\")} de [Empresa.Nombre");
    editor.show();
    QTest::qWait(100);
    QVERIFY(editor.grab().save(QDir(folder).filePath("designer-editor.png")));
    editor.hide();

    // A grouped sample: its group bands under the page.
    QFile::remove(m_demo.folder.filePath("Informes/Por centro.LST"));
    QVERIFY(QFile::copy(":/demo/layouts/Empleados por centro.LST",
                        m_demo.folder.filePath("Informes/Por centro.LST")));
    auto grouped = openDesigner("Por centro.LST");
    QVERIFY(grouped);
    grouped->canvas().setZoom(0.5);
    grouped->canvas().centerOn(QPointF(1000, 3600));
    QTest::qWait(100);
    QVERIFY(grouped->grab().save(QDir(folder).filePath("designer-groups.png")));
    grouped->document().setSelection({});
    QTest::qWait(100);
    QVERIFY(grouped->grab().save(QDir(folder).filePath("designer-groups-panel.png")));
    m_demo.messages.choices = {base::Messages::Answer::No};
    grouped->close();

    // The viewer shows a real PreviewWindow on the written file and saves a picture of it.
    // showPreview starts it.
    designer->setPreviewViewer([&](const QString& file) {
        engine::PreviewReader reader;
        QVERIFY(reader.open(file, nullptr));
        base::ScriptedFileDialogs dialogs;
        engine::ui::PreviewWindow preview(reader, m_demo.messages, dialogs, designer.get());
        preview.resize(1200, 850);
        preview.show();
        QTest::qWait(200);
        QVERIFY(preview.grab().save(QDir(folder).filePath("designer-preview.png")));
    });
    designer->showPreview();
}

QTEST_MAIN(TestUiDesigner)
#include "tst_ui_designer.moc"
