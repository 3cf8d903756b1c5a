/*
 * Tests the reusable controls ArrayGrid, MaskedEdit, DateEdit and RadioGroup, each built alone
 * without a database. The grid tests share kRows and catalogueGrid, so that every filter case runs
 * on the same four-row table with its first and third columns hidden. The data-driven cases follow
 * the Qt Test pattern: each _data function declares columns and named rows, and the test of the
 * same name fetches one row at a time with QFETCH.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "windows/ui/controls/ArrayGrid.h"
#include "windows/ui/controls/DateEdit.h"
#include "windows/ui/controls/MaskedEdit.h"
#include "windows/ui/controls/RadioGroup.h"

using windows::ui::ArrayGrid;
using windows::ui::DateEdit;
using windows::ui::MaskedEdit;

namespace {

// Four rows of three cells. Row 0 is a heading whose last cell is a single space. Only the middle
// cells are in the visible column of catalogueGrid, so filtering can only match them.
const QList<QStringList> kRows = {
    {"a", "* * *   GENERALES   * * *", " "},
    {"b", "Salario diario int", "b.saldiaint"},
    {"c", "Tipo de salario", "b.tiposal"},
    {"d", "Sexo", "b.sexo"},
};

std::unique_ptr<ArrayGrid> catalogueGrid()
{
    // The third value of each column marks it hidden, as the first test checks for columns 0 and
    // 2. load then replaces all three header texts, including the empty one.
    auto grid = std::make_unique<ArrayGrid>(QList<ArrayGrid::Column>{
        {"Column1", 57, true}, {QString(), 246, false}, {"Column3", 57, true}});
    grid->resize(262, 170);
    grid->setFilterBar(1);
    grid->load(kRows, {"Nombre Listado", "Campo", "Nombre DB"});
    return grid;
}

} // namespace

class TestUiControls final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridLoadRenamesAndKeepsHiddenColumns();
    void filterBar_data();
    void filterBar();
    void recordSelectorMarksCurrentRow();
    void setRowsKeepsCurrentRow();
    void maskedEdit_data();
    void maskedEdit();
    void textEntryCountsCharacters_data();
    void textEntryCountsCharacters();
    void dateEdit_data();
    void dateEdit();
    void radioGroupNumbersItemsFromOne();
};

void TestUiControls::gridLoadRenamesAndKeepsHiddenColumns()
{
    auto grid = catalogueGrid();
    QCOMPARE(grid->headerText(0), QStringLiteral("Nombre Listado"));
    QCOMPARE(grid->headerText(1), QStringLiteral("Campo"));
    QCOMPARE(grid->headerText(2), QStringLiteral("Nombre DB"));
    QVERIFY(grid->isColumnHidden(0));
    QVERIFY(!grid->isColumnHidden(1));
    QVERIFY(grid->isColumnHidden(2));
    QCOMPARE(grid->rows(), kRows);
    // After a load the first row is current. Loading no rows leaves no current row (-1) and an
    // empty list of texts.
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentRowTexts(), kRows.first());

    grid->load({}, {"x", "y", "z"});
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(grid->currentRow(), -1);
    QVERIFY(grid->currentRowTexts().isEmpty());
}

void TestUiControls::filterBar_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("current"); // array row current after typing; -1 none

    QTest::newRow("nothing typed") << "" << 4 << 0;
    // "SALARIO" matches "Salario diario int" and "Tipo de salario", rows 1 and 2, with case
    // ignored; the first match, row 1, becomes current.
    QTest::newRow("case ignored, contained anywhere") << "SALARIO" << 2 << 1;
    // "b.sexo" is only in the hidden third column, so nothing shows and there is no current row.
    QTest::newRow("hidden columns are not searched") << "b.sexo" << 0 << -1;
    QTest::newRow("headings are rows like any other") << "generales" << 1 << 0;
}

void TestUiControls::filterBar()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    QFETCH(int, current);
    auto grid = catalogueGrid();
    grid->setFilterText(typed);
    QCOMPARE(grid->visibleRowCount(), shown);
    // currentRow is an index into kRows, not into the filtered view: with "SALARIO" it is 1, the
    // second array row, although it is the first row shown.
    QCOMPARE(grid->currentRow(), current);
    // Row numbers stay those of the array whatever is shown.
    if (current >= 0)
        QCOMPARE(grid->currentRowTexts(), kRows.at(current));
}

void TestUiControls::recordSelectorMarksCurrentRow()
{
    ArrayGrid grid({{"Formula", 172, false}, {"formula SQL", 149, false}});
    grid.setRecordSelector(true);
    // The second argument of setRows is the row made current, here the middle one.
    grid.setRows({{"x", "x"}, {"y", "y"}, {"z", "z"}}, 1);
    QTableView* view = grid.view();
    QVERIFY(!view->verticalHeader()->isHidden());
    const auto mark = [view](int row) {
        return view->model()->headerData(row, Qt::Vertical).toString();
    };
    // The record selector marks the current row by giving it non-empty vertical header text; every
    // other row's header text stays empty, and the mark follows setCurrentRow.
    QVERIFY(!mark(1).isEmpty());
    QVERIFY(mark(0).isEmpty());
    grid.setCurrentRow(2);
    QVERIFY(mark(1).isEmpty());
    QVERIFY(!mark(2).isEmpty());
}

void TestUiControls::setRowsKeepsCurrentRow()
{
    ArrayGrid grid({{"a", 50, false}});
    grid.setRows({{"1"}, {"2"}, {"3"}}, 2);
    QCOMPARE(grid.currentRow(), 2);
    grid.setRows({{"1"}, {"2"}}, 2); // past the end: the last row
    QCOMPARE(grid.currentRow(), 1);
    // An empty list gives no current row, whatever row is asked for.
    grid.setRows({}, 0);
    QCOMPARE(grid.currentRow(), -1);
}

void TestUiControls::maskedEdit_data()
{
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("value");

    // Number entries drop non-digits and stop at eight digits, so "1234567890" keeps "12345678";
    // text entries keep any character and stop at twenty.
    QTest::newRow("number keeps digits only") << true << "12a3"
                                              << "123";
    QTest::newRow("number of at most eight digits") << true << "1234567890"
                                                    << "12345678";
    QTest::newRow("text as typed") << false << "O'Hara 1"
                                   << "O'Hara 1";
    QTest::newRow("text of at most twenty characters") << false << "abcdefghijklmnopqrstuvwxyz"
                                                       << "abcdefghijklmnopqrst";
}

void TestUiControls::maskedEdit()
{
    QFETCH(bool, number);
    QFETCH(QString, keys);
    QFETCH(QString, value);
    MaskedEdit edit;
    // A text entry after a number entry loses the digits-only mask.
    edit.setNumberEntry();
    // A fresh number entry shows "0". It is selected and deleted, and the cursor is put at 0, so
    // that the typed keys replace that value instead of being added to it.
    QCOMPARE(edit.value(), QStringLiteral("0"));
    if (!number)
        edit.setTextEntry();
    edit.selectAll();
    edit.del();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    // The value is compared trimmed, so padding around value() does not affect these cases.
    QCOMPARE(edit.value().trimmed(), value);
}

void TestUiControls::textEntryCountsCharacters_data()
{
    QTest::addColumn<QStringList>("pastes");
    QTest::addColumn<QString>("value");
    // The emoji is one character but two UTF-16 units. The limit counts characters: nineteen x's
    // plus the emoji make twenty characters in 21 units, so it is kept and the 'y' is dropped.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString nineteen(19, u'x');
    QTest::newRow("emoji as the twentieth character")
        << QStringList{nineteen + emoji + u'y'} << nineteen + emoji;
    // With twenty characters already in the box, the pasted emoji is rejected whole.
    QTest::newRow("emoji into a full box")
        << QStringList{nineteen + u'x', emoji} << nineteen + u'x';
    // Twenty-five emojis are cut to twenty characters, that is 40 UTF-16 units.
    QTest::newRow("twenty emojis") << QStringList{emoji.repeated(25)} << emoji.repeated(20);
}

void TestUiControls::textEntryCountsCharacters()
{
    QFETCH(QStringList, pastes);
    QFETCH(QString, value);
    MaskedEdit edit;
    edit.setTextEntry();
    for (const QString& paste : pastes)
        edit.insert(paste);
    QCOMPARE(edit.value(), value);
}

void TestUiControls::dateEdit_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QDate>("date");
    // Keys are typed as day, month and year digits. A two-digit year 49 becomes 2049 and 50
    // becomes 1950. An impossible day such as 31 February, or no input at all, gives a null QDate.
    QTest::newRow("full date") << "31012008" << QDate(2008, 1, 31);
    QTest::newRow("two-digit year 49") << "010149" << QDate(2049, 1, 1);
    QTest::newRow("two-digit year 50") << "010150" << QDate(1950, 1, 1);
    QTest::newRow("not a date") << "31022020" << QDate();
    QTest::newRow("left empty") << "" << QDate();
}

void TestUiControls::dateEdit()
{
    QFETCH(QString, keys);
    QFETCH(QDate, date);
    DateEdit edit;
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, keys);
    QCOMPARE(edit.date(), date);
    edit.setDate(QDate(2026, 3, 9));
    // setDate shows day/month/year with leading zeros, so 9 March 2026 reads "09/03/2026"; a null
    // date clears it again.
    QCOMPARE(edit.text(), QStringLiteral("09/03/2026"));
    edit.setDate(QDate());
    QVERIFY(!edit.date().isValid());
}

void TestUiControls::radioGroupNumbersItemsFromOne()
{
    windows::ui::RadioGroup group({"Uno", "Dos", "Tres"}, 2);
    // Items are numbered from 1, so the starting value 0 is no item number.
    QCOMPARE(group.value(), 0);
    QList<int> changes;
    connect(&group, &windows::ui::RadioGroup::changed, this,
            [&](int item) { changes.append(item); });
    group.setValue(3);
    group.item(2)->click();
    QCOMPARE(group.value(), 2);
    // Both the programmatic setValue(3) and the click on item 2 emit changed, in that order.
    QCOMPARE(changes, (QList<int>{3, 2}));
}

QTEST_MAIN(TestUiControls)
#include "tst_ui_controls.moc"
