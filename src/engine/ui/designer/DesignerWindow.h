#pragma once

#include <QMainWindow>

#include <functional>

#include "engine/EngineUi.h"

class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QEventLoop;
class QLabel;
class QMenu;
class QToolBar;

namespace base {
class FileDialogs;
class Messages;
} // namespace base

namespace engine::designer {
class Document;
class Editor;
} // namespace engine::designer

namespace engine::ui {

class DataPanel;
class DesignCanvas;
class PropertyPanel;
class Ruler;

// The layout designer: the canvas at true scale with its rulers, the data tree
// and the property panel beside it, menus and tool bars. It runs modally until
// the clerk closes it, asking first whether to save unsaved changes.
//
// Both kinds of project open here; what only labels need is added to a window
// from outside through its menus, tool bars, docks and property panel.
class DesignerWindow final : public QMainWindow
{
    Q_OBJECT
public:
    DesignerWindow(const DesignRequest& request, base::Messages& messages,
                   base::FileDialogs& fileDialogs, QWidget* parent = nullptr);
    ~DesignerWindow() override;

    // Opens the request's file (or its new layout), telling the clerk when the
    // file could not be opened.
    void openFile();
    // Shows the window modally and returns when it is closed.
    void exec();

    // What the window was opened with: the declared names, how picture paths resolve.
    const DesignRequest& request() const { return m_request; }
    designer::Document& document() { return *m_document; }
    designer::Editor& editor() { return *m_editor; }
    DesignCanvas& canvas() { return *m_canvas; }
    DataPanel& dataPanel() { return *m_dataPanel; }
    PropertyPanel& propertyPanel() { return *m_properties; }
    QMenu* menu(const QString& title) const; // "&Archivo", "&Edición", ...
    QAction* action(const QString& objectName) const;

    // Saves to the current file; false (after telling the clerk) when it failed
    // or the clerk declined to replace a file that could not be opened.
    bool save();
    bool saveAs();
    void showPreview();
    // How the preview file is shown; the preview window unless replaced (tests).
    void setPreviewViewer(std::function<void(const QString& previewFile)> viewer);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createDocks();
    void updateTitle();
    void updateActions();
    void updateStatus();
    bool maybeSave();
    void cut();
    void copy();
    void paste();
    void editItem(int item, int column);

    DesignRequest m_request;
    base::Messages& m_messages;
    base::FileDialogs& m_fileDialogs;
    designer::Document* m_document;
    std::unique_ptr<designer::Editor> m_editor;
    DesignCanvas* m_canvas = nullptr;
    Ruler* m_hRuler = nullptr;
    Ruler* m_vRuler = nullptr;
    DataPanel* m_dataPanel = nullptr;
    PropertyPanel* m_properties = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QLabel* m_positionLabel = nullptr;
    QLabel* m_selectionLabel = nullptr;
    QActionGroup* m_tools = nullptr;
    QEventLoop* m_loop = nullptr;
    std::function<void(const QString&)> m_previewViewer;
    int m_pasteCount = 0; // successive pastes step further from the original
};

} // namespace engine::ui
