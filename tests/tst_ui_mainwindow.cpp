/*
 * Drives the main window TForm1 through a fixture with several parts: a temporary working folder,
 * filled application data, an optional small SQLite payroll table, and message boxes and file
 * dialog requests that are recorded instead of shown. Data-driven tests pin each control's parent,
 * geometry and caption, and check that chosen controls sit inside their group frames. The
 * remaining tests cover the startup state, the payroll check boxes, choosing listing and badge
 * layouts, the sort list, building conditions, warning messages and the ways the window may close.
 * Each test builds its own Fixture, so no state carries from one test to the next.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "report/AppContext.h"
#include "support/ModalWatcher.h"
#include "support/RecordingMessages.h"
#include "support/ScriptedFileDialogs.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/ui/TForm1.h"
#include "windows/ui/controls/ArrayGrid.h"
#include "windows/ui/controls/DateEdit.h"
#include "windows/ui/controls/ExplorerBar.h"
#include "windows/ui/controls/MaskedEdit.h"
#include "windows/ui/controls/RadioGroup.h"

using windows::ui::ArrayGrid;
using windows::ui::TForm1;

namespace {

// One window over a scratch working folder, with recorded boxes and scripted
// file dialogs.
struct Fixture
{
    // payrolls: rows "tiponom,nomina" of company 7 in a small SQLite payroll table;
    // none: no database at all.
    explicit Fixture(const QStringList& payrolls = {},
                     const QString& table = QStringLiteral("nominas"))
    {
        // The working folder is switched to the scratch one and restored in the destructor, so the
        // folders the window creates at startup land inside it.
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        // The padded company code reaches CrearCond unchanged, as "m.empresa=    7", and the last
        // two numbers appear in the title as the month 03/2026.
        data.aEmpresa = {QStringLiteral("    7"), QStringLiteral(" Demo SA "), 40, 3, 2026};
        // Without payroll rows no database is opened at all.
        if (!payrolls.isEmpty())
            openPayrolls(payrolls, table);
        // The window is built last, once the data and any database are in place, because building
        // it reads the payroll types and reports a failed read.
        form = std::make_unique<TForm1>(context);
    }
    void openPayrolls(const QStringList& payrolls, const QString& table)
    {
        const QString path = folder.filePath(QStringLiteral("nominas.db"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.close();
        data.oOdbc = base::makeOwned<db::Conexion>();
        data.oOdbc->Open(QStringLiteral("provider=SQLITE;database=") + path);
        data.oRs = base::makeOwned<db::Recordset>(data.oOdbc.get());
        // The table name is a parameter so a test can create a differently named table and leave
        // the window without the one it reads.
        data.oRs->Open(QStringLiteral("create table %1 (empresa int, tiponom int, nomina char(20))")
                           .arg(table));
        // Each row string is split at its first comma: "2,Quincenal" inserts company 7, type 2 and
        // the name Quincenal.
        for (const QString& row : payrolls)
            data.oRs->Open(QStringLiteral("insert into %1 values (7, %2, '%3')")
                               .arg(table, row.section(QLatin1Char(','), 0, 0),
                                    row.section(QLatin1Char(','), 1)));
    }
    ~Fixture()
    {
        // The window is destroyed first, so anything it does on destruction happens while the
        // scratch folder is still current.
        form.reset();
        QDir::setCurrent(previous);
    }

    template <typename W = QWidget> W* get(const char* name) const
    {
        // Searches the whole window by object name and ends the run with qFatal when the control
        // is missing, so a renamed control fails loudly rather than through a null pointer.
        W* widget = form->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void click(const char* name) { get<QPushButton>(name)->click(); }
    QString layout(const char* name) const
    {
        // Creates an empty file under the window's Informes folder and returns its path; the file
        // stays empty, so what the window shows depends only on its name and extension.
        const QString path = folder.filePath(QStringLiteral("Informes/") + QLatin1String(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    void selectListing(const QString& path)
    {
        // The path is queued as the scripted dialog's next answer before the button opens the
        // dialog; an empty path acts as a cancelled dialog.
        dialogs.answers.append(path);
        click("oBtnBmp4");
    }
    void selectBadge(const QString& path)
    {
        // The same as selectListing, but through the badge button, which asks for a .GAF file.
        dialogs.answers.append(path);
        click("OBTNIMPRIMIRGAFETTE");
    }
    // Picks a filter field by its shown name, as a double-click does.
    void pick(const QString& campo)
    {
        // Selects the row whose third column equals the shown name, or the last such row if there
        // are several, and then calls the double-click handler directly; when nothing matches, the
        // current row stays as it was.
        auto* grid = get<ArrayGrid>("oBrCamposfiltros");
        const QList<QStringList> rows = grid->rows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).at(2) == campo)
                grid->setCurrentRow(i);
        form->BrCamposfiltrosDblClick();
    }
    QStringList column(const char* grid, int column) const
    {
        // Collects one column's text from every row of the named grid, in row order.
        QStringList texts;
        for (const QStringList& row : get<ArrayGrid>(grid)->rows())
            texts.append(row.at(column));
        return texts;
    }

    QString previous;
    QTemporaryDir folder;
    base::XAppData data;
    base::RecordingMessages messages;
    base::ScriptedFileDialogs dialogs;
    // The context holds the data and messages and a pointer to the dialogs, so those members must
    // be declared above it, and the form, built from the context, after it.
    report::AppContext context{data, messages, &dialogs};
    std::unique_ptr<TForm1> form;
};

} // namespace

class TestUiMainWindow final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void controlsClearOfFrames_data();
    void controlsClearOfFrames();
    void startUp();
    void payrollBoxesOfTheCompany();
    void unreadablePayrollTable();
    void statusEnablesPeriod_data();
    void statusEnablesPeriod();
    void layoutSelection();
    void badgeThenListing();
    void sortCatalogueFilterBar();
    void buildingConditions();
    void conditionMessages();
    void levelNamesWindow();
    void leavingOnlyThroughSalir();
    void screenshot();
};

void TestUiMainWindow::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("caption");

    // Each row gives a control, its parent's object name, its geometry relative to that parent,
    // and its caption; an empty caption also fits widgets that are not a button, label or group
    // box.
    const auto row = [](const char* name, const char* parent, QRect bounds, const char* caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << bounds
                            << QString::fromUtf8(caption);
    };
    row("oExplorerBar1", "client", {0, 0, 202, 688}, "");
    row("oBevel1", "oExplorerBar1", {11, 36, 180, 166}, "");
    row("oBtnNvoRepo", "oBevel1", {4, 16, 166, 34}, "Crear/Modificar reporte");
    row("oBtnBmp4", "oBevel1", {4, 60, 166, 34}, "Seleccionar reporte");
    row("oBtnPrintReport", "oBevel1", {4, 104, 164, 34}, "Imprimir reporte");
    row("Salir", "oExplorerBar1", {11, 239, 180, 139}, "");
    row("oBtnNvoGafette", "Salir", {4, 4, 166, 34}, "Crear/Modificar Gafette");
    row("OBTNIMPRIMIRGAFETTE", "Salir", {4, 48, 166, 34}, "Seleccionar Gafette");
    row("oBtnPrintGafette", "Salir", {4, 92, 166, 34}, "Imprimir Gaffete");
    row("oBevel2", "oExplorerBar1", {11, 415, 180, 67}, "");
    row("oBtnBmp5", "oBevel2", {4, 11, 166, 34}, "Configurar nombre de centros de costos");
    row("oBevel3", "oExplorerBar1", {11, 519, 180, 59}, "");
    row("oBtnSalir", "oBevel3", {8, 8, 164, 34}, "Salir del tabulario");
    row("oGb", "client", {224, 0, 634, 442}, "Configuracion de la impresión :");
    row("oRutaLabel", "oGb", {124, 20, 486, 17}, "");
    row("oLabel2", "oGb", {8, 22, 111, 14}, "Formato seleccionado :");
    row("oGroupBox1", "oGb", {394, 76, 240, 94}, "Tipo de nómina");
    // The payroll boxes keep their design-time captions here, because these rows open no payroll
    // database.
    row("oCheck_TN1", "oGroupBox1", {8, 20, 114, 18}, "oCheck_TN1");
    row("oCheck_TN2", "oGroupBox1", {8, 40, 114, 18}, "oCheck_TN2");
    row("oCheck_TN3", "oGroupBox1", {8, 60, 114, 18}, "Checkbox3");
    row("oCheck_TN4", "oGroupBox1", {122, 20, 114, 18}, "Checkbox4");
    row("oCheck_TN5", "oGroupBox1", {122, 40, 114, 18}, "Checkbox5");
    row("oCheck_TN6", "oGroupBox1", {122, 60, 114, 18}, "Checkbox6");
    row("oLabel3", "oGb", {200, 57, 233, 16}, "Definicion de condiciones para imprimir el reporte");
    row("oGroupBoxTipoEmpleado", "oGb", {0, 76, 390, 94}, "Imprimir información de:");
    row("oRadioTipoRepo", "oGroupBoxTipoEmpleado", {8, 14, 218, 58}, "");
    row("oLabel4", "oGroupBoxTipoEmpleado", {252, 39, 38, 14}, "Desde :");
    row("oLabel5", "oGroupBoxTipoEmpleado", {252, 62, 35, 14}, "Hasta :");
    row("oFecha1", "oGroupBoxTipoEmpleado", {300, 36, 82, 20}, "");
    row("oFecha2", "oGroupBoxTipoEmpleado", {300, 59, 82, 20}, "");
    row("oLabel6", "oGroupBoxTipoEmpleado", {264, 19, 111, 15}, "Seleccione el periodo :");
    row("oGroupCondicion", "oGb", {172, 176, 118, 118}, "Condición :");
    row("oBtnigual", "oGroupCondicion", {8, 20, 46, 30}, "=");
    row("oBtndiferente", "oGroupCondicion", {65, 20, 46, 30}, "<>");
    row("oBtnMayor", "oGroupCondicion", {8, 52, 46, 30}, ">");
    row("oBtnMayorigual", "oGroupCondicion", {8, 84, 46, 30}, ">=");
    row("oBtnMenor", "oGroupCondicion", {65, 52, 46, 30}, "<");
    row("oBtnMenorigual", "oGroupCondicion", {64, 84, 46, 30}, "<=");
    row("oGroupBox4", "oGb", {296, 240, 318, 54}, "Armando Condición:");
    row("oEditCampo", "oGroupBox4", {4, 20, 122, 20}, "");
    row("oEditOperacion", "oGroupBox4", {136, 20, 46, 20}, "");
    row("oEditValor", "oGroupBox4", {192, 20, 122, 20}, "");
    row("oGroupBox5", "oGb", {296, 176, 118, 66}, "Asigne un valor :");
    // Both value editors share one place in their group, and buildingConditions shows that only
    // one of them is visible at a time.
    row("oValornofecha", "oGroupBox5", {12, 24, 86, 20}, "");
    row("oValorFecha", "oGroupBox5", {12, 24, 90, 20}, "");
    row("oBrCamposfiltros", "oGb", {4, 176, 158, 254}, "");
    row("oGroup", "oGb", {416, 184, 198, 58}, "");
    row("oBtnYQue", "oGroup", {4, 16, 62, 38}, "Y que");
    row("oBtnOque", "oGroup", {68, 16, 62, 38}, "O que");
    row("oBtnTerminar", "oGroup", {132, 16, 62, 38}, "Terminar");
    row("oGroupBox7", "oGb", {176, 300, 442, 142}, "Condiciones creadas");
    row("oBwFormulas", "oGroupBox7", {0, 16, 350, 126}, "");
    row("oBtnDelCondicion", "oGroupBox7", {352, 64, 86, 54}, "Borrar condición");
    row("oGbOrderby", "client", {224, 444, 634, 198}, "Ordenar por :");
    row("oBwOrden", "oGbOrderby", {356, 32, 266, 166}, "");
    row("oBwCampos", "oGbOrderby", {12, 32, 262, 166}, "");
    row("oBtnAddOrden", "oGbOrderby", {292, 80, 50, 25}, "--->");
    row("oBtnQuitarOrden", "oGbOrderby", {292, 136, 50, 25}, "<---");
    row("oLabel1", "oGbOrderby", {12, 19, 223, 13},
        "Seleccione el campo por el cual desea ordenar");
    row("oStatusBar1", "client", {0, 688, 877, 23}, "");
}

void TestUiMainWindow::controlsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);

    Fixture f;
    QWidget* widget = f.get(name.toLatin1().constData());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), bounds);
    QString text;
    // The text is read from whichever of button, label or group box the widget is; any other
    // widget compares as empty.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* box = qobject_cast<QGroupBox*>(widget))
        text = box->title();
    // Line breaks in a caption compare as spaces.
    QCOMPARE(text.replace(QLatin1Char('\n'), QLatin1Char(' ')), caption);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QVERIFY2(!button->autoDefault(), "Enter must never press a button");
}

void TestUiMainWindow::controlsClearOfFrames_data()
{
    QTest::addColumn<QString>("name");
    // Inside their group's frame, below its top line and short of its right one,
    // wherever the style draws that line (some set the title above the frame).
    for (const char* name : {"oLabel6", "oLabel4", "oLabel5", "oFecha1", "oFecha2", "oCheck_TN1",
                             "oCheck_TN4", "oCheck_TN6", "oLabel1", "oBtnTerminar"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestUiMainWindow::controlsClearOfFrames()
{
    QFETCH(QString, name);
    Fixture f;
    // The window is shown so the style has laid out the group boxes and contentsRect reflects the
    // frame and title it draws.
    f.form->show();
    QWidget* widget = f.get(name.toLatin1().constData());
    auto* group = qobject_cast<QGroupBox*>(widget->parentWidget());
    QVERIFY(group);
    // contentsRect is in the group's own coordinates, the same ones the child's geometry uses, so
    // the two compare directly.
    const QRect inside = group->contentsRect();
    QVERIFY2(widget->geometry().top() >= inside.top(),
             qPrintable(QStringLiteral("top %1, frame line above %2")
                            .arg(widget->geometry().top())
                            .arg(inside.top())));
    QVERIFY(widget->geometry().right() <= inside.right());

    // The two groups side by side each keep their own frame.
    const QRect employees = f.get("oGroupBoxTipoEmpleado")->geometry();
    const QRect payrolls = f.get("oGroupBox1")->geometry();
    QVERIFY(employees.right() < payrolls.left());
    QVERIFY(f.get("oGroupBox5")->geometry().right() < f.get("oGroup")->geometry().left());
    // The condition banner stays above both of them.
    QVERIFY(f.get("oLabel3")->geometry().bottom() < payrolls.top());
}

void TestUiMainWindow::startUp()
{
    Fixture f;
    // The title joins the company code and trimmed name with the month and year taken from the
    // company record.
    QCOMPARE(f.form->windowTitle(),
             QStringLiteral("Rerado-Tabulario :  7.- Demo SA [Mes operación: 03/2026]"));
    // Informes and Tmp are created in the working folder at startup.
    QVERIFY(QFileInfo(f.folder.filePath(QStringLiteral("Informes"))).isDir());
    QVERIFY(QFileInfo(f.folder.filePath(QStringLiteral("Tmp"))).isDir());
    QCOMPARE(f.form->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.form->font().pointSize(), 8);
    // With no close button and no system menu, the window can be left only through its own
    // controls, as leavingOnlyThroughSalir checks.
    QVERIFY(!(f.form->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(f.form->windowFlags() & Qt::WindowSystemMenuHint));

    QList<QMenu*> menus;
    QStringList entries;
    for (QAction* action : f.get<QMenuBar>("oMenu1")->actions())
        entries.append(action->text());
    QCOMPARE(entries, (QStringList{"Archivo", "Salir"}));
    // The explorer bar's last group has an empty title.
    QCOMPARE(f.get<windows::ui::ExplorerBar>("oExplorerBar1")->titles(),
             (QStringList{"Reportes", "Gafetes", "Centros de costos", ""}));

    QStringList panels;
    for (QLabel* label : f.get<QStatusBar>("oStatusBar1")->findChildren<QLabel*>())
        panels.append(label->text());
    QCOMPARE(panels.size(), 3);
    QCOMPARE(panels.at(0), QStringLiteral("Rerado-Tabulario"));
    QCOMPARE(panels.at(1), QString(20, QLatin1Char(' ')));
    // The last panel must end in a date shaped dd/mm/yyyy; only its shape is checked.
    QVERIFY(QRegularExpression(QStringLiteral("^Actualizado el : \\d\\d/\\d\\d/\\d{4}$"))
                .match(panels.at(2))
                .hasMatch());

    // No layout, empty lists, the builder closed; no company payrolls read.
    QCOMPARE(f.form->nOpRepGaf(), 0);
    QVERIFY(f.get<QLabel>("oRutaLabel")->text().isEmpty());
    for (const char* grid : {"oBwCampos", "oBwOrden", "oBrCamposfiltros", "oBwFormulas"})
        QCOMPARE(f.get<ArrayGrid>(grid)->rowCount(), 0);
    QVERIFY(!f.get("oGroupCondicion")->isEnabled());
    QVERIFY(!f.get("oGroup")->isEnabled());
    QVERIFY(f.get("oValornofecha")->isHidden());
    QVERIFY(f.get("oValorFecha")->isHidden());
    for (int k = 1; k <= 6; ++k)
        QVERIFY(f.get(QByteArray("oCheck_TN" + QByteArray::number(k)).constData())->isHidden());
    // Item 1 of the status radio group is chosen at startup, which keeps the period dates
    // disabled.
    QVERIFY(f.get<windows::ui::RadioGroup>("oRadioTipoRepo")->item(1)->isChecked());
    QVERIFY(!f.get("oFecha1")->isEnabled());
    QVERIFY(!f.get("oFecha2")->isEnabled());
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(f.data.oMotorRep); // the run's engine control
}

void TestUiMainWindow::payrollBoxesOfTheCompany()
{
    // Types 2 and 5 match the boxes oCheck_TN2 and oCheck_TN5; type 7 has no box among the six and
    // shows nowhere.
    Fixture f({QStringLiteral("2,Quincenal"), QStringLiteral("5,Honorarios"),
               QStringLiteral("7,Especial")});
    for (int k = 1; k <= 6; ++k) {
        auto* box = f.get<QCheckBox>(QByteArray("oCheck_TN" + QByteArray::number(k)).constData());
        const bool offered = k == 2 || k == 5;
        QCOMPARE(box->isVisibleTo(f.form.get()), offered);
        QCOMPARE(box->isChecked(), offered);
    }
    QCOMPARE(f.get<QCheckBox>("oCheck_TN2")->text(), QStringLiteral("Quincenal"));
    QCOMPARE(f.get<QCheckBox>("oCheck_TN5")->text(), QStringLiteral("Honorarios"));
    // payrollList has one slot per box, holding the type number when the box is checked and 0
    // otherwise, so "0,2,0,0,5,0" has 2 and 5 in their own slots.
    QCOMPARE(f.form->payrollList(), QStringLiteral("0,2,0,0,5,0"));

    // A name too long for its box even set smaller ends in an ellipsis, whole in the tip.
    Fixture longNames({QStringLiteral("5,HONORARIOS ASIMILADOS A SALARIOS DE CONFIANZA")});
    auto* longBox = longNames.get<QCheckBox>("oCheck_TN5");
    QVERIFY(longBox->text().endsWith(QChar(0x2026)));
    QVERIFY(longBox->text().startsWith(QStringLiteral("HONORARIOS")));
    QCOMPARE(longBox->toolTip(), QStringLiteral("HONORARIOS ASIMILADOS A SALARIOS DE CONFIANZA"));

    // Unchecking box 5 zeroes its slot, and the same list then appears in payrollCondition under
    // alias b and in CrearCond under alias a.
    f.get<QCheckBox>("oCheck_TN5")->click();
    QCOMPARE(f.form->payrollList(), QStringLiteral("0,2,0,0,0,0"));
    QCOMPARE(f.form->payrollCondition(), QStringLiteral(" b.tiponom in (0,2,0,0,0,0)"));
    QVERIFY(f.form->CrearCond().startsWith(
        QStringLiteral(" Where m.empresa=    7 and (a.tiponom in (0,2,0,0,0,0))")));
    // Checking the box again restores its type number in its slot.
    f.get<QCheckBox>("oCheck_TN5")->click();
    QCOMPARE(f.form->payrollList(), QStringLiteral("0,2,0,0,5,0"));
}

void TestUiMainWindow::unreadablePayrollTable()
{
    // A database without the payroll table: the window opens all the same.
    Fixture f({QStringLiteral("1,Semanal")}, QStringLiteral("sin_nominas"));
    // The failed read shows exactly one error box while the window is built, leaves every slot at
    // 0 and closes the recordset, and the engine control is still created.
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.last().kind, base::RecordingMessages::Kind::Error);
    QVERIFY(f.messages.last().text.startsWith(
        QStringLiteral("No se pudieron leer los tipos de nómina de la empresa:")));
    QCOMPARE(f.form->payrollList(), QStringLiteral("0,0,0,0,0,0"));
    QVERIFY(!f.data.oRs->isOpen());
    QVERIFY(f.data.oMotorRep);
}

void TestUiMainWindow::statusEnablesPeriod_data()
{
    // The status is the radio item's index; the dates turn on only for items 3, 5 and 6.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Historico") << 2 << false;
    QTest::newRow("Altas") << 3 << true;
    QTest::newRow("Solicitudes") << 4 << false;
    QTest::newRow("Bajas") << 5 << true;
    QTest::newRow("Todos") << 6 << true;
}

void TestUiMainWindow::statusEnablesPeriod()
{
    QFETCH(int, status);
    QFETCH(bool, enabled);
    Fixture f;
    f.get<windows::ui::RadioGroup>("oRadioTipoRepo")->item(status)->click();
    QCOMPARE(f.get("oFecha1")->isEnabled(), enabled);
    QCOMPARE(f.get("oFecha2")->isEnabled(), enabled);
    QCOMPARE(f.form->definition().status(), status);
    // Going back to item 1 disables the dates again.
    f.get<windows::ui::RadioGroup>("oRadioTipoRepo")->item(1)->click();
    QVERIFY(!f.get("oFecha1")->isEnabled());
}

void TestUiMainWindow::layoutSelection()
{
    Fixture f;
    const QString listing = f.layout("Nomina.LST");
    f.selectListing(listing);

    // Exactly one open request reaches the scripted dialogs, aimed at the Informes folder with a
    // trailing slash and the listing filter.
    QCOMPARE(f.dialogs.requests.size(), 1);
    const base::ScriptedFileDialogs::Request& request = f.dialogs.requests.first();
    QCOMPARE(request.kind, base::ScriptedFileDialogs::Kind::Open);
    QCOMPARE(request.title, QStringLiteral("Selecciona el reporte a imprimir"));
    QCOMPARE(request.directory, f.folder.filePath(QStringLiteral("Informes/")));
    QCOMPARE(request.filter, QStringLiteral("RERADO LISTADO (*.LST)"));

    QCOMPARE(f.get<QLabel>("oRutaLabel")->text(), listing);
    QCOMPARE(f.form->nOpRepGaf(), 1);
    QCOMPARE(f.form->layoutFile(), listing);
    // A listing gives a 51-row field catalogue that shows only its middle column, with the first
    // row current, and filter fields carry the alias prefixes a. and b.
    auto* campos = f.get<ArrayGrid>("oBwCampos");
    QCOMPARE(campos->rowCount(), 51);
    QCOMPARE(campos->headerText(1), QStringLiteral("Campo"));
    QVERIFY(campos->isColumnHidden(0));
    QVERIFY(!campos->isColumnHidden(1));
    QVERIFY(campos->isColumnHidden(2));
    QCOMPARE(campos->currentRow(), 0);
    QCOMPARE(f.column("oBrCamposfiltros", 0),
             (QStringList{"a.Codigo", "a.centro", "a.dudivaisor", "b.fchalta"}));
    QCOMPARE(f.get<ArrayGrid>("oBrCamposfiltros")->headerText(2), QStringLiteral("Campo"));

    // A cancelled dialog forgets the kind but keeps the path shown.
    f.selectBadge(QString());
    // nOpRepGaf is 0 with nothing chosen, 1 for a listing and 2 for a badge.
    QCOMPARE(f.form->nOpRepGaf(), 0);
    QCOMPARE(f.get<QLabel>("oRutaLabel")->text(), listing);
    QCOMPARE(f.dialogs.requests.last().filter, QStringLiteral("RERADO GAFETTE (*.GAF)"));

    const QString badge = f.layout("Credencial.GAF");
    f.selectBadge(badge);
    QCOMPARE(f.form->nOpRepGaf(), 2);
    // The same grid object is reused, so the pointer taken above now reads the badge catalogue: 10
    // rows and an untitled column, filter fields without alias prefixes, and the employee-status
    // group and dates disabled.
    QCOMPARE(campos->rowCount(), 10);
    QCOMPARE(campos->headerText(1), QString());
    QCOMPARE(f.column("oBrCamposfiltros", 0),
             (QStringList{"Codigo", "centro", "dudivaisor", "fchalta"}));
    QVERIFY(!f.get("oGroupBoxTipoEmpleado")->isEnabled());
    QVERIFY(!f.get("oFecha1")->isEnabled());
}

void TestUiMainWindow::badgeThenListing()
{
    // One condition and one sort entry are built on a badge, and then a listing is chosen, which
    // must empty both lists and leave no condition block in CrearCond.
    Fixture f;
    f.selectBadge(f.layout("Credencial.GAF"));
    f.pick(QStringLiteral("Codigo del empleado"));
    f.click("oBtnigual");
    f.get<QLineEdit>("oValornofecha")->setText(QStringLiteral("15"));
    f.click("oBtnTerminar");
    f.get<ArrayGrid>("oBwCampos")->setCurrentRow(1);
    f.click("oBtnAddOrden");
    QCOMPARE(f.get<ArrayGrid>("oBwFormulas")->rowCount(), 1);
    QCOMPARE(f.get<ArrayGrid>("oBwOrden")->rowCount(), 1);
    // Row 1 of the badge catalogue sorts by a.nombre.
    QCOMPARE(f.form->sortClause(), QStringLiteral(" Order by a.nombre"));

    f.selectListing(f.layout("Nomina.LST"));
    QCOMPARE(f.get<ArrayGrid>("oBwFormulas")->rowCount(), 0);
    QCOMPARE(f.get<ArrayGrid>("oBwOrden")->rowCount(), 0);
    QVERIFY(f.form->sortClause().isEmpty());
    QVERIFY(f.get("oGroupBoxTipoEmpleado")->isEnabled());
    QVERIFY(!f.form->CrearCond().contains(QStringLiteral("And (")));
}

void TestUiMainWindow::sortCatalogueFilterBar()
{
    Fixture f;
    f.selectListing(f.layout("Nomina.LST"));
    auto* campos = f.get<ArrayGrid>("oBwCampos");
    // The filter ignores case, so "SALARIO" matches four rows.
    campos->setFilterText(QStringLiteral("SALARIO"));
    QCOMPARE(campos->visibleRowCount(), 4); // "Tipo de salario" too
    // Adding a word narrows the match to two rows, and the current row moves to the first visible
    // one.
    campos->setFilterText(QStringLiteral("SALARIO diario"));
    QCOMPARE(campos->visibleRowCount(), 2);
    QCOMPARE(campos->currentRowTexts().at(1), QStringLiteral("Salario diario int"));
    f.click("oBtnAddOrden");
    // The second visible row is selected through the view's own model, which holds only the
    // filtered rows.
    campos->view()->setCurrentIndex(campos->view()->model()->index(1, 1));
    QCOMPARE(campos->currentRowTexts().at(1), QStringLiteral("Salario diario int per"));
    f.click("oBtnAddOrden");
    QCOMPARE(f.column("oBwOrden", 1),
             (QStringList{"Salario diario int", "Salario diario int per"}));
    // Each sort row keeps three texts: a group-prefixed label, the shown name, and the expression
    // the sort clause uses.
    QCOMPARE(f.form->sortRowTexts().last(),
             (QStringList{"Generales.28 Salario diario int per", "Salario diario int per",
                          "b.saldiaint*g.dias"}));

    // Heading rows are shown but never reach the sort list.
    campos->setFilterText(QStringLiteral("* * *"));
    QCOMPARE(campos->visibleRowCount(), 3);
    f.click("oBtnAddOrden");
    QCOMPARE(f.get<ArrayGrid>("oBwOrden")->rowCount(), 2);

    f.get<ArrayGrid>("oBwOrden")->setCurrentRow(0);
    f.click("oBtnQuitarOrden");
    QCOMPARE(f.column("oBwOrden", 1), (QStringList{"Salario diario int per"}));
    // The second removal empties the list, and the third, on an empty list, changes nothing.
    f.click("oBtnQuitarOrden");
    f.click("oBtnQuitarOrden");
    QCOMPARE(f.get<ArrayGrid>("oBwOrden")->rowCount(), 0);

    // Another selection shows its whole catalogue.
    f.selectListing(f.layout("Otro.LST"));
    QVERIFY(campos->filterText().isEmpty());
    QCOMPARE(campos->visibleRowCount(), 51);
    QCOMPARE(campos->currentRow(), 0);
}

void TestUiMainWindow::buildingConditions()
{
    Fixture f;
    f.selectListing(f.layout("Nomina.LST"));

    // Picking a field enables the operator and connector groups, copies the field's shown name
    // into oEditCampo and fills the number editor with 0.
    f.pick(QStringLiteral("Codigo del empleado"));
    QVERIFY(f.get("oGroupCondicion")->isEnabled());
    QVERIFY(f.get("oGroup")->isEnabled());
    QVERIFY(f.get("oValornofecha")->isVisibleTo(f.form.get()));
    QVERIFY(!f.get("oValorFecha")->isVisibleTo(f.form.get()));
    QCOMPARE(f.get<QLineEdit>("oEditCampo")->text(), QStringLiteral("Codigo del empleado"));
    QCOMPARE(f.get<QLineEdit>("oValornofecha")->text(), QStringLiteral("0"));
    f.click("oBtnMayorigual");
    QCOMPARE(f.get<QLineEdit>("oEditOperacion")->text(), QStringLiteral(">="));
    f.get<QLineEdit>("oValornofecha")->setText(QStringLiteral("100"));
    f.click("oBtnYQue");

    // A date field swaps in the date editor.
    f.pick(QStringLiteral("Fecha de alta"));
    QVERIFY(f.get("oValorFecha")->isVisibleTo(f.form.get()));
    QVERIFY(!f.get("oValornofecha")->isVisibleTo(f.form.get()));
    f.click("oBtnMenor");
    f.get<windows::ui::DateEdit>("oValorFecha")->setDate(QDate(2008, 1, 1));
    f.click("oBtnTerminar");

    f.pick(QStringLiteral("centro de costos"));
    f.click("oBtnigual");
    f.get<QLineEdit>("oValornofecha")->setText(QStringLiteral("O'Hara"));
    f.click("oBtnOque");

    // Numbers are written with four decimals, dates as quoted yyyyMMdd, and a quote inside text is
    // doubled; column 0 holds the shown text, while column 1, checked after the deletion, holds
    // the and/or form.
    QCOMPARE(f.column("oBwFormulas", 0),
             (QStringList{"a.Codigo>=100.0000 Y que ", "b.fchalta<'20080101' Y que",
                          "a.centro='O''Hara' O que "}));
    // After a connector, the field and operator edits are cleared for the next condition.
    QVERIFY(f.get<QLineEdit>("oEditCampo")->text().isEmpty());
    QVERIFY(f.get<QLineEdit>("oEditOperacion")->text().isEmpty());
    QVERIFY(f.messages.boxes.isEmpty());

    // With lAvi_Imss set, the call turns the flag back off, and the conditions are joined inside a
    // single "And (...)" block after the company and payroll parts.
    f.data.lAvi_Imss = true;
    QCOMPARE(f.form->CrearCond(),
             QStringLiteral("Where m.empresa=    7 and (a.tiponom in (0,0,0,0,0,0)) and "
                            "(b.ultmov<>'B' and b.activo='S') And (a.Codigo>=100.0000 and "
                            "b.fchalta<'20080101' and a.centro='O''Hara')"));
    QVERIFY(!f.data.lAvi_Imss);

    // Deleting the last row drops the connector left dangling before it.
    f.get<ArrayGrid>("oBwFormulas")->setCurrentRow(2);
    f.click("oBtnDelCondicion");
    // The new last row loses its trailing connector, and the current row moves up to it.
    QCOMPARE(f.column("oBwFormulas", 1),
             (QStringList{"a.Codigo>=100.0000 and ", "b.fchalta<'20080101' "}));
    QCOMPARE(f.get<ArrayGrid>("oBwFormulas")->currentRow(), 1);
}

void TestUiMainWindow::conditionMessages()
{
    Fixture f;
    f.selectListing(f.layout("Nomina.LST"));

    f.click("oBtnMayor"); // the groups are disabled until a field is picked
    QVERIFY(f.messages.boxes.isEmpty());
    // Calling the handler directly bypasses the disabled group: it shows the missing-field error
    // and still writes the operator.
    f.form->BtnMayorClick();
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.last().text, QStringLiteral("Favor de seleccionar un campo"));
    QCOMPARE(f.messages.last().caption, QStringLiteral("Main"));
    QCOMPARE(f.messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(f.get<QLineEdit>("oEditOperacion")->text(), QStringLiteral(">"));

    // The operator shown stays when a field is picked, and completes it.
    f.messages.clear();
    // Picking a field keeps the ">" already shown, so Terminar with the default value 0 completes
    // "a.dudivaisor>0.0000".
    f.pick(QStringLiteral("Dudivaisor"));
    f.click("oBtnTerminar");
    QCOMPARE(f.column("oBwFormulas", 1), (QStringList{"a.dudivaisor>0.0000"}));
    QVERIFY(f.messages.boxes.isEmpty());

    // A connector with no operator warns and adds nothing.
    f.click("oBtnTerminar");
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.last().text, QStringLiteral("No a terminado la condición"));
    QCOMPARE(f.messages.last().title, QStringLiteral("Condición incompleta"));
    QCOMPARE(f.get<ArrayGrid>("oBwFormulas")->rowCount(), 1);

    // An operator with no field warns; a connector then adds nothing, silently.
    f.click("oBtnigual");
    QCOMPARE(f.messages.boxes.size(), 2);
    QCOMPARE(f.messages.last().text, QStringLiteral("Favor de seleccionar un campo"));
    f.click("oBtnYQue");
    QCOMPARE(f.messages.boxes.size(), 2);
    // The operator stays in its edit after the warning.
    QCOMPARE(f.get<QLineEdit>("oEditOperacion")->text(), QStringLiteral("="));
    QCOMPARE(f.get<ArrayGrid>("oBwFormulas")->rowCount(), 1);
}

void TestUiMainWindow::levelNamesWindow()
{
    Fixture f({QStringLiteral("1,Semanal")});
    QString shown;
    // The watcher records the title of the modal window the button opens and rejects it, so
    // click() returns.
    ModalWatcher watcher([&shown](QWidget* window) {
        shown = window->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(QDialog::Rejected);
    });
    f.click("oBtnBmp5");
    QCOMPARE(shown, QStringLiteral("Configuración de los centros de costos"));
}

void TestUiMainWindow::leavingOnlyThroughSalir()
{
    Fixture f;
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    // Neither Escape nor close() hides the window, and close() returns false because the close is
    // refused.
    QTest::keyClick(f.form.get(), Qt::Key_Escape);
    QVERIFY(f.form->isVisible());
    QVERIFY(!f.form->close());
    QVERIFY(f.form->isVisible());

    // "Salir del tabulario" ends the application, the connection left open.
    int ended = 0;
    // endApplication is replaced by a counter so the test process keeps running, and the button
    // must call it exactly once.
    f.context.endApplication = [&ended] { ++ended; };
    f.click("oBtnSalir");
    QCOMPARE(ended, 1);

    // Menu1Item2Click hides the window and sets an Accepted result.
    f.form->Menu1Item2Click();
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.form->result(), int(QDialog::Accepted));
}

void TestUiMainWindow::screenshot()
{
    // Runs only when TABULARIO_SCREENSHOT names an output path.
    const QByteArray target = qgetenv("TABULARIO_SCREENSHOT");
    if (target.isEmpty())
        QSKIP("set TABULARIO_SCREENSHOT to a PNG path to write the window's picture");
    // The steps leave one finished condition, a date field picked with "<" but not closed, and one
    // sort entry, so the picture shows the builder in use.
    Fixture f;
    f.selectListing(f.layout("Nomina.LST"));
    f.pick(QStringLiteral("Codigo del empleado"));
    f.click("oBtnMayorigual");
    f.get<QLineEdit>("oValornofecha")->setText(QStringLiteral("100"));
    f.click("oBtnYQue");
    f.pick(QStringLiteral("Fecha de alta"));
    f.click("oBtnMenor");
    f.get<ArrayGrid>("oBwCampos")->setCurrentRow(35);
    f.click("oBtnAddOrden");
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    // grab() renders the shown window into a pixmap, and save picks the image format from the
    // path's extension.
    QVERIFY(f.form->grab().save(QString::fromLocal8Bit(target)));
}

QTEST_MAIN(TestUiMainWindow)
#include "tst_ui_mainwindow.moc"
