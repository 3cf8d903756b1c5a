/*
 * Builds and runs, modally, a window with the main window's size and the chosen company's caption,
 * showing only the cNiveles text from the application data.
 */
#include "windows/ui/MainWindowPlaceholder.h"

#include <QDialog>
#include <QLabel>

#include "app/AppContext.h"
#include "app/XAppData.h"
#include "windows/ui/FormKit.h"

namespace windows::ui {

void showMainWindowPlaceholder(app::AppContext& context)
{
    const QVariantList& company = context.appData.aEmpresa;
    // Uses entries 0, 1, 3 and 4 of aEmpresa, and a missing entry gives empty text. The month is
    // zero-padded to two digits, so "3" shows as "03", and the year is space-padded to four.
    const QString caption = u"Rerado-Tabulario :  " % company.value(0).toString().trimmed() %
                            u".- " % company.value(1).toString().trimmed() % u" [Mes operación: " %
                            company.value(3).toString().rightJustified(2, QLatin1Char('0')) % u"/" %
                            company.value(4).toString().rightJustified(4, QLatin1Char(' ')) % u"]";
    QDialog window;
    window.setWindowTitle(caption);
    window.setFont(formFont());
    window.resize(877, 731);
    auto* text = new QLabel(context.appData.cNiveles, &window);
    text->setGeometry(16, 16, 845, 40);
    text->setWordWrap(true);
    // Blocks until the window closes. The label is a child of the stack window, so it goes away
    // with it.
    window.exec();
}

} // namespace windows::ui
