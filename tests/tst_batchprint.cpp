/*
 * Runs the print command end to end against a demo database. Each test builds an argument list,
 * run() parses it and calls runPrint with fresh application data and the shared message recorder,
 * and the test then checks the exit code, the recorded messages, or the text pdftotext extracts
 * from the file written. initTestCase creates the demo data, makes its folder current and saves
 * the listing and badge layouts under Informes, so relative layout paths in the arguments resolve
 * there. Expected employee lists come from queries on the demo database rather than fixed numbers.
 */
#include <QProcess>
#include <QtTest>

#include "report/AppContext.h"
#include "app/CommandLine.h"
#include "app/ConsoleProgress.h"
#include "app/Commands.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "support/DemoFixture.h"
#include "support/DemoLayouts.h"
#include "windows/FilterConditions.h"
#include "support/PdfText.h"

namespace {

// The numbers that begin the lines of a listing's text: its employee numbers.
QList<int> leadingNumbers(const QString& text)
{
    // MultilineOption makes ^ match at every line start. A line counts only when its leading
    // digits are followed by spaces and then more text, so a line holding a bare number adds
    // nothing. For example, "  12   Pérez" yields 12.
    static const QRegularExpression line("^\\s*(\\d+)\\s+\\S", QRegularExpression::MultilineOption);
    QList<int> numbers;
    for (auto it = line.globalMatch(text); it.hasNext();)
        numbers.append(it.next().captured(1).toInt());
    return numbers;
}

QList<int> badgeNumbers(const QString& text)
{
    // Takes the digits after "No. " wherever they occur. For example, "No. 15" yields 15.
    static const QRegularExpression number("No\\. (\\d+)");
    QList<int> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.append(it.next().captured(1).toInt());
    return numbers;
}

} // namespace

// tabulario --imprimir on the demo database: sign-in, company, filter and sort
// from the options, and the file written for every export target.
class TestBatchPrint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void exportsEveryTarget_data();
    void exportsEveryTarget();
    void writesOnlyTheNamedFile_data();
    void writesOnlyTheNamedFile();
    void listingHoldsChosenEmployeesInOrder();
    void badgesHoldTheChosenPayrolls();
    void badgesStartAtTheLabelGiven();
    void refusals_data();
    void refusals();
    void periodSelectsTheEmployees();
    void noConnectionHasItsOwnExitCode();
    void badgeNamesAreNotGarbled();
    void progressOnConsole_data();
    void progressOnConsole();

private:
    int run(const QStringList& arguments);

    DemoFixture m_demo;
    // The working folder before the tests, restored in cleanupTestCase.
    QString m_previous;
    // Replaced by every run, so no run sees the data another run left.
    std::unique_ptr<base::XAppData> m_data;
    base::RecordingMessages m_messages;
};

void TestBatchPrint::initTestCase()
{
    // A failure here aborts the whole test case, since every test needs the demo folder.
    QVERIFY2(m_demo.create(40), qPrintable(m_demo.error));
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_demo.folder.path());
    // exportsEveryTarget names this file as ".\\informes\\Empleados.LST", with backslashes and a
    // lower-case folder, so the program has to resolve that spelling as well.
    demolayouts::save(m_demo.folder.filePath("Informes/Empleados.LST"), demolayouts::listing());
    demolayouts::save(m_demo.folder.filePath("Informes/Gafetes.GAF"), demolayouts::badges());
}

void TestBatchPrint::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void TestBatchPrint::init()
{
    m_messages.clear();
}

int TestBatchPrint::run(const QStringList& arguments)
{
    // qFatal stops the whole test program instead of failing a single test, because an argument
    // list that does not parse as a print command is a mistake in the test itself.
    const app::CommandLine commandLine = app::parseCommandLine(arguments);
    if (commandLine.mode != app::RunMode::Print)
        qFatal("not a print command: %s", qPrintable(commandLine.error));
    // Every run is a program of its own: fresh application data.
    m_data = std::make_unique<base::XAppData>();
    // Every run shares m_messages, so messages build up across the runs of one test until init
    // clears them.
    report::AppContext context{*m_data, m_messages};
    context.cDirectory = m_demo.folder.path() + u'/';
    return app::runPrint(commandLine, context);
}

