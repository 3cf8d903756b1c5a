#include <QtTest>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "EngineFixtures.h"
#include "engine/ReportEngine.h"
#include "engine/PreviewFile.h"
#include "support/ScriptedEngineUi.h"
#include "engine/export/ExportSupport.h"
#include "engine/export/Exporters.h"
#include "engine/export/RtfExporter.h"

using namespace engine;

Q_DECLARE_METATYPE(engine::Target)

namespace {

Cell textCell(const QString& text, double width = 0.0)
{
    Cell cell;
    cell.value = text;
    cell.text = text;
    cell.width = width;
    return cell;
}

Cell numberCell(double value, const QString& text)
{
    Cell cell;
    cell.value = value;
    cell.text = text;
    cell.type = ValueType::Number;
    cell.alignment = Qt::AlignRight;
    return cell;
}

Cell dateCell(const QDate& date)
{
    Cell cell;
    cell.value = date;
    cell.text = date.toString(QStringLiteral("dd/MM/yyyy"));
    cell.type = ValueType::Date;
    return cell;
}

Row makeRow(Row::Kind kind, QList<Cell> cells)
{
    Row row;
    row.kind = kind;
    row.cells = std::move(cells);
    return row;
}

Row headerRow()
{
    return makeRow(Row::Kind::Header, {textCell(QStringLiteral("Nombre"), 600.0),
                                       textCell(QStringLiteral("Sueldo"), 300.0),
                                       textCell(QStringLiteral("Ingreso"), 300.0)});
}

DrawItem textItem(const QString& text, const QRectF& rect, bool bold = false)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.rect = rect;
    item.style.bold = bold;
    return item;
}

// The page header of the listing: the title (large, coloured) and the date on
// the right on one line, the RFC under them.
Heading heading()
{
    Heading heading;
    DrawItem title = textItem(QStringLiteral("Aceros & Cía"), QRectF(100, 80, 800, 80), true);
    title.style.pointSize = 14;
    title.style.color = QColor(0x1F, 0x38, 0x64);
    DrawItem date = textItem(QStringLiteral("Fecha: 01/02/2026"), QRectF(900, 90, 400, 60));
    date.style.alignment = Qt::AlignRight | Qt::AlignVCenter;
    heading.items << date << title
                  << textItem(QStringLiteral("RFC: AAA010101AAA"), QRectF(100, 170, 800, 50));
    return heading;
}

// Two pages of a listing: the heading with the first page, the header again
// on the second page, as the paginator sends them; the report ends with the
// totals under their columns.
void feedList(OutputSink& sink)
{
    Page page;
    sink.heading(heading());
    sink.page(page);
    sink.row(headerRow());
    sink.row(makeRow(Row::Kind::Data, {textCell(QStringLiteral("Núñez & <Cía> \"Ñandú\"")),
                                       numberCell(1234.5, QStringLiteral("1,234.50")),
                                       dateCell(QDate(2020, 3, 15))}));
    page.number = 2;
    sink.page(page);
    sink.row(headerRow());
    sink.row(makeRow(Row::Kind::Data,
                     {textCell(QStringLiteral("Pérez {llaves} \\barra")),
                      numberCell(-7, QStringLiteral("-7.00")), dateCell(QDate(1999, 12, 31))}));
    // The report end as the paginator sends it: its one text, where it stands,
    // its caption apart from its value, the sum of the second column.
    Cell sum = numberCell(1227.5, QStringLiteral("Suma: $1,227.50"));
    sum.caption = QStringLiteral("Suma: ");
    sum.format = QStringLiteral("$#,##0.00");
    sum.summedColumn = 1;
    sum.left = 300;
    sum.width = 1000;
    sink.row(makeRow(Row::Kind::Total, {sum}));
}

