#include "engine/ui/GuiEngineUi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>
#include <QWidget>

#include "base/Messages.h"
#include "engine/PreviewFile.h"
#include "engine/ui/OptionsDialog.h"
#include "engine/ui/PreviewWindow.h"
#include "engine/ui/PrinterOutput.h"
#include "engine/ui/ProgressDialog.h"
#include "engine/ui/designer/DesignerWindow.h"
#include "engine/ui/designer/LabelParts.h"

namespace engine::ui {

namespace {

// The engine hands windows over as plain objects; no window means the active one.
QWidget* windowOf(QObject* parent)
{
    if (auto* widget = qobject_cast<QWidget*>(parent))
        return widget->window();
    return QApplication::activeWindow();
}

// The progress box for the engine. The window belongs to its parent window (so
// it is centred over it and never outlives it); the box only watches it.
class WidgetProgressBox final : public ProgressBox
{
public:
    WidgetProgressBox(const QString& title, QWidget* parent)
        : m_dialog(new ProgressDialog(title, parent))
    {
        m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    ~WidgetProgressBox() override { delete m_dialog.data(); }

    void setText(const QString& text, int percent) override
    {
        if (m_dialog)
            m_dialog->setProgress(text, percent);
    }
    bool cancelled() const override { return m_dialog && m_dialog->isCancelled(); }

private:
    QPointer<ProgressDialog> m_dialog;
};

// The preview of a job still laying out its pages: the window opens on the
// first page and takes events ten times a second (the job runs in this
// thread), so that the clerk reads, pages on and searches meanwhile. Closing it
// cancels the job. New pages are listed five times a second.
class GuiLivePreview final : public LivePreview
{
public:
    GuiLivePreview(const PreviewReader& reader, base::Messages& messages,
                   base::FileDialogs& fileDialogs, const QString& exportFolder, QWidget* parent)
        : m_window(new PreviewWindow(reader, messages, fileDialogs, parent))
    {
        m_window->setExportFolder(exportFolder);
        // No other window takes input meanwhile: the job is still running.
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->show();
        QCoreApplication::processEvents();
        m_sinceEvents.start();
        m_sincePages.start();
    }
    ~GuiLivePreview() override { delete m_window.data(); }

    void setText(const QString& text, int percent) override
    {
        if (!m_window || m_sinceEvents.elapsed() < kEventsEvery)
            return;
        m_window->setProgress(text, percent);
        letEventsThrough();
    }
    bool cancelled() const override
    {
        letEventsThrough();
        return m_growing && (!m_window || !m_window->isVisible());
    }
    void pagesAdded() override
    {
        if (m_window && m_sincePages.elapsed() >= kPagesEvery) {
            m_window->pagesAdded();
            m_sincePages.restart();
        }
        letEventsThrough();
    }
    void finished() override
    {
        m_growing = false;
        if (m_window)
            m_window->finished();
    }
    void exec() override
    {
        if (m_window)
            m_window->exec();
    }

private:
    static constexpr int kEventsEvery = 100; // milliseconds
    static constexpr int kPagesEvery = 200;

    void letEventsThrough() const
    {
        if (m_sinceEvents.elapsed() < kEventsEvery)
            return;
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }

    QPointer<PreviewWindow> m_window;
    mutable QElapsedTimer m_sinceEvents;
    QElapsedTimer m_sincePages;
    bool m_growing = true;
};

} // namespace

std::unique_ptr<LivePreview> GuiEngineUi::livePreview(const PreviewReader& reader,
                                                      const QString& exportFolder, QObject* parent)
{
    // The progress box is active, and about to go: the preview belongs to the
    // window the job was started from.
    QWidget* owner = windowOf(parent);
    if (qobject_cast<ProgressDialog*>(owner))
        owner = owner->parentWidget();
    return std::make_unique<GuiLivePreview>(reader, m_messages, m_fileDialogs, exportFolder,
                                            owner);
}

GuiEngineUi::GuiEngineUi(base::Messages& messages, base::FileDialogs& fileDialogs)
    : m_messages(messages), m_fileDialogs(fileDialogs)
{
    setDesignerParts(ProjectType::Label,
                     [this](DesignerWindow& window) { addLabelParts(window, m_messages); });
}

bool GuiEngineUi::optionsDialog(QObject* parent, const QString& title, PrintOptions& options)
{
    OptionsDialog dialog(title, options, QPrinterInfo::availablePrinterNames(),
                         QPrinterInfo::defaultPrinterName(), windowOf(parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.options();
    return true;
}

std::unique_ptr<ProgressBox> GuiEngineUi::progressBox(QObject* parent, const QString& title)
{
    return std::make_unique<WidgetProgressBox>(title, windowOf(parent));
}

void GuiEngineUi::showPreview(const QString& previewFile, const QString& exportFolder,
                              QObject* parent)
{
    PreviewReader reader;
    QString error;
    if (!reader.open(previewFile, &error)) {
        m_messages.error(error, QStringLiteral("Vista previa"));
        return;
    }
    PreviewWindow window(reader, m_messages, m_fileDialogs, windowOf(parent));
    window.setExportFolder(exportFolder);
    window.exec();
}

bool GuiEngineUi::printPreviewFile(const QString& previewFile, const PrintOptions& options,
                                   QString* error)
{
    PreviewReader reader;
    if (!reader.open(previewFile, error))
        return false;
    const QPrinterInfo printerInfo = options.printerName.isEmpty()
                                         ? QPrinterInfo::defaultPrinter()
                                         : QPrinterInfo::printerInfo(options.printerName);
    if (printerInfo.isNull()) {
        if (error)
            *error = options.printerName.isEmpty()
                         ? QStringLiteral("No hay ninguna impresora instalada.")
                         : QStringLiteral("La impresora \"%1\" no está instalada.")
                               .arg(options.printerName);
        return false;
    }
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, options.copies));
    return printPages(reader, printer, options.firstPage, options.lastPage, error);
}

void GuiEngineUi::openWithDesktop(const QString& path)
{
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())))
        m_messages.error(QStringLiteral("No se pudo abrir el archivo \"%1\".")
                             .arg(QDir::toNativeSeparators(path)),
                         QStringLiteral("Exportar"));
}

int GuiEngineUi::designLayout(QObject* parent, const DesignRequest& request)
{
    // Without an owner (listings) the designer is a window of its own; modal all
    // the same, so the main window waits for it as for any of its dialogs.
    DesignerWindow window(request, m_messages, m_fileDialogs, qobject_cast<QWidget*>(parent));
    if (const auto parts = m_designerParts.value(int(request.projectType)))
        parts(window);
    window.openFile();
    window.exec();
    return 0;
}

void GuiEngineUi::setDesignerParts(ProjectType type, std::function<void(DesignerWindow&)> parts)
{
    m_designerParts.insert(int(type), std::move(parts));
}

void GuiEngineUi::showMessage(QObject* parent, const QString& title, const QString& text)
{
    (void)parent;
    m_messages.information(text, title);
}

} // namespace engine::ui
