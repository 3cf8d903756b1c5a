// Exports the sample badge layout (Gafete.GAF, a card a page, photograph and
// barcode on each) for the demo generator's employees to PDF, HTML and RTF,
// and prints for every target and number of cards the time per card and the
// peak resident memory of the run. Each run is a process of its own, so that
// its peak is its own. Two figures are checked: the PDF of the largest run
// against the limit of 300 MB, and every target's peak at the largest run
// against its peak at the smallest (flat: a ratio near 1).
//
//   bench_badges [cards...] [--keep folder]      (default: 1000 20000)
//
// The database is built once, with a drawn photograph for every employee;
// the badge procedure's rows of all the demo companies are fed in turn, from
// the start again when a run needs more cards than there are employees.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

#include "app/BatchEngineUi.h"
#include "app/ConsoleMessages.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "db/demo/DemoDatabase.h"
#include "engine/ReportEngine.h"
#include "report/BadgeCatalog.h"
#include "report/EngineValue.h"
#include "report/PrintQueries.h"
#include "report/TMotorReportes.h"

namespace {

constexpr double kPdfLimitMb = 300.0;
const QString kPayrolls = QStringLiteral(" b.tiponom in (1,2,3,4,5,6)");

// The run's own peak. getrusage's ru_maxrss is no use in a child: Linux carries
// the high-water mark of the memory a process had before exec over into it, so
// every run would report at least the parent's size when it started the run
// (the parent holds the demo database it has just built). VmHWM belongs to the
// memory of this program alone.
long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString connectionString(const QString& database)
{
    return QStringLiteral("provider=SQLITE;server=(local);database=") + database;
}

// The badge rows of every demo company, one company after the other, from the
// first again after the last.
class BadgeRows
{
public:
    explicit BadgeRows(db::Conexion& connection) : m_rows(&connection) {}