ReportInfo listInfo()
{
    ReportInfo info;
    info.projectType = ProjectType::List;
    info.title = QStringLiteral("Plantilla & sueldos");
    auto column = [](double left, double width, int alignment, const QString& format) {
        ColumnInfo c;
        c.left = left;
        c.width = width;
        c.alignment = alignment;
        c.format = format;
        return c;
    };
    info.columns << column(100, 600, Qt::AlignLeft, {})
                 << column(700, 300, Qt::AlignRight, QStringLiteral("#,##0.00"))
                 << column(1000, 300, Qt::AlignLeft, QStringLiteral("dd/mm/yyyy"));
    return info;
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

bool exportList(Target target, const QString& path, QString* error)
{
    std::unique_ptr<OutputSink> sink = makeExporter(target, path);
    if (!sink || !sink->begin(listInfo(), error))
        return false;
    feedList(*sink);
    return sink->end(error);
}

// One cell of a worksheet: its type attribute and its value or inline text.
struct SheetCell
{
    QString type;
    QString value;
    int style = 0;
};

QByteArray unzipEntry(const QString& zip, const QString& entry)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

QMap<QString, SheetCell> sheetCells(const QByteArray& xml)
{
    QMap<QString, SheetCell> cells;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("c")) {
            current = reader.attributes().value(QLatin1String("r")).toString();
            cells[current].type = reader.attributes().value(QLatin1String("t")).toString();
            cells[current].style = reader.attributes().value(QLatin1String("s")).toInt();
        } else if (reader.isStartElement() &&
                   (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t"))) {
            cells[current].value = reader.readElementText();
        }
    }
    return reader.hasError() ? QMap<QString, SheetCell>() : cells;
}

// The horizontal alignment of cell style `index` of a workbook's styles, or
// "general" when the style sets none.
QString horizontalAlignment(const QByteArray& styles, int index)
{
    QXmlStreamReader reader(styles);
    bool inCellStyles = false;
    int at = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("cellXfs"))
            inCellStyles = true;
        else if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        else if (inCellStyles && reader.isStartElement() && reader.name() == QLatin1String("xf"))
            ++at;
        else if (inCellStyles && at == index && reader.isStartElement() &&
                 reader.name() == QLatin1String("alignment"))
            return reader.attributes().value(QLatin1String("horizontal")).toString();
    }
    return QStringLiteral("general");
}

void addFileTargets()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("html") << Target::Html;
    QTest::newRow("rtf") << Target::Rtf;
    QTest::newRow("xlsx") << Target::Xls;
}

// Braces that open and close groups, leaving out escaped ones, must pair up.
bool rtfGroupsBalance(const QByteArray& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // the escaped character
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0;
}

bool haveUnzip()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

// A listing of `records` employees, ten a page, with a report-end area of
// totals, exported by the engine to `target`. Returns the export file.
QString exportListingJob(const QTemporaryDir& dir, Target target, int records)
{
    ScriptedEngineUi ui;
    ui.chosenTarget = target;
    report::TMotorReportes motor(&ui);
    motor.engine().setBaseDir(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("Informes"));
    QDir(dir.path()).mkpath(QStringLiteral("Tmp"));
    // Table fonts other than the defaults, to be seen in the text outputs.
    engine::Layout listing = fixtures::listing(10, 100);
    listing.table.rowStyle.family = QStringLiteral("Tahoma");
    listing.table.rowStyle.pointSize = 7.5;
    listing.table.headerStyle.pointSize = 8.0;
    listing.table.headerStyle.bold = true;
    listing.table.headerStyle.color = Qt::white;
    listing.table.headerFill = QColor(0x1F, 0x38, 0x64);
    const QString layout = fixtures::save(QDir(dir.filePath(QStringLiteral("Informes"))),
                                          QStringLiteral("Plantilla.LST"), listing);
    if (motor.PrintWithBoxStart(2, layout, 512, 2, nullptr, QStringLiteral("Previsualizar")) != 0)
        return {};
    motor.SetOptionString(18, QStringLiteral("PRN;PRV;RTF;PDF;XLS;HTML"));
    motor.XSetParameter(1, QString(), QStringLiteral("Export.Path"), QStringLiteral(".\\informes"));
    motor.XSetParameter(1, QString(), QStringLiteral("Export.File"), layout.chopped(4));
    if (motor.PrintOptionsDialog(nullptr, QStringLiteral("Parámetros de impresion")) != 0)
        return {};
    fixtures::declareListing(motor);
    const fixtures::FeedResult fed =
        fixtures::feedListing(motor, records, [&](int i) { fixtures::setEmployee(motor, i); });
    if (fed.endResult != 0)
        return {};
    return motor.engine().exportFile();
}

} // namespace

class TestEngineExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void factoryCoversFileTargets();
    void rtfEscape_data();
    void rtfEscape();
    void readingOrderAndHeaderFilter();

    void htmlListIsTableWithEscapedText();
    void rtfListIsTableRows();
    void xlsxListHasTypedCells();

    void listingJobExportsOneTable_data();
    void listingJobExportsOneTable();

    // Every file target: written whole or not at all, failures reported.
    void unwritableFolder_data();
    void unwritableFolder();
    void folderVanishingBeforeEnd_data();
    void folderVanishingBeforeEnd();
    void existingFileIsReplacedWhole_data();
    void existingFileIsReplacedWhole();
    void newFileHasUsualPermissions_data();
    void newFileHasUsualPermissions();
    void abandonedReportLeavesNothing_data();
    void abandonedReportLeavesNothing();
    void damagedPreviewLeavesNoExport_data();
    void damagedPreviewLeavesNoExport();
    void endWithoutBegin_data();
    void endWithoutBegin();
};

void TestEngineExport::factoryCoversFileTargets()
{
    for (Target target : {Target::Rtf, Target::Pdf, Target::Xls, Target::Html})
        QVERIFY(makeExporter(target, QStringLiteral("x")) != nullptr);
    QVERIFY(!makeExporter(Target::Printer, QStringLiteral("x")));
    QVERIFY(!makeExporter(Target::Preview, QStringLiteral("x")));
}

void TestEngineExport::rtfEscape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("plain") << QStringLiteral("Hola 123") << QByteArray("Hola 123");
    QTest::newRow("specials") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
    QTest::newRow("accents") << QStringLiteral("Año Pérez") << QByteArray("A\\u241?o P\\u233?rez");
    QTest::newRow("above 0x7fff is negative") << QStringLiteral("\uFFFD") << QByteArray("\\u-3?");
    QTest::newRow("surrogate pair")
        << QString::fromUcs4(U"\U0001F600") << QByteArray("\\u-10179?\\u-8704?");
    QTest::newRow("line breaks and tabs")
        << QStringLiteral("a\nb\tc\rd") << QByteArray("a\\line b\\tab cd");
}

void TestEngineExport::rtfEscape()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, rtf);
    QCOMPARE(RtfExporter::escape(text), rtf);
}

void TestEngineExport::readingOrderAndHeaderFilter()
{
    const QList<QList<DrawItem>> lines = exporting::headingLines(heading());
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].size(), 2);
    QCOMPARE(lines[0][0].text, QStringLiteral("Aceros & Cía")); // left to right
    QCOMPARE(lines[0][1].text, QStringLiteral("Fecha: 01/02/2026"));
    QCOMPARE(lines[1][0].text, QStringLiteral("RFC: AAA010101AAA"));
    // The right-aligned date belongs to the column where it ends.
    QCOMPARE(exporting::columnOf(listInfo().columns, lines[0][1]), 2);
    QCOMPARE(exporting::columnOf(listInfo().columns, lines[0][0]), 0);

    exporting::RepeatedHeaderFilter filter;
    QVERIFY(filter.accept(headerRow()));
    QVERIFY(filter.accept(makeRow(Row::Kind::Data, {textCell("a")})));
    QVERIFY(!filter.accept(headerRow()));
    Row other = headerRow();
    other.cells[0].text = QStringLiteral("Apellido");
    QVERIFY(filter.accept(other));
}

