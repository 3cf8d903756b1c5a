/*
 * Prints the demo sample layouts through the batch print command into a PDF, reads back the PDF's
 * text and checks the grouped output against the demo database's own figures. initTestCase builds
 * the demo database, makes its folder the current directory and copies every sample .LST into
 * Informes, because print names the layout by that relative path; cleanupTestCase restores the
 * directory. printedGroups parses the text into groups by means of header, row and footer
 * patterns. The tests compare those groups, and the report totals read by reportNumber, with SQL
 * run through condition(), which filters for the current employees.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "app/CommandLine.h"
#include "app/Commands.h"
#include "base/XAppData.h"
#include "report/AppContext.h"
#include "support/DemoFixture.h"
#include "support/RecordingMessages.h"
#include "windows/FilterConditions.h"
#include "support/PdfText.h"

namespace {

// Folder of sample layouts; initTestCase copies every .LST from it, and noSampleCutsAValue_data
// makes one row per file in it.
const QString kSamples = QStringLiteral(TABULARIO_SOURCE_DIR "/demo/layouts");
const QString kPayrolls = QStringLiteral("1,0,3,4,0,0"); // every payroll type of company 1

// Strips thousands separators before parsing, e.g. "1,234.50" gives 1234.5; text that does not
// parse gives 0.
double amount(const QString& text)
{
    return QString(text).remove(u',').toDouble();
}

// One group as the pages show it: its key, the rows printed under its header
// (on every page it runs over) and the numbers its footer gives.
struct PrintedGroup
{
    QString key;
    int rows = 0;
    // A value of -1 in footerCount or footerSum means no footer (or no sum on the footer line) was
    // seen for the group.
    int footerCount = -1;
    double footerSum = -1;
};

// Walks a listing's text: a header line starts a group (or repeats the open
// one on a new page), a line that begins with a number is a row, the footer
// line ends the group.
QList<PrintedGroup> printedGroups(const QString& text, const QRegularExpression& header,
                                  const QRegularExpression& row, const QRegularExpression& footer)
{
    // The daily-pay sum is read from the footer line itself and is optional; layouts without it
    // keep footerSum at -1.
    static const QRegularExpression sum(QStringLiteral("Suma de cuotas diarias:\\s+\\$([\\d,.]+)"));
    QList<PrintedGroup> groups;
    bool open = false;
    for (const QString& line : text.split(u'\n')) {
        const QRegularExpressionMatch h = header.match(line);
        if (h.hasMatch()) {
            // A header with the key of the still-open group is a page repeat and is skipped; the
            // same key after a footer opens a new entry, so a group split in two shows up twice.
            if (!open || groups.last().key != h.captured(1)) {
                groups.append({h.captured(1)});
                open = true;
            }
            continue;
        }
        const QRegularExpressionMatch f = footer.match(line);
        // Footers count only while a group is open, and they are tried before the row pattern, so
        // a footer line is never counted as a row.
        if (f.hasMatch() && open) {
            groups.last().footerCount = f.captured(1).toInt();
            const QRegularExpressionMatch s = sum.match(line);
            if (s.hasMatch())
                groups.last().footerSum = amount(s.captured(1));
            open = false;
            continue;
        }
        // Lines outside any group, such as report headers and totals, never add rows.
        if (open && row.match(line).hasMatch())
            ++groups.last().rows;
    }
    return groups;
}

// Returns the first "label: number" in the text, or -1 if there is none. The match is
// case-sensitive, so "Familiares registrados" does not match inside "Con familiares registrados".
int reportNumber(const QString& text, const QString& label)
{
    const QRegularExpression number(QRegularExpression::escape(label) +
                                    QStringLiteral(":\\s+(\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// The grouped sample layouts printed on the demo database as the batch mode
// prints them, their numbers checked against the database.
class TestGroupSamples : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void employeesByCostCentre();
    void groupsStayWholeUnderTheClerksSort();
    void relativesCountEachEmployeeOnce();
    void noSampleCutsAValue_data();
    void noSampleCutsAValue();

private:
    QString print(const QString& layout, const QStringList& more = {});
    QString condition() const;

    // The demo database and folder; m_previous keeps the working directory to restore, m_data is
    // rebuilt for each print, and m_messages collects what a failed run reports.
    DemoFixture m_demo;
    QString m_previous;
    std::unique_ptr<base::XAppData> m_data;
    base::RecordingMessages m_messages;
};

void TestGroupSamples::initTestCase()
{
    // The demo is built for company 1, because print always passes --empresa 1 and the SQL in the
    // tests filters on the demo's first company.
    QVERIFY2(m_demo.create(120), qPrintable(m_demo.error));
    QCOMPARE(m_demo.empresa, 1);
    m_previous = QDir::currentPath();
    QDir::setCurrent(m_demo.folder.path());
    QDir().mkpath(QStringLiteral("Informes"));
    for (const QString& name : QDir(kSamples).entryList({QStringLiteral("*.LST")}))
        QVERIFY(QFile::copy(QDir(kSamples).filePath(name), QStringLiteral("Informes/") + name));
}

void TestGroupSamples::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

// The text of the PDF the batch mode prints for company 1's current employees.
QString TestGroupSamples::print(const QString& layout, const QStringList& more)
{
    // The old PDF is removed first so that the text read back can only come from this run.
    const QString output = m_demo.folder.filePath(QStringLiteral("salida.pdf"));
    QFile::remove(output);
    const app::CommandLine commandLine = app::parseCommandLine(
        QStringList{"--imprimir", "Informes/" + layout, "--empresa", "1", "--destino", "PDF",
                    "--salida", output, "--usuario", "DEMO", "--nominas", "1,3,4"} +
        more);
    // A fresh XAppData for each run, so that no state from an earlier print carries over.
    m_data = std::make_unique<base::XAppData>();
    m_messages.clear();
    report::AppContext context{*m_data, m_messages};
    context.cDirectory = m_demo.folder.path() + u'/';
    // A nonzero result returns the collected messages behind an "error: " prefix; every test
    // checks for that prefix before it parses.
    if (app::runPrint(commandLine, context) != 0)
        return QStringLiteral("error: ") + m_messages.texts().join(" / ");
    return pdfText(output);
}

// Uses windows::filterText to build the filter condition for current employees of the demo's first
// company, with kPayrolls, so that the test's own queries pick the employees the report is meant
// to print.
QString TestGroupSamples::condition() const
{
    return windows::filterText(m_demo.appData.aEmpresa.value(0).toString(), kPayrolls,
                               windows::kVigentes, {});
}

void TestGroupSamples::employeesByCostCentre()
{
    const QString text = print(QStringLiteral("Empleados por centro.LST"));
    QVERIFY2(!text.startsWith(QLatin1String("error")), qPrintable(text));

    // The database's count and daily pay of each centre's current employees.
    db::Recordset rs(m_demo.appData.oOdbc.get());
    // Grouping and sorting by the trimmed centre gives one expected entry per centre, in key
    // order; n is stored both as the row count and as the footer count.
    rs.Open("Select rtrim(a.centro) as centro, count(*) as n, sum(b.sueldo) as cuotas from "
            "rhcatalogo as m left join llaves as a on m.codigo=a.codigo and m.empresa=a.empresa "
            "left join empleados as b on a.codigo=b.codigo and a.empresa=b.empresa " +
            condition() + " group by rtrim(a.centro) order by rtrim(a.centro)");
    QList<PrintedGroup> expected;
    for (; !rs.Eof(); rs.MoveNext())
        expected.append({rs.Fields("centro").toString(), rs.Fields("n").toInt(),
                         rs.Fields("n").toInt(), rs.Fields("cuotas").toDouble()});
    QVERIFY(expected.size() > 5);

    static const QRegularExpression header(QStringLiteral("^\\s*Centro (\\d+) · "));
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\S"));
    static const QRegularExpression footer(QStringLiteral("Empleados en el centro: (\\d+)"));
    const QList<PrintedGroup> printed = printedGroups(text, header, row, footer);
    QCOMPARE(printed.size(), expected.size());
    int total = 0;
    double sum = 0; // of the database's values, rounded once as the report end rounds it
    for (int i = 0; i < printed.size(); ++i) {
        const PrintedGroup& p = printed[i];
        const PrintedGroup& e = expected[i];
        QCOMPARE(p.key, e.key);
        QCOMPARE(p.rows, e.rows);        // the rows printed under the centre ...
        QCOMPARE(p.footerCount, e.rows); // ... are the ones its footer counts
        // The printed footer sum is compared with the database sum rounded to cents, e.g. 1234.567
        // → 123456.7 → 123457 → 1234.57.
        QCOMPARE(p.footerSum, std::round(e.footerSum * 100) / 100);
        total += p.footerCount;
        sum += e.footerSum;
    }
    QCOMPARE(reportNumber(text, QStringLiteral("Total de empleados")), total);
    QCOMPARE(reportNumber(text, QStringLiteral("Centros de costos")), int(expected.size()));
    static const QRegularExpression totalSum(
        QStringLiteral("Total de empleados.*Suma de cuotas diarias:\\s+\\$([\\d,.]+)"));
    // The pattern has no dot-all option, so the total count and the sum must sit on the same line
    // of text.
    QCOMPARE(amount(totalSum.match(text).captured(1)), std::round(sum * 100) / 100);
}

void TestGroupSamples::groupsStayWholeUnderTheClerksSort()
{
    // Sorted by surname, every centre still comes once, its employees by surname.
    const QString text =
        print(QStringLiteral("Empleados por centro.LST"), {"--orden", "Apellido paterno"});
    static const QRegularExpression header(QStringLiteral("^\\s*Centro (\\d+) · "));
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\S"));
    static const QRegularExpression footer(QStringLiteral("Empleados en el centro: (\\d+)"));
    const QList<PrintedGroup> printed = printedGroups(text, header, row, footer);
    QStringList keys;
    for (const PrintedGroup& g : printed)
        keys << g.key;
    QVERIFY(keys.size() > 5);
    QStringList sortedKeys = keys;
    // Sorting and removing duplicates turns keys into its ascending unique form; equality
    // therefore requires that each centre appears once and that the centres come in order.
    sortedKeys.sort();
    sortedKeys.removeDuplicates();
    QCOMPARE(keys, sortedKeys);

    db::Recordset rs(m_demo.appData.oOdbc.get());
    rs.Open("Select rtrim(a.centro) as centro, a.codigo from rhcatalogo as m left join llaves as "
            "a on m.codigo=a.codigo and m.empresa=a.empresa left join empleados as b on "
            "a.codigo=b.codigo and a.empresa=b.empresa " +
            condition() + " order by rtrim(a.centro), b.ap_paterno");
    QList<int> expected;
    for (; !rs.Eof(); rs.MoveNext())
        expected << rs.Fields("codigo").toInt();
    QList<int> printedCodes;
    for (const QString& line : text.split(u'\n')) {
        const QRegularExpressionMatch m = row.match(line);
        // A row's first token is the employee code.
        if (m.hasMatch())
            printedCodes << line.trimmed().section(u' ', 0, 0).toInt();
    }
    // Employees with the same surname may come in either order.
    QCOMPARE(printedCodes.size(), expected.size());
    // Together with the size check above, this compares which codes were printed and how many, but
    // not their order.
    QCOMPARE(QSet<int>(printedCodes.begin(), printedCodes.end()),
             QSet<int>(expected.begin(), expected.end()));
}

void TestGroupSamples::relativesCountEachEmployeeOnce()
{
    const QString text = print(QStringLiteral("Familiares.LST"));
    QVERIFY2(!text.startsWith(QLatin1String("error")), qPrintable(text));

    db::Recordset rs(m_demo.appData.oOdbc.get());
    // Left-joining relatives and counting n.nombre, which skips nulls, gives 0 for an employee
    // with no relatives rather than 1.
    rs.Open("Select a.codigo, count(n.nombre) as familiares from rhcatalogo as m left join "
            "llaves as a on m.codigo=a.codigo and m.empresa=a.empresa left join empleados as b "
            "on a.codigo=b.codigo and a.empresa=b.empresa left join rhfamiliar as n on "
            "m.idcatalogo=n.idcatalogo " +
            condition() + " group by a.codigo order by a.codigo");
    QList<PrintedGroup> expected;
    int relatives = 0;
    int withRelatives = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int n = rs.Fields("familiares").toInt();
        expected.append({rs.Fields("codigo").toString(), 0, n});
        relatives += n;
        withRelatives += n > 0 ? 1 : 0;
    }
    QVERIFY(relatives > expected.size()); // more relatives' rows than employees

    static const QRegularExpression header(QStringLiteral("^\\s*(\\d+) · "));
    static const QRegularExpression none(QStringLiteral("^$^")); // rows are not counted here
    static const QRegularExpression footer(QStringLiteral("Familiares: (\\d+)"));
    const QList<PrintedGroup> printed = printedGroups(text, header, none, footer);
    QCOMPARE(printed.size(), expected.size());
    for (int i = 0; i < printed.size(); ++i) {
        QCOMPARE(printed[i].key, expected[i].key);
        QCOMPARE(printed[i].footerCount, expected[i].footerCount);
    }
    QCOMPARE(reportNumber(text, QStringLiteral("Empleados")), int(expected.size()));
    QCOMPARE(reportNumber(text, QStringLiteral("Familiares registrados")), relatives);
    QCOMPARE(reportNumber(text, QStringLiteral("Con familiares registrados")), withRelatives);
}

void TestGroupSamples::noSampleCutsAValue_data()
{
    QTest::addColumn<QString>("layout");
    // One data row per sample layout, named after its file.
    for (const QString& name : QDir(kSamples).entryList({QStringLiteral("*.LST")}))
        QTest::newRow(qPrintable(name)) << name;
}

void TestGroupSamples::noSampleCutsAValue()
{
    QFETCH(QString, layout);
    const QString text = print(layout);
    QVERIFY2(!text.startsWith(QLatin1String("error")), qPrintable(text));
    QVERIFY(text.size() > 1000);
    // A '…' in the text marks a value that was cut short; on failure the message shows 400
    // characters around the first one.
    QVERIFY2(!text.contains(u'…'), qPrintable(text.mid(text.indexOf(u'…') - 200, 400)));
}

QTEST_MAIN(TestGroupSamples)
#include "tst_group_samples.moc"
