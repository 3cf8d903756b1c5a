/*
 * Answers the engine's user-interface requests without windows: the options dialog takes the
 * target and first label set at construction, progress goes to standard error, previews are
 * dropped, exported paths are stored instead of opened, and printing is handed to the optional
 * printer interface, whose result is kept for the caller to read after the job.
 */
#include "app/BatchEngineUi.h"

#include "app/ConsoleProgress.h"
#include "base/Messages.h"

namespace app {

BatchEngineUi::BatchEngineUi(engine::Target target, engine::EngineUi* printer,
                             base::Messages& messages)
    : m_target(target), m_printer(printer), m_messages(messages)
{
}

bool BatchEngineUi::optionsDialog(QObject*, const QString&, engine::PrintOptions& options)
{
    options.target = m_target;
    // The first label replaces the layout's only when one was set and the layout prints several
    // labels per sheet.
    if (m_firstLabel > 0 && options.labelsPerSheet > 0)
        options.firstLabel = m_firstLabel;
    return true;
}

std::unique_ptr<engine::ProgressBox> BatchEngineUi::progressBox(QObject*, const QString&)
{
    return std::make_unique<ConsoleProgress>(stderr, ConsoleProgress::isTerminal(stderr));
}

void BatchEngineUi::showPreview(const QString&, const QString&, QObject*) {}

bool BatchEngineUi::printPreviewFile(const QString& previewFile,
                                     const engine::PrintOptions& options, QString* error)
{
    if (!m_printer) {
        if (error)
            *error =
                QStringLiteral("No se puede imprimir sin ventanas: elija PDF, HTML, RTF o XLS");
        return false;
    }
    m_printed = m_printer->printPreviewFile(previewFile, options, error);
    return m_printed;
}

void BatchEngineUi::openWithDesktop(const QString& path)
{
    // The path is only stored; exportedFile hands it back so the caller can check the output file.
    m_exported = path;
}

int BatchEngineUi::designLayout(QObject*, const engine::DesignRequest&)
{
    return kDesignerNotAvailable;
}

void BatchEngineUi::showMessage(QObject*, const QString& title, const QString& text)
{
    m_messages.error(text, title);
}

} // namespace app
