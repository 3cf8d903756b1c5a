#pragma once

#include <QStringList>

#include <memory>

#include "engine/EngineUi.h"
#include "engine/PreviewFile.h"

namespace engine {

// An EngineUi with no windows, for tests and the batch mode: the options
// dialog picks the target set beforehand, and every call is recorded in
// `calls` as a short text ("options:Parámetros de impresion", "progress:Imprimiendo:50",
// "preview:<file>", "print:<file>", "open:<file>", "design:<file>").
class ScriptedEngineUi final : public EngineUi
{
public:
    Target chosenTarget = Target::Preview;
    bool acceptOptions = true;
    int chosenFirstLabel = 0;          // label projects: the start label typed in the dialog
    bool printerAvailable = false;     // printPreviewFile fails unless set
    bool designerAvailable = false;    // designLayout answers unavailable unless set
    int cancelAfterProgressCalls = -1; // the progress box reports cancel after so many texts
    bool showLivePreview = false;      // livePreview opens one (otherwise none, as in batch mode)
    int closeLiveAtPages = -1;         // the live preview is closed (cancel) once it has so many
    QList<int> livePages;              // the page count the live preview saw at each new page
    QStringList liveFirstPage;         // the texts of page 1 when the live preview opened
    QStringList finishedFirstPage;     // and when the report was whole
    QStringList calls;
    QStringList messages;        // texts shown through showMessage
    QString previewExportFolder; // the export folder the last preview was given
    DesignRequest lastDesign;

    bool optionsDialog(QObject* parent, const QString& title, PrintOptions& options) override
    {
        calls << QStringLiteral("options:") + title;
        if (!acceptOptions)
            return false;
        options.target = chosenTarget;
        if (chosenFirstLabel > 0)
            options.firstLabel = chosenFirstLabel;
        return true;
    }

    std::unique_ptr<ProgressBox> progressBox(QObject* parent, const QString& title) override
    {
        calls << QStringLiteral("progressbox:") + title;
        return std::make_unique<Progress>(*this);
    }

    void showPreview(const QString& previewFile, const QString& exportFolder,
                     QObject* parent) override
    {
        calls << QStringLiteral("preview:") + previewFile;
        previewExportFolder = exportFolder;
    }

    std::unique_ptr<LivePreview> livePreview(const PreviewReader& reader,
                                             const QString& exportFolder, QObject* parent) override
    {
        if (!showLivePreview)
            return nullptr;
        calls << QStringLiteral("livepreview:%1").arg(reader.pageCount());
        previewExportFolder = exportFolder;
        liveFirstPage = texts(reader.page(0));
        livePages << reader.pageCount();
        return std::make_unique<Live>(*this, reader);
    }

    bool printPreviewFile(const QString& previewFile, const PrintOptions& options,
                          QString* error) override
    {
        calls << QStringLiteral("print:") + previewFile;
        if (!printerAvailable && error)
            *error = QStringLiteral("No hay impresora disponible.");
        return printerAvailable;
    }

    void openWithDesktop(const QString& path) override { calls << QStringLiteral("open:") + path; }

    int designLayout(QObject* parent, const DesignRequest& request) override
    {
        calls << QStringLiteral("design:") + request.layoutFile;
        lastDesign = request;
        return designerAvailable ? 0 : kDesignerNotAvailable;
    }

    void showMessage(QObject* parent, const QString& title, const QString& text) override
    {
        calls << QStringLiteral("message:") + title;
        messages << text;
    }

private:
    static QStringList texts(const Page& page)
    {
        QStringList out;
        for (const DrawItem& item : page.items)
            if (item.kind == DrawItem::Kind::Text)
                out << item.text;
        return out;
    }

    class Live final : public LivePreview
    {
    public:
        Live(ScriptedEngineUi& ui, const PreviewReader& reader) : m_ui(ui), m_reader(reader) {}
        void setText(const QString& text, int percent) override
        {
            m_ui.calls << QStringLiteral("liveprogress:%1:%2").arg(text).arg(percent);
        }
        bool cancelled() const override
        {
            return m_ui.closeLiveAtPages >= 0 && m_reader.pageCount() >= m_ui.closeLiveAtPages;
        }
        void pagesAdded() override { m_ui.livePages << m_reader.pageCount(); }
        void finished() override
        {
            m_ui.calls << QStringLiteral("livefinished:%1").arg(m_reader.pageCount());
            m_ui.finishedFirstPage = texts(m_reader.page(0));
        }
        void exec() override { m_ui.calls << QStringLiteral("liveshown"); }

    private:
        ScriptedEngineUi& m_ui;
        const PreviewReader& m_reader;
    };

    class Progress final : public ProgressBox
    {
    public:
        explicit Progress(ScriptedEngineUi& ui) : m_ui(ui) {}
        void setText(const QString& text, int percent) override
        {
            m_ui.calls << QStringLiteral("progress:%1:%2").arg(text).arg(percent);
            ++m_count;
        }
        bool cancelled() const override
        {
            return m_ui.cancelAfterProgressCalls >= 0 && m_count >= m_ui.cancelAfterProgressCalls;
        }

    private:
        ScriptedEngineUi& m_ui;
        int m_count = 0;
    };
};

} // namespace engine