    bool next()
    {
        for (int tries = 0; tries <= m_companies.size(); ++tries) {
            if (m_rows.isOpen() && !m_started) {
                m_started = true;
                if (!m_rows.Eof())
                    return true;
            } else if (m_rows.isOpen()) {
                m_rows.MoveNext();
                if (!m_rows.Eof())
                    return true;
            }
            if (m_rows.isOpen())
                m_rows.Close();
            m_company = (m_company + 1) % int(m_companies.size());
            m_rows.Open(report::badgeQuery(m_companies[m_company], kPayrolls, QString()));
            m_started = false;
        }
        return false;
    }
    QVariant column(const QString& name) const { return m_rows.Fields(name); }

private:
    db::Recordset m_rows;
    QList<int> m_companies = db::demo::demoCompanies();
    int m_company = -1;
    bool m_started = false;
};

// One run: `cards` badges of the layout to `target` in `folder`. Prints
// "seconds peak-KB bytes" on standard output.
int run(const QString& targetCode, int cards, const QString& database, const QString& folder)
{
    engine::Target target = engine::Target::Pdf;
    if (!engine::targetFromCode(targetCode, &target))
        return 2;
    app::ConsoleMessages messages;
    app::BatchEngineUi ui(target, nullptr, messages);
    report::TMotorReportes motor(&ui);
    const report::DefineFn define = [&motor](const QString& name, const QVariant& value, int type) {
        motor.DefineVariableExt(name, report::engineText(value), type);
    };
    try {
        db::Conexion connection;
        connection.Open(connectionString(database));
        BadgeRows rows(connection);
        QElapsedTimer timer;
        timer.start();
        motor.SetOption(20, 1);
        motor.DefineVariableStart();
        report::badge::declareVariables(define);
        const QString layout = QFileInfo(database).dir().filePath(QStringLiteral("Gafete.GAF"));
        motor.PrintWithBoxStart(1, layout, 512, 2, nullptr, QStringLiteral("Previsualizar"));
        motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"), folder);
        motor.XSetParameter(1, QString(), QStringLiteral("Export.File"),
                            QStringLiteral("gafetes-%1").arg(cards));
        if (motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion")) != 0)
            return 1;
        int r = 0;
        for (int done = 0; r == 0 && done < cards;) {
            if (!rows.next())
                return 1;
            report::badge::setRecord([&rows](const QString& c) { return rows.column(c); }, define);
            r = motor.Print();
            if (r == -998) { // the sheet is full: a new one, and the same card again
                r = motor.Print();
                if (r == 0)
                    r = motor.Print();
            }
            ++done;
        }
        if (r != 0 || motor.PrintEnd(0) != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(motor.engine().lastError()));
            return 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        qint64 bytes = QFileInfo(motor.engine().exportFile()).size();
        const QDir companion(motor.engine().exportFile().section(u'.', 0, -2) +
                             QStringLiteral("_archivos"));
        for (const QFileInfo& file : companion.entryInfoList(QDir::Files))
            bytes += file.size();
        std::printf("%.3f %ld %lld\n", seconds, peakKilobytes(), bytes);
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

// The demo database with `employees` employees and their photographs, the badge
// procedure installed, the sample badge layout beside it.
bool prepare(const QString& folder, int employees, QString* database)
{
    db::demo::DemoOptions options;
    options.employees = employees;
    options.photoDirectory = QDir(folder).filePath(QStringLiteral("Fotos"));
    *database = QDir(folder).filePath(QStringLiteral("bench.sqlite"));
    try {
        const db::demo::DemoSummary summary = db::demo::createDemoDatabase(*database, options);
        db::Conexion connection;
        connection.Open(connectionString(*database));
        db::Recordset recordset(&connection);
        db::Actualizadb(recordset);
        std::printf("demo database: %d employees, %d photographs\n", summary.employees,
                    summary.photos);
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return false;
    }
    const QString layout = QDir(folder).filePath(QStringLiteral("Gafete.GAF"));
    QFile::remove(layout);
    return QFile::copy(QStringLiteral(":/demo/layouts/Gafete.GAF"), layout) &&
           QFile::setPermissions(layout, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--run") && arguments.size() == 5)
        return run(arguments[1], arguments[2].toInt(), arguments[3], arguments[4]);

    QList<int> sizes;
    QString keep;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--keep") && i + 1 < arguments.size())
            keep = arguments[++i];
        else if (arguments[i].toInt() > 0)
            sizes << arguments[i].toInt();
    }
    if (sizes.isEmpty())
        sizes = {1000, 20000};
    std::sort(sizes.begin(), sizes.end());

    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : QFileInfo(keep).absoluteFilePath();
    QDir().mkpath(folder);
    QString database;
    // About a third of the demo's employees hold a badge row; some more than
    // the largest run, so that its photographs are all different.
    if (!prepare(folder, sizes.last() * 3, &database))
        return 1;

    std::printf("%-5s %8s %12s %14s %12s\n", "", "cards", "ms/card", "peak RSS MB", "output MB");
    QMap<QString, QList<double>> peaks;
    bool pdfWithinLimit = true;
    for (const char* target : {"PDF", "HTML", "RTF"}) {
        for (int cards : sizes) {
            const QString out =
                QDir(folder).filePath(QStringLiteral("%1-%2").arg(target).arg(cards));
            QDir().mkpath(out);
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--run"), QString::fromLatin1(target),
                         QString::number(cards), database, out});
            if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                std::fprintf(stderr, "%s %d: the run failed\n", target, cards);
                return 1;
            }
            const QStringList figures =
                QString::fromLatin1(child.readAllStandardOutput()).simplified().split(u' ');
            const double seconds = figures.value(0).toDouble();
            const double peakMb = figures.value(1).toDouble() / 1024.0;
            std::printf("%-5s %8d %12.2f %14.1f %12.1f\n", target, cards, seconds * 1000.0 / cards,
                        peakMb, figures.value(2).toDouble() / 1048576.0);
            std::fflush(stdout);
            peaks[QString::fromLatin1(target)] << peakMb;
            if (QLatin1String(target) == QLatin1String("PDF") && cards == sizes.last())
                pdfWithinLimit = peakMb < kPdfLimitMb;
            if (keep.isEmpty())
                QDir(out).removeRecursively();
        }
    }
    std::printf("\npeak at %d cards over peak at %d cards:", sizes.last(), sizes.first());
    for (auto it = peaks.cbegin(); it != peaks.cend(); ++it)
        std::printf("  %s %.2f", qPrintable(it.key()), it.value().last() / it.value().first());
    std::printf("\nPDF of %d cards under %.0f MB peak: %s\n", sizes.last(), kPdfLimitMb,
                pdfWithinLimit ? "met" : "MISSED");
    return 0;
}
