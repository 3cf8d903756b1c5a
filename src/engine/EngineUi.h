#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "engine/designer/Templates.h"

namespace engine {

class SymbolTable;

// Output targets, as the option string names them ("PRN;PRV;RTF;PDF;XLS;HTML").
enum class Target
{
    Printer,
    Preview,
    Rtf,
    Pdf,
    Xls,
    Html
};

QString targetCode(Target target); // "PRN", "PRV", ...
bool targetFromCode(const QString& code, Target* target);
QString targetExtension(Target target); // "pdf", "rtf", "xlsx", "html"; empty for PRN/PRV

struct PrintOptions
{
    QList<Target> allowedTargets;
    Target target = Target::Preview;
    QString printerName; // empty: the system's default printer
    int copies = 1;
    // Printer: the pages to print, 1-based and inclusive; 0 for either end
    // means the report's first or last page.
    int firstPage = 0;
    int lastPage = 0;
    // Label projects: the 1-based label where the first sheet starts (for a
    // part-used sheet), offered in the dialog; 0 for list projects (not asked).
    int firstLabel = 0;
    int labelsPerSheet = 0; // label projects: the upper bound of firstLabel
};

// What the layout designer is opened with: the file, and the names the layout
// may use as they were declared before DefineLayout.
struct DesignRequest
{
    QString title;
    ProjectType projectType = ProjectType::List;
    QString layoutFile;                   // a local path
    const SymbolTable* symbols = nullptr; // variables (real values) and fields (placeholders)
    Layout newLayout;                     // what a file that does not exist yet starts from
    layoutfile::FieldClassifier isField;  // how saving sorts used names
    designer::FieldShapes fieldShapes;    // how a dropped name is shown; may be null
    std::function<QString(const QString&)> resolvePath; // picture paths, for the preview
};

// The progress box of a running print job.
class ProgressBox
{
public:
    virtual ~ProgressBox() = default;
    virtual void setText(const QString& text, int percent) = 0;
    virtual bool cancelled() const = 0;
};

// A preview shown while its job still lays out the pages: it opens on the
// first page and follows the report as it grows. It stands for the progress
// box meanwhile (closing it cancels the job); once the job is done it shows the
// whole report until the user closes it.
class LivePreview : public ProgressBox
{
public:
    virtual void pagesAdded() = 0; // the reader it follows holds more pages
    virtual void finished() = 0;   // the reader holds the whole report now
    virtual void exec() = 0;       // modal, until the user closes it
};

class PreviewReader;

// Everything interactive the engine needs. The GUI implements it with real
// windows; tests and the batch mode use a scripted one, or none.
class EngineUi
{
public:
    virtual ~EngineUi() = default;
    // Shows "Parámetros de impresion"; false when the user cancels.
    virtual bool optionsDialog(QObject* parent, const QString& title, PrintOptions& options) = 0;
    virtual std::unique_ptr<ProgressBox> progressBox(QObject* parent, const QString& title) = 0;
    // Shows the preview file (see PreviewFile.h) modally until the user closes it.
    // exportFolder (a Windows path, the job's Export.Path) is where the preview
    // offers to save exports; empty for the current folder.
    virtual void showPreview(const QString& previewFile, const QString& exportFolder,
                             QObject* parent) = 0;
    // A preview of `reader` (which follows a report still being written) that
    // shows its pages as they come; null when this user interface shows a
    // preview only once it is done (showPreview).
    virtual std::unique_ptr<LivePreview> livePreview(const PreviewReader& reader,
                                                     const QString& exportFolder, QObject* parent)
    {
        (void)reader;
        (void)exportFolder;
        (void)parent;
        return nullptr;
    }
    // Prints the pages of a preview file on a printer; false with error on failure.
    virtual bool printPreviewFile(const QString& previewFile, const PrintOptions& options,
                                  QString* error) = 0;
    // Opens a finished export file with the desktop's default program.
    virtual void openWithDesktop(const QString& path) = 0;
    // designLayout's answer when this user interface has no designer; the
    // engine then explains it to the user through showMessage.
    static constexpr int kDesignerNotAvailable = -1;
    // Opens the layout designer and returns when the user closes it: 0, or
    // kDesignerNotAvailable.
    virtual int designLayout(QObject* parent, const DesignRequest& request) = 0;
    // An information box with a Spanish title and text (used for what the
    // engine cannot do, such as a missing designer).
    virtual void showMessage(QObject* parent, const QString& title, const QString& text) = 0;
};

} // namespace engine
