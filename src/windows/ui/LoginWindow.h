#pragma once

#include <memory>

class QWidget;

namespace report {
struct AppContext;
}

namespace windows::ui {

// The first window of the chain, made by the sign-in module. Creating it runs
// its initialisation; starting it either signs in the user named on the command
// line (cUsuNom in the application data) or shows the window. The application
// keeps the window until the end of the run and runs the event loop while any
// window is left.
std::unique_ptr<QWidget> startLoginWindow(report::AppContext& context);

} // namespace windows::ui
