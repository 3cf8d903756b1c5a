#include <QFontMetricsF>
#include <QtTest>

#include "engine/ListPaginator.h"
#include "engine/Renderer.h"
#include "engine/Result.h"
#include "engine/Symbols.h"
#include "engine/TextLines.h"

using namespace engine;

namespace {

const QString kCentre = QStringLiteral("Generales.17 Centro de costos completo");
const QString kPayroll = QStringLiteral("Nomina(s) calculada(s).01 Tipo de nómina");
const QString kName = QStringLiteral("Generales.03 Nombre completo");
const QString kCode = QStringLiteral("Generales.02 Numero de empleado");

// What the paginator hands over: the pages, and the structured rows in order.
class RecordingSink final : public OutputSink
{
public:
    QList<Page> pages;
    QList<Row> rows;
    bool begin(const ReportInfo&, QString*) override { return true; }
    void page(const Page& page) override { pages << page; }
    void row(const Row& row) override { rows << row; }
    bool end(QString*) override { return true; }
};

LayoutObject textObject(int id, Area area, int group, const QRectF& rect, const QString& text)
{
    LayoutObject o;
    o.id = id;
    o.area = area;
    o.group = group;
    o.rect = rect;
    o.text = text;
    return o;
}

// A one-column listing whose body under the table header has `room` tenths of
// a millimetre: rows 50 high, group bands 40 high. A group of level n shows
// n "<" and its key on its header, n ">" with its key and Count() on its
// footer; the report end shows the count of rows. Level 1 groups by centre,
// level 2 by payroll type.
Layout grouped(double room, QList<Group> groups)
{
    Layout l;
    l.type = ProjectType::List;
    TableObject& t = l.table;
    t.present = true;
    t.headerHeight = 60;
    t.rowHeight = 50;
    t.rect = QRectF(100, 300, 1900, t.headerHeight + room);
    t.zebraFill = QColor();
    TableColumn name;
    name.header = QStringLiteral("Nombre");
    name.expression = QLatin1Char('[') + kName + QLatin1Char(']');
    name.width = 1900;
    t.columns << name;
    const QString keys[] = {QLatin1Char('[') + kCentre + QLatin1Char(']'),
                            QLatin1Char('[') + kPayroll + QLatin1Char(']')};
    int id = 1;
    for (int i = 0; i < groups.size(); ++i) {
        Group& g = groups[i];
        g.key = keys[i];
        if (g.headerHeight > 0)
            l.objects << textObject(id++, Area::GroupHeader, i + 1, QRectF(100, 0, 1900, 40),
                                    QString(i + 1, u'<') + u'{' + g.key + u'}');
        if (g.footerHeight > 0)
            l.objects << textObject(id++, Area::GroupFooter, i + 1, QRectF(100, 0, 1900, 40),
                                    QString(i + 1, u'>') + u'{' + g.key +
                                        QStringLiteral("}:{Count()}"));
    }
    l.groups = groups;
    l.objects << textObject(id, Area::ReportEnd, 0, QRectF(100, 0, 1900, 40),
                            QStringLiteral("={Count()}"));
    return l;
}

Group group(bool newPage = false, bool repeatHeader = false, bool keep = true)
{
    Group g;
    g.headerHeight = 40;
    g.footerHeight = 40;
    g.newPage = newPage;
    g.repeatHeader = repeatHeader;
    g.keepWithFirstRow = keep;
    return g;
}

struct Feed
{
    int mostRepeats = 0; // the most times one record was asked for again
    int lastResult = 0;
};

// The print job's loop: a first Print, the records ("A/1/E1": centre, payroll
// type, name), each fed again after -998 and a Print; PrintFieldsEnd while it
// answers -998.
Feed feed(ListPaginator& paginator, SymbolTable& symbols, const QStringList& records)
{
    Feed out;
    int r = paginator.print();
    int repeats = 0;
    for (int i = 0; r == result::kOk && i < records.size();) {
        const QStringList parts = records[i].split(u'/');
        symbols.define(SymbolTable::Kind::Field, kCentre, parts.value(0), ValueType::Text);
        symbols.define(SymbolTable::Kind::Field, kPayroll, parts.value(1), ValueType::Text);
        symbols.define(SymbolTable::Kind::Field, kName, parts.value(2), ValueType::Text);
        symbols.define(SymbolTable::Kind::Field, kCode, QString::number(i + 1), ValueType::Number);
        r = paginator.printFields();
        if (r == result::kPageFull) {
            out.mostRepeats = qMax(out.mostRepeats, ++repeats);
            r = repeats > 5 ? r : paginator.print();
            continue;
        }
        repeats = 0;
        ++i;
    }
    for (int guard = 0; r == result::kOk || (r == result::kPageFull && guard < 5); ++guard) {
        r = paginator.printEnd();
        if (r != result::kPageFull)
            break;
    }
    out.lastResult = r;
    paginator.finish();
    return out;
}

SymbolTable declared()
{
    SymbolTable symbols;
    for (const QString& name : {kCentre, kPayroll, kName})
        symbols.define(SymbolTable::Kind::Field, name, name, ValueType::Text);
    symbols.define(SymbolTable::Kind::Field, kCode, kCode, ValueType::Number);
    return symbols;
}

// The texts of every page but the table header, pages separated by "/".
QString pagesText(const QList<Page>& pages)
{
    QStringList out;
    for (const Page& page : pages) {
        QStringList texts;
        for (const DrawItem& item : page.items)
            if (item.kind == DrawItem::Kind::Text && item.text != QLatin1String("Nombre"))
                texts << item.text;
        out << texts.join(u' ');
    }
    return out.join(QStringLiteral(" / "));
}

} // namespace

