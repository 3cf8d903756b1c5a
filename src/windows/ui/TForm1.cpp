/*
 * Runs the report definition window. Construction builds every control first, then sets up the
 * status bar, folders, caption, shared report objects and payroll boxes. Each action of the clerk
 * passes its input to the ReportDefinition member, which holds the rules and the state. The action
 * then calls one of the show methods to copy that state back into the controls. The anonymous
 * helpers turn the definition's filter, sort and condition lists into the text rows the grids
 * load. Leaving is gated by m_leaving, so Escape and close requests from the window system are
 * refused.
 */
#include "windows/ui/TForm1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>

#include "report/AppContext.h"
#include "base/FileDialogs.h"
#include "base/Messages.h"
#include "base/WinPath.h"
#include "base/XAppData.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "report/CrearDatos.h"
#include "report/Diseniador.h"
#include "report/Impresion.h"
#include "report/TMotorReportes.h"
#include "windows/DatabaseText.h"
#include "windows/MainWindowTexts.h"
#include "windows/ui/controls/ArrayGrid.h"
#include "windows/ui/controls/DateEdit.h"
#include "windows/ui/controls/MaskedEdit.h"
#include "windows/ui/controls/RadioGroup.h"

namespace windows::ui {

namespace {

// One row per field, with columns in the order of the oBrCamposfiltros grid: database name, type
// letter, shown caption.
QList<QStringList> filterRows(const QList<windows::FilterField>& fields)
{
    QList<QStringList> rows;
    for (const windows::FilterField& field : fields)
        rows.append({field.campoDb, field.tipo, field.campo});
    return rows;
}

// Keeps the list order; each row is whatever SortField::toRow gives, so both sort grids show the
// same columns.
QList<QStringList> sortRowsOf(const QList<windows::SortField>& fields)
{
    QList<QStringList> rows;
    for (const windows::SortField& field : fields)
        rows.append(field.toRow());
    return rows;
}

// Two columns per condition, the readable formula and its SQL form, matching the two columns of
// oBwFormulas.
QList<QStringList> conditionRows(const windows::ConditionList& conditions)
{
    QList<QStringList> rows;
    for (const windows::ConditionRow& row : conditions.rows())
        rows.append({row.formula, row.formulaSql});
    return rows;
}

// A payroll name longer than its box is set a little smaller rather than cut.
void fitCaption(QCheckBox* box)
{
    // The room is what the style leaves beside its indicator, with a pixel
    // to spare for the last letter's overhang.
    QFont font = box->parentWidget()->font();
    const QStyle* style = box->style();
    const int room = box->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) - 1;
    // Shrinks in half-point steps and stops once the size is 6.5 or less. An 8-point font needs at
    // most three steps (7.5, 7, 6.5) before the name is elided.
    while (QFontMetrics(font).horizontalAdvance(box->text()) > room && font.pointSizeF() > 6.5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    // The font starts from the parent's font on each call, not from the box's own. So a later sync
    // with a shorter name returns to full size, and setting the font on the box leaves the parent
    // unchanged.
    box->setFont(font);
    // Past the smallest readable size the name ends in an ellipsis; the tip
    // shows it whole.
    box->setText(QFontMetrics(font).elidedText(box->text(), Qt::ElideRight, room));
}

// The company number is entry 0 of aEmpresa as text; with no company data it is empty rather than
// an out-of-range read.
QString empresaNumber(const base::XAppData& appData)
{
    return appData.aEmpresa.isEmpty() ? QString() : appData.aEmpresa.at(0).toString();
}

} // namespace

// CreateForm must run first, because FormInitialize and the loads it starts write into the status
// bar, check boxes and grids that CreateForm makes.
TForm1::TForm1(report::AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    CreateForm();
    FormInitialize();
}

TForm1::~TForm1() = default;

void TForm1::FormInitialize()
{
    // The program's own file stands for "Tabulario.exe" in the current folder.
    const QString update = windows::updateText(QCoreApplication::applicationFilePath());
    // This panel and the next come after the "Rerado-Tabulario" panel added by CreateForm. The
    // update panel takes the stretch factor 1, so it absorbs the rest of the bar's width.
    auto* blanks = new QLabel(QString(20, QLatin1Char(' ')), oStatusBar1);
    blanks->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    oStatusBar1->addWidget(blanks);
    auto* updatePanel = new QLabel(update, oStatusBar1);
    updatePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    oStatusBar1->addWidget(updatePanel, 1);

    // Places the window 168 pixels from the left at the top of the screen.
    move(168, 0);

    // Layouts live in "Informes"; the preview writes to "Tmp". Either may exist.
    const QString current = QDir::currentPath();
    // mkpath also succeeds for a folder that already exists, so it is run on every start. Each
    // backslash path is resolved against the current folder.
    for (const char* folder : {".\\Informes", ".\\Tmp"})
        QDir().mkpath(base::winpath::resolve(QString::fromLatin1(folder), current));

    // Replaces the generic caption set by CreateForm with one naming the company.
    setWindowTitle(windows::mainWindowCaption(m_context.appData.aEmpresa));

    // The report objects of the run outlive this window (they belong to the
    // shared data): the engine control first, then the designer, the print job
    // and the data catalog.
    base::XAppData& data = m_context.appData;
    // Each object is stored in the shared application data, where the print and designer actions
    // later find them through m_context.
    data.oMotorRep = base::makeOwned<report::TMotorReportes>(m_context.engineUi);
    data.ODisenia = base::makeOwned<report::Diseniador>(m_context);
    data.OImprime = base::makeOwned<report::Impresion>(m_context);
    // The data catalog is built from the shared data itself, after the three objects above are in
    // place.
    data.oCampos = base::makeOwned<report::CrearDatos>(data);

    // Payroll boxes are loaded before the dates are set up; both read and change m_definition.
    CargaNominas();
    Desabilitafechas();
}

void TForm1::CargaNominas()
{
    // A payroll table that cannot be read leaves the boxes hidden; the window
    // still opens, so the clerk keeps working with the company.
    if (m_context.appData.oRs) {
        try {
            m_definition.payrolls().CargaNominas(*m_context.appData.oRs,
                                                 empresaNumber(m_context.appData));
        } catch (const db::DbError& error) {
            // A failed read closes the shared recordset only if it is still open, so the next user
            // of oRs finds it closed.
            if (m_context.appData.oRs->isOpen())
                m_context.appData.oRs->Close();
            // The "\r" breaks the message before the database text.
            m_context.messages.error(
                QStringLiteral("No se pudieron leer los tipos de nómina de la empresa:\r") +
                    error.message(),
                QStringLiteral("Tipo de nómina"));
        }
    }
    // Runs on success, on failure and with no recordset alike, so the boxes always reflect
    // payrolls().
    syncPayrolls();
}

void TForm1::syncPayrolls()
{
    // Payroll types are numbered from 1; box k sits at array index k - 1.
    for (int k = 1; k <= windows::PayrollTypes::kCount; ++k) {
        const windows::PayrollTypes::Type& type = m_definition.payrolls().type(k);
        QCheckBox* box = oCheck_TN[k - 1];
        box->setText(type.caption);
        // The tooltip keeps the full caption, because fitCaption may shorten the visible text with
        // an ellipsis.
        box->setToolTip(type.caption);
        fitCaption(box);
        box->setVisible(type.visible);
        // setChecked fires toggled, and the handler connected in the layout writes the same value
        // back into the definition.
        box->setChecked(type.checked);
    }
}

void TForm1::Desabilitafechas()
{
    // The definition decides whether the period applies; showStatusState then enables or disables
    // the date editors to match.
    m_definition.Desabilitafechas();
    showStatusState();
}

void TForm1::RadioTipoRepoChange()
{
    // The radio group's value becomes the employee status. The status can switch the period on or
    // off, so the enabled state is refreshed after it.
    m_definition.setStatus(oRadioTipoRepo->value());
    showStatusState();
}

QString TForm1::CrearCond()
{
    // Builds the condition from the definition together with the shared application data.
    return m_definition.CrearCond(m_context.appData);
}

QString TForm1::qtFilter(const QString& windowsFilter)
{
    // "text|pattern|text|pattern|": Qt shows the text and reads the patterns
    // from its parentheses.
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts.at(i);
        const QString pattern = parts.at(i + 1);
        filters.append(text.contains(QLatin1Char('(')) ? text : text + " (" + pattern + ")");
    }
    return filters.join(QStringLiteral(";;"));
}

