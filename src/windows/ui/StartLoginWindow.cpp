#include "app/ui/LoginWindow.h"

#include "windows/ui/WLogin.h"

namespace app {

std::unique_ptr<QWidget> startLoginWindow(AppContext& context)
{
    auto login = std::make_unique<windows::ui::WLogin>(context);
    login->start();
    return login;
}

} // namespace app
