// Stands in for the login window until the sign-in module provides
// startLoginWindow(); that module deletes this file.
#include "app/ui/LoginWindow.h"

#include <QDialog>

namespace app {

std::unique_ptr<QWidget> startLoginWindow(AppContext&)
{
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(QStringLiteral("Control de acceso al reloj checador"));
    window->resize(369, 162);
    window->show();
    return window;
}

} // namespace app
