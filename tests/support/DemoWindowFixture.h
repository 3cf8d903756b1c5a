#pragma once

#include <QDir>
#include <QString>

#include <memory>

#include "support/DemoFixture.h"
#include "support/ScriptedEngineUi.h"
#include "support/ScriptedFileDialogs.h"
#include "windows/ui/TForm1.h"

// The main window over a demo database in its own working folder, with the
// file dialogs and the engine's windows scripted: what the UI tests that print
// and design from the main window share. A test class derives from it and
// calls the four steps from its own initTestCase, cleanupTestCase, init and
// cleanup.
class DemoWindowFixture
{
protected:
    // The demo with `employees`, its folder made the working one. False with
    // m_demo.error when the database could not be made.
    bool createDemo(int employees)
    {
        if (!m_demo.create(employees))
            return false;
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_demo.folder.path());
        m_demo.context.fileDialogs = &m_dialogs;
        m_demo.context.engineUi = &m_ui;
        return true;
    }

    void restoreFolder() { QDir::setCurrent(m_previous); }

    // A new main window, with nothing scripted or recorded from the test before.
    void openWindow()
    {
        m_ui.calls.clear();
        m_ui.messages.clear();
        m_dialogs = base::ScriptedFileDialogs();
        m_demo.messages.clear();
        m_window = std::make_unique<windows::ui::TForm1>(m_demo.context);
    }

    void closeWindow() { m_window.reset(); }

    DemoFixture m_demo;
    base::ScriptedFileDialogs m_dialogs;
    engine::ScriptedEngineUi m_ui;
    std::unique_ptr<windows::ui::TForm1> m_window;

private:
    QString m_previous;
};
