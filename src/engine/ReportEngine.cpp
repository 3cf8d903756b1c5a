/*
 * Runs one print job from start to finish. startJob loads and checks the layout, and optionsDialog
 * settles the target and the first label. print, printFields and printFieldsEnd go through
 * jobCall, which opens the output on the first call. endJob finishes the paginator, closes the
 * writer and delivers the result. Pages go straight into the output file when nothing in the
 * structured content waits for the page count, or when the sink fills the count in itself.
 * Otherwise they go to a spool written by PreviewWriter, which deliver then keeps for the preview,
 * sends to the printer or replays into the export. The first failure of a job sticks, and every
 * later call returns it.
 */
#include "engine/ReportEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/CodePage.h"
#include "base/WinPath.h"
#include "engine/LayoutFile.h"
#include "engine/LabelPaginator.h"
#include "engine/ListPaginator.h"
#include "engine/PdfSink.h"
#include "engine/PreviewFile.h"
#include "engine/Result.h"
#include "engine/Spool.h"
#include "engine/designer/Templates.h"

namespace engine {

namespace {

// The last component of a path written either way ("C:\a\b.LST", "/a/b.LST").
QString lastComponent(const QString& path)
{
    // With no separator in the path, both searches give -1, so mid(0) keeps the whole string. For
    // "C:\a\b.LST" the cut is 4 and the result is "b.LST".
    const qsizetype cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1).trimmed();
}

// The one window title shared by the error messages of startJob and endJob.
const QString kTitleError = QStringLiteral("Error de impresión");

// Whether the structured content that table-shaped outputs take (the page
// header's texts, the table, the bands) can show the page count, which only
// the spool knows before the end.
bool structureShowsPageCount(const Layout& layout)
{
    // A case-insensitive substring test, so a longer word that contains "pagecount" also counts.
    const auto names = [](const QString& text) {
        return text.contains(QLatin1String("pagecount"), Qt::CaseInsensitive);
    };
    // In a list, objects of the footer area are skipped; in a label project every object is
    // checked.
    for (const LayoutObject& object : layout.objects)
        if ((layout.type == ProjectType::Label || object.area != Area::Footer) && names(object.text))
            return true;
    for (const TableColumn& column : layout.table.columns)
        if (names(column.header) || names(column.expression))
            return true;
    return false;
}

} // namespace

// The state of one job, alive from startJob until endJob or the next startJob resets it.
struct ReportEngine::Job
{
    Layout layout;
    QString layoutFile;
    QObject* parent = nullptr;
    std::unique_ptr<ProgressBox> progress;
    // What the paginator writes to: the spool, delivered at the end, or the
    // output file itself when nothing in it waits for the page count.
    std::unique_ptr<OutputSink> writer;
    // True when the writer is a PreviewWriter over `spool`, which deliver then reads back.
    bool spooled = false;
    std::unique_ptr<spool::SpoolFile> spool;
    QString outputPath; // the file a direct output writes
    // Declared after `writer`, so the paginators are destroyed before the sink they write into.
    std::unique_ptr<ListPaginator> list;
    std::unique_ptr<LabelPaginator> labels;
    // The preview shown while the pages are laid out, and the reader it follows.
    bool liveTried = false;
    std::unique_ptr<PreviewReader> liveReader;
    std::unique_ptr<LivePreview> live;

    // What tells the progress and takes the cancel: the live preview once open.
    ProgressBox* progressBox() const { return live ? live.get() : progress.get(); }
    // fail() stores a code here only while this is still kOk, so the first failure code is kept.
    int failure = result::kOk; // sticky: once failed, every call answers it
    bool failureShown = false; // the clerk was told already
};

ReportEngine::ReportEngine(EngineUi* ui) : m_ui(ui)
{
    // The default allowed targets; setOptionString can narrow this list.
    m_printOptions.allowedTargets = {Target::Printer, Target::Preview, Target::Rtf,
                                     Target::Pdf,     Target::Xls,     Target::Html};
}

ReportEngine::~ReportEngine() = default;