class TestEngineGroups final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupBreaks_data();
    void groupBreaks();
    void structuredRowsFrameTheGroups();
    void pageNumbersInBands();
    void wrappingRowsAtThePageEnd_data();
    void wrappingRowsAtThePageEnd();
    void grownRowsDoNotOverlap();
};

void TestEngineGroups::groupBreaks_data()
{
    QTest::addColumn<double>("room");
    QTest::addColumn<QList<Group>>("groups");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QString>("expected");

    const QStringList three = {"A/1/E1", "A/1/E2", "B/2/E3"};
    QTest::newRow("one group") << 1000.0 << QList<Group>{group()} << three
                               << "<A E1 E2 >A:2 <B E3 >B:1 =3";
    QTest::newRow("nested groups end from the inside")
        << 1000.0 << QList<Group>{group(), group()}
        << QStringList{"A/1/E1", "A/1/E2", "A/2/E3", "B/2/E4"}
        << "<A <<1 E1 E2 >>1:2 <<2 E3 >>2:1 >A:3 <B <<2 E4 >>2:1 >B:1 =4";
    QTest::newRow("an outer change starts the inner group again")
        << 1000.0 << QList<Group>{group(), group()} << QStringList{"A/1/E1", "B/1/E2"}
        << "<A <<1 E1 >>1:1 >A:1 <B <<1 E2 >>1:1 >B:1 =2";
    QTest::newRow("a blank key is a group of its own")
        << 1000.0 << QList<Group>{group()} << QStringList{"A/1/E1", "/1/E2", "/1/E3", "B/1/E4"}
        << "<A E1 >A:1 < E2 E3 >:2 <B E4 >B:1 =4";
    QTest::newRow("keys differing only in case and trailing blanks are one group")
        << 1000.0 << QList<Group>{group()} << QStringList{"ab/1/E1", "AB /1/E2"}
        << "<ab E1 E2 >AB :2 =2";
    QTest::newRow("bands without objects take no room")
        << 100.0 << QList<Group>{Group()} << three << "E1 E2 / E3 =3";
    QTest::newRow("no records") << 1000.0 << QList<Group>{group()} << QStringList{} << "=0";
    QTest::newRow("a group over two pages, header not repeated")
        << 150.0 << QList<Group>{group()} << QStringList{"A/1/E1", "A/1/E2", "A/1/E3", "A/1/E4"}
        << "<A E1 E2 / E3 E4 >A:4 / =4";
    QTest::newRow("a group over two pages, header repeated")
        << 150.0 << QList<Group>{group(false, true)}
        << QStringList{"A/1/E1", "A/1/E2", "A/1/E3", "A/1/E4"}
        << "<A E1 E2 / <A E3 E4 / <A >A:4 =4";
    QTest::newRow("repeated outer header over a new inner group")
        << 190.0 << QList<Group>{group(false, true), group()}
        << QStringList{"A/1/E1", "A/1/E2", "A/2/E3"}
        << "<A <<1 E1 E2 / <A >>1:2 <<2 E3 / <A >>2:1 >A:3 =3";
    QTest::newRow("new page for each group")
        << 1000.0 << QList<Group>{group(true)} << three << "<A E1 E2 >A:2 / <B E3 >B:1 =3";
    QTest::newRow("new page for each inner group")
        << 1000.0 << QList<Group>{group(), group(true)} << QStringList{"A/1/E1", "A/2/E2"}
        << "<A <<1 E1 >>1:1 / <<2 E2 >>2:1 >A:2 =2";
    QTest::newRow("header kept with its first row")
        << 225.0 << QList<Group>{group()} << three << "<A E1 E2 >A:2 / <B E3 >B:1 =3";
    QTest::newRow("header left at the bottom of the page")
        << 225.0 << QList<Group>{group(false, false, false)} << three
        << "<A E1 E2 >A:2 <B / E3 >B:1 =3";
    QTest::newRow("footer that does not fit goes to the next page")
        << 145.0 << QList<Group>{group()} << QStringList{"A/1/E1", "A/1/E2"}
        << "<A E1 E2 / >A:2 =2";
    QTest::newRow("footer on its own page, then a new page for the next group")
        << 145.0 << QList<Group>{group(true)} << QStringList{"A/1/E1", "A/1/E2", "B/1/E3"}
        << "<A E1 E2 / >A:2 / <B E3 >B:1 / =3";
}

