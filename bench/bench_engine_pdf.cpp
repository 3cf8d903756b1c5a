// Exports generated listings to PDF through the engine control and prints rows
// per second and the peak resident memory after each size. Sizes run in
// ascending order in one process: when memory does not grow with the row
// count, the peak stays flat from one size to the next.
//
// With --grupos the listing is grouped by cost centre (forty rows a centre),
// with a header and a footer with its count and sum, and the name column wraps
// (one name in four takes two lines).
//
//   bench_engine_pdf [rows...] [--grupos] [--keep folder]

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "engine/ReportEngine.h"
#include "report/TMotorReportes.h"

namespace {

// ru_maxrss is the process's high-water mark in kilobytes on Linux and never falls, so with every
// size run in this one process each printed figure is the largest so far.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Qt::AlignVCenter is always added to the horizontal alignment given; unless told otherwise the
// text is 9 points, not bold and left-aligned.
engine::LayoutObject text(int id, engine::Area area, QRectF rect, QString content, double size = 9,
                          bool bold = false, int align = Qt::AlignLeft)
{
    engine::LayoutObject o;
    o.id = id;
    o.area = area;
    o.rect = rect;
    o.text = std::move(content);
    o.style.pointSize = size;
    o.style.bold = bold;
    o.style.alignment = align | Qt::AlignVCenter;
    return o;
}

// Company name and title in the header, page x of y in the footer, a count and formatted pay sum
// at the report end, and a five-column table; grouped adds a cost-centre group and a wrapping name
// column.
engine::Layout benchLayout(bool grouped)
{
    using engine::Area;
    engine::Layout l;
    l.name = QStringLiteral("Listado de personal");
    l.objects << text(1, Area::Header, QRectF(100, 100, 1900, 80),
                      QStringLiteral("[Empresa.Nombre]"), 14, true)
              << text(2, Area::Header, QRectF(100, 190, 1900, 60),
                      QStringLiteral("Listado de personal"), 10)
              << text(3, Area::Footer, QRectF(100, 2850, 1900, 50),
                      QStringLiteral("Página {Page()} de {PageCount()}"), 8, false, Qt::AlignRight)
              << text(4, Area::ReportEnd, QRectF(100, 20, 1900, 60),
                      QStringLiteral("Total de empleados: {Count()}   Suma de cuotas: "
                                     "{Format(Sum([Generales.22 Cuota diaria]), \"#,##0.00\")}"),
                      9, true);
    engine::TableObject& t = l.table;
    t.present = true;
    t.rect = QRectF(100, 300, 1900, 2500);
    auto column = [](QString header, QString expression, double width, int align = Qt::AlignLeft,
                     QString format = {}) {
        engine::TableColumn c;
        c.header = std::move(header);
        c.expression = std::move(expression);
        c.width = width;
        c.alignment = align;
        c.format = std::move(format);
        return c;
    };
    t.columns << column(QStringLiteral("Número"),
                        QStringLiteral("[Generales.02 Numero de empleado]"), 200, Qt::AlignRight)
              << column(QStringLiteral("Nombre"), QStringLiteral("[Generales.03 Nombre completo]"),
                        800)
              << column(QStringLiteral("RFC"), QStringLiteral("[Generales.06 RFC]"), 350)
              << column(QStringLiteral("Alta"), QStringLiteral("[Generales.08 Fecha de alta]"), 250)
              << column(QStringLiteral("Cuota diaria"),
                        QStringLiteral("[Generales.22 Cuota diaria]"), 300, Qt::AlignRight,
                        QStringLiteral("#,##0.00"));
    if (grouped) {
        // Column 1 is the name column; the long names given to every fourth row make it take two
        // lines.
        t.columns[1].wrap = true;
        engine::Group centre;
        centre.key = QStringLiteral("[Generales.17 Centro de costos completo]");
        centre.repeatHeader = true;
        l.groups << centre;
        engine::LayoutObject header =
            text(5, Area::GroupHeader, QRectF(100, 5, 1900, 55),
                 QStringLiteral("Centro [Generales.17 Centro de costos completo]"), 9.5, true);
        // Header and footer both carry group 1, the only group this layout declares.
        header.group = 1;
        engine::LayoutObject footer =
            text(6, Area::GroupFooter, QRectF(100, 5, 1900, 50),
                 QStringLiteral("Empleados: {Count()}   Suma: "
                                "{Format(Sum([Generales.22 Cuota diaria]), \"#,##0.00\")}"),
                 8.5, true);
        footer.group = 1;
        l.objects << header << footer;
    }
    return l;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<int> sizes;
    QString keep;
    bool grouped = false;
    const QStringList args = app.arguments().mid(1);
    // --keep takes the next argument as the folder, and a final --keep with nothing after it is
    // dropped; positive numbers become sizes, run in the order given.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == QLatin1String("--grupos"))
            grouped = true;
        else if (args[i].toInt() > 0)
            sizes << args[i].toInt();
    }
    if (sizes.isEmpty())
        sizes = {1000, 10000, 30000};