QString TForm1::SeleccionaArchivoaImprimir(const QString& filter)
{
    // Without a file dialog service this returns empty, the same as a cancelled dialog.
    if (!m_context.fileDialogs)
        return {};
    return m_context.fileDialogs->getOpenFileName(
        this, QStringLiteral("Selecciona el reporte a imprimir"),
        base::winpath::resolve(QStringLiteral(".\\informes\\"), QDir::currentPath()),
        qtFilter(filter));
}

void TForm1::BtnBmp4Click()
{
    // The chosen path, or an empty one on cancel, goes to the definition; showSelection then
    // redraws from the result.
    m_definition.selectListing(SeleccionaArchivoaImprimir(QString::fromLatin1(kFiltroListado)));
    showSelection();
}

void TForm1::BtnimprimirGafetteClick()
{
    m_definition.selectBadge(SeleccionaArchivoaImprimir(QString::fromLatin1(kFiltroGafette)));
    showSelection();
}

void TForm1::BrCamposfiltrosDblClick()
{
    const int row = oBrCamposfiltros->currentRow();
    // currentRow is negative when no row is current; rows beyond the field list are also ignored.
    if (row < 0 || row >= m_definition.filterFields().size())
        return;
    m_definition.builder().pickField(m_definition.filterFields().at(row));
    // Number and Text switch the masked editor's mode. Date and None leave it alone, and
    // showConstruction decides which editor is visible.
    switch (m_definition.builder().entry()) {
    case windows::ConditionBuilder::Entry::Number:
        oValornofecha->setNumberEntry();
        break;
    case windows::ConditionBuilder::Entry::Text:
        oValornofecha->setTextEntry();
        break;
    default:
        break;
    }
    showConstruction();
}