void TestEngineExport::htmlListIsTableWithEscapedText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.html");
    QString error;
    QVERIFY2(exportList(Target::Html, path, &error), qPrintable(error));
    const QString html = readText(path);
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    QVERIFY(html.contains("<title>Plantilla &amp; sueldos</title>"));
    // The heading once, above the table, in its lines and styles.
    const qsizetype headingAt = html.indexOf("<div class=\"heading\">");
    QVERIFY(headingAt > 0 && headingAt < html.indexOf("<table"));
    QCOMPARE(html.count("<div class=\"line\">"), 2);
    QVERIFY(html.contains(QRegularExpression("font-size:14.0pt;color:#1f3864;font-weight:bold\">"
                                             "Aceros &amp; Cía</div>")));
    QVERIFY(html.contains("text-align:right\">Fecha: 01/02/2026</div>"));
    // The table at the layout's widths, its header once.
    QCOMPARE(html.count("<table"), 1);
    QVERIFY(html.contains("<col style=\"width:60.0mm\"><col style=\"width:30.0mm\">"));
    QCOMPARE(html.count(QRegularExpression("<th[ >]")), 3);
    QVERIFY(html.contains("<td>Núñez &amp; &lt;Cía&gt; &quot;Ñandú&quot;</td>"));
    QVERIFY(html.contains("<td class=\"r\">1,234.50</td>"));
    QVERIFY(html.contains("<td>15/03/2020</td>"));
    // The sum under its column, its caption before it.
    QVERIFY(html.contains("<tr class=\"total\"><td class=\"r\">Suma:</td>"
                          "<td class=\"r\">$1,227.50</td><td></td></tr>"));
    QVERIFY(!html.contains("<Cía>"));
    QCOMPARE(html.count("<tr"), 4);
    QVERIFY(html.indexOf("</table>") < html.indexOf("</body>"));
}

void TestEngineExport::rtfListIsTableRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.rtf");
    QString error;
    QVERIFY2(exportList(Target::Rtf, path, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.trimmed().endsWith('}'));
    QVERIFY(rtfGroupsBalance(rtf));
    // The heading: a paragraph a line, the date at a right tab where it ends
    // on the page (120 mm from the table's edge), the title in its colour.
    QVERIFY(rtf.contains("\\red31\\green56\\blue100;"));
    QVERIFY(rtf.contains("\\tqr\\tx6803 {\\f0\\fs28\\b\\cf3 Aceros & C\\u237?a}\\tab{"));
    QVERIFY(rtf.indexOf("RFC: AAA010101AAA") < rtf.indexOf("\\trowd"));
    QCOMPARE(rtf.count("\\trowd"), 4); // one header, two records, one total
    QCOMPARE(rtf.count("\\row\n"), 4);
    QCOMPARE(rtf.count("\\trhdr"), 1);
    QCOMPARE(rtf.count("\\cell\n"), 12);
    QVERIFY(rtf.contains("N\\u250?\\u241?ez & <C\\u237?a>"));
    QVERIFY(rtf.contains("P\\u233?rez \\{llaves\\} \\\\barra"));
    QVERIFY(rtf.contains("\\qr 1,234.50\\cell"));
    QVERIFY(rtf.contains("\\qr {\\b Suma:}\\cell\n\\pard\\intbl\\qr {\\b $1,227.50}\\cell"));
    // The column widths follow the cells: 60 mm, then 30 mm more.
    QVERIFY(rtf.contains("\\cellx3402"));
    QVERIFY(rtf.contains("\\cellx5102"));
    for (char c : rtf)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "RTF must stay 7-bit");
}