QString ReportEngine::resolve(const QString& windowsPath) const
{
    // Relative Windows paths resolve against the configured base folder, or the process's current
    // folder when none is set.
    return base::winpath::resolve(windowsPath,
                                  m_baseDir.isEmpty() ? QDir::currentPath() : m_baseDir);
}

void ReportEngine::defineVariable(const QString& name, const QString& value, int typeCode)
{
    m_symbols.define(SymbolTable::Kind::Variable, name, value, typeFromCode(typeCode));
}

void ReportEngine::defineField(const QString& name, const QString& value, int typeCode)
{
    m_symbols.define(SymbolTable::Kind::Field, name, value, typeFromCode(typeCode));
}

// Returns an empty function when the layout can't be opened, so a caller must test it before
// calling it.
std::function<bool(const QString&)> ReportEngine::printedNames(const QString& layoutFile) const
{
    QFile file(resolve(layoutFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The bytes are read as UTF-8 when they are valid UTF-8, and as Windows-1252 otherwise.
    const QString all = base::codepage::isValidUtf8(bytes) ? QString::fromUtf8(bytes)
                                                           : base::codepage::fromWindows1252(bytes);
    // The text of every section but the list of used names.
    QString text;
    bool listed = false;
    // Section header lines are never kept. Every line of any section other than [UsedIdentifiers]
    // is kept, so "[UsedIdentifiers]\nName\n[Objects]\nText=Name" leaves only "Text=Name".
    for (QStringView line : QStringView(all).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            listed = trimmed.startsWith(u"[UsedIdentifiers]", Qt::CaseInsensitive);
        else if (!listed)
            text += line + u'\n';
    }
    // A plain substring test: the name "Nom" also matches a text that holds only "Nombre".
    return [text](const QString& name) { return text.contains(name); };
}

// Records the message and returns the code, so callers can write `return fail(...)`. Outside a job
// only the message is kept.
int ReportEngine::fail(int code, const QString& message)
{
    m_lastError = message;
    if (m_job && m_job->failure == result::kOk)
        m_job->failure = code;
    return code;
}

int ReportEngine::designLayout(QObject* parent, const QString& title, int projectType,
                               const QString& layoutFile)
{
    if (projectType != int(ProjectType::List) && projectType != int(ProjectType::Label))
        return fail(result::kBadArgument,
                    QStringLiteral("Tipo de proyecto desconocido: %1").arg(projectType));
    if (!m_ui)
        return fail(result::kNoUserInterface,
                    QStringLiteral("El diseñador necesita la interfaz gráfica."));
    DesignRequest request;
    request.title = title;
    request.projectType = ProjectType(projectType);
    request.layoutFile = resolve(layoutFile);
    request.symbols = &m_symbols;
    // A new layout for this project type comes from m_newLayouts when one was set, and from the
    // blank template otherwise.
    request.newLayout = m_newLayouts.value(projectType, designer::blankLayout(request.projectType));
    request.isField = fieldClassifier();
    request.fieldShapes = m_fieldShapes;
    request.resolvePath = [this](const QString& path) { return resolve(path); };
    const int answer = m_ui->designLayout(parent, request);
    // The clerk is told here, and the designer's failure code is still returned to the caller.
    if (answer == EngineUi::kDesignerNotAvailable) {
        const QString where = m_layoutFolderName.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" en la carpeta %1").arg(m_layoutFolderName);
        m_ui->showMessage(parent, title,
                          QStringLiteral("El diseñador de formatos no está disponible en esta "
                                         "versión.\rPuede imprimir con los formatos que ya existen"
                                         "%1.")
                              .arg(where));
        return fail(result::kDesignerUnavailable, QStringLiteral("Diseñador no disponible."));
    }
    return answer;
}

// Drops the last four characters of the last path component, taken as the extension, and appends
// ".PRV": "C:\rep\ventas.LST" gives "ventas.PRV". A name of four characters or fewer falls back to
// its completeBaseName.
QString ReportEngine::previewFileName(const QString& layoutFile)
{
    const QString name = lastComponent(layoutFile);
    return (name.size() > 4 ? name.chopped(4) : QFileInfo(name).completeBaseName()) +
           QStringLiteral(".PRV");
}

int ReportEngine::startJob(int projectType, const QString& layoutFile, QObject* parent,
                           const QString& title)
{
    // Destroying an unfinished job releases its writer and its spool before the new job starts.
    m_job.reset(); // a job left open (options dialog cancelled) ends here
    closeLivePreview();
    m_previewSpool.reset(); // a preview never shown
    m_lastError.clear();
    m_problems.clear();
    m_previewPath.clear();
    m_exportPath.clear();
    m_pagesPrinted = 0;
    m_job = std::make_unique<Job>();
    m_job->parent = parent;
    m_job->layoutFile = resolve(layoutFile);

    QString error;
    if (!layoutfile::load(m_job->layoutFile, &m_job->layout, &error)) {
        if (m_ui)
            m_ui->showMessage(parent, kTitleError,
                              QStringLiteral("No se puede leer el formato:\r") + error);
        // Marks the failure as already shown, so endJob does not repeat the message.
        m_job->failureShown = true;
        return fail(result::kLayoutError, error);
    }
    if (int(m_job->layout.type) != projectType) {
        const QString message =
            QStringLiteral("%1: el formato es de %2, no de %3.")
                .arg(m_job->layoutFile,
                     m_job->layout.type == ProjectType::List ? QStringLiteral("listado")
                                                             : QStringLiteral("etiquetas"),
                     projectType == int(ProjectType::List) ? QStringLiteral("listado")
                                                           : QStringLiteral("etiquetas"));
        if (m_ui)
            m_ui->showMessage(parent, kTitleError, message);
        m_job->failureShown = true;
        return fail(result::kWrongProjectType, message);
    }
    // The layout's starting label is the default; setPrintOption or the options dialog can change
    // it.
    m_firstLabel = qMax(1, m_job->layout.labels.startAt);
    if (m_ui)
        m_job->progress = m_ui->progressBox(parent, title);
    return result::kOk;
}

void ReportEngine::setPrintOption(int option, int value)
{
    switch (option) {
    case kOptionDestination:
        // Any destination value other than preview or printer selects PDF.
        m_printOptions.target = value == kDestinationPreview   ? Target::Preview
                                : value == kDestinationPrinter ? Target::Printer
                                                               : Target::Pdf;
        break;
    case kOptionFirstLabel:
        m_firstLabel = qMax(1, value);
        break;
    case kOptionCopies:
        m_printOptions.copies = qMax(1, value);
        break;
    default:
        // Unknown options are stored as given; printOption returns 0 for one never set.
        m_options.insert(option, value);
    }
}

int ReportEngine::printOption(int option) const
{
    switch (option) {
    case kOptionDestination:
        // Every file target, not only PDF, reports back as kDestinationFile.
        return m_printOptions.target == Target::Preview   ? kDestinationPreview
               : m_printOptions.target == Target::Printer ? kDestinationPrinter
                                                          : kDestinationFile;
    case kOptionFirstLabel:
        return m_firstLabel;
    case kOptionCopies:
        return m_printOptions.copies;
    default:
        return m_options.value(option, 0);
    }
}

void ReportEngine::setOptionString(int option, const QString& value)
{
    if (option != kOptionTargets)
        return;
    QList<Target> allowed;
    // Unknown codes and duplicates are skipped, and the order given is kept. If no code is valid,
    // the current list stays unchanged.
    for (const QString& code : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Target target;
        if (targetFromCode(code, &target) && !allowed.contains(target))
            allowed << target;
    }
    if (allowed.isEmpty())
        return;
    m_printOptions.allowedTargets = allowed;
    // A current target that is no longer allowed becomes the first one listed.
    if (!allowed.contains(m_printOptions.target))
        m_printOptions.target = allowed.first();
}

void ReportEngine::setParameter(const QString& key, const QString& value)
{
    // Keys are trimmed and lower-cased, so "Export.Path " and "export.path" name the same entry.
    m_parameters.insert(key.trimmed().toLower(), value);
}

int ReportEngine::optionsDialog(QObject* parent, const QString& title)
{
    if (!m_job)
        return fail(result::kNoJob, QStringLiteral("No hay un trabajo de impresión iniciado."));
    if (m_job->failure != result::kOk)
        return m_job->failure;
    const bool labels = m_job->layout.type == ProjectType::Label;
    m_printOptions.labelsPerSheet = labels ? m_job->layout.labels.perPage() : 0;
    // The first label is bounded to 1 through the labels per sheet, both before and after the
    // dialog. With 10 per sheet, a first label of 14 becomes 10.
    m_printOptions.firstLabel = labels ? qBound(1, m_firstLabel, m_printOptions.labelsPerSheet) : 0;
    if (m_ui) {
        if (!m_ui->optionsDialog(parent, title, m_printOptions))
            return fail(result::kCancelled, QStringLiteral("Impresión cancelada."));
    } else if (m_printOptions.target == Target::Printer) {
        return fail(
            result::kNoUserInterface,
            QStringLiteral("No se puede imprimir en la impresora sin la interfaz gráfica."));
    }
    if (labels)
        m_firstLabel = qBound(1, m_printOptions.firstLabel, m_printOptions.labelsPerSheet);
    // Checked after the dialog, so the target that was finally chosen must be in the allowed list.
    if (!m_printOptions.allowedTargets.contains(m_printOptions.target))
        return fail(
            result::kBadArgument,
            QStringLiteral("Destino no permitido: %1").arg(targetCode(m_printOptions.target)));
    return result::kOk;
}

bool ReportEngine::openOutput()
{
    Job& job = *m_job;
    const Target target = m_printOptions.target;
    // Runs lazily, on the first print call or at endJob, once the options are final.
    if (target != Target::Preview && target != Target::Printer) {
        // A file output that needs nothing from the spool is written as the
        // pages come: a PDF puts the page count in at its end.
        const QString path = exportPath(target);
        std::unique_ptr<OutputSink> sink = outputFor(target, path);
        // A missing exporter or a page count only the spool knows leaves `writer` empty, and the
        // spool below is used instead.
        if (sink && (sink->fillsPageCount() || !structureShowsPageCount(job.layout))) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            job.writer = std::move(sink);
            job.outputPath = path;
        }
    }
    if (!job.writer) {
        QString folder;
        QString name;
        if (target == Target::Preview) {
            // Each preview of one layout gets the same file name, in the first folder that is set.
            folder = resolve(!m_previewTempPath.isEmpty()      ? m_previewTempPath
                             : !m_printerDefaultsDir.isEmpty() ? m_printerDefaultsDir
                                                               : QDir::tempPath());
            name = previewFileName(job.layoutFile);
            // Leftover files matching these patterns are cleared from the folder before the new
            // spool is created.
            spool::removeStale(folder, {QStringLiteral("*.PRV"), QStringLiteral("*.PRV.part")});
        } else {
            // The printer, and files whose tables show the page count, read a
            // spool once the count is known.
            folder = spool::privateFolder();
            // Spools of jobs whose process died go before a new one comes.
            spool::removeStale(folder, {QStringLiteral("tabulario-*.spool"),
                                        QStringLiteral("tabulario-*.spool.part")});
            // The process id keeps processes apart, and the serial keeps apart the jobs of one
            // process.
            static int serial = 0;
            name = QStringLiteral("tabulario-%1-%2.spool")
                       .arg(QCoreApplication::applicationPid())
                       .arg(++serial);
        }
        job.spool = std::make_unique<spool::SpoolFile>();
        QString error;
        if (!job.spool->create(QDir(folder).filePath(name), true, &error)) {
            fail(result::kOutputError, error);
            return false;
        }
        auto writer = std::make_unique<PreviewWriter>(job.spool->path());
        // Pages are reported back only for a preview that the user interface can show while the
        // report is still being laid out.
        if (target == Target::Preview && m_ui)
            writer->setPageWritten([this] { previewPageWritten(); });
        job.writer = std::move(writer);
        job.spooled = true;
    }
    ReportInfo info;
    info.projectType = job.layout.type;
    info.title =
        job.layout.name.isEmpty() ? QFileInfo(job.layoutFile).completeBaseName() : job.layout.name;
    info.pageSize = job.layout.pageSize;
    auto resolver = [this](const QString& path) { return resolve(path); };
    if (job.layout.type == ProjectType::List) {
        job.list = std::make_unique<ListPaginator>(job.layout, m_symbols, *job.writer, resolver);
        // The layout's problems are known once the paginator has been built.
        m_problems = job.list->problems();
        info.columns = job.list->columns();
        info.headerStyle = job.layout.table.headerStyle;
        info.rowStyle = job.layout.table.rowStyle;
        info.headerFill = job.layout.table.headerFill;
    } else {
        job.labels = std::make_unique<LabelPaginator>(job.layout, m_symbols, *job.writer, resolver,
                                                      m_firstLabel);
        m_problems = job.labels->problems();
        info.columns = job.labels->columns();
    }
    QString error;
    // When begin fails, both paginators and the writer go, and the sticky failure makes every
    // later call return it.
    if (!job.writer->begin(info, &error)) {
        job.list.reset();
        job.labels.reset();
        job.writer.reset();
        fail(result::kOutputError, error);
        return false;
    }
    reportProblemsOnce(job.parent);
    return true;
}