void TestEngineGroups::groupBreaks()
{
    QFETCH(double, room);
    QFETCH(QList<Group>, groups);
    QFETCH(QStringList, records);
    QFETCH(QString, expected);
    const Layout layout = grouped(room, groups);
    SymbolTable symbols = declared();
    RecordingSink sink;
    ListPaginator paginator(layout, symbols, sink, {});
    QVERIFY2(paginator.problems().isEmpty(), qPrintable(paginator.problems().join('\n')));
    const Feed fed = feed(paginator, symbols, records);
    QCOMPARE(fed.lastResult, result::kOk);
    // The print job gives up on a record refused more than twice running.
    QVERIFY2(fed.mostRepeats <= 2, qPrintable(QString::number(fed.mostRepeats)));
    QCOMPARE(pagesText(sink.pages), expected);
    QVERIFY(paginator.warnings().isEmpty());
}

void TestEngineGroups::structuredRowsFrameTheGroups()
{
    // Table-shaped outputs see the group bands as rows around the records, once
    // each: a header repeated on a continued page is only drawn.
    const Layout layout = grouped(150.0, {group(false, true), group()});
    SymbolTable symbols = declared();
    RecordingSink sink;
    ListPaginator paginator(layout, symbols, sink, {});
    feed(paginator, symbols, {"A/1/E1", "A/1/E2", "A/1/E3", "B/2/E4"});
    QStringList kinds;
    for (const Row& row : sink.rows) {
        switch (row.kind) {
        case Row::Kind::Header:
            break;
        case Row::Kind::Data:
            kinds << row.cells.value(0).text;
            break;
        case Row::Kind::GroupHeader:
            kinds << QStringLiteral("H%1:%2").arg(row.level).arg(row.cells.value(0).text);
            break;
        case Row::Kind::GroupFooter:
            kinds << QStringLiteral("F%1:%2").arg(row.level).arg(row.cells.value(0).text);
            break;
        case Row::Kind::Total:
            kinds << QStringLiteral("T:") + row.cells.value(0).text;
            break;
        }
    }
    QCOMPARE(kinds.join(u' '), QStringLiteral("H1:<A H2:<<1 E1 E2 E3 F2:>>1:3 F1:>A:3 H1:<B "
                                              "H2:<<2 E4 F2:>>2:1 F1:>B:1 T:=4"));
    // A band's text stands where it is drawn.
    const Row& footer = sink.rows[sink.rows.size() - 2];
    QCOMPARE(footer.cells.value(0).left, 100.0);
    QCOMPARE(footer.cells.value(0).width, 1900.0);
}

void TestEngineGroups::pageNumbersInBands()
{
    // A band shows the page it is drawn on, a repeated header included; the
    // page count is filled in when the pages are read back.
    Layout layout = grouped(150.0, {group(false, true)});
    for (LayoutObject& o : layout.objects)
        if (o.area == Area::GroupHeader)
            o.text += QStringLiteral(" p{Page()}/{PageCount()}");
    SymbolTable symbols = declared();
    RecordingSink sink;
    ListPaginator paginator(layout, symbols, sink, {});
    feed(paginator, symbols, {"A/1/E1", "A/1/E2", "A/1/E3"});
    const QString count(kPageCountMark);
    QCOMPARE(pagesText(sink.pages),
             QStringLiteral("<A p1/%1 E1 E2 / <A p2/%1 E3 >A:3 / =3").arg(count));
    QCOMPARE(sink.rows[1].kind, Row::Kind::GroupHeader);
    QCOMPARE(sink.rows[1].cells[0].text, QStringLiteral("<A p1/") + count);
}

void TestEngineGroups::wrappingRowsAtThePageEnd_data()
{
    QTest::addColumn<int>("shortRows");  // one-line rows before the long one
    QTest::addColumn<int>("longLines");  // lines the long value takes
    QTest::addColumn<int>("roomLines");  // lines of room on a page
    QTest::addColumn<int>("pageOfLong"); // 0-based page its first line is on
    QTest::addColumn<int>("linesShown"); // lines of it printed
    QTest::newRow("fits under the short rows") << 2 << 3 << 8 << 0 << 3;
    QTest::newRow("goes whole to the next page") << 5 << 3 << 7 << 1 << 3;
    QTest::newRow("exactly fills the page") << 4 << 3 << 7 << 0 << 3;
    QTest::newRow("taller than a page: cut, and the clerk told") << 1 << 12 << 6 << 1 << 6;
}