void TestEngineExport::xlsxListHasTypedCells()
{
    if (!haveUnzip())
        QSKIP("unzip is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.xlsx");
    QString error;
    QVERIFY2(exportList(Target::Xls, path, &error), qPrintable(error));
    const QByteArray xml = unzipEntry(path, "xl/worksheets/sheet1.xml");
    QVERIFY(!xml.isEmpty());
    const QMap<QString, SheetCell> cells = sheetCells(xml);
    QVERIFY(!cells.isEmpty());

    // The heading's lines, each text over its column; a blank row.
    QCOMPARE(cells.value("A1").value, QStringLiteral("Aceros & Cía"));
    QCOMPARE(cells.value("C1").value, QStringLiteral("Fecha: 01/02/2026"));
    QCOMPARE(cells.value("A2").value, QStringLiteral("RFC: AAA010101AAA"));
    QVERIFY(!cells.contains("A3"));
    // The header once, frozen in view; two records; the total: rows 4 to 7.
    QCOMPARE(cells.value("A4").value, QStringLiteral("Nombre"));
    QVERIFY(xml.contains("<pane ySplit=\"4\" topLeftCell=\"A5\""));
    QVERIFY(!cells.contains("A8"));
    QCOMPARE(cells.value("A5").value, QStringLiteral("Núñez & <Cía> \"Ñandú\""));
    QVERIFY(!cells.value("A5").type.isEmpty()); // text is typed as a string
    QCOMPARE(cells.value("B5").type, QString());
    QCOMPARE(cells.value("B5").value.toDouble(), 1234.5);
    QCOMPARE(cells.value("B6").value.toDouble(), -7.0);
    // One number format for the column, whatever the printed texts were.
    QCOMPARE(cells.value("B5").style, cells.value("B6").style);
    QCOMPARE(cells.value("C5").type, QString());
    QCOMPARE(cells.value("C5").value, QStringLiteral("43905")); // 15/03/2020
    QCOMPARE(cells.value("C6").value, QStringLiteral("36525")); // 31/12/1999
    // The sum under its column, a number, as a formula over the records.
    QCOMPARE(cells.value("A7").value, QStringLiteral("Suma:"));
    QCOMPARE(cells.value("B7").type, QString());
    QCOMPARE(cells.value("B7").value.toDouble(), 1227.5);
    QVERIFY(xml.contains("<f>SUBTOTAL(9,B5:B6)</f>"));

    const QByteArray styles = unzipEntry(path, "xl/styles.xml");
    QVERIFY(styles.contains("formatCode=\"dd/mm/yyyy\""));
    QVERIFY(styles.contains("formatCode=\"#,##0.00\""));
    QVERIFY(styles.contains("formatCode=\"&quot;$&quot;#,##0.00;&quot;$&quot;-#,##0.00\""));
    QVERIFY(styles.contains("<sz val=\"14\"/>")); // the title's size
    // The sheet is named after the layout; columns as wide as in the layout.
    QVERIFY(unzipEntry(path, "xl/workbook.xml").contains("name=\"Plantilla &amp; sueldos\""));
    QVERIFY(xml.contains("<col min=\"1\" max=\"1\" width=\"32."));
}

void TestEngineExport::listingJobExportsOneTable_data()
{
    addFileTargets();
}