void ReportEngine::previewPageWritten()
{
    // Called by the PreviewWriter after each page while a preview job is being written.
    Job& job = *m_job;
    if (job.live) {
        job.live->pagesAdded();
        return;
    }
    if (job.liveTried)
        return;
    // The first page: the preview opens on it while the rest is laid out.
    job.liveTried = true;
    auto reader = std::make_unique<PreviewReader>();
    // The static_cast holds because this callback is only set on a PreviewWriter.
    if (!reader->follow(static_cast<const PreviewWriter&>(*job.writer), nullptr))
        return;
    job.live =
        m_ui->livePreview(*reader, m_parameters.value(QStringLiteral("export.path")), job.parent);
    if (!job.live)
        return;
    // The reader is kept only when the preview opened, since the preview was built on it.
    job.liveReader = std::move(reader);
    // From here on progressBox() answers with the live preview, which also takes the cancel.
    job.progress.reset(); // the preview tells the progress from now on
}

std::unique_ptr<OutputSink> ReportEngine::outputFor(Target target, const QString& path) const
{
    // PDF is written by the engine itself; every other target needs the exporter callback, and
    // without one this gives null.
    if (target == Target::Pdf)
        return std::make_unique<PdfSink>(path);
    if (m_exporters)
        return m_exporters(target, path);
    return nullptr;
}

