/*
 * Drives the badge designer as DemoWindowFixture's main window opens it, feeding it synthetic
 * mouse moves, drag-and-drop, key clicks and scripted dialog answers. It then checks the saved
 * layout files and the PDFs printed from them by running the pdfinfo, pdfimages and pdftotext
 * command-line tools. The demo folder, with photos, is built once in initTestCase and restored in
 * cleanupTestCase, while init and cleanup open and close the main window around every test. Tests
 * reach the designer through openDesigner and print through printToPdf. Both load
 * m_dialogs.answers with the file the main window's button will ask for before clicking it.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QtTest>

#include "base/Profile.h"
#include "engine/Barcodes.h"
#include "engine/LabelStocks.h"
#include "engine/LayoutCommands.h"
#include "engine/LayoutFile.h"
#include "engine/PreviewFile.h"
#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/ui/GuiEngineUi.h"
#include "engine/ui/designer/CanvasItems.h"
#include "engine/ui/designer/DataPanel.h"
#include "engine/ui/designer/DesignCanvas.h"
#include "engine/ui/designer/DesignScene.h"
#include "engine/ui/designer/DesignerWindow.h"
#include "engine/ui/designer/LabelParts.h"
#include "engine/ui/designer/LabelStockDialog.h"
#include "engine/ui/designer/PropertyPanel.h"
#include "engine/ui/designer/SheetDrawing.h"
#include "support/ModalWatcher.h"
#include "support/DemoWindowFixture.h"
#include "windows/ui/TForm1.h"

namespace {

// Names as the data panel lists them; a name dropped on an object becomes its text in brackets,
// e.g. "[" + kNumber + "]".
const QString kNumber = QStringLiteral("Empleado.02 Código de empleado");
const QString kPhoto = QStringLiteral("Empleado.15 Foto del trabajador (Ubicacion)");

// Returns the program's standard output, or an empty string if it has not finished within 20
// seconds, which also covers a program that could not start; callers then see no pages, pictures
// or text.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    // Reads the "Pages:" line of pdfinfo's output; with no match the capture is empty and toInt
    // gives 0.
    static const QRegularExpression pages("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    return pages.match(run("pdfinfo", {path})).captured(1).toInt();
}

// Pictures drawn on the pages of a PDF (pdfimages lists one per line after a
// two-line header).
int pdfPictures(const QString& path)
{
    // qMax keeps an empty listing at 0 rather than -2; e.g. a header plus 5 picture lines gives 7
    // - 2 = 5.
    return qMax(0,
                int(run("pdfimages", {"-list", path}).split('\n', Qt::SkipEmptyParts).size()) - 2);
}

void mouse(QWidget* widget, QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
{
    // The changed button is always the left one; buttons carries the state after the event, so a
    // release passes NoButton. at is in the widget's coordinates and the global position is mapped
    // from it.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drawing tool dragged over the label from `from` to `to` (label coordinates).
void draw(engine::ui::DesignerWindow& window, const char* tool, const QPointF& from,
          const QPointF& to)
{
    // Triggers the tool's action by name, then presses at the start, moves in five even steps
    // (20%, 40%, ... 100% of the way) and releases at the end, all on the viewport, where a
    // graphics view takes its mouse events.
    window.action(QLatin1String(tool))->trigger();
    engine::ui::DesignCanvas& canvas = window.canvas();
    QWidget* viewport = canvas.viewport();
    // mapFromScene turns label coordinates into whole viewport pixels.
    const QPointF a = canvas.mapFromScene(from);
    const QPointF b = canvas.mapFromScene(to);
    mouse(viewport, QEvent::MouseButtonPress, a, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        mouse(viewport, QEvent::MouseMove, a + (b - a) * i / 5.0, Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, b, Qt::NoButton);
}

// A name dragged from the data tree and let go over the label at `point`.
void dropName(engine::ui::DesignerWindow& window, const QString& name, const QPointF& point)
{
    engine::ui::DataPanel& data = window.dataPanel();
    const QModelIndex index = data.indexOf(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    // The drag carries the same MIME data the tree's model gives for that row.
    std::unique_ptr<QMimeData> mime(data.tree().model()->mimeData({index}));
    engine::ui::DesignCanvas& canvas = window.canvas();
    const QPointF at = canvas.mapFromScene(point);
    // The viewport sees a drag-enter before the drop, as in a real drag; the enter event takes a
    // whole point.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas.viewport(), &drop);
    // isAccepted tells the canvas took the drop; callers check what it did with the name.
    QVERIFY(drop.isAccepted());
}

// The property panel once it has caught up: it builds its form again from the
// event loop after the selection changes.
engine::ui::PropertyPanel& panel(engine::ui::DesignerWindow& window)
{
    QCoreApplication::processEvents();
    return window.propertyPanel();
}

// The property editor of the row labelled `label` in the panel.
template <class T> T* editor(engine::ui::DesignerWindow& window, const QString& label)
{
    // Finds a label with that exact text and a buddy; the editor is the buddy itself or, when the
    // buddy is a container, its first child of type T. Returns nullptr if no row matches.
    for (QLabel* l : panel(window).findChildren<QLabel*>()) {
        if (l->text() != label || !l->buddy())
            continue;
        if (auto* found = qobject_cast<T*>(l->buddy()))
            return found;
        if (auto* found = l->buddy()->findChild<T*>())
            return found;
    }
    return nullptr;
}

void typeInto(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    // setText does not emit editingFinished, so the signal is emitted by hand for the panel to
    // apply the text as if the field had been left.
    edit->setText(text);
    Q_EMIT edit->editingFinished();
}

} // namespace

// The badge designer as the clerk uses it from the main window on the demo
// database: the new badge's template, a barcode and a picture placed and
// printed, the stock changed to a sheet of ten, the first label of a part-used
// sheet, and files of the other kind refused.
class TestUiBadgeDesigner : public QObject, private DemoWindowFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newBadgeOpensLargeAndPrintsTheTemplate();
    void barcodeAndPicturePlacedPrintThroughThePrintJob();
    void sheetOfTenFromTheStockChooser();
    void canvasDrawsCodesWithTheSamples();
    void sheetViewPicksTheFirstLabel();
    void fileOfTheOtherKindIsRefused_data();
    void fileOfTheOtherKindIsRefused();
    void screenshot();

private:
    std::unique_ptr<engine::ui::DesignerWindow> openDesigner(const QString& name);
    QString printToPdf(const QString& layout);

};

void TestUiBadgeDesigner::initTestCase()
{
    // Photos must be asked for before the demo is built; the tests print them and count pictures.
    m_demo.withPhotos = true;
    QVERIFY2(createDemo(24), qPrintable(m_demo.error));
    m_ui.designerAvailable = true;
}

void TestUiBadgeDesigner::cleanupTestCase()
{
    restoreFolder();
}

void TestUiBadgeDesigner::init()
{
    openWindow();
}

void TestUiBadgeDesigner::cleanup()
{
    closeWindow();
}

// "Crear/Modificar Gafette" with `name`: the engine's designer request shown in
// a designer window with the label parts, as the program's engine windows show it.
std::unique_ptr<engine::ui::DesignerWindow> TestUiBadgeDesigner::openDesigner(const QString& name)
{
    const QString path = m_demo.folder.filePath("Informes/" + name);
    // The queued answer gives the main window's file request the layout's path, which is then used
    // to show the designer with the label parts.
    m_dialogs.answers = {path};
    m_window->BtnNvoGafetteClick();
    return showRequestedDesigner(path, Parts::Label);
}

QString TestUiBadgeDesigner::printToPdf(const QString& layout)
{
    // The print goes to PDF, and the queued answer picks the layout for the main window's print
    // button.
    m_ui.chosenTarget = engine::Target::Pdf;
    m_dialogs.answers = {layout};
    m_window->BtnimprimirGafetteClick();
    // chopped(4) drops the four-character extension, so "Informes/Colocar.GAF" prints to
    // "Informes/Colocar.pdf"; an old file of that name is removed first so a print that writes
    // nothing cannot pass on a stale PDF.
    const QString output = layout.chopped(4) + ".pdf";
    QFile::remove(output);
    m_window->BtnPrintGafetteClick();
    // The path is returned whether or not the print wrote it; a missing file shows up as zero
    // pages and empty text.
    return output;
}

void TestUiBadgeDesigner::newBadgeOpensLargeAndPrintsTheTemplate()
{
    // The program's own engine windows: a large "Diseñador gafetes" window,
    // modal over the main window, where Ctrl+S at once saves the template.
    engine::ui::GuiEngineUi engineUi(m_demo.messages, m_dialogs);
    // The real engine UI is in the context only while this TForm1 is built; the scripted one is
    // put back at once for every later window.
    m_demo.context.engineUi = &engineUi;
    auto window = std::make_unique<windows::ui::TForm1>(m_demo.context);
    m_demo.context.engineUi = &m_ui;
    const QString path = m_demo.folder.filePath("Informes/Gafete nuevo.GAF");
    // The file dialog is answered with a .txt name, while the saved template is expected under the
    // .GAF path above.
    m_dialogs.answers = {m_demo.folder.filePath("Informes/Gafete nuevo.txt")};

    QString title;
    bool modal = false, sheetView = false;
    QSize size;
    bool deadlinePassed = false;
    // BtnNvoGafetteClick below does not return while the modal designer is open, so this timer,
    // running in the nested loop, looks every 50 ms for a visible DesignerWindow, records its
    // title, modality, size and sheet-view action, saves with Ctrl+S and closes it.
    QTimer act;
    act.setInterval(50);
    connect(&act, &QTimer::timeout, this, [&] {
        engine::ui::DesignerWindow* designer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<engine::ui::DesignerWindow*>(w))
                designer = d;
        if (!designer || !designer->isVisible())
            return;
        act.stop();
        title = designer->windowTitle();
        modal = designer->windowModality() == Qt::ApplicationModal;
        size = designer->size();
        sheetView = designer->action("verHoja") != nullptr;
        designer->activateWindow();
        // Ctrl+S is sent only if the designer becomes active; otherwise it closes unsaved and the
        // load below fails.
        if (QTest::qWaitForWindowActive(designer))
            QTest::keyClick(designer, Qt::Key_S, Qt::ControlModifier);
        designer->close();
    });
    act.start();
    // A designer that never shows up (or never closes) fails instead of hanging.
    QTimer::singleShot(20000, this, [&] {
        deadlinePassed = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<engine::ui::DesignerWindow*>(w)) {
                m_demo.messages.choices = {base::Messages::Answer::No};
                w->close();
            }
    });
    window->BtnNvoGafetteClick();
    QVERIFY(!deadlinePassed);
    // The print below goes through the scripted engine windows again.
    window.reset();
    m_window = std::make_unique<windows::ui::TForm1>(m_demo.context);
    QCOMPARE(title, QStringLiteral("Diseñador gafetes - Gafete nuevo.GAF[*]"));
    QVERIFY(modal);
    QVERIFY(sheetView);
    // At least 800 by 560 pixels.
    QVERIFY(size.width() >= 800 && size.height() >= 560);
    // No message box may have been shown; the failure lists their texts.
    QVERIFY2(m_demo.messages.boxes.isEmpty(), qPrintable(m_demo.messages.texts().join(" / ")));

    engine::Layout saved;
    QString error;
    QVERIFY2(engine::layoutfile::load(path, &saved, &error), qPrintable(error));
    QCOMPARE(saved.type, engine::ProjectType::Label);
    // The saved template is a label layout on the "CR80" stock.
    QCOMPARE(saved.labels.stock, QStringLiteral("CR80"));

    // One card per employee with names, number and photo; every code drawable.
    const QString pdf = printToPdf(path);
    QVERIFY2(m_ui.messages.isEmpty(), qPrintable(m_ui.messages.join(" / ")));
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    // Each card carries "No. de empleado:" once, so its count is the number of cards printed, and
    // with one card per page it must equal the page count.
    const int employees = text.count(QStringLiteral("No. de empleado:"));
    QVERIFY(employees > 0);
    QCOMPARE(pdfPages(pdf), employees);
    // The company name may be printed in upper case.
    QVERIFY(text.contains(m_demo.companyName().toUpper()) || text.contains(m_demo.companyName()));
    QVERIFY(!text.contains(QStringLiteral("Código inválido")));
    // At least one picture for every two cards, e.g. 20 cards need 10 pictures.
    QVERIFY2(pdfPictures(pdf) >= employees / 2, qPrintable(QString::number(pdfPictures(pdf))));
}

void TestUiBadgeDesigner::barcodeAndPicturePlacedPrintThroughThePrintJob()
{
    auto designer = openDesigner("Colocar.GAF");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    // An empty card: the clerk deletes the template's objects.
    QTest::keyClick(&designer->canvas(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&designer->canvas(), Qt::Key_Delete);
    QVERIFY(document.layout().objects.isEmpty());

    // A barcode drawn on the card, the employee number dropped onto it.
    draw(*designer, "insertarCodigo", QPointF(430, 250), QPointF(820, 500));
    QCOMPARE(document.layout().objects.size(), 1);
    // Drawing with the barcode tool adds exactly one object, whose id is kept to look it up after
    // later edits.
    const int code = document.layout().objects.first().id;
    QCOMPARE(document.layout().object(code)->kind, engine::ObjectKind::Barcode);
    // The drop lands inside the barcode, so it fills that object's text instead of adding one: the
    // count stays 1.
    dropName(*designer, kNumber, QPointF(600, 380));
    QCOMPARE(document.layout().objects.size(), 1);
    QCOMPARE(document.layout().object(code)->text, "[" + kNumber + "]");

    // EAN-13 over the nine-digit sample is told at once; QR takes it.
    auto* type = editor<QComboBox>(*designer, QStringLiteral("Tipo"));
    QVERIFY(type);
    const int ean = type->findText(QStringLiteral("EAN-13"));
    QVERIFY(ean >= 0);
    // setCurrentIndex does not emit activated, which only user choices do, so it is emitted by
    // hand for the panel to apply the type.
    type->setCurrentIndex(ean);
    Q_EMIT type->activated(ean);
    // The combo shows "EAN-13" but the object stores "EAN13".
    QCOMPARE(document.layout().object(code)->barcodeType, QStringLiteral("EAN13"));
    auto* verdict = panel(*designer).findChild<QLabel*>("barcodeVerdict");
    QVERIFY(verdict);
    // The verdict label reports at once that the sample does not fit EAN-13; after switching to QR
    // it reports the code as valid.
    QVERIFY2(verdict->text().contains(QStringLiteral("EAN-13 necesita 12 o 13 dígitos")),
             qPrintable(verdict->text()));
    const int qr = type->findText(QStringLiteral("Código QR"));
    type->setCurrentIndex(qr);
    Q_EMIT type->activated(qr);
    QVERIFY2(verdict->text().contains(QStringLiteral("es válido")), qPrintable(verdict->text()));

    // A picture from the photo variable, relative paths taken from .\Fotos.
    draw(*designer, "insertarImagen", QPointF(30, 40), QPointF(330, 420));
    // The new picture is the last object added.
    const int photo = document.layout().objects.last().id;
    QCOMPARE(document.layout().object(photo)->kind, engine::ObjectKind::Image);
    dropName(*designer, kPhoto, QPointF(150, 200));
    QCOMPARE(document.layout().object(photo)->text, "[" + kPhoto + "]");
    typeInto(editor<QLineEdit>(*designer, QStringLiteral("Carpeta")), QStringLiteral(".\\Fotos"));
    // The folder is stored exactly as typed, backslash included.
    QCOMPARE(document.layout().object(photo)->imageFolder, QStringLiteral(".\\Fotos"));

    // And a fixed logo chosen as a file.
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const QString logoPath = m_demo.folder.filePath("logo.png");
    QVERIFY(logo.save(logoPath));
    draw(*designer, "insertarImagen", QPointF(700, 20), QPointF(840, 90));
    const int fixed = document.layout().objects.last().id;
    // The file chooser opened by the button gets the logo's path from the queued answers; the
    // object's text becomes that path in native separators between double quotes.
    m_dialogs.answers = {logoPath};
    auto* choose = panel(*designer).findChild<QPushButton*>("chooseImageFile");
    QVERIFY(choose);
    choose->click();
    QCOMPARE(document.layout().object(fixed)->text,
             u'"' + QDir::toNativeSeparators(logoPath) + u'"');

    // Ctrl+S saves to the file the designer opened; loading it back must give a layout equal to
    // the one in memory.
    QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
    const QString path = m_demo.folder.filePath("Informes/Colocar.GAF");
    engine::Layout back;
    QString error;
    QVERIFY2(engine::layoutfile::load(path, &back, &error), qPrintable(error));
    QVERIFY(back == document.layout());
    // The profile's UsedIdentifiers section lists the data names in use joined by a semicolon,
    // number first, then photo.
    QCOMPARE(base::profile::getEntry(path, "UsedIdentifiers", "Variables"), kNumber + ";" + kPhoto);

    // Printed through the main window's print job: a card per employee, each
    // with its photo and the logo, no code refused.
    const QString pdf = printToPdf(path);
    QVERIFY2(m_ui.messages.isEmpty(), qPrintable(m_ui.messages.join(" / ")));
    const int pages = pdfPages(pdf);
    QVERIFY(pages > 0);
    QVERIFY(!run("pdftotext", {pdf, "-"}).contains(QStringLiteral("Código inválido")));
    // With a logo and a photo per card, the picture count must exceed the page count.
    QVERIFY2(pdfPictures(pdf) > pages, qPrintable(QString::number(pdfPictures(pdf))));
}

void TestUiBadgeDesigner::canvasDrawsCodesWithTheSamples()
{
    auto designer = openDesigner("Muestras.GAF");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    int codeId = -1;
    // The last barcode in the template is the one watched; the check below fails if there is none.
    for (const engine::LayoutObject& o : document.layout().objects)
        if (o.kind == engine::ObjectKind::Barcode)
            codeId = o.id;
    QVERIFY(codeId > 0);
    // Finds the canvas item drawing that object and returns the data it encodes; "(no item)" makes
    // a missing item fail the comparison with a readable value.
    auto shownData = [&] {
        for (QGraphicsItem* item : designer->canvas().designScene().items())
            if (auto* o = dynamic_cast<engine::ui::ObjectItem*>(item); o && o->objectId() == codeId)
                return o->barcodeData();
        return QStringLiteral("(no item)");
    };
    // The template's Code 128 of the employee number shows the declared sample.
    const engine::SymbolTable& symbols = *m_ui.lastDesign.symbols;
    // The sample comes from the symbol table of the last design request, at the slot declared for
    // the employee number.
    const QString sample = symbols.values()[symbols.slot(kNumber)].toText();
    QCOMPARE(document.layout().object(codeId)->text, "[" + kNumber + "]");
    QCOMPARE(shownData(), sample);
    // As EAN-13 the sample's nine digits make no code: the symbology's own sample.
    document.setSelection({codeId});
    // changeObjects edits the selected objects, so the selection is set first; the second argument
    // names the change.
    designer->editor().changeObjects([](engine::LayoutObject& o) { o.barcodeType = "EAN13"; },
                                     "cambiar código");
    QCOMPARE(shownData(), engine::barcode::symbology("EAN13").sample);
}

void TestUiBadgeDesigner::sheetOfTenFromTheStockChooser()
{
    auto designer = openDesigner("Hoja A4.GAF");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    // Nothing is selected, so the panel shows the button that chooses the stock.
    document.setSelection({});
    auto* choose = panel(*designer).findChild<QPushButton*>("chooseStock");
    QVERIFY(choose);

    {
        // The callback gets the stock dialog as it opens, picks the "A4-CR80-10" entry, emits
        // activated by hand since setCurrentIndex does not, and accepts.
        ModalWatcher watcher([](QWidget* window) {
            auto* dialog = qobject_cast<engine::ui::LabelStockDialog*>(window);
            QVERIFY(dialog);
            QComboBox* stock = dialog->stockBox();
            const int a4 = stock->findData(QStringLiteral("A4-CR80-10"));
            stock->setCurrentIndex(a4);
            Q_EMIT stock->activated(a4);
            dialog->accept();
        });
        // The watcher lives only in this block, so later windows are not handled by it.
        choose->click();
    }
    // Ten labels per page on a 2100 by 2970 page, recorded as one undo step named "cambiar
    // etiquetas".
    QCOMPARE(document.layout().labels.perPage(), 10);
    QCOMPARE(document.layout().pageSize, QSizeF(2100, 2970));
    QCOMPARE(document.undoStack().undoText(), QStringLiteral("cambiar etiquetas"));
    auto* description = panel(*designer).findChild<QLabel*>("stockDescription");
    QVERIFY(description && description->text().contains(QStringLiteral("10 credenciales")));

    // The layout is saved before printing because the print reads the file.
    QVERIFY(designer->save());
    const QString pdf = printToPdf(m_demo.folder.filePath("Informes/Hoja A4.GAF"));
    const QString text = run("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    // A full first sheet holds ten cards; the page count is the employee count rounded up to tens,
    // e.g. 23 employees give (23 + 9) / 10 = 3 sheets.
    QCOMPARE(text.count(QStringLiteral("No. de empleado:")), 10);
    const int employees = run("pdftotext", {pdf, "-"}).count(QStringLiteral("No. de empleado:"));
    QCOMPARE(pdfPages(pdf), (employees + 9) / 10);
}

void TestUiBadgeDesigner::sheetViewPicksTheFirstLabel()
{
    auto designer = openDesigner("Empezada.GAF");
    QVERIFY(designer);
    engine::designer::Document& document = designer->document();
    const engine::LabelStock& a4 = *engine::findLabelStock(QStringLiteral("A4-CR80-10"));
    // Pushes a grid change through the document so the card sits on the A4 sheet of ten.
    document.push<engine::ChangeLabelGrid>(a4.pageSize, a4.grid);

    // F6 shows the sheet with the card in every place; a click picks the fourth.
    auto* stack = designer->findChild<QStackedWidget*>("labelOrSheet");
    QVERIFY(stack);
    QTest::keyClick(designer.get(), Qt::Key_F6);
    QCOMPARE(stack->currentIndex(), 1);
    auto* sheet = stack->currentWidget()->findChild<engine::ui::SheetDrawing*>();
    QVERIFY(sheet);
    // labelArea counts places from 0, so area 3 is the fourth place, and startAt, counted from 1,
    // becomes 4.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, sheet->labelArea(3).center().toPoint());
    QCOMPARE(document.layout().labels.startAt, 4);
    QTest::keyClick(designer.get(), Qt::Key_F6);
    QCOMPARE(stack->currentIndex(), 0);

    // The preview (F5) is that sheet with the samples: seven cards from the fourth place.
    int pages = 0, codes = 0;
    QRectF firstCard;
    // The viewer gets the preview file F5 writes; it counts pages and barcodes on the first page
    // and keeps the rectangle of the first barcode.
    designer->setPreviewViewer([&](const QString& file) {
        engine::PreviewReader reader;
        QVERIFY(reader.open(file, nullptr));
        pages = reader.pageCount();
        for (const engine::DrawItem& item : reader.page(0).items) {
            if (item.kind != engine::DrawItem::Kind::Barcode)
                continue;
            if (codes++ == 0)
                firstCard = item.rect;
        }
    });
    QTest::keyClick(designer.get(), Qt::Key_F5);
    QCOMPARE(pages, 1);
    // Ten places less the three skipped leave seven cards, the first of them inside the fourth
    // place's rectangle.
    QCOMPARE(codes, 7);
    QVERIFY(a4.grid.labelRect(3).contains(firstCard));

    // The saved sheet prints from the fourth place: seven cards on the first sheet.
    QTest::keyClick(designer.get(), Qt::Key_S, Qt::ControlModifier);
    const QString pdf = printToPdf(m_demo.folder.filePath("Informes/Empezada.GAF"));
    const QString first = run("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    // Printing keeps the saved startAt: seven cards on the first page.
    QCOMPARE(first.count(QStringLiteral("No. de empleado:")), 7);
}

void TestUiBadgeDesigner::fileOfTheOtherKindIsRefused_data()
{
    QTest::addColumn<bool>("badgeDesigner");
    QTest::newRow("listing in the badge designer") << true;
    QTest::newRow("badge in the listing designer") << false;
}

void TestUiBadgeDesigner::fileOfTheOtherKindIsRefused()
{
    QFETCH(bool, badgeDesigner);
    // A file named as the designer expects but holding the other kind of layout.
    engine::Layout other;
    // A layout of the other kind, saved under the extension the designer expects.
    other.type = badgeDesigner ? engine::ProjectType::List : engine::ProjectType::Label;
    const QString name = badgeDesigner ? "Otro.GAF" : "Otro.LST";
    const QString path = m_demo.folder.filePath("Informes/" + name);
    QString error;
    QVERIFY(engine::layoutfile::save(path, other, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are kept to show that opening the file leaves it as it was.
    const QByteArray content = file.readAll();
    file.close();

    m_dialogs.answers = {path};
    if (badgeDesigner)
        m_window->BtnNvoGafetteClick();
    else
        m_window->BtnNvoRepoClick();
    // The designer is built from the request the button produced; only the badge designer gets the
    // label parts.
    engine::ui::DesignerWindow designer(m_ui.lastDesign, m_demo.messages, m_dialogs);
    if (badgeDesigner)
        engine::ui::addLabelParts(designer, m_demo.messages);
    designer.openFile();
    // Opening shows exactly one message, naming the file and the kind of layout it holds.
    QCOMPARE(m_demo.messages.boxes.size(), 1);
    const QString message = m_demo.messages.last().text;
    QVERIFY2(message.contains(name), qPrintable(message));
    QVERIFY2(message.contains(badgeDesigner ? "es un formato de listado, no de etiquetas"
                                            : "es un formato de etiquetas, no de listado"),
             qPrintable(message));
    // No is queued for the question closing may ask, and the file's bytes must be unchanged
    // afterwards.
    m_demo.messages.choices = {base::Messages::Answer::No};
    designer.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestUiBadgeDesigner::screenshot()
{
    // Set TABULARIO_SCREENSHOTS to a folder to look at the badge designer.
    const QString folder = qEnvironmentVariable("TABULARIO_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("TABULARIO_SCREENSHOTS is not set");
    auto designer = openDesigner("Pantalla.GAF");
    QVERIFY(designer);
    // The template's eighth object is selected, so the template must hold at least eight.
    const engine::LayoutObject& code = designer->document().layout().objects.at(7);
    designer->document().setSelection({code.id});
    // The data panel is filtered to "empleado" for the picture.
    designer->dataPanel().filterBox().setText(QStringLiteral("empleado"));
    QCoreApplication::processEvents();
    QVERIFY(designer->grab().save(QDir(folder).filePath("badge-designer.png")));
    // The sheet view of an A4 sheet of ten whose first two cards were used.
    engine::LabelGrid grid = engine::findLabelStock(QStringLiteral("A4-CR80-10"))->grid;
    // startAt 3 makes the third place, counted from 1, the first to print.
    grid.startAt = 3;
    designer->document().push<engine::ChangeLabelGrid>(QSizeF(2100, 2970), grid);
    designer->action("verHoja")->trigger();
    designer->document().setSelection({});
    QCoreApplication::processEvents();
    QVERIFY(designer->grab().save(QDir(folder).filePath("badge-sheet.png")));
    // The stock dialog is built over the designer from the current page size and labels, and shown
    // with its second entry chosen.
    engine::ui::LabelStockDialog dialog(designer->document().layout().pageSize,
                                        designer->document().layout().labels, m_demo.messages,
                                        designer.get());
    dialog.stockBox()->setCurrentIndex(1);
    Q_EMIT dialog.stockBox()->activated(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QDir(folder).filePath("badge-stock.png")));
    // No is queued for a question asked when the designer goes away at the end.
    m_demo.messages.choices = {base::Messages::Answer::No};
}

// QTEST_MAIN supplies main, creating the application object and running the slots in order.
QTEST_MAIN(TestUiBadgeDesigner)
#include "tst_ui_badge_designer.moc"
