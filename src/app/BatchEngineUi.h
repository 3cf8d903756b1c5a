#pragma once

#include <QString>

#include "engine/EngineUi.h"

namespace base {
class Messages;
}

namespace app {

// The engine's user interface of the batch mode: the options dialog takes the
// target (and for labels the first label) given on the command line, progress goes to standard
// error, exported files are remembered instead of opened, and printing goes through the user
// interface of the program when it has one (none: printing fails).
class BatchEngineUi final : public engine::EngineUi
{
public:
    // The engine's messages go to `messages` (standard error in the program).
    BatchEngineUi(engine::Target target, engine::EngineUi* printer, base::Messages& messages);
    // Label projects: the label of the first sheet to start at (0: the layout's).
    void setFirstLabel(int label) { m_firstLabel = label; }

    bool optionsDialog(QObject* parent, const QString& title,
                       engine::PrintOptions& options) override;
    std::unique_ptr<engine::ProgressBox> progressBox(QObject* parent,
                                                     const QString& title) override;
    void showPreview(const QString& previewFile, const QString& exportFolder,
                     QObject* parent) override;
    bool printPreviewFile(const QString& previewFile, const engine::PrintOptions& options,
                          QString* error) override;
    void openWithDesktop(const QString& path) override;
    int designLayout(QObject* parent, const engine::DesignRequest& request) override;
    void showMessage(QObject* parent, const QString& title, const QString& text) override;

    // The export file the engine finished, empty while none.
    const QString& exportedFile() const { return m_exported; }
    bool printed() const { return m_printed; }

private:
    engine::Target m_target;
    engine::EngineUi* m_printer;
    base::Messages& m_messages;
    QString m_exported;
    int m_firstLabel = 0;
    bool m_printed = false;
};

} // namespace app