void ReportEngine::reportProblemsOnce(QObject* parent)
{
    if (m_problems.isEmpty() || !m_ui)
        return;
    // At most 15 problems are listed: with 20 the message shows 15 lines and "... y 5 más".
    QStringList shown = m_problems.mid(0, 15);
    if (m_problems.size() > shown.size())
        shown << QStringLiteral("... y %1 más").arg(m_problems.size() - shown.size());
    m_ui->showMessage(parent, QStringLiteral("Avisos del formato"),
                      QStringLiteral("El formato tiene expresiones que no se pueden calcular; "
                                     "se marcan en el informe:\r") +
                          shown.join(QLatin1Char('\r')));
}

void ReportEngine::reportWarnings(const QStringList& warnings)
{
    if (warnings.isEmpty())
        return;
    // Added to m_problems even without a user interface. Only these new warnings are shown, using
    // the job's parent, so this must run while a job exists.
    m_problems += warnings;
    if (!m_ui)
        return;
    QStringList shown = warnings.mid(0, 15);
    if (warnings.size() > shown.size())
        shown << QStringLiteral("... y %1 más").arg(warnings.size() - shown.size());
    m_ui->showMessage(m_job->parent, QStringLiteral("Avisos del informe"),
                      QStringLiteral("Algunos registros no cupieron enteros:\r") +
                          shown.join(QLatin1Char('\r')));
}

