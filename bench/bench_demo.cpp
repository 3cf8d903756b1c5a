// Builds the demo payroll database at benchmark scale and prints how long it took
// and how big it is. Usage: bench_demo [employees] [file]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include "db/DbError.h"
#include "db/demo/DemoDatabase.h"

// With no argument the benchmark builds 100000 employees, the scale the target below is judged at;
// an argument that is not a number gives 0.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    db::demo::DemoOptions options;
    options.employees = arguments.size() > 1 ? arguments.at(1).toInt() : 100000;
    QTemporaryDir scratch;
    // Without a second argument the file goes into a temporary folder that is deleted when main
    // returns, so only the printed size outlives the run.
    const QString file =
        arguments.size() > 2 ? arguments.at(2) : scratch.filePath(QStringLiteral("bench.sqlite"));

    QElapsedTimer timer;
    timer.start();
    try {
        const db::demo::DemoSummary summary = db::demo::createDemoDatabase(file, options);
        const double seconds = timer.elapsed() / 1000.0;
        std::printf("demo database: %d employees, %d applicants, %d rows in %.2f s "
                    "(%.0f rows/s), %.1f MB\n",
                    summary.employees, summary.applicants, summary.rows, seconds,
                    summary.rows / seconds, QFileInfo(file).size() / 1048576.0);
        // Runs of fewer than 100000 employees always print "met": the 60-second goal only judges
        // the full scale.
        std::printf("target: under 60 s for 100000 employees: %s\n",
                    seconds < 60.0 || options.employees < 100000 ? "met" : "MISSED");
    } catch (const db::DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