void TestBatchPrint::exportsEveryTarget_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("target");
    // Two layouts times four targets gives eight rows.
    for (const char* layout : {".\\informes\\Empleados.LST", "Informes/Gafetes.GAF"}) {
        for (const char* target : {"PDF", "HTML", "RTF", "XLS"})
            QTest::addRow("%s %s", layout, target) << QString(layout) << QString(target);
    }
}

void TestBatchPrint::exportsEveryTarget()
{
    QFETCH(QString, layout);
    QFETCH(QString, target);
    const QString output = m_demo.folder.filePath("salida/reporte." + target.toLower());
    // Removed first, so a size above zero proves that this run wrote the file.
    QFile::remove(output);
    const QString empresa = QString::number(m_demo.empresa);
    QCOMPARE(run({"--imprimir", layout, "--empresa", empresa, "--destino", target, "--salida",
                  output, "--usuario", "DEMO"}),
             0);
    QVERIFY2(QFileInfo(output).size() > 0, qPrintable(m_messages.texts().join(" / ")));
}

void TestBatchPrint::writesOnlyTheNamedFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("PDF") << "PDF" << QByteArray("%PDF");
    QTest::newRow("XLS") << "XLS" << QByteArray("PK");
}

void TestBatchPrint::writesOnlyTheNamedFile()
{
    // The name asked for is the one written, whatever its extension; a file
    // named after the target beside it is none of the program's business.
    QFETCH(QString, target);
    QFETCH(QByteArray, signature);
    QDir folder(m_demo.folder.filePath("nombrada-" + target));
    QVERIFY(folder.removeRecursively() && folder.mkpath("."));
    // The file beside the output has the extension the target's own files usually get, which tests
    // that the program does not write there as well.
    const QString beside = folder.filePath(target == u"PDF" ? "informe.pdf" : "informe.xlsx");
    for (const QString& path : {folder.filePath("informe.dat"), beside}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("del usuario");
    }
    QCOMPARE(
        run({"--imprimir", "Informes/Empleados.LST", "--empresa", QString::number(m_demo.empresa),
             "--destino", target, "--salida", folder.filePath("informe.dat"), "--usuario", "DEMO"}),
        0);
    QFile output(folder.filePath("informe.dat"));
    QVERIFY(output.open(QIODevice::ReadOnly));
    QVERIFY(output.readAll().startsWith(signature));
    QFile other(beside);
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), QByteArray("del usuario"));
    // Exactly the two files made above. Hidden files are counted too, so a leftover temporary file
    // would also fail the test.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestBatchPrint::listingHoldsChosenEmployeesInOrder()
{
    const QString output = m_demo.folder.filePath("orden.pdf");
    QCOMPARE(
        run({"--imprimir", "Informes/Empleados.LST", "--empresa", QString::number(m_demo.empresa),
             "--destino", "PDF", "--salida", output, "--usuario", "demo", "--nominas", "1",
             "--estatus", "1", "--orden", "Apellido paterno", "--orden", "Número de empleado"}),
        0);
    // Builds the same condition the program should apply from the arguments, for the first entry
    // of the demo's company data. The sort appended after it matches the two --orden options in
    // order.
    const QString condition = windows::filterText(m_demo.appData.aEmpresa.value(0).toString(),
                                                  "1,0,0,0,0,0", windows::kVigentes, {});
    const QList<int> expected = m_demo.codes(condition + " Order by b.ap_paterno,a.codigo");
    QVERIFY(!expected.isEmpty());
    // The filter must leave some employees out; otherwise the test would check only the order.
    QVERIFY(expected.size() < m_demo.count(m_demo.allEmployees()));
    QCOMPARE(leadingNumbers(pdfText(output)), expected);
}

