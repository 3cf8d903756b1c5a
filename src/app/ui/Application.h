#pragma once

#include <functional>
#include <memory>

#include <QApplication>

#include "report/AppContext.h"
#include "app/CommandLine.h"

namespace engine {
class EngineUi;
}

namespace base {
class EnterKeyFilter;
class MessageBoxes;
class WidgetFileDialogs;
class XAppData;
} // namespace base

namespace app {

class ConsoleMessages;
class ErrorDialog;

// The application object: owns the services every window is given (the shared
// application data, message boxes, file dialogs, the report engine's windows),
// parses the command line, runs
// the start-up steps and the event loop, and is the general error report for
// every exception that escapes an event handler.
//
// No Q_OBJECT: it declares no signals or slots, and leaving it out keeps the
// executable from linking the meta-object code of every window in the GUI
// library when only the application object is needed (tests).
class Application final : public QApplication
{
public:
    // Call before constructing: the modes without windows need no display.
    static void prepareProcess(int argc, char** argv);

    Application(int& argc, char** argv);
    ~Application() override;

    // Parses the command line and runs the mode it names; returns the exit code.
    int start();

    // The start-up steps of the window chain, then the event loop.
    int startInteractive(const QString& userName);

    // Runs the event loop until no window is left.
    int Run();
    // Ends the application at once: releases the application data (and with it
    // the connection and the report objects), then ends the process.
    void End(int exitCode = 0);

    report::AppContext& context() { return *m_context; }
    base::XAppData& appData() { return *m_appData; }
    const QString& cTitle() const { return m_context->cTitle; }
    bool lUseReturn() const { return m_context->lUseReturn; }
    const QString& cDirectory() const { return m_context->cDirectory; }

    bool notify(QObject* receiver, QEvent* event) override;

    // The general error report: writes Error.log in the working folder and asks
    // the user whether to quit (then End(1)) or go on.
    void reportError(const QString& message, const QString& where);

    // For tests: replace the dialog of the error report, and what ending the
    // process means.
    void setErrorDialog(std::unique_ptr<ErrorDialog> dialog);
    void setTerminate(std::function<void(int)> terminate);

private:
    int runMode(const CommandLine& commandLine);
    void quitWhenNoWindowIsLeft();

    std::unique_ptr<base::XAppData> m_appData;
    std::unique_ptr<base::MessageBoxes> m_messages;
    std::unique_ptr<base::WidgetFileDialogs> m_fileDialogs;
    std::unique_ptr<engine::EngineUi> m_engineUi;
    std::unique_ptr<report::AppContext> m_context;
    std::unique_ptr<ErrorDialog> m_errorDialog;
    std::unique_ptr<QWidget> m_loginWindow;
    base::EnterKeyFilter* m_enterKeyFilter = nullptr; // child of this object
    std::function<void(int)> m_terminate;
    bool m_reporting = false;
};

} // namespace app
