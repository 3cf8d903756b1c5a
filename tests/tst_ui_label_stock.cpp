// The stock chooser of label projects, driven as a clerk drives it: a built-in
// stock fills in the numbers, typing a number makes it a custom stock, the
// drawing follows, and a sheet whose labels do not fit is refused.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

#include "engine/LabelStocks.h"
#include "engine/ui/designer/LabelStockDialog.h"
#include "engine/ui/designer/SheetDrawing.h"
#include "support/RecordingMessages.h"

using namespace engine;
using engine::ui::LabelStockDialog;

namespace {

// Returns the position of a stock id in labelStocks(), which these tests compare with the combo's
// current index; it returns -1 when no stock has that id.
int stockIndex(const QString& id)
{
    for (int i = 0; i < labelStocks().size(); ++i)
        if (labelStocks()[i].id == id)
            return i;
    return -1;
}

// setCurrentIndex alone does not emit activated, the signal for a user's choice, so it is emitted
// by hand to run the dialog's reaction as a real pick would.
void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

} // namespace

class TestUiLabelStock final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtInStockFillsTheNumbers();
    void typedNumbersMakeACustomStock();
    void impossibleSheetIsRefused_data();
    void impossibleSheetIsRefused();
    void clickOnTheSheetNamesTheLabel();
};

void TestUiLabelStock::builtInStockFillsTheNumbers()
{
    base::RecordingMessages messages;
    const LabelStock& card = *findLabelStock(QStringLiteral("CR80"));
    LabelGrid grid = card.grid;
    // The fill order is set away from the stock's own, so the test can see that choosing another
    // stock leaves it untouched.
    grid.order = FillOrder::DownThenAcross;
    LabelStockDialog dialog(card.pageSize, grid, messages);
    QCOMPARE(dialog.stockBox()->currentIndex(), stockIndex(QStringLiteral("CR80")));

    choose(dialog.stockBox(), stockIndex(QStringLiteral("A4-CR80-10")));
    // The boxes show values ten times smaller than pageSize(): 210 by 297 shown here comes back
    // below as 2100 by 2970.
    QCOMPARE(dialog.lengthBox("pageWidth")->value(), 210.0);
    QCOMPARE(dialog.lengthBox("pageHeight")->value(), 297.0);
    QCOMPARE(dialog.countBox("columns")->value(), 2);
    QCOMPARE(dialog.countBox("rows")->value(), 5);
    QCOMPARE(dialog.lengthBox("marginLeft")->value(), 14.4);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.pageSize(), QSizeF(2100, 2970));
    QCOMPARE(dialog.grid().perPage(), 10);
    QCOMPARE(dialog.grid().stock, QStringLiteral("A4-CR80-10"));
    QCOMPARE(dialog.grid().order, FillOrder::DownThenAcross); // the clerk's order stays
    QVERIFY(messages.boxes.isEmpty());
}