void TestBatchPrint::badgesHoldTheChosenPayrolls()
{
    const QString output = m_demo.folder.filePath("gafetes.pdf");
    QCOMPARE(run({"--imprimir", "Informes/Gafetes.GAF", "--empresa",
                  QString::number(m_demo.empresa), "--destino", "PDF", "--salida", output,
                  "--usuario", "DEMO", "--nominas", "1", "--orden", "Código del empleado"}),
             0);
    const QList<int> printed = badgeNumbers(pdfText(output));
    QVERIFY(!printed.isEmpty());
    // Sorted because the only --orden is the employee code.
    QVERIFY(std::is_sorted(printed.begin(), printed.end()));
    // Only payroll 1: fewer badges than employees of every payroll.
    QVERIFY(printed.size() < m_demo.count(m_demo.allEmployees()));
}

// A part-used sheet of eight: starting at its last label leaves one badge on
// the first sheet and moves every other one on.
void TestBatchPrint::badgesStartAtTheLabelGiven()
{
    // pdftotext ends each page with a form feed, so counting '\f' gives the number of sheets.
    QMap<int, int> sheets; // by the label started at
    int badges = 0;
    for (int first : {1, 8}) {
        const QString output = m_demo.folder.filePath(QStringLiteral("gafetes-%1.pdf").arg(first));
        QCOMPARE(run({"--imprimir", "Informes/Gafetes.GAF", "--empresa",
                      QString::number(m_demo.empresa), "--destino", "PDF", "--salida", output,
                      "--usuario", "DEMO", "--desde-etiqueta", QString::number(first)}),
                 0);
        const QString text = pdfText(output);
        // Keeps the count from the last run. The formulas below use one count for both runs.
        badges = int(badgeNumbers(text).size());
        sheets[first] = int(text.count(u'\f'));
    }
    // More than eight badges, so starting at the last label has to push badges onto an extra
    // sheet.
    QVERIFY(badges > 8);
    QCOMPARE(sheets[1], (badges + 7) / 8);
    // For example, with 20 badges: starting at label 1 gives (20+7)/8 = 3 sheets, and starting at
    // label 8 gives 1 + (19+7)/8 = 4 sheets.
    QCOMPARE(sheets[8], 1 + (badges - 1 + 7) / 8);
}

void TestBatchPrint::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    // In these rows, sign-in, user and company refusals give 3, argument and layout problems give
    // 2, and output that cannot be produced gives 1.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QStringList listing{"--imprimir", "Informes/Empleados.LST", "--destino", "PDF"};
    // "#" stands for the demo company; refusals() swaps in its number before the run.
    QTest::newRow("unknown user") << listing + QStringList{"--empresa", "#", "--usuario", "NADIE"}
                                  << 3 << "el usuario no existe";
    // An expired user gets the same message as one that does not exist.
    QTest::newRow("expired user") << listing + QStringList{"--empresa", "#", "--usuario", "CADUCO"}
                                  << 3 << "el usuario no existe";
    // A name matches only itself: LIKE's pattern characters are not wildcards.
    QTest::newRow("user named by a wildcard")
        << listing + QStringList{"--empresa", "#", "--usuario", "%"} << 3 << "el usuario no existe";
    QTest::newRow("user named by a one-letter wildcard")
        << listing + QStringList{"--empresa", "#", "--usuario", "D_MO"} << 3
        << "el usuario no existe";
    QTest::newRow("user named by a set")
        << listing + QStringList{"--empresa", "#", "--usuario", "[D]EMO"} << 3
        << "el usuario no existe";
    // With no user given, the message names the option that is missing.
    QTest::newRow("no user") << listing + QStringList{"--empresa", "#"} << 3 << "--usuario";
    QTest::newRow("unknown company")
        << listing + QStringList{"--empresa", "999", "--usuario", "DEMO"} << 3 << "999";
    QTest::newRow("missing layout") << QStringList{"--imprimir", "Informes/NoExiste.LST",
                                                   "--destino",  "PDF",
                                                   "--empresa",  "#",
                                                   "--usuario",  "DEMO"}
                                    << 2 << "No se encontro el archivo";
    QTest::newRow("unknown sort field")
        << listing + QStringList{"--empresa", "#", "--usuario", "DEMO", "--orden", "Estatura"} << 2
        << "Estatura";
    QTest::newRow("printer without windows") << QStringList{"--imprimir", "Informes/Empleados.LST",
                                                            "--destino",  "PRN",
                                                            "--empresa",  "#",
                                                            "--usuario",  "DEMO"}
                                             << 1 << "sin ventanas";
    // The output path runs through an existing file as if it were a folder, so nothing can be
    // written there.
    QTest::newRow("output folder is a file")
        << listing + QStringList{"--empresa", "#",        "--usuario",
                                 "DEMO",      "--salida", "Informes/Empleados.LST/salida.pdf"}
        << 1 << "No se generó el archivo de salida";
    QTest::newRow("period on badges") << QStringList{"--imprimir", "Informes/Gafetes.GAF",
                                                     "--destino",  "PDF",
                                                     "--empresa",  "#",
                                                     "--usuario",  "DEMO",
                                                     "--estatus",  "6",
                                                     "--desde",    "01/01/2024"}
                                      << 2 << "no se aplica a los gafetes";
    QTest::newRow("first label on a listing")
        << listing + QStringList{"--empresa", "#", "--usuario", "DEMO", "--desde-etiqueta", "2"}
        << 2 << "--desde-etiqueta se aplica a los gafetes";
    QTest::newRow("first label past the sheet")
        << QStringList{"--imprimir",       "Informes/Gafetes.GAF",
                       "--destino",        "PDF",
                       "--empresa",        "#",
                       "--usuario",        "DEMO",
                       "--desde-etiqueta", "9"}
        << 2 << "entre 1 y 8: el formato tiene 8 etiquetas por hoja";
    QTest::newRow("payroll type the company lacks")
        << listing + QStringList{"--empresa", "#", "--usuario", "DEMO", "--nominas", "1,6"} << 2
        << "no tiene nómina del tipo 6";
}