int ReportEngine::jobCall(const std::function<int()>& call)
{
    // The checks come in order: a job exists, no earlier failure, not cancelled, output opened.
    // Only then does the paginator run.
    if (!m_job)
        return fail(result::kNoJob, QStringLiteral("No hay un trabajo de impresión iniciado."));
    if (m_job->failure != result::kOk)
        return m_job->failure;
    if (m_job->progressBox() && m_job->progressBox()->cancelled())
        return fail(result::kCancelled, QStringLiteral("Impresión cancelada."));
    if (!m_job->writer && !openOutput())
        return m_job->failure;
    const int code = call();
    // kPageFull is passed back without failing the job; any other non-OK code becomes the job's
    // sticky failure.
    if (code != result::kOk && code != result::kPageFull)
        return fail(code,
                    code == result::kDoesNotFit
                        ? QStringLiteral("Un registro no cabe en una página vacía del formato.")
                        : QStringLiteral("Error de impresión %1.").arg(code));
    return code;
}

int ReportEngine::print()
{
    // A label project prints one label per call both here and in printFields.
    return jobCall([this] { return m_job->list ? m_job->list->print() : m_job->labels->print(); });
}

int ReportEngine::printFields()
{
    return jobCall(
        [this] { return m_job->list ? m_job->list->printFields() : m_job->labels->print(); });
}

