#pragma once

#include <QHash>

#include <functional>

#include "engine/EngineUi.h"

namespace base {
class FileDialogs;
class Messages;
} // namespace base

namespace engine::ui {

class DesignerWindow;

// The engine's windows: options dialog, progress box, preview, printer output.
// Message boxes and file dialogs go through the services given, so that the
// application's own boxes and tests' recorders apply here too.
class GuiEngineUi final : public EngineUi
{
public:
    GuiEngineUi(base::Messages& messages, base::FileDialogs& fileDialogs);

    bool optionsDialog(QObject* parent, const QString& title, PrintOptions& options) override;
    std::unique_ptr<ProgressBox> progressBox(QObject* parent, const QString& title) override;
    void showPreview(const QString& previewFile, const QString& exportFolder,
                     QObject* parent) override;
    std::unique_ptr<LivePreview> livePreview(const PreviewReader& reader,
                                             const QString& exportFolder,
                                             QObject* parent) override;
    bool printPreviewFile(const QString& previewFile, const PrintOptions& options,
                          QString* error) override;
    void openWithDesktop(const QString& path) override;
    int designLayout(QObject* parent, const DesignRequest& request) override;
    // What a kind of project adds to the designer window before it opens.
    void setDesignerParts(ProjectType type, std::function<void(DesignerWindow&)> parts);
    void showMessage(QObject* parent, const QString& title, const QString& text) override;

private:
    base::Messages& m_messages;
    base::FileDialogs& m_fileDialogs;
    QHash<int, std::function<void(DesignerWindow&)>> m_designerParts;
};

} // namespace engine::ui