void TestBatchPrint::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Only arguments that are exactly "#" are replaced, since the pattern is anchored at both
    // ends.
    arguments.replaceInStrings(QRegularExpression("^#$"), QString::number(m_demo.empresa));
    QCOMPARE(run(arguments), exitCode);
    // The expected message only has to appear somewhere in all the recorded texts joined together.
    QVERIFY2(m_messages.texts().join(" / ").contains(message),
             qPrintable(m_messages.texts().join(" / ")));
}

QTEST_MAIN(TestBatchPrint)
#include "tst_batchprint.moc"

void TestBatchPrint::periodSelectsTheEmployees()
{
    // "Todos" with a period: the listing holds exactly those employed at some time
    // in it, as a query of their own finds them.
    const auto codes = [this](const QString& where) {
        // Queries through the demo's own connection, not the one the run opens.
        db::Recordset rs(m_demo.appData.oOdbc.get());
        rs.Open("select codigo from empleados where empresa=" + QString::number(m_demo.empresa) +
                " and " + where + " order by codigo");
        QList<int> list;
        for (; !rs.Eof(); rs.MoveNext())
            list.append(rs.Fields("codigo").toInt());
        return list;
    };
    // The period is written here as yyyymmdd, matching the --desde and --hasta dates given below
    // as dd/mm/yyyy. An employee is expected when hired by the end of the period, unless their
    // last move is 'B' and dated before its start.
    const QList<int> expected =
        codes("fchalta <= '20250630' and not (ultmov='B' and ultfchmov < '20240101')");
    QVERIFY(!expected.isEmpty());
    // The period must leave at least one employee out.
    QVERIFY(expected.size() < codes("1=1").size());

    const QString output = m_demo.folder.filePath("periodo.pdf");
    QCOMPARE(
        run({"--imprimir", "Informes/Empleados.LST", "--empresa", QString::number(m_demo.empresa),
             "--destino", "PDF", "--salida", output, "--usuario", "DEMO", "--estatus", "6",
             "--desde", "01/01/2024", "--hasta", "30/06/2025", "--orden", "Número de empleado"}),
        0);
    QCOMPARE(leadingNumbers(pdfText(output)), expected);
}

void TestBatchPrint::progressOnConsole_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::newRow("terminal") << true;
    QTest::newRow("log file") << false;
}

