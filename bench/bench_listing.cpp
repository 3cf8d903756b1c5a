// The whole batch pipeline against a hand-written peer, on the demo's employee
// listing: `tabulario --imprimir Informes/Empleados.LST --empresa 1 --estatus 6`
// to PDF, HTML, RTF and XLS, and bench/peer_listing.py (Python with ReportLab's
// canvas) drawing the same listing from the same SQLite file. Each program runs
// as its own process, alternately, several rounds; the best round of each
// counts. Prints rows per second by the clock and by CPU time (user + system:
// steadier on a shared machine), peak resident memory, PDF size per page, and
// the ratio of the PDF listing to the peer.
//
//   bench_listing [--employees N] [--database FILE] [--rounds N] [--keep FOLDER]
//
// --database reuses a demo database built before (bench_demo N FILE); otherwise
// one of N employees (default 100000) is built first.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "db/DbError.h"
#include "db/demo/DemoDatabase.h"

extern char** environ;

namespace {

struct Run
{
    double wall = 0.0; // seconds
    double cpu = 0.0;  // user + system seconds
    long peakKb = 0;
    int exitCode = -1;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs a program to its end with its output thrown away; its own resource use
// comes from wait4, so neither this process nor other children count.
Run runProgram(const QString& folder, const QStringList& command)
{
    std::vector<QByteArray> storage;
    for (const QString& part : command)
        storage.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& part : storage)
        argv.push_back(part.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const QByteArray where = folder.toLocal8Bit();
    const QByteArray here = QDir::currentPath().toLocal8Bit();
    Run run;
    if (chdir(where.constData()) != 0)
        return run;
    const double start = now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (chdir(here.constData()) != 0 || spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wall = now() - start;
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakKb = usage.ru_maxrss;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    const QString info = output(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// The words of some pages, sorted, to check that both programs print the same
// listing (fonts and reading order differ, so spacing and order do not count).
QStringList words(const QString& pdf, int first, int last)
{
    QStringList list = output(QStringLiteral("pdftotext"),
                              {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                               QString::number(last), pdf, QStringLiteral("-")})
                           .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

struct Target
{
    QString name;      // as printed
    QString destino;   // --destino
    QString extension; // of the output file
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    int employees = 100000;
    int rounds = 3;
    QString database;
    QString keep;
    const QStringList args = application.arguments().mid(1);
    for (int i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--employees")
            employees = args[i + 1].toInt();
        else if (args[i] == u"--database")
            database = QFileInfo(args[i + 1]).absoluteFilePath();
        else if (args[i] == u"--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--keep")
            keep = QFileInfo(args[i + 1]).absoluteFilePath();
    }

    const QString program =
        QDir(application.applicationDirPath()).filePath(QStringLiteral("../tabulario"));
    const QString peer = QStringLiteral(TABULARIO_BENCH_DIR "/peer_listing.py");
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no program at %s\n", qPrintable(program));
        return 1;
    }
    QTemporaryDir scratch;
    const QString folder = keep.isEmpty() ? scratch.path() : keep;
    QDir().mkpath(folder);
    // The program keeps its workspace (Report.ini, Informes, the database)
    // next to itself: it runs from a copy in the bench folder.
    const QString copy = QDir(folder).filePath(QStringLiteral("tabulario"));
    QFile::remove(copy);
    if (!QFile::copy(program, copy) ||
        runProgram(folder, {copy, QStringLiteral("--demo")}).exitCode != 0) {
        std::fprintf(stderr, "tabulario --demo failed in %s\n", qPrintable(folder));
        return 1;
    }
    const QString demoFile = QDir(folder).filePath(QStringLiteral("demo.sqlite"));
    QFile::remove(demoFile);
    if (!database.isEmpty()) {
        if (!QFile::link(database, demoFile)) {
            std::fprintf(stderr, "cannot use %s\n", qPrintable(database));
            return 1;
        }
    } else {
        std::printf("building a demo database of %d employees...\n", employees);
        std::fflush(stdout);
        try {
            db::demo::DemoOptions options;
            options.employees = employees;
            db::demo::createDemoDatabase(demoFile, options);
        } catch (const db::DbError& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            return 1;
        }
    }

    const QList<Target> targets{
        {QStringLiteral("PDF"), QStringLiteral("PDF"), QStringLiteral("pdf")},
        {QStringLiteral("HTML"), QStringLiteral("HTML"), QStringLiteral("html")},
        {QStringLiteral("RTF"), QStringLiteral("RTF"), QStringLiteral("rtf")},
        {QStringLiteral("XLSX"), QStringLiteral("XLS"), QStringLiteral("xlsx")}};
    const QString peerPdf = QDir(folder).filePath(QStringLiteral("peer.pdf"));
    std::map<QString, Run> best;
    const auto keepBest = [&best](const QString& name, const Run& run) {
        auto it = best.find(name);
        if (it == best.end()) {
            best[name] = run;
            return;
        }
        it->second.wall = std::min(it->second.wall, run.wall);
        it->second.cpu = std::min(it->second.cpu, run.cpu);
        it->second.peakKb = std::max(it->second.peakKb, run.peakKb);
    };
    for (int round = 0; round < rounds; ++round) {
        const Run p = runProgram(folder, {python, peer, demoFile, peerPdf, QStringLiteral("1")});
        if (p.exitCode != 0) {
            std::fprintf(stderr, "the peer failed (is python3-reportlab installed?)\n");
            return 1;
        }
        keepBest(QStringLiteral("peer"), p);
        for (const Target& target : targets) {
            const Run r = runProgram(
                folder,
                {copy, QStringLiteral("--imprimir"), QStringLiteral("Informes/Empleados.LST"),
                 QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("--estatus"),
                 QStringLiteral("6"), QStringLiteral("--usuario"), QStringLiteral("DEMO"),
                 QStringLiteral("--destino"), target.destino, QStringLiteral("--salida"),
                 QDir(folder).filePath(QStringLiteral("listado.") + target.extension)});
            if (r.exitCode != 0) {
                std::fprintf(stderr, "tabulario failed on %s (exit %d)\n", qPrintable(target.name),
                             r.exitCode);
                return 1;
            }
            keepBest(target.name, r);
        }
    }

    const QString pdf = QDir(folder).filePath(QStringLiteral("listado.pdf"));
    const int pages = pageCount(pdf);
    const int peerPages = pageCount(peerPdf);
    const QString counted = output(
        python,
        {QStringLiteral("-c"),
         QStringLiteral("import sqlite3,sys; c=sqlite3.connect('file:'+sys.argv[1]+'?mode=ro',"
                        "uri=True); c.create_collation('TSQL', lambda a,b: (a>b)-(a<b)); "
                        "print(c.execute('select count(*) from rhcatalogo m join llaves a on "
                        "m.codigo=a.codigo and m.empresa=a.empresa where m.empresa=1 and a.tiponom "
                        "in (select tiponom from nominas where empresa=1 and tiponom>0)')"
                        ".fetchone()[0])"),
         demoFile});
    const int rows = counted.trimmed().toInt();
    const bool sameText = pages == peerPages && pages > 0 &&
                          words(pdf, 2, 2) == words(peerPdf, 2, 2) &&
                          words(pdf, pages, pages) == words(peerPdf, pages, pages);

    std::printf("Empleados.LST, company 1, all employees: %d rows, %d pages (peer: %d), "
                "same text as the peer: %s; best of %d rounds\n",
                rows, pages, peerPages, sameText ? "yes" : "NO", rounds);
    std::printf("%-6s %9s %9s %12s %12s %10s %10s\n", "", "wall s", "CPU s", "rows/s wall",
                "rows/s CPU", "peak MB", "KB/page");
    const auto line = [&](const QString& name, const QString& file, int filePages) {
        const Run& r = best[name];
        const double kbPerPage = filePages > 0 ? QFileInfo(file).size() / 1024.0 / filePages : 0.0;
        std::printf("%-6s %9.2f %9.2f %12.0f %12.0f %10.1f %10s\n", qPrintable(name), r.wall, r.cpu,
                    rows / r.wall, rows / r.cpu, r.peakKb / 1024.0,
                    filePages > 0 ? qPrintable(QString::number(kbPerPage, 'f', 1)) : "");
    };
    line(QStringLiteral("peer"), peerPdf, peerPages);
    for (const Target& target : targets)
        line(target.name, QDir(folder).filePath(QStringLiteral("listado.") + target.extension),
             target.name == u"PDF" ? pages : 0);

    const Run& p = best[QStringLiteral("peer")];
    const Run& t = best[QStringLiteral("PDF")];
    std::printf("PDF against the peer: %.2f x by the clock, %.2f x by CPU time (goal: 2.0)\n",
                p.wall / t.wall, p.cpu / t.cpu);
    for (const Target& target : targets) {
        if (target.name == u"PDF")
            continue;
        const Run& r = best[target.name];
        std::printf("%-4s against the PDF: %.2f x by the clock, %.2f x by CPU time (goal: 1.0)\n",
                    qPrintable(target.name), t.wall / r.wall, t.cpu / r.cpu);
    }
    return 0;
}