// Through the whole engine: three pages of a listing come out as one table,
// its header once, every record once, and the report-end totals last.
void TestEngineExport::listingJobExportsOneTable()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    const QString path = exportListingJob(dir, target, 25);
    QVERIFY(QFileInfo(path).size() > 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // The company of the page header first; the count and the sum of the pay
    // (100 + ... + 124 = 2,800) last, the sum under the pay's column.
    if (target == Target::Html) {
        const QString html = QString::fromUtf8(content);
        QCOMPARE(html.count("Aceros del Norte"), 1);
        QVERIFY(html.indexOf("Aceros del Norte") < html.indexOf("<table"));
        QCOMPARE(html.count("<table"), 1);
        QCOMPARE(html.count(QRegularExpression("<th[ >]")), 2);
        QCOMPARE(html.count("<tr><td"), 25);
        QVERIFY(html.contains("<tr class=\"total\"><td colspan=\"2\">Total: 25 empleados</td>"));
        QVERIFY(html.contains("<td class=\"r\">Suma:</td><td class=\"r\">2,800.00</td>"));
        QVERIFY(html.indexOf("Emp0024") < html.indexOf("Total: 25"));
        // The cells in the layout's table fonts.
        QVERIFY(html.contains(
            QRegularExpression("table\\.list td\\{font-family:'Tahoma'[^}]*font-size:7\\.5pt")));
        QVERIFY(html.contains(QRegularExpression("table\\.list th\\{background:#1f3864;font-family:"
                                                 "'Arial'[^}]*font-size:8\\.0pt;color:#ffffff;"
                                                 "font-weight:bold")));
    } else if (target == Target::Rtf) {
        QVERIFY(content.indexOf("Aceros del Norte") < content.indexOf("\\trowd"));
        QCOMPARE(content.count("\\trowd"), 1 + 25 + 2);
        QCOMPARE(content.count("\\trhdr"), 1);
        QVERIFY(content.contains("{\\b Suma:}\\cell\n\\pard\\intbl\\qr {\\b 2,800.00}\\cell"));
        // The records in the layout's table font (the text around the table
        // is set in it), the header cells in the header's.
        const QRegularExpressionMatch font =
            QRegularExpression("\\{\\\\f(\\d+)\\\\fswiss\\\\fcharset0 Tahoma;\\}")
                .match(QString::fromLatin1(content));
        QVERIFY(font.hasMatch());
        const QByteArray tahoma = "\\f" + font.captured(1).toLatin1();
        const qsizetype table = content.indexOf("\\trowd");
        QVERIFY(content.lastIndexOf(QByteArray("\\pard\\plain" + tahoma + "\\fs15"), table) > 0);
        // White on the layout's blue: the colours' numbers in the table.
        const qsizetype palette = content.indexOf("{\\colortbl;");
        const QList<QByteArray> colours =
            content.mid(palette, content.indexOf('}', palette) - palette).split(';');
        const int white = int(colours.indexOf("\\red255\\green255\\blue255"));
        const int blue = int(colours.indexOf("\\red31\\green56\\blue100"));
        QVERIFY(white > 0 && blue > 0);
        QVERIFY(content.contains(QByteArray("\\clcbpat" + QByteArray::number(blue) + "\\cellx")));
        QVERIFY(content.contains(QByteArray("\\ql {\\f0\\fs16\\b\\cf" + QByteArray::number(white) +
                                            " Apellido}\\cell")));
    } else {
        if (!haveUnzip())
            QSKIP("unzip is not installed");
        const QByteArray xml = unzipEntry(path, "xl/worksheets/sheet1.xml");
        const QMap<QString, SheetCell> cells = sheetCells(xml);
        QCOMPARE(cells.value("A1").value, QStringLiteral("Aceros del Norte"));
        QCOMPARE(cells.value("A3").value, QStringLiteral("Apellido"));
        QCOMPARE(cells.value("A4").value, QStringLiteral("Emp0000"));
        QCOMPARE(cells.value("B4").type, QString()); // the pay is a number
        QCOMPARE(cells.value("B4").value.toDouble(), 100.0);
        QCOMPARE(cells.value("A28").value, QStringLiteral("Emp0024"));
        QCOMPARE(cells.value("A29").value, QStringLiteral("Total: 25 empleados"));
        QCOMPARE(cells.value("A30").value, QStringLiteral("Suma:"));
        // The count keeps the left of the page and runs on over the empty
        // cells; the caption keeps to its value on the right.
        const QByteArray styles = unzipEntry(path, "xl/styles.xml");
        QCOMPARE(horizontalAlignment(styles, cells.value("A29").style), QStringLiteral("left"));
        QCOMPARE(horizontalAlignment(styles, cells.value("A30").style), QStringLiteral("right"));
        QCOMPARE(cells.value("B30").value.toDouble(), 2800.0);
        QVERIFY(xml.contains("<f>SUBTOTAL(9,B4:B28)</f>"));
        QVERIFY(!cells.contains("A31"));
        // The layout's columns came through the spool: widths and formats.
        QVERIFY(xml.contains("<col min=\"2\" max=\"2\" width=\"48."));
        QVERIFY(styles.contains("formatCode=\"#,##0.00\""));
        // The header in the layout's colours.
        QVERIFY(styles.contains("<color rgb=\"FFFFFFFF\"/>"));
        QVERIFY(styles.contains("<fgColor rgb=\"FF1F3864\"/>"));
    }
}

void TestEngineExport::unwritableFolder_data()
{
    addFileTargets();
}