void TestBatchPrint::progressOnConsole()
{
    QFETCH(bool, terminal);
    std::FILE* out = std::tmpfile();
    QVERIFY(out);
    {
        // The inner scope destroys the progress object before the file is read, so anything it
        // writes on destruction is included.
        app::ConsoleProgress progress(out, terminal);
        // Makes 401 calls with done*100/400, so each percent from 0 to 99 comes four times and 100
        // comes once. The terminal rewrites its line for each distinct value (101 carriage
        // returns), and the log prints only multiples of ten.
        for (int done = 0; done <= 400; ++done)
            progress.setText("Imprimiendo", done * 100 / 400);
    }
    std::rewind(out);
    QByteArray written;
    char buffer[4096];
    // Reads in blocks until fread returns 0 at the end of the file.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        written.append(buffer, qsizetype(n));
    std::fclose(out);

    if (terminal) {
        // One line rewritten in place, ended once the job is done.
        QCOMPARE(written.count('\n'), 1);
        QVERIFY(written.endsWith("\rImprimiendo: 100%\n"));
        QCOMPARE(written.count('\r'), 101);
    } else {
        QStringList expected;
        for (int percent = 0; percent <= 100; percent += 10)
            expected << QStringLiteral("Imprimiendo: %1%").arg(percent);
        // SkipEmptyParts drops the empty piece after the final newline, which leaves the eleven
        // lines from 0% to 100%.
        QCOMPARE(QString::fromLocal8Bit(written).split(u'\n', Qt::SkipEmptyParts), expected);
    }
}

void TestBatchPrint::noConnectionHasItsOwnExitCode()
{
    // A database that cannot be opened is not a refused sign-in (3): the clerk's
    // script learns that the configuration or the database needs seeing to.
    QTemporaryDir program;
    QFile ini(program.filePath("Report.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // CRLF lines naming a SQLite file that does not exist in this fresh program folder.
    ini.write("[CONEXION]\r\nPROVIDER=SQLITE\r\nDATABASE=falta.sqlite\r\nUSUARIO=sa\r\n");
    ini.close();
    m_data = std::make_unique<base::XAppData>();
    report::AppContext context{*m_data, m_messages};
    context.cDirectory = program.path() + u'/';
    const app::CommandLine commandLine = app::parseCommandLine(
        {"--imprimir", "Informes/Empleados.LST", "--empresa", QString::number(m_demo.empresa),
         "--destino", "PDF", "--usuario", "DEMO"});
    // Exit code 4, unlike the 3 that the refusals rows get for a refused sign-in.
    QCOMPARE(app::runPrint(commandLine, context), 4);
    QVERIFY2(m_messages.texts().join(" / ").contains("No existe la base de datos"),
             qPrintable(m_messages.texts().join(" / ")));
}

void TestBatchPrint::badgeNamesAreNotGarbled()
{
    // The payroll tables hold names in the OEM code page: read as they are stored,
    // Ñ shows as ¥, Í as Ö, Á as µ, É as an unprintable character. Every company's
    // badges show them converted.
    const QString misread = QStringLiteral("\u00A5\u00A4\u00B5\u00D6\u00E0\u00A1\u00A2\u00A3");
    QString all;
    // Companies 1, 2 and 3 are each printed to their own file.
    for (const int empresa : {1, 2, 3}) {
        const QString output = m_demo.folder.filePath(QStringLiteral("gafetes%1.pdf").arg(empresa));
        QCOMPARE(run({"--imprimir", "Informes/Gafetes.GAF", "--empresa", QString::number(empresa),
                      "--destino", "PDF", "--salida", output, "--usuario", "DEMO"}),
                 0);
        const QString text = pdfText(output);
        QVERIFY(!badgeNumbers(text).isEmpty());
        for (const QChar c : misread)
            QVERIFY2(!text.contains(c),
                     qPrintable(QStringLiteral("company %1: %2").arg(empresa).arg(c)));
        all += text;
    }
    // The names do carry the letters that the OEM code page stores differently.
    QVERIFY(all.contains(QRegularExpression(QStringLiteral("[ÑÁÉÍÓÚ]"))));
}
