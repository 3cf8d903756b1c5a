#pragma once

#include <functional>

#include <QString>

namespace engine {
class EngineUi;
}

namespace base {
class XAppData;
class Messages;
class FileDialogs;
} // namespace base

namespace report {

// The services every window and job is given. Created once by the application
// object (or by a test) and passed by reference; nothing here is global.
struct AppContext
{
    base::XAppData& appData;  // APPDATA
    base::Messages& messages; // message boxes
    base::FileDialogs* fileDialogs = nullptr;
    engine::EngineUi* engineUi = nullptr; // null: no engine windows (batch, tests)
    QString cTitle = QStringLiteral("Main");
    QString cDirectory{};   // program folder, ending in the path separator
    bool lUseReturn = true; // Enter moves the focus to the next control
    // End of the application object: releases the application data and ends the
    // program. Empty where there is no application object (tests).
    std::function<void()> endApplication{};
};

} // namespace report
