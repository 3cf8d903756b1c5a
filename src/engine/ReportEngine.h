#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "engine/EngineUi.h"
#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "engine/Symbols.h"

namespace engine {

class OutputSink;
namespace spool {
class SpoolFile;
}
class PreviewWriter;
class ListPaginator;
class LabelPaginator;

// The report engine behind the engine control (report::TMotorReportes): the
// declared names, the options, and one print job at a time. Results are the
// codes of engine/Result.h.
class ReportEngine final
{
public:
    using ExporterFactory = std::function<std::unique_ptr<OutputSink>(Target, const QString&)>;

    // Option numbers of PrintSetOption / PrintGetOption and SetOptionString.
    static constexpr int kOptionDestination = 13; // 0 printer, 1 export file, 2 preview
    static constexpr int kOptionFirstLabel = 14;  // 1-based label where the first sheet starts
    static constexpr int kOptionCopies = 15;
    static constexpr int kOptionTargets = 18; // "PRN;PRV;RTF;PDF;XLS;HTML"
    static constexpr int kDestinationPrinter = 0;
    static constexpr int kDestinationFile = 1;
    static constexpr int kDestinationPreview = 2;

    // ui may be null (batch mode, tests): no window is ever shown.
    explicit ReportEngine(EngineUi* ui = nullptr);
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // Folder against which relative Windows paths (".\tmp") are resolved;
    // the current folder when not set.
    void setBaseDir(const QString& dir) { m_baseDir = dir; }
    // The folder where the program keeps its layouts, as messages name it to the
    // user ("Informes"); empty when they name none.
    void setLayoutFolderName(const QString& name) { m_layoutFolderName = name; }
    // The file outputs for RTF, XLS and HTML (PDF is the engine's own).
    void setExporterFactory(ExporterFactory factory) { m_exporters = std::move(factory); }

    SymbolTable& symbols() { return m_symbols; }
    // For saving a layout: a declared field is listed under Fields, anything
    // else (variables, undeclared names) under Variables, as declared now.
    layoutfile::FieldClassifier fieldClassifier() const
    {
        return [this](const QString& name) {
            const int slot = m_symbols.slot(name);
            return slot >= 0 && m_symbols.kind(slot) == SymbolTable::Kind::Field;
        };
    }
    void setOption(int option, int value) { m_options.insert(option, value); }
    void clearFields() { m_symbols.clear(SymbolTable::Kind::Field); }
    void clearVariables() { m_symbols.clear(SymbolTable::Kind::Variable); }
    void defineVariable(const QString& name, const QString& value, int typeCode);
    void defineField(const QString& name, const QString& value, int typeCode);
    // The per-record value of a declared name by its slot (symbols().slot()),
    // already of the declared type: no text to read back.
    void setFieldValue(int slot, Value value) { m_symbols.setValue(slot, std::move(value)); }
    // Whether a layout file's objects can print a name: true for every name the
    // file's text holds outside its UsedIdentifiers list (a name that occurs in
    // no expression is never printed). Null when the file cannot be read.
    std::function<bool(const QString& name)> printedNames(const QString& layoutFile) const;
    void setPrinterDefaultsDir(const QString& path) { m_printerDefaultsDir = path; }
    // What the designer starts a new layout of `type` from (the application's
    // wording); without one, an empty layout.
    void setNewLayout(ProjectType type, const Layout& layout)
    {
        m_newLayouts.insert(int(type), layout);
    }

    // What the application knows of its declared names (decimals, usual
    // length), for the columns and texts the designer makes of them.
    void setFieldShapes(designer::FieldShapes shapes) { m_fieldShapes = std::move(shapes); }

    int designLayout(QObject* parent, const QString& title, int projectType,
                     const QString& layoutFile);

    int startJob(int projectType, const QString& layoutFile, QObject* parent, const QString& title);
    void setPrintOption(int option, int value);
    int printOption(int option) const;
    void setOptionString(int option, const QString& value);
    void setParameter(const QString& key, const QString& value);
    int optionsDialog(QObject* parent, const QString& title);
    void setPreviewTempPath(const QString& path) { m_previewTempPath = path; }
    int print();
    int printFields();
    void setBoxText(const QString& text, int percent);
    int printFieldsEnd();
    int endJob();
    int previewDisplay(const QString& previewFile, const QString& path, QObject* parent);
    int previewDeleteFiles(const QString& baseName, const QString& path);

    // After a failure: what went wrong, in Spanish, naming the file.
    const QString& lastError() const { return m_lastError; }
    // Problems of the last job's layout (undeclared names, expression errors),
    // then what went wrong while laying it out (a record cut to fit a page).
    const QStringList& problems() const { return m_problems; }
    const PrintOptions& printOptions() const { return m_printOptions; }
    // Files of the last job: the preview (preview target) and the export file.
    const QString& previewFile() const { return m_previewPath; }
    const QString& exportFile() const { return m_exportPath; }
    int pagesPrinted() const { return m_pagesPrinted; }
    bool jobActive() const { return bool(m_job); }

    // The file a layout's preview goes to inside a temp folder: the layout's
    // name without its extension, plus ".PRV".
    static QString previewFileName(const QString& layoutFile);
    QString resolve(const QString& windowsPath) const;

private:
    struct Job;
    int fail(int code, const QString& message);
    int jobCall(const std::function<int()>& call);
    bool openOutput();
    int deliver();
    void reportProblemsOnce(QObject* parent);
    void reportWarnings(const QStringList& warnings);
    QString exportPath(Target target) const;
    std::unique_ptr<OutputSink> outputFor(Target target, const QString& path) const;
    void previewPageWritten();
    void closeLivePreview();

    EngineUi* m_ui = nullptr;
    QString m_baseDir;
    QString m_layoutFolderName;
    ExporterFactory m_exporters;
    SymbolTable m_symbols;
    QHash<int, int> m_options;
    QString m_printerDefaultsDir;
    QHash<int, Layout> m_newLayouts;
    designer::FieldShapes m_fieldShapes;
    QString m_previewTempPath;
    QHash<QString, QString> m_parameters;
    PrintOptions m_printOptions;
    int m_firstLabel = 1;
    std::unique_ptr<Job> m_job;
    std::unique_ptr<spool::SpoolFile> m_previewSpool; // the last preview, until shown
    // The preview shown while its job ran, and the reader it shows, until closed.
    std::unique_ptr<PreviewReader> m_liveReader;
    std::unique_ptr<LivePreview> m_live;
    QString m_lastError;
    QStringList m_problems;
    QString m_previewPath;
    QString m_exportPath;
    int m_pagesPrinted = 0;
};

} // namespace engine
