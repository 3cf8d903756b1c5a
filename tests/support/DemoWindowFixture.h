#pragma once

#include <QDir>
#include <QString>

#include <QtTest>

#include <memory>

#include "engine/ui/designer/DesignerWindow.h"
#include "engine/ui/designer/LabelParts.h"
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

    enum class Parts { Listing, Label };

    // The designer window for the engine's design request on `path`, shown as
    // the program's engine windows show it: with the label parts for a badge,
    // and the preview recorded as "vista:<file>". Null when no request for
    // `path` came or the window could not be shown.
    std::unique_ptr<engine::ui::DesignerWindow> showRequestedDesigner(const QString& path,
                                                                      Parts parts)
    {
        if (!m_ui.calls.contains("design:" + path))
            return nullptr;
        auto window = std::make_unique<engine::ui::DesignerWindow>(m_ui.lastDesign,
                                                                   m_demo.messages, m_dialogs);
        if (parts == Parts::Label)
            engine::ui::addLabelParts(*window, m_demo.messages);
        window->setPreviewViewer([this](const QString& file) { m_ui.calls << "vista:" + file; });
        window->openFile();
        window->resize(1400, 900);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window;
    }

    DemoFixture m_demo;
    base::ScriptedFileDialogs m_dialogs;
    engine::ScriptedEngineUi m_ui;
    std::unique_ptr<windows::ui::TForm1> m_window;

private:
    QString m_previous;
};
