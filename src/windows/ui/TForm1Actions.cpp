// The report actions of the main window's side panel and menu: designing,
// printing, the cost-centre level names and leaving.
#include "windows/ui/TForm1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "report/AppContext.h"
#include "base/FileDialogs.h"
#include "base/Messages.h"
#include "base/WinPath.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "report/Diseniador.h"
#include "report/Impresion.h"
#include "windows/ui/WndCfgCC.h"
#include "windows/ui/controls/DateEdit.h"

namespace windows::ui {

// Empty when there is no file dialog service or the clerk cancels.
QString TForm1::SeleccionaArchivo(const QString& filter)
{
    if (!m_context.fileDialogs)
        return {};
    return m_context.fileDialogs->getSaveFileName(
        this, QStringLiteral("Guardar el nuevo reporte como: "),
        base::winpath::resolve(QStringLiteral(".\\informes\\"), QDir::currentPath()),
        qtFilter(filter));
}

namespace {

// Shared title for both print checks when no usable layout file is selected.
const QString kNoFileTitle = QStringLiteral("No se encontro el archivo");

// Converts each sort field to its row in the same order for the print job; reserve avoids
// regrowth.
report::SortRows printRows(const QList<windows::SortField>& rows)
{
    report::SortRows result;
    result.reserve(rows.size());
    for (const windows::SortField& row : rows)
        result.append(row.toRow());
    return result;
}

} // namespace

void TForm1::BtnNvoRepoClick()
{
    const QString file = SeleccionaArchivo(QString::fromLatin1(kFiltroListado));
    // Kind 1 opens the designer for a listing, with no parent window. The file may be empty after
    // a cancelled dialog and is passed on as it is.
    m_context.appData.ODisenia->AbreDiseyador(1, file, nullptr);
}

void TForm1::BtnNvoGafetteClick()
{
    const QString file = SeleccionaArchivo(QString::fromLatin1(kFiltroGafette));
    // Kind 2 opens it for a badge, with this window as parent.
    m_context.appData.ODisenia->AbreDiseyador(2, file, this);
}

// A layout to print: the file shown must exist, and a cancelled selection (kind
// 0, the label still showing the earlier path) leaves nothing selected either.
bool TForm1::layoutSelected() const
{
    return nOpRepGaf() != 0 && QFileInfo(layoutFile()).isFile();
}

bool TForm1::takePeriod()
{
    // While the period is disabled, there is nothing to read and printing goes on.
    if (!m_definition.periodEnabled())
        return true;
    windows::Period period;
    // readPeriod returns an empty text for a usable period, or the problem to show otherwise.
    const QString problem = windows::readPeriod(oFecha1->text(), oFecha2->text(), &period);
    if (!problem.isEmpty()) {
        m_context.messages.error(problem, QString::fromUtf8(windows::kPeriodTitle));
        return false;
    }
    m_definition.setPeriod(period);
    return true;
}

void TForm1::BtnPrintReportClick()
{
    if (!layoutSelected()) {
        m_context.messages.error(QStringLiteral("Favor de seleccionar el archivo del reporte o "
                                                "gafette que desea imprimir"),
                                 kNoFileTitle);
        return;
    }
    // Kind 2 is a badge, so printing a report refuses it.
    if (nOpRepGaf() == 2) {
        m_context.messages.error(
            QStringLiteral("Selecciono imprimir reporte pero tiene seleccionado un gafete, favor "
                           "de seleccionar el reporte a imprimir"),
            QStringLiteral("Favor de seleccionar el reporte"));
        return;
    }
    // Only report printing takes the period; badge printing does not read the dates.
    if (!takePeriod())
        return;
    // CrearCond also resets the shared lAvi_Imss flag, so it is called once per print, just before
    // the job starts.
    const QString condition = CrearCond();
    m_context.appData.OImprime->AbreImpresion(nOpRepGaf(), layoutFile(), printRows(sortRows()),
                                              condition);
}

void TForm1::BtnPrintGafetteClick()
{
    if (!layoutSelected()) {
        m_context.messages.error(
            QStringLiteral("Favor de seleccionar el archivo del gafette que desea imprimir"),
            kNoFileTitle);
        return;
    }
    // Kind 1 is a listing, so printing a badge refuses it.
    if (nOpRepGaf() == 1) {
        m_context.messages.error(
            QStringLiteral("Selecciono imprimir gafette pero tiene seleccionado un listado, favor "
                           "de seleccionar el gafette a imprimir"),
            QStringLiteral("Favor de seleccionar el gafette"));
        return;
    }
    // Only badge printing passes the payroll condition to the print job.
    const QString payrolls = payrollCondition();
    const QString condition = CrearCond();
    m_context.appData.OImprime->AbreImpresion(nOpRepGaf(), layoutFile(), printRows(sortRows()),
                                              condition, payrolls);
}

void TForm1::ConfiguraNiveles()
{
    // Modal on the stack; the level names are configured before this returns.
    WndCfgCC window(m_context, this);
    window.exec();
}

void TForm1::BtnSalirClick()
{
    // Ends the run at once, the connection left as it is.
    if (m_context.endApplication)
        m_context.endApplication();
    else
        QCoreApplication::exit(0);
}

void TForm1::Menu1Item2Click()
{
    // Closes the ODBC connection if there is one. It then sets m_leaving so that closeEvent lets
    // the dialog close.
    if (m_context.appData.oOdbc)
        m_context.appData.oOdbc->Close();
    m_leaving = true;
    done(QDialog::Accepted);
}

} // namespace windows::ui
