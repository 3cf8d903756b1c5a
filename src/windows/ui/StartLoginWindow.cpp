/*
 * Creates the WLogin window, starts it, and gives the caller sole ownership of it.
 */
#include "windows/ui/LoginWindow.h"

#include "windows/ui/WLogin.h"

namespace windows::ui {

std::unique_ptr<QWidget> startLoginWindow(report::AppContext& context)
{
    auto login = std::make_unique<WLogin>(context);
    login->start();
    return login;
}

} // namespace windows::ui