int ReportEngine::printFieldsEnd()
{
    return jobCall([this] { return m_job->list ? m_job->list->printEnd() : result::kOk; });
}

void ReportEngine::setBoxText(const QString& text, int percent)
{
    // The percent is clamped to 0..100, and the text goes to the live preview once that is open.
    if (m_job && m_job->progressBox())
        m_job->progressBox()->setText(text, qBound(0, percent, 100));
}

QString ReportEngine::exportPath(Target target) const
{
    // A caller that names the whole file gets exactly that file, whatever its
    // extension: nothing is written under any other name.
    const QString outputFile = m_parameters.value(QStringLiteral("export.outputfile")).trimmed();
    if (!outputFile.isEmpty())
        return QFileInfo(resolve(outputFile)).absoluteFilePath();
    const QString folderParam = m_parameters.value(QStringLiteral("export.path"));
    QString name = lastComponent(m_parameters.value(QStringLiteral("export.file")));
    // Without "export.file" the layout's own name is used: "ventas.LST" gives previewFileName's
    // "ventas.PRV", chopped back to "ventas".
    if (name.isEmpty())
        name = previewFileName(m_job->layoutFile).chopped(4);
    // An empty folder parameter puts the export beside the layout file.
    const QString folder = folderParam.trimmed().isEmpty()
                               ? QFileInfo(m_job->layoutFile).absolutePath()
                               : resolve(folderParam);
    return QDir(folder).filePath(name + QLatin1Char('.') + targetExtension(target));
}

int ReportEngine::deliver()
{
    // Runs from endJob only after the writer has ended, so the file is complete.
    Job& job = *m_job;
    const Target target = m_printOptions.target;
    QString path = job.outputPath;
    if (job.spooled) {
        const QString spooled = job.spool->path();
        if (target == Target::Preview) {
            // The preview keeps its file until it has been shown.
            m_previewPath = spooled;
            // Moving the spool out of the job keeps the file from going when the job is reset,
            // until previewDeleteFiles or the next job.
            m_previewSpool = std::move(job.spool);
            if (job.live) {
                // The open preview goes on with the whole report.
                QString error;
                // Opening the finished file ends the growing mode of the reader the preview was
                // following.
                if (job.liveReader->open(spooled, &error)) {
                    job.live->finished();
                    m_liveReader = std::move(job.liveReader);
                    m_live = std::move(job.live);
                }
            }
            // A preview returns here, so m_exportPath and "export.showresult" are not applied to
            // it.
            return result::kOk;
        }
        QString error;
        if (target == Target::Printer) {
            if (!m_ui)
                return fail(
                    result::kNoUserInterface,
                    QStringLiteral("No se puede imprimir en la impresora sin la interfaz gráfica."));
            if (!m_ui->printPreviewFile(spooled, m_printOptions, &error))
                return fail(result::kOutputError, error);
            return result::kOk;
        }
        path = exportPath(target);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The sink is destroyed when this block ends, after the replay.
        const std::unique_ptr<OutputSink> sink = outputFor(target, path);
        if (!sink)
            return fail(
                result::kOutputError,
                QStringLiteral("La exportación a %1 no está disponible.").arg(targetCode(target)));
        PreviewReader reader;
        if (!reader.open(spooled, &error) || !reader.replay(*sink, &error))
            return fail(result::kOutputError, error);
    }
    m_exportPath = path;
    const QString show = m_parameters.value(QStringLiteral("export.showresult")).trimmed();
    // Only "1" or "true", in any case, opens the result with the desktop's application.
    if (m_ui && (show == QLatin1String("1") ||
                 show.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0))
        m_ui->openWithDesktop(path);
    return result::kOk;
}