void TestEngineExport::unwritableFolder()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    QFile blocker(dir.filePath("archivo"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A missing folder, and a "folder" that is a file (which fails even for root).
    for (const QString& path :
         {dir.filePath("no existe/informe.x"), dir.filePath("archivo/informe.x")}) {
        auto sink = makeExporter(target, path);
        QString error;
        if (sink->begin(listInfo(), &error)) {
            feedList(*sink);
            QVERIFY(!sink->end(&error));
        }
        QVERIFY2(error.startsWith("No se pudo"), qPrintable(error));
        QVERIFY(error.contains("informe.x"));
        QVERIFY(!QFile::exists(path));
    }
}

void TestEngineExport::folderVanishingBeforeEnd_data()
{
    addFileTargets();
}

void TestEngineExport::folderVanishingBeforeEnd()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    const QString folder = dir.filePath("salida");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/informe.x";
    auto sink = makeExporter(target, path);
    QString error;
    QVERIFY(sink->begin(listInfo(), &error));
    feedList(*sink);
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!sink->end(&error));
    QVERIFY2(error.startsWith("No se pudo escribir"), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestEngineExport::existingFileIsReplacedWhole_data()
{
    addFileTargets();
}

void TestEngineExport::existingFileIsReplacedWhole()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    const QString path = dir.filePath("informe.x");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("contenido anterior");
    }
    auto sink = makeExporter(target, path);
    QString error;
    QVERIFY(sink->begin(listInfo(), &error));
    feedList(*sink);
    // Until the report ends, the old file stays as it was.
    QCOMPARE(readText(path), QStringLiteral("contenido anterior"));
    QVERIFY2(sink->end(&error), qPrintable(error));
    QVERIFY(!readText(path).contains("contenido anterior"));
    QVERIFY(QFileInfo(path).size() > 100);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"informe.x"});
}

void TestEngineExport::newFileHasUsualPermissions_data()
{
    addFileTargets();
}

// An export is a document for others to open: it gets the permissions of any
// new file, not those of a private temporary file.
void TestEngineExport::newFileHasUsualPermissions()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    QFile plain(dir.filePath("normal.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = dir.filePath("informe.x");
    QString error;
    QVERIFY2(exportList(target, path, &error), qPrintable(error));
    QCOMPARE(QFile::permissions(path), QFile::permissions(plain.fileName()));
}

void TestEngineExport::abandonedReportLeavesNothing_data()
{
    addFileTargets();
}

void TestEngineExport::abandonedReportLeavesNothing()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    {
        auto sink = makeExporter(target, dir.filePath("informe.x"));
        QString error;
        QVERIFY(sink->begin(listInfo(), &error));
        feedList(*sink);
        // Dropped unfinished, as a cancelled job does.
    }
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestEngineExport::damagedPreviewLeavesNoExport_data()
{
    addFileTargets();
}

// Exporting from a preview file whose content is damaged fails, and the export
// file is not created from the part that could be read.
void TestEngineExport::damagedPreviewLeavesNoExport()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    const QString preview = dir.filePath("informe.PRV");
    {
        PreviewWriter writer(preview);
        QString error;
        QVERIFY(writer.begin(listInfo(), &error));
        feedList(writer);
        QVERIFY(writer.end(&error));
    }
    {
        // The second page's entry gets an unknown tag; what comes before it
        // (the first page and its rows) reads well.
        QFile file(preview);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QDataStream in(&file);
        file.seek(file.size() - 16);
        quint64 index = 0;
        in >> index;
        file.seek(qint64(index));
        quint32 pages = 0;
        quint64 first = 0;
        quint64 second = 0;
        in >> pages >> first >> second;
        QCOMPARE(pages, 2u);
        file.seek(qint64(second));
        file.write(QByteArray(1, char(0x7f)));
    }
    PreviewReader reader;
    QString error;
    QVERIFY2(reader.open(preview, &error), qPrintable(error));
    const QString path = dir.filePath("informe.x");
    auto sink = makeExporter(target, path);
    QVERIFY(!reader.replay(*sink, &error));
    QVERIFY(!error.isEmpty());
    sink.reset();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"informe.PRV"});
}

void TestEngineExport::endWithoutBegin_data()
{
    addFileTargets();
}

void TestEngineExport::endWithoutBegin()
{
    QFETCH(Target, target);
    QTemporaryDir dir;
    auto sink = makeExporter(target, dir.filePath("informe.x"));
    QString error;
    QVERIFY(!sink->end(&error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath("informe.x")));
}

QTEST_GUILESS_MAIN(TestEngineExport)
#include "tst_engine_export.moc"
