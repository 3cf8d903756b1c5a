#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <array>

#include "windows/ReportDefinition.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace report {
struct AppContext;
}

namespace windows::ui {

class ArrayGrid;
class DateEdit;
class ExplorerBar;
class MaskedEdit;
class RadioGroup;

// The report definition window, main window of the program. The clerk picks a
// layout, the payroll types and employee status, builds a filter and a sort
// order, and designs or prints the report. The rules live in ReportDefinition;
// this class shows its state and forwards the clerk's actions to it. It is left
// only through the menu entry "Salir" or the button "Salir del tabulario".
class TForm1 final : public QDialog
{
    Q_OBJECT

public:
    explicit TForm1(report::AppContext& context, QWidget* parent = nullptr);
    ~TForm1() override;

    // What the print job and the designer take from the window.
    const windows::ReportDefinition& definition() const { return m_definition; }
    QString layoutFile() const { return m_definition.layoutPath(); }
    int nOpRepGaf() const { return m_definition.nOpRepGaf(); }
    QList<windows::SortField> sortRows() const { return m_definition.sortRows(); }
    QList<QStringList> sortRowTexts() const { return m_definition.sortRowTexts(); }
    QString sortClause() const { return m_definition.sortClause(); }
    QString payrollList() const { return m_definition.payrollList(); }
    QString payrollCondition() const { return m_definition.payrollCondition(); }
    // The filter text; resets the shared lAvi_Imss flag, as every print does.
    QString CrearCond();

    // Filters of the layout dialogs, written the Windows way ("text|pattern|").
    static constexpr const char* kFiltroListado = "RERADO LISTADO (*.LST)|*.LST|";
    static constexpr const char* kFiltroGafette = "RERADO GAFETTE (*.GAF)|*.GAF|";
    // The same filter as the Qt file dialogs write it.
    static QString qtFilter(const QString& windowsFilter);

public Q_SLOTS:
    // Layout selection.
    void BtnBmp4Click();
    void BtnimprimirGafetteClick();
    // Designer, print, level names and exit (TForm1Actions.cpp).
    void BtnNvoRepoClick();
    void BtnNvoGafetteClick();
    void BtnPrintReportClick();
    void BtnPrintGafetteClick();
    void ConfiguraNiveles();
    void BtnSalirClick();
    void Menu1Item2Click();
    // Payrolls and employee status.
    void RadioTipoRepoChange();
    // Filter condition builder.
    void BrCamposfiltrosDblClick();
    void BtnigualClick();
    void BtndiferenteClick();
    void BtnMayorClick();
    void BtnMenorClick();
    void BtnMayorigualClick();
    void BtnMenorigualClick();
    void BtnYQueClick();
    void BtnOqueClick();
    void BtnTerminarClick();
    void BtnDelCondicionClick();
    // Sort order builder.
    void BtnAddOrdenClick();
    void BtnQuitarOrdenClick();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateForm();
    void createSidePanel(QWidget* client);
    void createPrintSettings(QWidget* client);
    void createConditionControls();
    void createSortControls(QWidget* client);
    void FormInitialize();
    void CargaNominas();
    void Desabilitafechas();
    // The path chosen in the open dialog with `filter`; empty when cancelled.
    QString SeleccionaArchivoaImprimir(const QString& filter);
    // The path chosen in the save dialog with `filter`; empty when cancelled.
    QString SeleccionaArchivo(const QString& filter);
    bool layoutSelected() const;
    // Hands the period typed in oFecha1 and oFecha2 to the definition while it is
    // enabled; false, after telling the clerk, when it is not a usable period.
    bool takePeriod();
    void operatorClick(const QString& op);
    void CambiaFoco();
    void connectorClick(windows::Connector connector);

    // Bring the controls in line with the definition.
    void showSelection();
    void showStatusState();
    void showConstruction();
    void showConditions(int current);
    void showSortList(int current);
    void syncPayrolls();

    report::AppContext& m_context;
    windows::ReportDefinition m_definition;
    bool m_leaving = false;

    QMenuBar* oMenu1 = nullptr;
    QStatusBar* oStatusBar1 = nullptr;

    ExplorerBar* oExplorerBar1 = nullptr;
    QFrame* oBevel1 = nullptr;
    QPushButton* oBtnNvoRepo = nullptr;
    QPushButton* oBtnBmp4 = nullptr;
    QPushButton* oBtnPrintReport = nullptr;
    QFrame* Salir = nullptr;
    QPushButton* oBtnNvoGafette = nullptr;
    QPushButton* OBTNIMPRIMIRGAFETTE = nullptr;
    QPushButton* oBtnPrintGafette = nullptr;
    QFrame* oBevel2 = nullptr;
    QPushButton* oBtnBmp5 = nullptr;
    QFrame* oBevel3 = nullptr;
    QPushButton* oBtnSalir = nullptr;

    QGroupBox* oGb = nullptr;
    QLabel* oRutaLabel = nullptr;
    QLabel* oLabel2 = nullptr;
    QGroupBox* oGroupBox1 = nullptr;
    std::array<QCheckBox*, windows::PayrollTypes::kCount> oCheck_TN{};
    QLabel* oLabel3 = nullptr;
    QGroupBox* oGroupBoxTipoEmpleado = nullptr;
    RadioGroup* oRadioTipoRepo = nullptr;
    QLabel* oLabel4 = nullptr;
    QLabel* oLabel5 = nullptr;
    DateEdit* oFecha1 = nullptr;
    DateEdit* oFecha2 = nullptr;
    QLabel* oLabel6 = nullptr;
    QGroupBox* oGroupCondicion = nullptr;
    QPushButton* oBtnigual = nullptr;
    QPushButton* oBtndiferente = nullptr;
    QPushButton* oBtnMayor = nullptr;
    QPushButton* oBtnMayorigual = nullptr;
    QPushButton* oBtnMenor = nullptr;
    QPushButton* oBtnMenorigual = nullptr;
    QGroupBox* oGroupBox4 = nullptr;
    QLineEdit* oEditCampo = nullptr;
    QLineEdit* oEditOperacion = nullptr;
    QLineEdit* oEditValor = nullptr;
    QGroupBox* oGroupBox5 = nullptr;
    MaskedEdit* oValornofecha = nullptr;
    DateEdit* oValorFecha = nullptr;
    ArrayGrid* oBrCamposfiltros = nullptr;
    QGroupBox* oGroup = nullptr;
    QPushButton* oBtnYQue = nullptr;
    QPushButton* oBtnOque = nullptr;
    QPushButton* oBtnTerminar = nullptr;
    QGroupBox* oGroupBox7 = nullptr;
    ArrayGrid* oBwFormulas = nullptr;
    QPushButton* oBtnDelCondicion = nullptr;

    QGroupBox* oGbOrderby = nullptr;
    ArrayGrid* oBwOrden = nullptr;
    ArrayGrid* oBwCampos = nullptr;
    QPushButton* oBtnAddOrden = nullptr;
    QPushButton* oBtnQuitarOrden = nullptr;
    QLabel* oLabel1 = nullptr;
};

} // namespace windows::ui