// Always ends the job, whether it succeeded or failed, and returns its final code.
int ReportEngine::endJob()
{
    if (!m_job)
        return fail(result::kNoJob, QStringLiteral("No hay un trabajo de impresión iniciado."));
    int code = m_job->failure;
    if (code == result::kOk && m_job->progressBox() && m_job->progressBox()->cancelled())
        code = fail(result::kCancelled, QStringLiteral("Impresión cancelada."));
    if (code == result::kOk && !m_job->writer)
        openOutput(); // no record at all: an empty report still comes out
    // Read again because openOutput may have failed the job.
    code = m_job->failure;
    if (code == result::kOk) {
        if (m_job->list)
            m_job->list->finish();
        else if (m_job->labels)
            m_job->labels->finish();
        m_pagesPrinted = m_job->list ? m_job->list->pagesDone() : m_job->labels->pagesDone();
        if (m_job->list)
            reportWarnings(m_job->list->warnings());
        QString error;
        // Closed before end(), because the writer renames the finished file and a file being
        // renamed must not be open.
        if (m_job->liveReader)
            m_job->liveReader->close(); // the file is renamed when complete
        if (!m_job->writer->end(&error))
            code = fail(result::kOutputError, error);
        else
            code = deliver();
    }
    // A cancel is never reported, and a failure already shown to the clerk is not shown twice.
    if (code != result::kOk && code != result::kCancelled && m_ui && !m_lastError.isEmpty() &&
        !m_job->failureShown)
        m_ui->showMessage(m_job->parent, kTitleError, m_lastError);
    m_job.reset(); // an unfinished output removes its partial file, the spool goes
    return code;
}

void ReportEngine::closeLivePreview()
{
    // The preview, which was built over the reader, goes before it.
    m_live.reset();
    m_liveReader.reset();
}

int ReportEngine::previewDisplay(const QString& previewFile, const QString& path, QObject* parent)
{
    // Only the last component of the preview file name is joined to the resolved folder.
    const QString file = QDir(resolve(path)).filePath(lastComponent(previewFile));
    if (!QFileInfo::exists(file))
        return fail(result::kOutputError,
                    QStringLiteral("No se encuentra la vista previa \"%1\".").arg(file));
    if (!m_ui)
        return fail(result::kNoUserInterface,
                    QStringLiteral("La vista previa necesita la interfaz gráfica."));
    // The file of the preview open since the first page is matched here; it runs until the user
    // closes it, and is then released.
    if (m_live && QFileInfo(file) == QFileInfo(m_previewPath)) {
        // Shown since its first page: it stays until the user closes it.
        m_live->exec();
        closeLivePreview();
        return result::kOk;
    }
    m_ui->showPreview(file, m_parameters.value(QStringLiteral("export.path")), parent);
    return result::kOk;
}

int ReportEngine::previewDeleteFiles(const QString& baseName, const QString& path)
{
    const QString file =
        QDir(resolve(path)).filePath(lastComponent(baseName) + QStringLiteral(".PRV"));
    // The kept preview file is released first, because it can't be removed while a reader holds it
    // open.
    if (m_previewSpool && QFileInfo(m_previewSpool->path()) == QFileInfo(file)) {
        closeLivePreview();
        m_previewSpool.reset();
    }
    // A leftover ".part" file is removed without checking the result, and a preview file that does
    // not exist is not an error.
    QFile::remove(file + QStringLiteral(".part"));
    if (QFileInfo::exists(file) && !QFile::remove(file))
        return fail(result::kOutputError,
                    QStringLiteral("No se puede borrar la vista previa \"%1\".").arg(file));
    return result::kOk;
}

} // namespace engine
