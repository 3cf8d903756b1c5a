// Feeds generated listing rows straight into the HTML, RTF and XLSX exporters
// and prints rows per second, file size and the peak resident memory after
// each run. Runs go in ascending size in one process: when an exporter's memory
// does not grow with the row count, the peak stays flat from one size to the next.
//
//   bench_export [rows...]        (default: 10000 100000)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

#include "engine/export/Exporters.h"

namespace {

// ru_maxrss is the high-water mark of the whole process in kilobytes on Linux; with all targets
// and sizes in one process, each figure is the largest so far, earlier targets included.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Each cell carries both the typed value and its formatted text, and the two are set
// independently.
engine::Cell cell(QVariant value, QString text, engine::ValueType type, double width)
{
    engine::Cell c;
    c.value = std::move(value);
    c.text = std::move(text);
    c.type = type;
    c.width = width;
    return c;
}

engine::Row header()
{
    engine::Row row;
    row.kind = engine::Row::Kind::Header;
    for (const char* title : {"Número", "Nombre", "RFC", "Alta", "Cuota diaria", "Puesto"})
        row.cells << cell(QString::fromUtf8(title), QString::fromUtf8(title),
                          engine::ValueType::Text, 300);
    return row;
}

// i = 1 gives hire date 2000-01-02 and pay 250 + 37 + 0.5 = 287.5; the date wraps after 9000 rows,
// and the last cell holds <, & and quotes in every row.
engine::Row record(int i)
{
    using engine::ValueType;
    engine::Row row;
    const QDate hired = QDate(2000, 1, 1).addDays(i % 9000);
    const double pay = 250.0 + (i * 37) % 900 + 0.5;
    row.cells << cell(i, QString::number(i), ValueType::Number, 200)
              << cell(QStringLiteral("Núñez Peña, José %1").arg(i),
                      QStringLiteral("Núñez Peña, José %1").arg(i), ValueType::Text, 800)
              << cell(QStringLiteral("NUPJ800101AB%1").arg(i % 10),
                      QStringLiteral("NUPJ800101AB%1").arg(i % 10), ValueType::Text, 350)
              << cell(hired, hired.toString(QStringLiteral("dd/MM/yyyy")), ValueType::Date, 250)
              << cell(pay, QString::number(pay, 'f', 2), ValueType::Number, 300)
              << cell(QStringLiteral("Operador <turno> & \"B\""),
                      QStringLiteral("Operador <turno> & \"B\""), ValueType::Text, 400);
    return row;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QList<int> sizes;
    // Every argument becomes a size, one that is not a number gives 0, and sizes run in the order
    // given.
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    QTemporaryDir dir;
    const engine::Row head = header();
    for (engine::Target target : {engine::Target::Html, engine::Target::Rtf, engine::Target::Xls}) {
        for (int rows : sizes) {
            // All runs of a target share one file, so each run overwrites the previous one and the
            // printed size is this run's alone.
            const QString path =
                dir.filePath(QStringLiteral("bench.") + engine::targetExtension(target));
            auto sink = engine::makeExporter(target, path);
            engine::ReportInfo info;
            info.title = QStringLiteral("Listado");
            QString error;
            QElapsedTimer timer;
            timer.start();
            if (!sink->begin(info, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            for (int i = 0; i < rows; ++i) {
                // Header rows are extra: 10000 records carry 200 of them, yet rows per second
                // counts only the records.
                if (i % 50 == 0) // a page's worth of rows, under the header again
                    sink->row(head);
                sink->row(record(i));
            }
            if (!sink->end(&error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            // The timer covers begin, every row and end; the 0.001 s floor keeps rows per second
            // finite when a run takes under a millisecond.
            const double seconds = timer.elapsed() / 1000.0;
            std::printf("%-5s %8d rows  %7.2f s  %9.0f rows/s  %8.1f MB file  peak %ld KB\n",
                        qPrintable(engine::targetCode(target)), rows, seconds,
                        rows / std::max(seconds, 0.001),
                        QFileInfo(path).size() / 1048576.0, peakKilobytes());
            std::fflush(stdout);
        }
    }
    return 0;
}