void TForm1::operatorClick(const QString& op)
{
    // Moves focus to the value editor before the operator is recorded and shown.
    CambiaFoco();
    m_definition.builder().setOperator(op);
    showConstruction();
}

void TForm1::CambiaFoco()
{
    if (oEditCampo->text().trimmed().isEmpty()) {
        m_context.messages.error(QStringLiteral("Favor de seleccionar un campo"));
        oBrCamposfiltros->view()->setFocus();
    }
    // Column 1 of the current filter row holds the type letter; "D" sends focus to the date
    // editor, anything else to the masked editor.
    const QStringList current = oBrCamposfiltros->currentRowTexts();
    if (current.size() > 1 && current.at(1) == u"D")
        oValorFecha->setFocus();
    else
        oValornofecha->setFocus();
}

void TForm1::BtnigualClick()
{
    operatorClick(QStringLiteral("="));
}

void TForm1::BtndiferenteClick()
{
    operatorClick(QStringLiteral("<>"));
}

void TForm1::BtnMayorClick()
{
    operatorClick(QStringLiteral(">"));
}

void TForm1::BtnMenorClick()
{
    operatorClick(QStringLiteral("<"));
}

void TForm1::BtnMayorigualClick()
{
    operatorClick(QStringLiteral(">="));
}

void TForm1::BtnMenorigualClick()
{
    operatorClick(QStringLiteral("<="));
}

void TForm1::connectorClick(windows::Connector connector)
{
    windows::ConditionBuilder& builder = m_definition.builder();
    // Both editors' values go to the builder every time; the definition uses whichever fits the
    // picked field.
    builder.setTypedValue(oValornofecha->value());
    builder.setDateValue(oValorFecha->date());
    QString refusal;
    // refusal is filled only for RefusedText, with the text the database rejected.
    const windows::ReportDefinition::Outcome outcome = m_definition.complete(connector, &refusal);
    if (outcome == windows::ReportDefinition::Outcome::NoOperator) {
        m_context.messages.error(QStringLiteral("No a terminado la condición"),
                                 QStringLiteral("Condición incompleta"));
        return;
    }
    if (outcome == windows::ReportDefinition::Outcome::RefusedText) {
        m_context.messages.error(refusal, windows::refusedByDatabaseTitle());
        return;
    }
    if (outcome == windows::ReportDefinition::Outcome::Added) {
        oValornofecha->clear();
        // A new condition is appended, so the last row is made current.
        showConditions(int(m_definition.conditions().size()) - 1);
    }
    // Any outcome other than the two errors above, added or not, refreshes the builder display.
    showConstruction();
}

