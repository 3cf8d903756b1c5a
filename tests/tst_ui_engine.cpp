/*
 * Exercises the report engine's Qt user interface: the print options dialog, the progress box, the
 * preview window's paging, zoom, search, wheel handling, lazy thumbnails and exports, page-range
 * printing to PDF, and the error paths of GuiEngineUi. initTestCase writes one three-page listing
 * into a temporary folder, and each preview test opens its own PreviewReader on that shared file.
 * Several tests therefore rely on that file's fixed layout: 40 records a page, with exactly one
 * unique name on the eighth row of the second page. Message boxes and file dialogs go through
 * RecordingMessages and ScriptedFileDialogs, so tests read what was shown and queue answers
 * instead of waiting on a user. ModalWatcher drives modal dialogs through a callback.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "support/ModalWatcher.h"
#include "support/RecordingMessages.h"
#include "support/ScriptedFileDialogs.h"
#include "base/ui/EnterKeyFilter.h"
#include "engine/PreviewFile.h"
#include "engine/ui/GuiEngineUi.h"
#include "engine/ui/OptionsDialog.h"
#include "engine/ui/PageView.h"
#include "engine/PreviewSearch.h"
#include "engine/ui/PreviewWindow.h"
#include "engine/ui/PrinterOutput.h"
#include "engine/ui/ProgressDialog.h"
#include "engine/ui/ThumbnailList.h"

using namespace engine;
using engine::ui::ZoomMode;

// Lets Target travel in a QVariant, which the data-driven tests need for QTest::addColumn<Target>
// and QFETCH.
Q_DECLARE_METATYPE(engine::Target)

namespace {

// Builds a Text draw item in page units; with the defaults it is 9 points, not bold, left-aligned
// and vertically centred in the rect.
DrawItem text(const QString& value, const QRectF& rect, double points = 9.0, bool bold = false,
              int alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = value;
    item.rect = rect;
    item.style.pointSize = points;
    item.style.bold = bold;
    item.style.alignment = alignment;
    return item;
}

// Only horizontal lines are built: both ends share y, so the rect has zero height and spans x1 to
// x2.
DrawItem line(double x1, double y, double x2, const QColor& colour, double width)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    item.pen = colour;
    item.penWidth = width;
    return item;
}

// Record names are picked by record number modulo 12, so they repeat on every page. None of them,
// nor any job title or heading, contains the searched name, which keeps the search tests down to a
// single hit.
const QStringList kNames{"Aguilar Ramos, María",  "Benítez Soto, Jorge",  "Castro Peña, Lucía",
                         "Domínguez Ruiz, Pedro", "Espinoza Lara, Ana",   "Flores Vega, Raúl",
                         "García Núñez, Elena",   "Hernández Cruz, Luis", "Ibarra Mora, Sofía",
                         "Juárez Ortiz, Miguel",  "López Reyes, Carmen",  "Martínez Gil, José"};
// Job titles cycle by record number modulo 6, independently of the names.
const QStringList kJobs{"Auxiliar contable", "Operador de montacargas", "Jefe de almacén",
                        "Capturista",        "Supervisor de turno",     "Chofer repartidor"};

// One table column: its caption, left edge and width in page units, and a Qt alignment that both
// the caption cell and the record cells use.
struct Column
{
    QString title;
    double x;
    double width;
    int alignment;
};

// Columns sit side by side with small gaps: 100+170 ends at 270 before 300, and the last one,
// 1700+300, ends at 2000. That is the right edge of the shaded band (100+1900) and of every rule.
const QList<Column> kColumns{{"Número", 100, 170, Qt::AlignRight | Qt::AlignVCenter},
                             {"Nombre", 300, 650, Qt::AlignLeft | Qt::AlignVCenter},
                             {"Puesto", 970, 470, Qt::AlignLeft | Qt::AlignVCenter},
                             {"Ingreso", 1460, 220, Qt::AlignHCenter | Qt::AlignVCenter},
                             {"Sueldo diario", 1700, 300, Qt::AlignRight | Qt::AlignVCenter}};

// A listing as the engine lays it out: company heading, column titles on a
// shaded band, 40 records a page with a rule under each, and the page number.
// The second page alone holds "Zamora Téllez".
void writeListing(const QString& path, int pages)
{
    // begin must succeed before any row, label or page is written; on failure it fills error.
    PreviewWriter writer(path);
    ReportInfo info;
    info.title = QStringLiteral("Plantilla");
    QString error;
    QVERIFY2(writer.begin(info, &error), qPrintable(error));
    // Record numbers run on across pages: page 1 holds 101 to 140, page 2 holds 141 to 180, and
    // page 3 holds 181 to 220.
    int number = 101;
    for (int p = 1; p <= pages; ++p) {
        Page page;
        page.number = p;
        // Heading and subtitle stack in the top-left corner; the date below is right-aligned so it
        // ends at x = 2000 like the table.
        page.items << text("Industrias del Norte, S.A. de C.V.", QRectF(100, 90, 1400, 90), 14,
                           true);
        page.items << text("Listado de personal activo", QRectF(100, 180, 1400, 60), 10);
        page.items << text("12/12/2026", QRectF(1500, 90, 500, 90), 9, false,
                           Qt::AlignRight | Qt::AlignVCenter);
        // The shaded band lies exactly behind the caption cells (y 290, height 65), so they draw
        // on top of it.
        DrawItem band;
        band.kind = DrawItem::Kind::Rect;
        band.rect = QRectF(100, 290, 1900, 65);
        band.fill = QColor(0xdd, 0xe4, 0xee);
        band.pen = QColor(0x44, 0x55, 0x66);
        band.penWidth = 3;
        page.items << band;
        // Each record goes out twice: as drawn items for the page and as Row/Cell data passed to
        // writer.row. The header row is written again for every page.
        Row header;
        header.kind = Row::Kind::Header;
        for (const Column& column : kColumns) {
            page.items << text(column.title, QRectF(column.x, 290, column.width, 65), 9, true,
                               column.alignment);
            Cell cell;
            cell.text = column.title;
            cell.width = column.width;
            header.cells << cell;
        }
        writer.row(header);
        // Rows are 60 units apart from y = 370. The last one (r = 39) starts at 2710, and its rule
        // at 2767 stays above the footer line at 2800.
        for (int r = 0; r < 40; ++r, ++number) {
            const double y = 370 + r * 60;
            // Only page 2, row 7 (record 148) gets the unique name, so every search for it has one
            // hit on page index 1.
            const QString name = (p == 2 && r == 7) ? QStringLiteral("Zamora Téllez, Óscar")
                                                    : kNames[number % kNames.size()];
            // The day is 1 + number % 28, so it never exceeds 28 and is valid in every month. The
            // wage is 250 + (number*37) % 900 with two decimals; for record 101 that is 3737 % 900
            // = 137, giving 387.00.
            const QString values[] = {
                QString::number(number), name, kJobs[number % kJobs.size()],
                QDate(2010 + number % 12, 1 + number % 12, 1 + number % 28).toString("dd/MM/yyyy"),
                QString::number(250 + (number * 37) % 900, 'f', 2)};
            Row row;
            for (int c = 0; c < kColumns.size(); ++c) {
                page.items << text(values[c], QRectF(kColumns[c].x, y, kColumns[c].width, 55), 9,
                                   false, kColumns[c].alignment);
                Cell cell;
                cell.text = values[c];
                cell.value = values[c];
                // Only the last column, the wage, is typed as a number; the other cells are plain
                // text.
                cell.type = c == 4 ? ValueType::Number : ValueType::Text;
                row.cells << cell;
            }
            writer.row(row);
            // Each record's light rule sits 2 units under its 55-unit cell.
            page.items << line(100, y + 57, 2000, QColor(0xcc, 0xcc, 0xcc), 2);
        }
        // The heavier black line separates the table from the footer.
        page.items << line(100, 2800, 2000, Qt::black, 4);
        // The printing test counts pages in the PDF by these footers, so their wording matters.
        page.items << text(QStringLiteral("Página %1 de %2").arg(p).arg(pages),
                           QRectF(100, 2820, 1900, 60), 8, false,
                           Qt::AlignHCenter | Qt::AlignVCenter);
        // The page is handed over only after all of its rows have been passed to writer.row.
        writer.page(page);
    }
    // end completes the file; the preview tests can open it only after this has succeeded.
    QVERIFY2(writer.end(&error), qPrintable(error));
}

// A sheet of badges: frame, photo, name, number and a Code 128 barcode each.
void writeBadges(const QString& path)
{
    // Image items refer to a file path, so the photo is saved next to the preview file first.
    const QString photo = QFileInfo(path).absolutePath() + "/foto.png";
    QImage image(300, 380, QImage::Format_RGB32);
    image.fill(QColor(0x9f, 0xb8, 0xd0));
    image.save(photo);
    PreviewWriter writer(path);
    ReportInfo info;
    // Label projects take Label records through writer.label, besides the page that shows them.
    info.projectType = ProjectType::Label;
    info.title = QStringLiteral("Gafete");
    QString error;
    QVERIFY(writer.begin(info, &error));
    Page page;
    // Eight badges are set in two columns and four rows. Their steps are 906 = 856 + 50 across and
    // 580 = 540 + 40 down, so badge 5 lands at (1056, 1260).
    for (int i = 0; i < 8; ++i) {
        const QPointF at(150 + (i % 2) * 906, 100 + (i / 2) * 580);
        // Label items are laid out from (0, 0) in the badge's own coordinates.
        Label label;
        label.index = i;
        label.size = QSizeF(856, 540);
        DrawItem frame;
        frame.kind = DrawItem::Kind::Rect;
        frame.rect = QRectF(0, 0, 856, 540);
        frame.pen = QColor(0x30, 0x50, 0x80);
        frame.penWidth = 5;
        DrawItem picture;
        picture.kind = DrawItem::Kind::Image;
        picture.rect = QRectF(30, 30, 250, 320);
        picture.imagePath = photo;
        DrawItem code;
        code.kind = DrawItem::Kind::Barcode;
        code.barcodeType = "CODE128";
        code.text = QString::number(1000 + i);
        code.rect = QRectF(320, 380, 500, 130);
        label.items << frame << picture << text(kNames[i], QRectF(320, 40, 510, 90), 12, true)
                    << text(kJobs[i % kJobs.size()], QRectF(320, 140, 510, 60), 9)
                    << text(QStringLiteral("No. %1").arg(1000 + i), QRectF(320, 210, 510, 60), 9)
                    << code;
        writer.label(label);
        // item is a copy, so translating it moves only the page's instance and leaves label.items
        // as it was.
        for (DrawItem item : label.items) {
            item.rect.translate(at);
            page.items << item;
        }
    }
    // All eight badges go on one page.
    writer.page(page);
    QVERIFY(writer.end(&error));
}

// Looks a widget up by object name and logs which name was not found before returning null, so a
// renamed widget shows up in the test output.
template <typename T> T* child(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qWarning("no child %s", qPrintable(name));
    return found;
}

// The captions of the destinations offered.
QStringList radioCaptions(QWidget* dialog)
{
    // Only radio buttons whose object names start with "target" count, taken in findChildren
    // order; the test compares that order with the expected caption list.
    QStringList captions;
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        if (button->objectName().startsWith(QLatin1String("target")))
            captions << button->text();
    return captions;
}

} // namespace

// QtTest runs initTestCase first and then the private slots in the order they are declared.
class TestUiEngine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void optionsOfferOnlyAllowedTargets_data();
    void optionsOfferOnlyAllowedTargets();
    void optionsPrinterChoice();
    void optionsWithoutPrinters();
    void optionsFirstLabelAndPageRange();
    void optionsDialogAcceptAndCancel();
    void progressBoxShowsTextAndCancels();

    void previewNavigates();
    void previewOfAnEmptyReport();
    void previewZooms();
    void previewSearches_data();
    void previewSearches();
    void previewWheelTurnsPagesAndZooms();
    void previewThumbnailsAreLazy();
    void previewExports_data();
    void previewExports();
    void previewOffersTheExportFolder_data();
    void previewOffersTheExportFolder();
    void printingPageRangeToPdf();

    void engineUiErrors();
    void screenshot();

private:
    // Holds every file the tests write; QTemporaryDir removes it when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Path of the three-page listing that initTestCase writes and most preview tests open.
    QString m_listing;
};

void TestUiEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The exported file names the tests expect ("Plantilla.pdf", "Plantilla.html") share this base
    // name.
    m_listing = m_dir.filePath("Plantilla.PRV");
    writeListing(m_listing, 3);
}

// The second row passes targets as Html, Pdf but expects captions "PDF", "HTML" and Pdf checked.
// The dialog is thus expected to order buttons by its own fixed order, and to fall back to the
// first one shown when the initial target is not allowed.
void TestUiEngine::optionsOfferOnlyAllowedTargets_data()
{
    QTest::addColumn<QList<Target>>("allowed");
    QTest::addColumn<Target>("initial");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<Target>("initiallyChecked");
    QTest::newRow("all six") << QList<Target>{Target::Printer, Target::Preview, Target::Rtf,
                                              Target::Pdf,     Target::Xls,     Target::Html}
                             << Target::Preview << QStringList{"Impresora", "Vista previa", "RTF",
                                                               "PDF",       "Excel (XLS)",  "HTML"}
                             << Target::Preview;
    QTest::newRow("files only, initial not allowed")
        << QList<Target>{Target::Html, Target::Pdf} << Target::Preview << QStringList{"PDF", "HTML"}
        << Target::Pdf;
}

void TestUiEngine::optionsOfferOnlyAllowedTargets()
{
    QFETCH(QList<Target>, allowed);
    QFETCH(Target, initial);
    QFETCH(QStringList, captions);
    QFETCH(Target, initiallyChecked);
    PrintOptions options;
    options.allowedTargets = allowed;
    options.target = initial;
    // Empty printer list and empty default printer: only the target buttons are under test here.
    ui::OptionsDialog dialog("Parámetros de impresion", options, {}, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Parámetros de impresion"));
    QCOMPARE(radioCaptions(&dialog), captions);
    QCOMPARE(dialog.options().target, initiallyChecked);
    // Each offered target, once chosen, is what the dialog answers.
    for (Target target : allowed) {
        // Target buttons are found by "target" plus targetCode, the same names the other tests
        // write out, such as "targetPRN".
        auto* button = child<QRadioButton>(&dialog, "target" + targetCode(target));
        QVERIFY(button);
        button->click();
        QCOMPARE(dialog.options().target, target);
    }
}

void TestUiEngine::optionsPrinterChoice()
{
    PrintOptions options;
    options.allowedTargets = {Target::Printer, Target::Preview};
    // The last argument names the default printer, which the combo box is expected to preselect.
    ui::OptionsDialog dialog("Parámetros de impresion", options, {"Contabilidad", "Recepción"},
                             "Recepción");
    auto* printer = child<QComboBox>(&dialog, "printer");
    auto* copies = child<QSpinBox>(&dialog, "copies");
    QCOMPARE(printer->currentText(), QStringLiteral("Recepción"));
    QVERIFY(!printer->isEnabled()); // only for the printer target
    child<QRadioButton>(&dialog, "targetPRN")->click();
    QVERIFY(printer->isEnabled());
    // Index 0 is the first name in the list passed to the dialog.
    printer->setCurrentIndex(0);
    copies->setValue(3);
    const PrintOptions chosen = dialog.options();
    QCOMPARE(chosen.target, Target::Printer);
    QCOMPARE(chosen.printerName, QStringLiteral("Contabilidad"));
    QCOMPARE(chosen.copies, 3);
}

// With no printer installed, OK is expected to go grey only while the printer target is chosen,
// and to come back when another target is picked.
void TestUiEngine::optionsWithoutPrinters()
{
    PrintOptions options;
    options.allowedTargets = {Target::Printer, Target::Preview};
    ui::OptionsDialog dialog("Parámetros de impresion", options, {}, {});
    QPushButton* ok = nullptr;
    // The OK button is found by its caption, since it carries no object name here.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == "Aceptar")
            ok = button;
    QVERIFY(ok && ok->isEnabled());
    child<QRadioButton>(&dialog, "targetPRN")->click();
    QVERIFY(!ok->isEnabled());
    child<QRadioButton>(&dialog, "targetPRV")->click();
    QVERIFY(ok->isEnabled());
}

void TestUiEngine::optionsFirstLabelAndPageRange()
{
    // A listing is not asked for a first label.
    PrintOptions listing;
    listing.allowedTargets = {Target::Printer, Target::Pdf};
    // Without labelsPerSheet set, the dialog is expected to build no first-label spin box at all.
    QVERIFY(!ui::OptionsDialog("Parámetros de impresion", listing, {"Contabilidad"}, {})
                 .findChild<QSpinBox*>("firstLabel"));

    PrintOptions options;
    options.allowedTargets = {Target::Printer, Target::Pdf};
    options.target = Target::Pdf;
    options.labelsPerSheet = 10;
    options.firstLabel = 3;
    ui::OptionsDialog dialog("Parámetros de impresion", options, {"Contabilidad"}, {});
    auto* firstLabel = child<QSpinBox>(&dialog, "firstLabel");
    QCOMPARE(firstLabel->value(), 3);
    QCOMPARE(firstLabel->maximum(), 10);
    QVERIFY(firstLabel->isEnabled()); // whatever the target: it shapes the sheets
    // 12 is above the maximum of 10, so QSpinBox clamps it and the options report 10.
    firstLabel->setValue(12);
    QCOMPARE(dialog.options().firstLabel, 10);
    firstLabel->setValue(7);
    QCOMPARE(dialog.options().firstLabel, 7);
    // No page range for a file; all pages until a range is chosen.
    QCOMPARE(dialog.options().firstPage, 0);
    child<QRadioButton>(&dialog, "targetPRN")->click();
    auto* from = child<QSpinBox>(&dialog, "firstPage");
    auto* to = child<QSpinBox>(&dialog, "lastPage");
    // Choosing the printer alone does not enable the range boxes; the "pageRange" button does.
    QVERIFY(!from->isEnabled());
    QCOMPARE(dialog.options().lastPage, 0);
    child<QRadioButton>(&dialog, "pageRange")->click();
    QVERIFY(from->isEnabled() && to->isEnabled());
    to->setValue(4);
    // Raising "from" above "to" (6 over 4) pushes "to" up to 6. Lowering "to" below "from" (2
    // under 6) pulls "from" down to 2. The final range is 2 to 5.
    from->setValue(6); // the range never runs backwards
    QCOMPARE(to->value(), 6);
    to->setValue(2);
    QCOMPARE(from->value(), 2);
    to->setValue(5);
    PrintOptions chosen = dialog.options();
    QCOMPARE(chosen.firstPage, 2);
    QCOMPARE(chosen.lastPage, 5);
    // Going back to all pages resets both bounds to 0, whatever the spin boxes still show.
    child<QRadioButton>(&dialog, "allPages")->click();
    chosen = dialog.options();
    QCOMPARE(chosen.firstPage, 0);
    QCOMPARE(chosen.lastPage, 0);
}

void TestUiEngine::optionsDialogAcceptAndCancel()
{
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::GuiEngineUi engineUi(messages, dialogs);
    // Cancel runs first, and each pass starts from fresh options, so a cancelled run cannot carry
    // over into the accepted one.
    for (const bool accept : {false, true}) {
        PrintOptions options;
        options.allowedTargets = {Target::Preview, Target::Pdf, Target::Html};
        options.target = Target::Preview;
        // optionsDialog runs modally, so the clicks must come from ModalWatcher's callback once
        // the dialog is up: pick HTML, then press Aceptar or Cancelar.
        ModalWatcher watcher([accept](QWidget* dialog) {
            dialog->findChild<QRadioButton*>("targetHTML")->click();
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == (accept ? "Aceptar" : "Cancelar"))
                    button->click();
        });
        QCOMPARE(engineUi.optionsDialog(nullptr, "Parámetros de impresion", options), accept);
        // Cancelling leaves the options as they were.
        QCOMPARE(options.target, accept ? Target::Html : Target::Preview);
    }
}

void TestUiEngine::progressBoxShowsTextAndCancels()
{
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::GuiEngineUi engineUi(messages, dialogs);
    // progressBox returns only the ProgressBox interface, so the window itself is found below
    // among the top-level widgets.
    std::unique_ptr<ProgressBox> box = engineUi.progressBox(nullptr, "Previsualizar");
    box->setText("Imprimiendo", 40);
    ui::ProgressDialog* dialog = nullptr;
    // qobject_cast picks out the ProgressDialog from any other top-level window still open.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<ui::ProgressDialog*>(widget))
            dialog = candidate;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Previsualizar"));
    QCOMPARE(dialog->findChild<QLabel*>("text")->text(), QStringLiteral("Imprimiendo"));
    QCOMPARE(dialog->findChild<QProgressBar*>("bar")->value(), 40);
    QVERIFY(!box->cancelled());
    // After Cancel the window stays open and keeps taking updates; only cancelled() changes.
    dialog->findChild<QPushButton*>("cancel")->click();
    QVERIFY(box->cancelled());
    box->setText("Imprimiendo", 150); // out of range is held at 100
    QCOMPARE(dialog->findChild<QProgressBar*>("bar")->value(), 100);
    // QPointer becomes null once the widget is deleted, which shows that resetting the box
    // destroys its window.
    QPointer<QWidget> watch(dialog);
    box.reset();
    QVERIFY(watch.isNull()); // the window goes with the box
}

void TestUiEngine::previewNavigates()
{
    PreviewReader reader;
    QString error;
    QVERIFY2(reader.open(m_listing, &error), qPrintable(error));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* first = child<QToolButton>(&window, "firstPage");
    auto* previous = child<QToolButton>(&window, "previousPage");
    auto* next = child<QToolButton>(&window, "nextPage");
    auto* last = child<QToolButton>(&window, "lastPage");
    auto* number = child<QSpinBox>(&window, "pageNumber");
    QCOMPARE(window.pageCount(), 3);
    // currentPage is 0-based, while the page number spin box is 1-based: page index 1 shows as 2.
    QCOMPARE(window.currentPage(), 0);
    QVERIFY(!first->isEnabled() && !previous->isEnabled());
    next->click();
    QCOMPARE(window.currentPage(), 1);
    QCOMPARE(number->value(), 2);
    last->click();
    QCOMPARE(window.currentPage(), 2);
    QVERIFY(!next->isEnabled() && !last->isEnabled());
    next->click(); // disabled: nothing happens
    QCOMPARE(window.currentPage(), 2);
    previous->click();
    QCOMPARE(window.currentPage(), 1);
    number->setValue(1);
    QCOMPARE(window.currentPage(), 0);
    // Out-of-range requests are clamped, so 99 lands on index 2, the last page.
    window.goToPage(99); // out of range stops at the last page
    QCOMPARE(window.currentPage(), 2);
    // The thumbnail list follows the current page, and picking a thumbnail turns the page, so they
    // stay in step both ways.
    QCOMPARE(window.findChild<QListWidget*>("thumbnails")->currentRow(), 2);
    window.findChild<QListWidget*>("thumbnails")->setCurrentRow(0);
    QCOMPARE(window.currentPage(), 0);
    QVERIFY(child<QLabel>(&window, "position")->text().startsWith("Página 1 de 3"));
}

void TestUiEngine::previewOfAnEmptyReport()
{
    // A listing query without rows still ends in a preview: a report of no pages.
    const QString path = m_dir.filePath("Vacio.PRV");
    {
        PreviewWriter writer(path);
        QString error;
        // A default ReportInfo and no pages make a valid file with zero pages.
        QVERIFY(writer.begin(ReportInfo(), &error));
        QVERIFY(writer.end(&error));
    }
    PreviewReader reader;
    QVERIFY(reader.open(path, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    // The queued answer is the file name the export's save dialog returns.
    dialogs.answers << m_dir.filePath("vacio.html");
    ui::PreviewWindow window(reader, messages, dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pageCount(), 0);
    QVERIFY(!child<QToolButton>(&window, "nextPage")->isEnabled());
    QVERIFY(!child<QToolButton>(&window, "lastPage")->isEnabled());
    QCOMPARE(child<QLabel>(&window, "status")->text(),
             QStringLiteral("El informe no tiene páginas."));
    // Paging, zooming and searching with no pages are expected to do nothing and raise no message.
    window.goToPage(1);
    window.stepZoom(1);
    child<QLineEdit>(&window, "searchText")->setText("algo");
    QVERIFY(!window.findNext(true));
    // HTML export of a report without pages is still expected to succeed and write a file.
    QVERIFY(window.exportTo(Target::Html)); // an empty table, but a valid page
    QVERIFY(QFile::exists(m_dir.filePath("vacio.html")));
    QVERIFY(messages.boxes.isEmpty());
}

void TestUiEngine::previewZooms()
{
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = child<ui::PageView>(&window, "pageView");
    auto* area = child<QScrollArea>(&window, "pageArea");

    // FitPage is expected to make the whole page fit inside the scroll area's viewport.
    window.setZoom(ZoomMode::FitPage);
    // Zoom changes take effect through layout events, so they are processed before sizes are read.
    QApplication::processEvents();
    QVERIFY(view->sizeHint().height() <= area->viewport()->height());
    QVERIFY(view->sizeHint().width() <= area->viewport()->width());
    const double fitPage = window.zoomFactor();

    window.setZoom(ZoomMode::FitWidth);
    QApplication::processEvents();
    const double fitWidth = window.zoomFactor();
    QVERIFY(fitWidth > fitPage); // a portrait page is taller than the window is wide
    QVERIFY(view->sizeHint().width() <= area->viewport()->width());

    // A step from a fit mode switches to Fixed and moves above the fitted factor.
    child<QToolButton>(&window, "zoomIn")->click();
    QCOMPARE(window.zoomMode(), ZoomMode::Fixed);
    QVERIFY(window.zoomFactor() > fitWidth);
    const QSize before = view->sizeHint();
    child<QToolButton>(&window, "zoomIn")->click();
    QVERIFY(view->sizeHint().width() > before.width());

    auto* combo = child<QComboBox>(&window, "zoom");
    const int twoHundred = combo->findText("200 %");
    QVERIFY(twoHundred >= 0);
    combo->setCurrentIndex(twoHundred);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand.
    Q_EMIT combo->activated(twoHundred);
    QCOMPARE(window.zoomFactor(), 2.0);
    child<QToolButton>(&window, "zoomOut")->click();
    // Zooming out from 200 % goes to the next smaller listed size, 150 %.
    QCOMPARE(window.zoomFactor(), 1.5);
    // Twenty steps go well past the smallest size; the factor stops at 0.25 instead of shrinking
    // further.
    for (int i = 0; i < 20; ++i)
        window.stepZoom(-1);
    QCOMPARE(window.zoomFactor(), 0.25); // the smallest listed size holds
}

void TestUiEngine::previewSearches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("found");
    // Page values are 0-based: 1 is the listing's second page, where the unique name sits. The
    // rows check that matching ignores case and accents whichever way they are typed.
    QTest::newRow("exact") << "Zamora Téllez" << 1 << "Zamora Téllez, Óscar";
    QTest::newRow("no case, no accents") << "zamora tellez" << 1 << "Zamora Téllez, Óscar";
    QTest::newRow("accent typed") << "óscar" << 1 << "Zamora Téllez, Óscar";
    QTest::newRow("nowhere") << "Quintanilla" << -1 << "";
}

void TestUiEngine::previewSearches()
{
    QFETCH(QString, query);
    QFETCH(int, page);
    QFETCH(QString, found);
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* search = child<QLineEdit>(&window, "searchText");
    search->setText(query);
    child<QToolButton>(&window, "findNext")->click();
    if (page < 0) {
        // With no hit, the view stays on the first page and the status line reports the failure.
        QVERIFY(!window.currentHit().isValid());
        QCOMPARE(window.currentPage(), 0);
        QVERIFY(child<QLabel>(&window, "status")->text().startsWith("No se encontró"));
        return;
    }
    QCOMPARE(window.currentPage(), page);
    const SearchHit hit = window.currentHit();
    QCOMPARE(hit.page, page);
    // hit.item indexes the hit page's draw items, so the text of the matched item can be compared
    // directly.
    QCOMPARE(reader.page(hit.page).items[hit.item].text, found);
    // Enter in the search field searches on, even under the program's rule that
    // Enter moves to the next field.
    base::EnterKeyFilter enterRule([] { return true; });
    qApp->installEventFilter(&enterRule);
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    qApp->removeEventFilter(&enterRule);
    // With one hit in the report, searching on wraps back to the same item, and the status line
    // says that it went on from the start.
    QCOMPARE(window.currentHit().page, page);
    QCOMPARE(window.currentHit().item, hit.item);
    QVERIFY(child<QLabel>(&window, "status")->text().startsWith("Se continuó"));
    // The only hit: searching on comes back to it, saying so.
    QVERIFY(window.findNext(true));
    QCOMPARE(window.currentHit().page, page);
    QCOMPARE(window.currentHit().item, hit.item);
}

void TestUiEngine::previewWheelTurnsPagesAndZooms()
{
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* area = child<QScrollArea>(&window, "pageArea");
    QWidget* viewport = area->viewport();
    // Sends one wheel event at the middle of the viewport; a positive delta rolls up, toward
    // earlier pages, and 120 is one notch. sendEvent delivers it synchronously, and processEvents
    // lets any page change lay out.
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
    };
    QScrollBar* bar = area->verticalScrollBar();
    // The vertical scroll bar has room to move, so the checks below can test its top and bottom.
    QVERIFY(bar->maximum() > 0); // a page fitted to the width is taller than the window
    turn(120);                   // at the top of the first page: nowhere to go
    QCOMPARE(window.currentPage(), 0);
    bar->setValue(bar->maximum());
    // At the bottom of a page, the first notch down does not turn it; the second does and opens
    // the next page at its top (value 0).
    turn(-120);
    QCOMPARE(window.currentPage(), 0); // one notch past the end is not enough
    turn(-120);
    QCOMPARE(window.currentPage(), 1);
    QCOMPARE(bar->value(), 0);
    // Rolling up from the top of a page works the same way: two notches return to the previous
    // page, shown at its bottom.
    turn(120);
    turn(120);
    QCOMPARE(window.currentPage(), 0);
    QCOMPARE(bar->value(), bar->maximum());

    const double before = window.zoomFactor();
    // With Ctrl held, the wheel zooms instead of scrolling or turning pages.
    turn(120, Qt::ControlModifier);
    QVERIFY(window.zoomFactor() > before);
    QCOMPARE(window.currentPage(), 0);
}

void TestUiEngine::previewThumbnailsAreLazy()
{
    const QString path = m_dir.filePath("Larga.PRV");
    // 300 pages make it plain that thumbnails are not all drawn up front; the unique name is still
    // only on page index 1.
    writeListing(path, 300);
    PreviewReader reader;
    QVERIFY(reader.open(path, nullptr));
    // Searching walks every page; a hit on page 2 is found from page 1 and,
    // going backward from page 3, too.
    QCOMPARE(findNext(reader, "Zamora", {0, -1}, true).page, 1);
    bool wrapped = false;
    QCOMPARE(findNext(reader, "Zamora", {2, -1}, false, &wrapped).page, 1);
    QVERIFY(!wrapped);
    QCOMPARE(findNext(reader, "Zamora", {2, -1}, true, &wrapped).page, 1);
    QVERIFY(wrapped);

    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    auto* thumbnails = child<ui::ThumbnailList>(&window, "thumbnails");
    QCOMPARE(thumbnails->count(), 300);
    // Right after showing, only a handful of the 300 thumbnails are expected to be rendered.
    QVERIFY(thumbnails->renderedCount() > 0);
    QVERIFY(thumbnails->renderedCount() < 20);
    // Thirty jumps, ten pages apart, across the whole report; the count of rendered thumbnails
    // must still stay at 60 or below.
    for (int page = 0; page < 300; page += 10) {
        window.goToPage(page);
        QApplication::processEvents();
    }
    QVERIFY(thumbnails->renderedCount() <= 60);
}

void TestUiEngine::previewOffersTheExportFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("offered");
    // An empty folder offers the bare file name. A Windows-style folder is joined with one
    // backslash whether or not it already ends in one.
    QTest::newRow("none: the current folder") << ""
                                              << "Plantilla.pdf";
    QTest::newRow("windows folder") << ".\\informes"
                                    << ".\\informes\\Plantilla.pdf";
    QTest::newRow("with its separator") << ".\\informes\\"
                                        << ".\\informes\\Plantilla.pdf";
}

void TestUiEngine::previewOffersTheExportFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, offered);
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.setExportFolder(folder);
    // No answer is queued, so the save dialog returns nothing and the export fails. The recorded
    // request still shows the path that was offered.
    QVERIFY(!window.exportTo(Target::Pdf));
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests[0].directory, offered);
}

void TestUiEngine::previewExports_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");
    QTest::newRow("html") << Target::Html << "salida.html"
                          << "salida.html";
    // An answer without an extension gets the target's extension added; the Xls target writes the
    // ".xlsx" name it is given.
    QTest::newRow("rtf, extension added") << Target::Rtf << "salida"
                                          << "salida.rtf";
    QTest::newRow("xlsx") << Target::Xls << "salida.xlsx"
                          << "salida.xlsx";
    // An empty answer means the save dialog was cancelled: the export returns false and writes
    // nothing.
    QTest::newRow("cancelled") << Target::Html << ""
                               << "";
}

void TestUiEngine::previewExports()
{
    QFETCH(Target, target);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QTemporaryDir out;
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    // An empty answer queue is how a cancelled dialog is played back.
    if (!answer.isEmpty())
        dialogs.answers << out.filePath(answer);
    ui::PreviewWindow window(reader, messages, dialogs);
    QCOMPARE(window.exportTo(target), !written.isEmpty());
    QCOMPARE(dialogs.requests.size(), 1);
    // Whatever the answer, the path offered in the dialog ends with the report's base name and the
    // target's extension.
    QVERIFY(dialogs.requests[0].directory.endsWith("Plantilla." + targetExtension(target)));
    QVERIFY(messages.boxes.isEmpty());
    if (written.isEmpty()) {
        QVERIFY(QDir(out.path()).isEmpty());
        return;
    }
    QFile file(out.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    if (target == Target::Html)
        QVERIFY(content.contains("Zamora Téllez, Óscar"));
    if (target == Target::Rtf)
        QVERIFY(content.contains("Zamora T\\u233?llez"));
    if (target == Target::Xls)
        QVERIFY(content.startsWith("PK"));
    if (target == Target::Pdf)
        QVERIFY(content.startsWith("%PDF"));
}

void TestUiEngine::printingPageRangeToPdf()
{
    // The check reads the printed text back through pdftotext, so the test is skipped where that
    // tool is missing.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath("impreso.pdf");
    printer.setOutputFileName(pdf);
    QString error;
    // Pages 2 to 3 are 1-based and inclusive: the footers of pages 2 and 3 must appear and page
    // 1's must not.
    QVERIFY2(ui::printPages(reader, printer, 2, 3, &error), qPrintable(error));
    QProcess convert;
    convert.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(convert.waitForFinished(10000));
    const QString content = QString::fromUtf8(convert.readAllStandardOutput());
    QVERIFY(content.contains("Zamora Téllez"));
    QVERIFY(content.contains("Página 2 de 3"));
    QVERIFY(content.contains("Página 3 de 3"));
    QVERIFY(!content.contains("Página 1 de 3"));
    // pdftotext ends each page with a form feed, so two form feeds mean exactly two pages were
    // printed.
    QCOMPARE(content.count('\f'), 2);

    // A range chosen before the report was laid out may lie past its end.
    QVERIFY(!ui::printPages(reader, printer, 5, 6, &error));
    QCOMPARE(error, QStringLiteral("El informe tiene 3 páginas; no hay página 5 que imprimir."));
}

void TestUiEngine::engineUiErrors()
{
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::GuiEngineUi engineUi(messages, dialogs);

    // A preview file that cannot be read is reported, no window opens.
    engineUi.showPreview(m_dir.filePath("no existe.PRV"), QString(), nullptr);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.last().kind, base::RecordingMessages::Kind::Error);

    PrintOptions options;
    // An unknown printer makes printing fail, and the error text names that printer.
    options.printerName = "Impresora que no existe";
    QString error;
    QVERIFY(!engineUi.printPreviewFile(m_listing, options, &error));
    QVERIFY(error.contains("Impresora que no existe"));

    // showMessage is expected to record an information box under the given title.
    engineUi.showMessage(nullptr, "Diseñador", "No disponible");
    QCOMPARE(messages.last().kind, base::RecordingMessages::Kind::Information);
    QCOMPARE(messages.last().title, QStringLiteral("Diseñador"));
}

void TestUiEngine::screenshot()
{
    // Set TABULARIO_SCREENSHOTS to a folder to look at the preview window.
    const QString folder = qEnvironmentVariable("TABULARIO_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("TABULARIO_SCREENSHOTS is not set");
    PreviewReader reader;
    QVERIFY(reader.open(m_listing, nullptr));
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    ui::PreviewWindow window(reader, messages, dialogs);
    window.resize(1180, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Searching before the grab puts a current hit on the screen.
    child<QLineEdit>(&window, "searchText")->setText("zamora");
    window.findNext(true);
    QApplication::processEvents();
    QVERIFY(window.grab().save(folder + "/preview.png"));
    window.setZoom(ZoomMode::FitPage);
    QApplication::processEvents();
    QVERIFY(window.grab().save(folder + "/preview-fit-page.png"));

    const QString badges = m_dir.filePath("Gafete.PRV");
    writeBadges(badges);
    PreviewReader badgeReader;
    QVERIFY(badgeReader.open(badges, nullptr));
    ui::PreviewWindow badgeWindow(badgeReader, messages, dialogs);
    badgeWindow.resize(1180, 860);
    badgeWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&badgeWindow));
    QApplication::processEvents();
    QVERIFY(badgeWindow.grab().save(folder + "/preview-badges.png"));

    PrintOptions options;
    options.allowedTargets = {Target::Printer, Target::Preview, Target::Rtf,
                              Target::Pdf,     Target::Xls,     Target::Html};
    // Setting labelsPerSheet makes the dialog include the first-label spin box.
    options.labelsPerSheet = 10; // as for a sheet of badges
    options.firstLabel = 1;
    ui::OptionsDialog optionsDialog("Parámetros de impresion", options, {"Contabilidad"},
                                    "Contabilidad");
    optionsDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&optionsDialog));
    QVERIFY(optionsDialog.grab().save(folder + "/options.png"));

    ui::ProgressDialog progress("Previsualizar");
    // No show() precedes the wait, so setProgress is expected to show the dialog itself.
    progress.setProgress("Imprimiendo", 62);
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    QVERIFY(progress.grab().save(folder + "/progress.png"));
}

// QTEST_MAIN creates the QApplication that the widgets need and runs the slots. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUiEngine)
#include "tst_ui_engine.moc"
