#pragma once

namespace app {
struct AppContext;
}

namespace windows::ui {

// Stands in for the main window until it exists: an empty modal window with the
// main window's caption for the chosen company.
void showMainWindowPlaceholder(app::AppContext& context);

} // namespace windows::ui