void TForm1::BtnYQueClick()
{
    connectorClick(windows::Connector::YQue);
}

void TForm1::BtnOqueClick()
{
    connectorClick(windows::Connector::OQue);
}

void TForm1::BtnTerminarClick()
{
    connectorClick(windows::Connector::Terminar);
}

void TForm1::BtnDelCondicionClick()
{
    // remove returns the row to make current afterwards, and that row is passed straight to the
    // grid.
    showConditions(m_definition.conditions().remove(oBwFormulas->currentRow()));
}

void TForm1::BtnAddOrdenClick()
{
    const int row = oBwCampos->currentRow();
    if (row < 0 || row >= m_definition.sortCatalog().size())
        return;
    // Only a true result refreshes the list, with the newly added last row current.
    if (m_definition.sortList().add(m_definition.sortCatalog().at(row)))
        showSortList(int(m_definition.sortList().size()) - 1);
}

void TForm1::BtnQuitarOrdenClick()
{
    // As with conditions, remove gives back the row that becomes current.
    showSortList(m_definition.sortList().remove(oBwOrden->currentRow()));
}

void TForm1::showSelection()
{
    // A long path keeps its start and its file name; the whole path is in the tip.
    const QString path = m_definition.layoutPath();
    // Four pixels are kept free of the label's contents width so the elided text does not touch
    // the border.
    oRutaLabel->setText(oRutaLabel->fontMetrics().elidedText(
        path, Qt::ElideMiddle, oRutaLabel->contentsRect().width() - 4));
    oRutaLabel->setToolTip(path);
    if (m_definition.kind() == windows::LayoutKind::None)
        return; // a cancelled dialog changes no list
    // A selection loads its lists afresh, each with its first row current.
    oBwCampos->load(sortRowsOf(m_definition.sortCatalog()), m_definition.sortCatalogHeaders());
    oBrCamposfiltros->load(filterRows(m_definition.filterFields()),
                           windows::catalogs::filterFieldHeaders());
    // Only a listing reloads the condition grid with its headers; for a badge the rows are set
    // again and the current row is kept.
    if (m_definition.kind() == windows::LayoutKind::Listing)
        oBwFormulas->load(conditionRows(m_definition.conditions()),
                          windows::catalogs::conditionHeaders());
    else
        showConditions(oBwFormulas->currentRow());
    showSortList(oBwOrden->currentRow());
    showStatusState();
    showConstruction();
}

void TForm1::showStatusState()
{
    oGroupBoxTipoEmpleado->setEnabled(m_definition.statusEnabled());
    oFecha1->setEnabled(m_definition.periodEnabled());
    oFecha2->setEnabled(m_definition.periodEnabled());
}

void TForm1::showConstruction()
{
    const windows::ConditionBuilder& builder = m_definition.builder();
    oEditCampo->setText(builder.campoShown());
    oEditOperacion->setText(builder.operacion());
    // The value box is emptied on every refresh.
    oEditValor->clear();
    const bool groups = builder.groupsEnabled();
    oGroupCondicion->setEnabled(groups);
    oGroup->setEnabled(groups);
    using Entry = windows::ConditionBuilder::Entry;
    // With no field picked, both editors keep their visibility, which at start is hidden for both.
    if (builder.entry() != Entry::None) {
        oValorFecha->setVisible(builder.entry() == Entry::Date);
        oValornofecha->setVisible(builder.entry() != Entry::Date);
    }
}

void TForm1::showConditions(int current)
{
    // Rebuilds the rows from the definition and makes row current the current one.
    oBwFormulas->setRows(conditionRows(m_definition.conditions()), current);
}

void TForm1::showSortList(int current)
{
    oBwOrden->setRows(sortRowsOf(m_definition.sortRows()), current);
}

void TForm1::reject()
{
    // Escape closes nothing: the window is left through "Salir" only.
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // m_leaving is set only by Menu1Item2Click, just before it calls done(); any other close
    // request is ignored.
    if (m_leaving)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace windows::ui