void TestEngineGroups::wrappingRowsAtThePageEnd()
{
    QFETCH(int, shortRows);
    QFETCH(int, longLines);
    QFETCH(int, roomLines);
    QFETCH(int, pageOfLong);
    QFETCH(int, linesShown);
    TextLines measure;
    Layout layout = grouped(0, {});
    TableObject& t = layout.table;
    t.columns[0].wrap = true;
    t.columns[0].width = 600;
    const double line = measure.lineHeight(t.rowStyle);
    // Room for `roomLines` one-line rows, each line under the first of a grown
    // row taking `line`; the short rows are as tall as a grown row's first line.
    t.rowHeight = line;
    t.rect.setHeight(t.headerHeight + roomLines * line + 1);
    QStringList words;
    while (measure.wrap(words.join(u' '), t.rowStyle, t.columns[0].width - 20).size() < longLines)
        words << QStringLiteral("palabra%1").arg(words.size());
    QStringList records;
    for (int i = 0; i < shortRows; ++i)
        records << QStringLiteral("A/1/Corto%1").arg(i);
    records << QStringLiteral("A/1/") + words.join(u' ');
    SymbolTable symbols = declared();
    RecordingSink sink;
    ListPaginator paginator(layout, symbols, sink, {});
    const Feed fed = feed(paginator, symbols, records);
    QCOMPARE(fed.lastResult, result::kOk);

    // Where the long value's lines went: all on one page, none left behind.
    QList<int> pagesWithLines;
    int shown = 0;
    for (int p = 0; p < sink.pages.size(); ++p) {
        for (const DrawItem& item : sink.pages[p].items) {
            if (item.text.startsWith(QLatin1String("palabra"))) {
                ++shown;
                if (!pagesWithLines.contains(p))
                    pagesWithLines << p;
            }
        }
    }
    QCOMPARE(pagesWithLines, QList<int>{pageOfLong});
    QCOMPARE(shown, linesShown);
    const bool cut = linesShown < longLines;
    QCOMPARE(paginator.warnings().size(), cut ? 1 : 0);
    if (cut) {
        QVERIFY2(paginator.warnings()[0].contains(
                     QStringLiteral("%1 de sus %2 líneas").arg(linesShown).arg(longLines)),
                 qPrintable(paginator.warnings()[0]));
    }
    // The structured row keeps the whole value for the table-shaped outputs.
    const auto data = std::find_if(sink.rows.begin(), sink.rows.end(), [](const Row& r) {
        return r.kind == Row::Kind::Data && r.cells[0].text.startsWith(QLatin1String("palabra"));
    });
    QVERIFY(data != sink.rows.end());
    QCOMPARE(data->cells[0].text, words.join(u' '));
    QVERIFY(data->cells[0].wrap);
}

void TestEngineGroups::grownRowsDoNotOverlap()
{
    Layout layout = grouped(2000, {group()});
    layout.table.columns[0].wrap = true;
    layout.table.columns[0].width = 500;
    SymbolTable symbols = declared();
    RecordingSink sink;
    ListPaginator paginator(layout, symbols, sink, {});
    feed(paginator, symbols,
         {"A/1/Uno", "A/1/RECURSOS HUMANOS Y RELACIONES LABORALES DE LA PLANTA NORTE", "A/1/Tres",
          "B/1/DIVORCIADO DIVORCIADO DIVORCIADO DIVORCIADO DIVORCIADO"});
    // Every text stands below the one before it (one column: nothing side by
    // side), and each line is narrower than its cell, so none is cut.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(10000);
    device.setDotsPerMeterY(10000);
    const QFontMetricsF metrics(fontForStyle(layout.table.rowStyle, 254), &device);
    double bottom = 0.0;
    int lines = 0;
    for (const DrawItem& item : sink.pages.value(0).items) {
        if (item.kind != DrawItem::Kind::Text || item.text == QLatin1String("Nombre"))
            continue;
        QVERIFY2(item.rect.top() >= bottom - 0.01, qPrintable(item.text));
        bottom = item.rect.bottom();
        QVERIFY2(metrics.horizontalAdvance(item.text) < item.rect.width(), qPrintable(item.text));
        ++lines;
    }
    QVERIFY(lines > 4 + 4); // bands and rows, the two long values on several lines
}

QTEST_MAIN(TestEngineGroups)
#include "tst_engine_groups.moc"