void TestUiLabelStock::typedNumbersMakeACustomStock()
{
    base::RecordingMessages messages;
    const LabelStock& a4 = *findLabelStock(QStringLiteral("A4-CR80-10"));
    LabelStockDialog dialog(a4.pageSize, a4.grid, messages);
    // The custom entry is the last item of the stock combo, after the built-in stocks.
    const int custom = dialog.stockBox()->count() - 1;

    // Moving one gap off the stock's value switches the combo to the custom entry and clears the
    // grid's stock id.
    dialog.lengthBox("gapY")->setValue(2.0);
    QCOMPARE(dialog.stockBox()->currentIndex(), custom);
    QCOMPARE(dialog.grid().stock, QString());
    // With two columns, label 2 is the first of the second row, so its top is the top margin 55,
    // plus one label height 540, plus the new 2 gap, which counts as 20 in the grid's units.
    QCOMPARE(dialog.grid().labelRect(2).top(), 55.0 + 540.0 + 20.0);
    // Putting the gap back to 4 makes every number match the built-in stock again, so the combo
    // returns to it.
    dialog.lengthBox("gapY")->setValue(4.0);
    QCOMPARE(dialog.stockBox()->currentIndex(), stockIndex(QStringLiteral("A4-CR80-10")));

    // Turning the paper keeps the labels and shows it lying down.
    auto* orientation = dialog.findChild<QComboBox*>("orientation");
    // Item 1 of the orientation combo swaps width and height, while the label numbers stay as they
    // were.
    choose(orientation, 1);
    QCOMPARE(dialog.pageSize(), QSizeF(2970, 2100));
    QCOMPARE(dialog.lengthBox("pageWidth")->value(), 297.0);
    QVERIFY2(!dialog.problem().isEmpty(), "five rows of cards do not fit a landscape A4");
    QCOMPARE(dialog.stockBox()->currentIndex(), custom);
    // Three rows by three columns fit the turned sheet, which clears the problem text and lets
    // accept succeed.
    dialog.countBox("rows")->setValue(3);
    dialog.countBox("columns")->setValue(3);
    QCOMPARE(dialog.problem(), QString());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.grid().perPage(), 9);
    // An accepted custom layout keeps an empty stock id.
    QCOMPARE(dialog.grid().stock, QString());
}

void TestUiLabelStock::impossibleSheetIsRefused_data()
{
    // Each row sets one box to a value the dialog must refuse and gives a fragment of the reason
    // expected in the problem label.
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("labels wider than the sheet") << "labelWidth" << 110.0 << "ancho de la hoja";
    QTest::newRow("margin pushes the last row off") << "marginTop" << 40.0 << "alto de la hoja";
    QTest::newRow("no columns") << "columns" << 0.0 << "columnas";
    QTest::newRow("label of no height") << "labelHeight" << 0.0 << "al menos";
    QTest::newRow("sheet narrower than a card") << "pageWidth" << 80.0 << "ancho de la hoja";
}

void TestUiLabelStock::impossibleSheetIsRefused()
{
    QFETCH(QString, box);
    QFETCH(double, value);
    QFETCH(QString, reason);
    base::RecordingMessages messages;
    const LabelStock& a4 = *findLabelStock(QStringLiteral("A4-CR80-10"));
    LabelStockDialog dialog(a4.pageSize, a4.grid, messages);
    dialog.show();
    // lengthBox returns null for a count box's name, which sends the value to countBox instead,
    // truncated to int.
    if (QDoubleSpinBox* length = dialog.lengthBox(box))
        length->setValue(value);
    else
        dialog.countBox(box)->setValue(int(value));

    // The reason shows while typing, and accepting tells it and keeps the dialog open.
    const QString shown = dialog.findChild<QLabel*>("problem")->text();
    QVERIFY2(shown.contains(reason), qPrintable(shown));
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Exactly one error box is expected, and its text must equal the label's text under the
    // dialog's title.
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(messages.last().text, shown);
    QCOMPARE(messages.last().title, QStringLiteral("Papel y etiquetas"));
}

void TestUiLabelStock::clickOnTheSheetNamesTheLabel()
{
    engine::ui::SheetDrawing drawing;
    const LabelStock& a4 = *findLabelStock(QStringLiteral("A4-CR80-10"));
    drawing.setSheet(a4.pageSize, a4.grid);
    drawing.resize(300, 420);
    drawing.show();
    QSignalSpy clicked(&drawing, &engine::ui::SheetDrawing::labelClicked);
    // labelArea(7) is label 7's rectangle in widget coordinates, so clicking its centre must emit
    // labelClicked with 7; the click off the paper must emit nothing, leaving one signal.
    QTest::mouseClick(&drawing, Qt::LeftButton, {}, drawing.labelArea(7).center().toPoint());
    QTest::mouseClick(&drawing, Qt::LeftButton, {}, QPoint(2, 2)); // the grey round the paper
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toInt(), 7);
}

QTEST_MAIN(TestUiLabelStock)
#include "tst_ui_label_stock.moc"