    QTemporaryDir dir;
    const QString layoutPath = QDir(dir.path()).filePath(QStringLiteral("Listado.LST"));
    QString error;
    if (!engine::layoutfile::save(layoutPath, benchLayout(grouped), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QString outFolder = keep.isEmpty() ? dir.path() : QFileInfo(keep).absoluteFilePath();
    QDir().mkpath(outFolder);
    std::printf("%10s %10s %12s %10s %14s\n", "rows", "pages", "rows/s", "PDF KB", "peak RSS KB");
    for (int rows : sizes) {
        // Each size gets a fresh engine and export file, but the peak memory printed still covers
        // every earlier size.
        report::TMotorReportes motor;
        motor.DefineVariableExt(QStringLiteral("Empresa.Nombre"),
                                QStringLiteral("Aceros del Norte, S.A. de C.V."), 0x10000000);
        // The catalog is declared before the job starts, as the print job does.
        for (const char* name : {"Generales.02 Numero de empleado", "Generales.22 Cuota diaria"})
            motor.DefineFieldExt(QString::fromUtf8(name), QString(), 0x08000000);
        for (const char* name : {"Generales.03 Nombre completo", "Generales.06 RFC",
                                 "Generales.17 Centro de costos completo"})
            motor.DefineFieldExt(QString::fromUtf8(name), QString(), 0x10000000);
        motor.DefineFieldExt(QStringLiteral("Generales.08 Fecha de alta"), QString(), 0x04000004);
        QElapsedTimer timer;
        // Timing starts after the catalog declarations, so job setup, every row and the closing of
        // the file count toward rows per second.
        timer.start();
        motor.PrintWithBoxStart(2, layoutPath, 512, 2, nullptr, QStringLiteral("Previsualizar"));
        motor.PrintSetOption(13, 1);
        motor.SetOptionString(18, QStringLiteral("PDF"));
        motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"), outFolder);
        motor.XSetParameter(1, QString(), QStringLiteral("Export.File"),
                            QStringLiteral("bench-%1").arg(rows));
        // A nonzero answer from the options dialog aborts the whole benchmark with the engine's
        // last error, before any row is printed.
        if (motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion")) != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(motor.engine().lastError()));
            return 1;
        }
        // The rows loop runs only while the last result is 0, so a failing Print here feeds no
        // rows at all.
        int r = motor.Print();
        // i moves on only once a row is accepted: on -998 the loop calls Print and offers the same
        // row again, so a row refused at i = 57 is defined and sent a second time at i = 57.
        for (int i = 0; r == 0 && i < rows;) {
            motor.DefineFieldExt(QStringLiteral("Generales.02 Numero de empleado"),
                                 QString::number(i + 1), 0x08000000);
            // With grouped, every fourth row (i = 3, 7, 11, ...) gets the long name that wraps;
            // otherwise all names are short.
            motor.DefineFieldExt(QStringLiteral("Generales.03 Nombre completo"),
                                 grouped && i % 4 == 3
                                     ? QStringLiteral("Empleado %1 Pérez Núñez de la Santísima "
                                                      "Trinidad y Fernández de Córdoba")
                                           .arg(i + 1)
                                     : QStringLiteral("Empleado %1 Pérez Núñez").arg(i + 1),
                                 0x10000000);
            // i / 40 changes the cost centre every forty rows: i = 0 to 39 give 1000 and i = 40
            // gives 1001, so 1000 rows make 25 groups.
            motor.DefineFieldExt(QStringLiteral("Generales.17 Centro de costos completo"),
                                 QStringLiteral("%1").arg(1000 + i / 40), 0x10000000);
            motor.DefineFieldExt(QStringLiteral("Generales.06 RFC"),
                                 QStringLiteral("PENE800101AB%1").arg(i % 10), 0x10000000);
            // The day runs 01 to 28, zero-padded to two digits: i = 0 gives 2015-03-01, i = 27
            // gives 2015-03-28 and i = 28 starts over at 01.
            motor.DefineFieldExt(
                QStringLiteral("Generales.08 Fecha de alta"),
                QStringLiteral("2015-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), 0x04000004);
            // Pay cycles every 500 rows: i = 0 gives 150, i = 499 gives 150 + 499 * 1.25 = 773.75.
            motor.DefineFieldExt(QStringLiteral("Generales.22 Cuota diaria"),
                                 QString::number(150 + (i % 500) * 1.25), 0x08000000);
            r = motor.PrintFields();
            if (r == -998) {
                r = motor.Print();
                continue;
            }
            ++i;
        }
        // PrintFieldsEnd is repeated for as long as it answers -998, and runs even when the rows
        // loop stopped on an error.
        do
            r = motor.PrintFieldsEnd();
        while (r == -998);
        r = motor.PrintEnd(0);
        const double seconds = timer.nsecsElapsed() / 1e9;
        // Only PrintEnd's result is checked; a failure ends the benchmark without printing a line
        // for this size.
        if (r != 0) {
            std::fprintf(stderr, "print failed (%d): %s\n", r,
                         qPrintable(motor.engine().lastError()));
            return 1;
        }
        // Rows per second counts data rows only, the PDF size is whole kilobytes by integer
        // division, and the peak is the process-wide high-water mark.
        std::printf("%10d %10d %12.0f %10lld %14ld\n", rows, motor.engine().pagesPrinted(),
                    rows / seconds, QFileInfo(motor.engine().exportFile()).size() / 1024,
                    peakKilobytes());
        std::fflush(stdout);
    }
    return 0;
}
