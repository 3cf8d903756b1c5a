// How soon the preview of the employee listing shows its first page, on a demo
// database (bench_demo N FILE): the window the clerk gets, on the offscreen
// platform, driven as the print job drives it. Prints the seconds from the
// print (the rows' query) to the first page painted, to the whole report, and what
// moving to the last page and a search take once it is whole. With --after
// the preview opens only once the job is done (as before the preview followed
// the job), for comparison.
//
//   bench_preview --database FILE [--after] [--screenshot FILE.png]
//
// Run it in a folder holding Informes/Empleados.LST (the one bench_listing
// --keep leaves will do); the database is copied beside it.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>

#include <cstdio>

#include "base/FileDialogs.h"
#include "base/Messages.h"
#include "base/XAppData.h"
#include "db/RhGafette.h"
#include "engine/PreviewFile.h"
#include "engine/ui/GuiEngineUi.h"
#include "engine/ui/PreviewWindow.h"
#include "report/AppContext.h"
#include "report/CrearDatos.h"
#include "report/Impresion.h"
#include "report/TMotorReportes.h"
#include "windows/CompanySelection.h"
#include "windows/FilterConditions.h"
#include "windows/LoginLogic.h"
#include "windows/PayrollTypes.h"

namespace {

// Sends errors and information to stderr as "title: text" and answers every question with yes, so
// no message box waits for a click during the offscreen run.
class QuietMessages final : public base::Messages
{
public:
    void error(const QString& text, const QString& title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    void information(const QString& text, const QString& title) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
    bool question(const QString&, const QString&) override { return true; }
};

// Both file dialogs return an empty string at once, so nothing waits for a file to be chosen.
class NoFileDialogs final : public base::FileDialogs
{
public:
    QString getOpenFileName(QObject*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString getSaveFileName(QObject*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};

// Returns the first visible PreviewWindow among the top-level widgets, or nullptr while none is
// shown. The screenshot in livePreview and browse both rely on it, so browse records nothing if
// the window is hidden or closed.
engine::ui::PreviewWindow* previewWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<engine::ui::PreviewWindow*>(widget))
            if (window->isVisible())
                return window;
    return nullptr;
}

// Shared by BenchUi, TimedLive and browse. The times are seconds since clock was started in main,
// and -1 means the step never ran. main prints them as they are and exits with 1 when firstPage is
// still -1.
struct Figures
{
    QString screenshot; // where to save the window as the first page shows
    QElapsedTimer clock;
    double firstPage = -1;
    double whole = -1;
    double lastPage = -1;
    double search = -1;
    int pages = 0;
};

// What the clerk does once the report is whole: the last page, then a search
// for a name that no page holds (every page is read).
void browse(Figures& figures)
{
    engine::ui::PreviewWindow* window = previewWindow();
    if (!window)
        return;
    figures.pages = window->pageCount();
    QElapsedTimer step;
    step.start();
    // The last page is pageCount() - 1; processEvents handles the queued events of the page change
    // before the time is read.
    window->goToPage(window->pageCount() - 1);
    QCoreApplication::processEvents();
    // elapsed() is in milliseconds, so 250 ms is stored as 0.25 s.
    figures.lastPage = step.elapsed() / 1000.0;
    // The box is found by its object name. If no child has that name, the text stays unchanged but
    // findNext is still timed.
    if (auto* search = window->findChild<QLineEdit*>(QStringLiteral("searchText")))
        search->setText(QStringLiteral("NOMBRE QUE NO EXISTE"));
    step.restart();
    window->findNext(true);
    QCoreApplication::processEvents();
    figures.search = step.elapsed() / 1000.0;
}

// Wraps the GUI's live preview. setText, cancelled and pagesAdded pass through unchanged. finished
// also records the whole-report time, and exec runs browse in place of the inner exec.
class TimedLive final : public engine::LivePreview
{
public:
    TimedLive(std::unique_ptr<engine::LivePreview> live, Figures& figures)
        : m_live(std::move(live)), m_figures(figures)
    {
    }
    void setText(const QString& text, int percent) override { m_live->setText(text, percent); }
    bool cancelled() const override { return m_live->cancelled(); }
    void pagesAdded() override { m_live->pagesAdded(); }
    void finished() override
    {
        m_live->finished();
        // Pending events from the inner finished are handled first, so the whole-report time
        // includes them.
        QCoreApplication::processEvents();
        m_figures.whole = m_figures.clock.elapsed() / 1000.0;
    }
    void exec() override { browse(m_figures); }

private:
    std::unique_ptr<engine::LivePreview> m_live;
    Figures& m_figures;
};

// The GUI's windows, the options dialog answered with the preview.
class BenchUi final : public engine::EngineUi
{
public:
    // live is false with --after; livePreview then offers no live window and the timing comes from
    // showPreview.
    BenchUi(engine::ui::GuiEngineUi& gui, Figures& figures, bool live)
        : m_gui(gui), m_figures(figures), m_live(live)
    {
    }
    bool optionsDialog(QObject*, const QString&, engine::PrintOptions& options) override
    {
        // The options dialog is answered without being shown: the target is set to the preview and
        // the dialog is accepted.
        options.target = engine::Target::Preview;
        return true;
    }
    std::unique_ptr<engine::ProgressBox> progressBox(QObject* parent, const QString& title) override
    {
        return m_gui.progressBox(parent, title);
    }
    std::unique_ptr<engine::LivePreview> livePreview(const engine::PreviewReader& reader,
                                                     const QString& exportFolder,
                                                     QObject* parent) override
    {
        // With --after no live window is made during the job.
        if (!m_live)
            return nullptr;
        auto live = m_gui.livePreview(reader, exportFolder, parent);
        // firstPage is read right after the GUI builds its live preview and before any screenshot,
        // so saving the PNG is not counted.
        m_figures.firstPage = m_figures.clock.elapsed() / 1000.0;
        if (!m_figures.screenshot.isEmpty())
            if (engine::ui::PreviewWindow* window = previewWindow())
                window->grab().save(m_figures.screenshot);
        return std::make_unique<TimedLive>(std::move(live), m_figures);
    }
    void showPreview(const QString& previewFile, const QString& exportFolder, QObject*) override
    {
        engine::PreviewReader reader;
        QString error;
        // If the preview file cannot be read, the figures stay -1 and main exits with 1.
        if (!reader.open(previewFile, &error))
            return;
        QuietMessages messages;
        NoFileDialogs dialogs;
        // The window lives only for this call, so browse must run here before it is destroyed. In
        // this mode the first page and the whole report are the same moment.
        engine::ui::PreviewWindow window(reader, messages, dialogs);
        window.setExportFolder(exportFolder);
        window.show();
        QCoreApplication::processEvents();
        m_figures.firstPage = m_figures.whole = m_figures.clock.elapsed() / 1000.0;
        browse(m_figures);
    }
    bool printPreviewFile(const QString&, const engine::PrintOptions&, QString*) override
    {
        // Printing a preview file always fails here; only the on-screen preview is measured.
        return false;
    }
    void openWithDesktop(const QString&) override {}
    int designLayout(QObject*, const engine::DesignRequest&) override
    {
        return kDesignerNotAvailable;
    }
    void showMessage(QObject*, const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }

private:
    engine::ui::GuiEngineUi& m_gui;
    Figures& m_figures;
    bool m_live;
};

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is the default unless the caller set QT_QPA_PLATFORM; it has to be
    // set before QApplication is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QString database;
    bool live = true;
    QString screenshot;
    const QStringList args = application.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        // A flag that needs a value is taken only when another argument follows it, and unknown
        // arguments are ignored. Paths are made absolute because the other work is done relative
        // to the current folder.
        if (args[i] == u"--database" && i + 1 < args.size())
            database = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == u"--after")
            live = false;
        else if (args[i] == u"--screenshot" && i + 1 < args.size())
            screenshot = QFileInfo(args[++i]).absoluteFilePath();
    }
    const QString layout = QDir::current().filePath(QStringLiteral("Informes/Empleados.LST"));
    // A missing --database or layout file prints the usage and exits with 2, apart from the exit
    // code 1 used for run failures.
    if (database.isEmpty() || !QFileInfo(layout).isFile()) {
        std::fprintf(stderr, "usage: bench_preview --database FILE [--after], in a folder with "
                             "Informes/Empleados.LST\n");
        return 2;
    }
    // Report.ini in the current folder is rewritten each run to use the SQLITE provider on the
    // given database; if it cannot be opened the run exits with 1.
    QFile ini(QDir::current().filePath(QStringLiteral("Report.ini")));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    ini.write("[CONEXION]\nPROVIDER=SQLITE\nSERVER=(local)\nDATABASE=" + database.toUtf8() +
              "\nMOTOR=SQLSERVER\nUsuario=sa\nPassw=demo\n");
    ini.close();
    // mkpath also succeeds when Tmp already exists.
    QDir().mkpath(QStringLiteral("Tmp"));

    QuietMessages messages;
    NoFileDialogs dialogs;
    base::XAppData data;
    report::AppContext context{data, messages};
    context.cDirectory = QDir::currentPath() + u'/';
    data.cUsuNom = QStringLiteral("DEMO");
    // Of the three callbacks given to LoginLogic, the second runs db::Actualizadb on the
    // application's recordset. Login uses the DEMO user and an empty password.
    windows::LoginLogic login(context, {{}, [&data] { db::Actualizadb(*data.oRs); }, {}});
    login.inicia();
    if (login.ClickBtnAcceder(data.cUsuNom, QString()) != windows::LoginLogic::Outcome::SignedIn)
        return 1;
    windows::CompanySelection selection(context);
    selection.InitialWnd();
    // The first company in the list (index 0) is entered; a failure exits with 1.
    if (!selection.ClickEntrar(0, QDir::currentPath()))
        return 1;
    // empresa is the first entry of aEmpresa, or an empty string if there is none.
    const QString empresa = data.aEmpresa.value(0).toString();
    windows::PayrollTypes payrolls;
    payrolls.CargaNominas(*data.oRs, empresa);
    data.lAvi_Imss = false;
    const QString condition = windows::filterText(empresa, payrolls.lista(), 6, {}, {});

    engine::ui::GuiEngineUi gui(messages, dialogs);
    Figures figures;
    figures.screenshot = screenshot;
    BenchUi ui(gui, figures, live);
    // The report engine is given BenchUi, so its dialogs and preview go through the overrides
    // above.
    data.oMotorRep = base::makeOwned<report::TMotorReportes>(&ui);
    data.oCampos = base::makeOwned<report::CrearDatos>(data);
    report::Impresion job(context);
    // From the clerk's click: the rows are selected (and counted) first.
    figures.clock.start();
    job.print(report::Impresion::kListado, layout, {}, condition, QString());

    std::printf("preview of Empleados.LST, %d pages, %s\n", figures.pages,
                live ? "shown while laid out" : "shown once laid out");
    std::printf("first page shown   %6.2f s\n", figures.firstPage);
    std::printf("whole report       %6.2f s\n", figures.whole);
    std::printf("to the last page   %6.3f s\n", figures.lastPage);
    std::printf("search, all pages  %6.3f s\n", figures.search);
    return figures.firstPage < 0 ? 1 : 0;
}
