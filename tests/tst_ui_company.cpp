/*
 * Checks the company selection window and the level-names window against databases prepared by
 * SigninFixture. Each test builds its own fixture, so no state carries from one test to the next.
 * The selection tests sign in and then check three things: the grid's layout, what pressing OK
 * leaves in the fixture's application data and message log, and that an empty list keeps the
 * window open. The level-names tests open WndCfgCC either with no connection, where saving stays
 * off, or after a company has been entered, and then read the saved names back from the database.
 */
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "support/SigninFixture.h"
#include "windows/ui/WndCfgCC.h"
#include "windows/ui/oSelEmp.h"

class TestUiCompany final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void companyGridShowsFiveColumns();
    void companyEnteredOpensTheNextWindow();
    void emptyCompanyListStaysOpen();
    void levelNamesWithoutConnectionCannotSave();
    void levelNamesSaved();
};

void TestUiCompany::companyGridShowsFiveColumns()
{
    SigninFixture fixture;
    // With this database the grid below shows three rows, and its third row holds company 3.
    fixture.useDatabase(3);
    fixture.signIn();
    windows::ui::oSelEmp selection(fixture.context);
    QCOMPARE(selection.windowTitle(), QStringLiteral("Seleccione la empresa"));
    QCOMPARE(selection.size(), QSize(552, 292));
    QTableWidget* grid = selection.BrwEmpresas;
    QCOMPARE(grid->rowCount(), 3);
    // The grid has fourteen columns but only five are visible; hidden columns still carry headers
    // and data, as column 13 shows.
    QCOMPARE(grid->columnCount(), 14);
    QStringList visible;
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            visible.append(grid->horizontalHeaderItem(column)->text());
    }
    QCOMPARE(visible, (QStringList{"No.", "Nombre", "No. Emps", "Mes op", "Año op."}));
    QCOMPARE(grid->horizontalHeaderItem(13)->text(), QStringLiteral("Actividad"));
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->currentRow(), 0);
    // The number cell is padded on the left with spaces, so the comparison must include that
    // padding.
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("    3"));
    QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Empresa 3"));
}

void TestUiCompany::companyEnteredOpensTheNextWindow()
{
    SigninFixture fixture;
    fixture.useDatabase(3);
    fixture.signIn();
    windows::ui::oSelEmp selection(fixture.context);
    // Starts true so that the test fails if the callback is never run. The callback records
    // whether the selection window was still visible when the next window was opened, and the test
    // expects it already hidden.
    bool shownBeforeNext = true;
    selection.setNextWindow([&] { shownBeforeNext = selection.isVisible(); });
    selection.show();
    // Row 1 is the second company, so after OK the fixture's aEmpresa is expected to hold "Empresa
    // 2".
    selection.BrwEmpresas->setCurrentCell(1, 1);
    QTest::mouseClick(selection.oBtnok, Qt::LeftButton);
    QVERIFY(!shownBeforeNext);
    QCOMPARE(fixture.appData.aEmpresa.value(1).toString(), QStringLiteral("Empresa 2"));
    QCOMPARE(fixture.appData.aCentro.niveles, 3);
    QCOMPARE(fixture.messages.boxes.size(), 1); // the one-time set-up notice
    QVERIFY(QFile::exists(fixture.programFolder.filePath(QStringLiteral("Return.DLL"))));
}

void TestUiCompany::emptyCompanyListStaysOpen()
{
    SigninFixture fixture;
    fixture.useDatabase(0);
    fixture.signIn();
    windows::ui::oSelEmp selection(fixture.context);
    bool nextOpened = false;
    selection.setNextWindow([&] { nextOpened = true; });
    selection.show();
    QTest::mouseClick(selection.oBtnok, Qt::LeftButton);
    QVERIFY(selection.isVisible());
    QVERIFY(!nextOpened);
    QCOMPARE(fixture.messages.boxes.size(), 1);
    // A refused entry must leave aEmpresa undeclared, not just empty.
    QVERIFY(!fixture.appData.isDeclared(QStringLiteral("aEmpresa")));
    QTest::mouseClick(selection.oBtnSalir, Qt::LeftButton);
    QVERIFY(!selection.isVisible());
    QVERIFY(!nextOpened);
}

void TestUiCompany::levelNamesWithoutConnectionCannotSave()
{
    SigninFixture fixture;
    // There is no signIn here, and the current folder is set before the window is built. The
    // constructor itself already reports the configuration message checked below, and the save
    // button stays off.
    QVERIFY(QDir::setCurrent(fixture.programFolder.path()));
    windows::ui::WndCfgCC names(fixture.context);
    QCOMPARE(names.windowTitle(), QStringLiteral("Configuración de los centros de costos"));
    QCOMPARE(fixture.messages.last().text, QStringLiteral("Favor de revisar la configuración"));
    QVERIFY(!names.oButton2->isEnabled());
    QVERIFY(names.oButton1->isEnabled());
    QVERIFY(names.oEdit1->text().isEmpty());
}

void TestUiCompany::levelNamesSaved()
{
    SigninFixture fixture;
    fixture.useDatabase(1);
    fixture.signIn();
    {
        windows::ui::oSelEmp selection(fixture.context);
        selection.setNextWindow([] {});
        selection.ClickEntrar();
    }
    // The log is cleared so that last() below is the save prompt, and the queued answer true
    // confirms it.
    fixture.messages.clear();
    fixture.messages.answers = {true};
    windows::ui::WndCfgCC names(fixture.context);
    QVERIFY(names.oButton2->isEnabled());
    names.show();
    names.oEdit1->setText(QStringLiteral("Dirección General de Operaciones"));
    QCOMPARE(names.oEdit1->text(), QStringLiteral("Dirección General de")); // 20 characters
    // The apostrophe must reach the database unchanged, which the read-back below checks.
    names.oEdit2->setText(QStringLiteral("D'Rosa"));
    QTest::mouseClick(names.oButton2, Qt::LeftButton);
    QCOMPARE(names.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Grabar cambios"));

    // Reads the row straight through the fixture's connection, not through the window.
    db::Recordset check(fixture.appData.oOdbc.get());
    check.Open(QStringLiteral("Select Nivel01,Nivel02 from Tabulario where empresa=1"));
    QCOMPARE(check.Fields(0).toString(), QStringLiteral("Dirección General de"));
    QCOMPARE(check.Fields(1).toString(), QStringLiteral("D'Rosa"));
}

QTEST_MAIN(TestUiCompany)
#include "tst_ui_company.moc"
