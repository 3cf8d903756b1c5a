#include "app/ui/Application.h"

#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaEnum>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "app/Commands.h"
#include "app/ConsoleMessages.h"
#include "app/ErrorReport.h"
#include "base/XAppData.h"
#include "base/ui/EnterKeyFilter.h"
#include "app/ui/ErrorDialog.h"
#include "windows/ui/LoginWindow.h"
#include "base/ui/MessageBoxes.h"
#include "base/ui/WidgetFileDialogs.h"
#include "engine/ui/GuiEngineUi.h"

namespace app {

namespace {

const QString kTitle = QStringLiteral("Main");

bool anyWindowVisible()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        const Qt::WindowType type = window->windowType();
        return window->isVisible() && type != Qt::ToolTip && type != Qt::Popup &&
               type != Qt::SplashScreen;
    });
}

QString describe(QObject* receiver, QEvent* event)
{
    const char* eventName =
        QMetaEnum::fromType<QEvent::Type>().valueToKey(static_cast<int>(event->type()));
    QString where = QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty())
        where += QStringLiteral(" \"%1\"").arg(receiver->objectName());
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        const QWidget* window = widget->window();
        if (window != widget && !window->windowTitle().isEmpty())
            where += QStringLiteral(" de la ventana \"%1\"").arg(window->windowTitle());
    }
    where += QStringLiteral(", evento %1")
                 .arg(eventName ? QString::fromLatin1(eventName)
                                : QString::number(static_cast<int>(event->type())));
    return where;
}

// A folder of the user's own in the temporary folder, readable by nobody else,
// as the runtime folder must be; empty when none can be had.
QString privateRuntimeFolder()
{
#ifdef Q_OS_UNIX
    const QString folder =
        QDir::tempPath() + QStringLiteral("/tabulario-runtime-%1").arg(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat status;
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid())
        return {};
    if ((status.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return folder;
#else
    return {};
#endif
}

} // namespace

void Application::prepareProcess(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // The modes without windows must run where there is no display (a server, CI).
    if (needsDisplay(parseCommandLine(arguments).mode))
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nor has such a place a session's runtime folder, which Qt then warns about
    // on standard error; the private folder it would fall back on is made here.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString folder = privateRuntimeFolder();
        if (!folder.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), m_appData(std::make_unique<base::XAppData>()),
      m_messages(std::make_unique<base::MessageBoxes>(kTitle)),
      m_fileDialogs(std::make_unique<base::WidgetFileDialogs>()),
      m_engineUi(std::make_unique<engine::ui::GuiEngineUi>(*m_messages, *m_fileDialogs)),
      m_context(std::make_unique<report::AppContext>(
          report::AppContext{.appData = *m_appData,
                             .messages = *m_messages,
                             .fileDialogs = m_fileDialogs.get(),
                             .engineUi = m_engineUi.get()})),
      m_errorDialog(std::make_unique<MessageBoxErrorDialog>(kTitle)), m_terminate([](int exitCode) {
          std::fflush(nullptr);
          std::_Exit(exitCode);
      })
{
    setApplicationName(QStringLiteral("tabulario"));
    setApplicationVersion(QStringLiteral(TABULARIO_VERSION));
    m_context->cDirectory = QDir::toNativeSeparators(applicationDirPath()) + QDir::separator();
    m_context->endApplication = [this] { End(); };

    // Qt's own dialogs and buttons (file dialogs, "Sí"/"No") speak the clerk's
    // language like every other text of the program.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);

    m_enterKeyFilter = new base::EnterKeyFilter([this] { return m_context->lUseReturn; }, this);
    installEventFilter(m_enterKeyFilter);

    // Each window of the chain closes itself before it opens the next one from
    // its handler, so the moment the last window closes is not yet the end: the
    // program ends when, once that handler is done, no window is left.
    setQuitOnLastWindowClosed(false);
    connect(this, &QGuiApplication::lastWindowClosed, this, &Application::quitWhenNoWindowIsLeft);
}

Application::~Application() = default;

int Application::start()
{
    const CommandLine commandLine = parseCommandLine(arguments().mid(1));
    try {
        return runMode(commandLine);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()), QStringLiteral("arranque del programa"));
    } catch (...) {
        reportError(QStringLiteral("excepción de tipo desconocido"),
                    QStringLiteral("arranque del programa"));
    }
    return 1;
}

int Application::runMode(const CommandLine& commandLine)
{
    switch (commandLine.mode) {
    case RunMode::Interactive:
        return startInteractive(commandLine.userName);
    case RunMode::Help:
        std::fputs(commandLineUsage().toLocal8Bit().constData(), stdout);
        return 0;
    case RunMode::Invalid:
        std::fprintf(stderr, "%s\nVea las opciones con: tabulario --help\n",
                     commandLine.error.toLocal8Bit().constData());
        return 2;
    case RunMode::Demo:
    case RunMode::Sql:
    case RunMode::Print:
        break;
    }

    setErrorDialog(std::make_unique<ConsoleErrorDialog>());
    ConsoleMessages console;
    report::AppContext batch{.appData = *m_appData, .messages = console};
    batch.cTitle = m_context->cTitle;
    batch.cDirectory = m_context->cDirectory;
    batch.lUseReturn = false;
    batch.engineUi = m_engineUi.get(); // the printer output; handlers wrap it (see Commands.h)
    batch.endApplication = m_context->endApplication;
    switch (commandLine.mode) {
    case RunMode::Demo:
        return runDemo(commandLine, batch);
    case RunMode::Sql:
        return runSql(commandLine, batch);
    default:
        return runPrint(commandLine, batch);
    }
}

int Application::startInteractive(const QString& userName)
{
    // Dates are shown and read as dd/mm/yyyy with two-digit years in 1950..2049
    // everywhere through base::dates, so there is nothing to switch on here.
    m_context->cTitle = kTitle;
    m_context->lUseReturn = true;
    for (const char* member : {"cUsuNom", "oMotorRep", "ODisenia", "OImprime"})
        m_appData->AddData(QLatin1String(member));
    m_appData->cUsuNom = userName;

    m_loginWindow = windows::ui::startLoginWindow(*m_context);
    // A command-line sign-in may already have run the whole chain.
    if (!anyWindowVisible())
        return 0;
    return Run();
}

int Application::Run()
{
    return exec();
}

void Application::End(int exitCode)
{
    m_appData.reset();
    m_terminate(exitCode);
}

void Application::quitWhenNoWindowIsLeft()
{
    QTimer::singleShot(0, this, [] {
        if (!anyWindowVisible())
            QCoreApplication::quit();
    });
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()), describe(receiver, event));
    } catch (...) {
        reportError(QStringLiteral("excepción de tipo desconocido"), describe(receiver, event));
    }
    return false;
}

void Application::reportError(const QString& message, const QString& where)
{
    const ErrorDetails details{QDateTime::currentDateTime(), message, where};
    const QString logPath = writeErrorLog(QDir::currentPath(), details);
    // An error raised while the dialog of an earlier one is open is logged; the
    // open dialog already lets the user quit.
    if (m_reporting)
        return;
    m_reporting = true;
    const bool quit = m_errorDialog->askQuit(details, logPath);
    m_reporting = false;
    if (quit)
        End(1);
}

void Application::setErrorDialog(std::unique_ptr<ErrorDialog> dialog)
{
    m_errorDialog = std::move(dialog);
}

void Application::setTerminate(std::function<void(int)> terminate)
{
    m_terminate = std::move(terminate);
}

} // namespace app
