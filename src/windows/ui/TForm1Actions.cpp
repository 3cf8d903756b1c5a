// The report actions of the main window's side panel and menu: designing,
// printing, the cost-centre level names and leaving.
#include "windows/ui/TForm1.h"

#include <QCoreApplication>
#include <QDir>

#include "app/AppContext.h"
#include "app/FileDialogs.h"
#include "app/WinPath.h"
#include "app/XAppData.h"
#include "db/Conexion.h"
#include "windows/ui/WndCfgCC.h"

namespace windows::ui {

QString TForm1::SeleccionaArchivo(const QString& filter)
{
    if (!m_context.fileDialogs)
        return {};
    return m_context.fileDialogs->getSaveFileName(
        this, QStringLiteral("Guardar el nuevo reporte como: "),
        app::winpath::resolve(QStringLiteral(".\\informes\\"), QDir::currentPath()),
        qtFilter(filter));
}

void TForm1::BtnNvoRepoClick() {}

void TForm1::BtnNvoGafetteClick() {}

void TForm1::BtnPrintReportClick() {}

void TForm1::BtnPrintGafetteClick() {}

void TForm1::ConfiguraNiveles() {}

void TForm1::BtnSalirClick()
{
    // Ends the run at once, the connection left as it is; every modal loop of
    // the window chain returns.
    QCoreApplication::exit(0);
}

void TForm1::Menu1Item2Click()
{
    if (m_context.appData.oOdbc)
        m_context.appData.oOdbc->Close();
    m_leaving = true;
    done(QDialog::Accepted);
}

} // namespace windows::ui
