/*
 * Checks the engine's preview data path. Pages and their draw items round-trip through
 * QDataStream. PreviewWriter spills pages to a .PRV file that appears only once end() succeeds.
 * PreviewReader reopens that file, seeks any page by index and replays everything into an
 * OutputSink. The file also checks the target-code helpers and what renderPage inks for barcodes
 * and missing images. Each writer goes through begin(), then heading/row/page/label in any mix,
 * then end(), before a reader opens the path.
 */
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/EngineUi.h"
#include "engine/PreviewFile.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

// Collects what a replay hands over, in order.
class RecordingSink final : public OutputSink
{
public:
    // Each callback appends one tag, such as "page:2" or "row:1.50", so a whole replay can be
    // compared in order with a single QCOMPARE.
    QStringList events;
    QList<Page> pages;
    QList<Row> rows;
    ReportInfo info;
    QList<Label> labels;
    QList<Heading> headings;
    // Copies the report info so the columns can be compared later; it always answers true and
    // never touches the error pointer.
    bool begin(const ReportInfo& info, QString*) override
    {
        events << QStringLiteral("begin:") + info.title;
        this->info = info;
        return true;
    }
    void heading(const Heading& heading) override
    {
        events << QStringLiteral("heading:%1").arg(heading.items.size());
        headings << heading;
    }
    void page(const Page& page) override
    {
        events << QStringLiteral("page:%1").arg(page.number);
        pages << page;
    }
    void row(const Row& row) override
    {
        // A row without cells is tagged with an empty text instead of indexing cells[0].
        events << QStringLiteral("row:") + (row.cells.isEmpty() ? QString() : row.cells[0].text);
        rows << row;
    }
    void label(const Label& label) override
    {
        events << QStringLiteral("label:%1").arg(label.index);
        labels << label;
    }
    // Always reports success, so a replay that fails does so on the reader's side.
    bool end(QString*) override
    {
        events << QStringLiteral("end");
        return true;
    }
};

// Builds one item of each of three kinds: a styled text with non-ASCII letters, a filled rectangle
// and a CODE128 barcode. The serialization test can then check the fields particular to each kind.
Page samplePage(int number)
{
    Page page;
    page.number = number;
    DrawItem text;
    text.rect = QRectF(100, 200, 800, 50);
    text.text = QStringLiteral("Página %1 — Ñandú").arg(number);
    text.style.bold = true;
    text.style.pointSize = 11.5;
    text.style.color = QColor(10, 20, 30);
    DrawItem rect;
    rect.kind = DrawItem::Kind::Rect;
    rect.rect = QRectF(0, 0, 100, 100);
    rect.fill = QColor(230, 230, 230);
    DrawItem code;
    code.kind = DrawItem::Kind::Barcode;
    code.rect = QRectF(100, 400, 600, 200);
    code.text = QStringLiteral("12345");
    code.barcodeType = QStringLiteral("CODE128");
    page.items << text << rect << code;
    return page;
}

// Counts pixels whose grey level is under 200. QRect's right() and bottom() are inclusive, so
// QRect(0, 0, 400, 45) scans rows 0 to 44.
int inkedPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ++dark;
    return dark;
}

} // namespace

class TestEnginePreview final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageSurvivesSerialization();
    void writerSpillsPagesAndReaderSeeksAnyPage_data();
    void writerSpillsPagesAndReaderSeeksAnyPage();
    void replayKeepsTheOrderOfRowsAndPages();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void unfinishedWriterLeavesNoFile();
    void targetCodes_data();
    void targetCodes();
    void rendererDrawsBarcodesAndMissingImages_data();
    void rendererDrawsBarcodesAndMissingImages();
};

// The stream writes inside its own scope, so it is finished before a second stream reads the same
// bytes back.
void TestEnginePreview::pageSurvivesSerialization()
{
    const Page page = samplePage(3);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << page;
    }
    Page back;
    QDataStream in(bytes);
    in >> back;
    // A short or mismatched read would leave a status other than Ok, such as ReadPastEnd.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back.number, 3);
    QCOMPARE(back.items.size(), 3);
    QCOMPARE(back.items[0].text, page.items[0].text);
    QVERIFY(back.items[0].style.bold);
    QCOMPARE(back.items[0].style.pointSize, 11.5);
    QCOMPARE(back.items[0].style.color, QColor(10, 20, 30));
    QCOMPARE(back.items[0].rect, page.items[0].rect);
    QCOMPARE(back.items[1].kind, DrawItem::Kind::Rect);
    QCOMPARE(back.items[1].fill, QColor(230, 230, 230));
    QCOMPARE(back.items[2].barcodeType, QStringLiteral("CODE128"));
}

// Zero pages checks that a report with nothing but a header still writes a readable file.
void TestEnginePreview::writerSpillsPagesAndReaderSeeksAnyPage_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("empty report") << 0;
    QTest::newRow("one page") << 1;
    QTest::newRow("many pages") << 250;
}

// The writer lives in an inner scope, so it is destroyed before the reader opens the path.
void TestEnginePreview::writerSpillsPagesAndReaderSeeksAnyPage()
{
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Listado.PRV"));
    {
        PreviewWriter writer(path);
        ReportInfo info;
        info.title = QStringLiteral("Listado");
        QVERIFY(writer.begin(info, nullptr));
        // Page numbers start at 1, while the reader's indexes start at 0; page(i) must carry
        // number i + 1.
        for (int i = 1; i <= pages; ++i)
            writer.page(samplePage(i));
        QVERIFY(!QFile::exists(path)); // not visible until complete
        QString error;
        QVERIFY2(writer.end(&error), qPrintable(error));
    }
    PreviewReader reader;
    QString error;
    QVERIFY2(reader.open(path, &error), qPrintable(error));
    // With 250 pages the reverse loop visits 249, 242, … down to 4, one seek for each. With 0
    // pages it does not run at all.
    QCOMPARE(reader.pageCount(), pages);
    QCOMPARE(reader.info().title, QStringLiteral("Listado"));
    // Backwards and out of order: every page comes from its own offset.
    for (int i = pages - 1; i >= 0; i -= 7)
        QCOMPARE(reader.page(i).number, i + 1);
    // Index `pages` is one past the last page; the reader answers an empty page there instead of
    // failing. With an empty report that is page(0).
    QCOMPARE(reader.page(pages).items.size(), 0); // past the end: an empty page
}

// Rows, a group footer, a heading, a label and pages are written interleaved. The replay must hand
// them back in that same order, with every field intact.
void TestEnginePreview::replayKeepsTheOrderOfRowsAndPages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.PRV"));
    PreviewWriter writer(path);
    ReportInfo info;
    info.title = QStringLiteral("T");
    // The columns of the structured content come with the report.
    ColumnInfo column;
    column.title = QStringLiteral("Cuota");
    column.left = 100;
    column.width = 300;
    column.alignment = Qt::AlignRight;
    column.format = QStringLiteral("#,##0.00");
    info.columns << column;
    QVERIFY(writer.begin(info, nullptr));
    Heading heading;
    heading.items << samplePage(1).items.first();
    writer.heading(heading);
    Row row;
    Cell pay;
    pay.value = 1.5;
    pay.text = QStringLiteral("1.50");
    pay.type = ValueType::Number;
    // The value is only checked to survive the round trip; the test never interprets it.
    pay.alignment = 2;
    pay.width = 100;
    row.cells << pay;
    writer.row(row);
    // A group's footer keeps its level, where its texts stand, a value's
    // caption and the column it sums.
    Row footer;
    footer.kind = Row::Kind::GroupFooter;
    footer.level = 2;
    Cell sum = pay;
    sum.value = 1234.5;
    sum.text = QStringLiteral("$1,234.50");
    sum.width = 300;
    sum.left = 1700;
    sum.format = QStringLiteral("$#,##0.00");
    sum.caption = QStringLiteral("Suma: ");
    // Index 0 points at the single entry in info.columns.
    sum.summedColumn = 0;
    sum.wrap = true;
    footer.cells << sum;
    writer.row(footer);
    writer.page(samplePage(1));
    Label label;
    label.index = 4;
    label.cells << pay;
    writer.label(label);
    writer.page(samplePage(2));
    QVERIFY(writer.end(nullptr));

    PreviewReader reader;
    QVERIFY(reader.open(path, nullptr));
    RecordingSink sink;
    QVERIFY(reader.replay(sink, nullptr));
    // The replay follows the writer's order: rows before page 1, the label between pages 1 and 2,
    // then end.
    QCOMPARE(sink.events, QStringList({"begin:T", "heading:1", "row:1.50", "row:$1,234.50",
                                       "page:1", "label:4", "page:2", "end"}));
    QCOMPARE(sink.info.columns, info.columns);
    QCOMPARE(sink.headings[0].items[0].text, heading.items[0].text);
    QCOMPARE(sink.labels[0].cells[0].value.toDouble(), 1.5);
    const Row& back = sink.rows[1];
    QCOMPARE(back.kind, Row::Kind::GroupFooter);
    QCOMPARE(back.level, 2);
    QCOMPARE(back.cells[0].value.toDouble(), 1234.5);
    QCOMPARE(back.cells[0].left, 1700.0);
    QCOMPARE(back.cells[0].format, QStringLiteral("$#,##0.00"));
    QVERIFY(back.cells[0].wrap);
    QCOMPARE(back.cells[0].caption, QStringLiteral("Suma: "));
    QCOMPARE(back.cells[0].summedColumn, 0);
    // A cell whose summedColumn was never set reads back as -1.
    QCOMPARE(sink.rows[0].cells[0].summedColumn, -1);
    // A second replay gives the same again (the reader rewinds).
    RecordingSink again;
    QVERIFY(reader.replay(again, nullptr));
    QCOMPARE(again.events, sink.events);
}

// cutBytes -1 means "replace the whole file with replacement". Otherwise that many bytes are cut
// from the end of a good file.
void TestEnginePreview::damagedFilesAreRefused_data()
{
    QTest::addColumn<int>("cutBytes");
    QTest::addColumn<QByteArray>("replacement");
    QTest::newRow("truncated") << 20 << QByteArray();
    QTest::newRow("not a preview") << -1 << QByteArray("hello world, this is text");
    QTest::newRow("empty") << -1 << QByteArray();
}

void TestEnginePreview::damagedFilesAreRefused()
{
    QFETCH(int, cutBytes);
    QFETCH(QByteArray, replacement);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.PRV"));
    PreviewWriter writer(path);
    QVERIFY(writer.begin(ReportInfo(), nullptr));
    writer.page(samplePage(1));
    QVERIFY(writer.end(nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // resize() both truncates and, at 0, empties the file before the replacement text is written.
    if (cutBytes >= 0) {
        file.resize(file.size() - cutBytes);
    } else {
        file.resize(0);
        file.write(replacement);
    }
    file.close();
    PreviewReader reader;
    QString error;
    // The error text must name the file, and a failed open leaves the reader with no pages.
    QVERIFY(!reader.open(path, &error));
    QVERIFY(error.contains(QStringLiteral("bad.PRV")));
    QCOMPARE(reader.pageCount(), 0);
}

// A writer destroyed without end() leaves nothing in the folder, not even a partial file.
void TestEnginePreview::unfinishedWriterLeavesNoFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.PRV"));
    {
        PreviewWriter writer(path);
        QVERIFY(writer.begin(ReportInfo(), nullptr));
        writer.page(samplePage(1));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Codes parse regardless of case and surrounding blanks ("prv", " HTML "). Printer and preview
// have no file extension, and XLS writes "xlsx".
void TestEnginePreview::targetCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("extension");
    QTest::newRow("printer") << "PRN" << int(Target::Printer) << "";
    QTest::newRow("preview") << "prv" << int(Target::Preview) << "";
    QTest::newRow("rtf") << "RTF" << int(Target::Rtf) << "rtf";
    QTest::newRow("pdf") << "PDF" << int(Target::Pdf) << "pdf";
    QTest::newRow("xls") << "XLS" << int(Target::Xls) << "xlsx";
    QTest::newRow("html") << " HTML " << int(Target::Html) << "html";
}

void TestEnginePreview::targetCodes()
{
    QFETCH(QString, code);
    QFETCH(int, target);
    QFETCH(QString, extension);
    // Starts at Printer so the value compared is defined even if parsing leaves it unchanged.
    Target parsed = Target::Printer;
    QVERIFY(targetFromCode(code, &parsed));
    QCOMPARE(int(parsed), target);
    // targetCode gives back the canonical spelling, e.g. " HTML " becomes "HTML".
    QCOMPARE(targetCode(parsed), code.trimmed().toUpper());
    QCOMPARE(targetExtension(parsed), extension);
    // A code outside the six is refused.
    QVERIFY(!targetFromCode(QStringLiteral("DOC"), &parsed));
}

// minDark and maxDark bound the inked pixels of a 400 x 400 image. The item's 300 x 300 rectangle
// holds 90000 pixels, so 20000 to 70000 means a real symbol, neither blank nor solid. An empty
// barcode inks nothing. A missing image may ink only a little.
void TestEnginePreview::rendererDrawsBarcodesAndMissingImages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("minDark");
    QTest::addColumn<int>("maxDark");
    QTest::newRow("code 128") << int(DrawItem::Kind::Barcode) << "000123"
                              << "CODE128" << 20000 << 70000;
    QTest::newRow("code 39") << int(DrawItem::Kind::Barcode) << "ABC-12"
                             << "CODE39" << 20000 << 70000;
    QTest::newRow("qr") << int(DrawItem::Kind::Barcode) << "Pérez López"
                        << "QR" << 20000 << 70000;
    QTest::newRow("empty code draws nothing") << int(DrawItem::Kind::Barcode) << ""
                                              << "QR" << 0 << 0;
    // A missing photograph is a thin frame only, never an error.
    QTest::newRow("missing image") << int(DrawItem::Kind::Image) << "/no/such/photo.jpg"
                                   << "" << 1 << 4000;
}

void TestEnginePreview::rendererDrawsBarcodesAndMissingImages()
{
    QFETCH(int, kind);
    QFETCH(QString, data);
    QFETCH(QString, type);
    QFETCH(int, minDark);
    QFETCH(int, maxDark);
    Page page;
    page.size = QSizeF(400, 400);
    // Text and image path both take the row's data, so one row serves either kind.
    DrawItem item;
    item.kind = DrawItem::Kind(kind);
    item.rect = QRectF(50, 50, 300, 300);
    item.text = data;
    item.barcodeType = type;
    item.imagePath = data;
    page.items << item;
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A scale of 1.0 maps each page unit to one pixel, so the item covers pixels 50 to 349.
    renderPage(painter, page, 1.0);
    painter.end();
    // Setting TABULARIO_KEEP_IMAGES saves each drawn image to the temp folder under its data tag,
    // so it can be looked at.
    if (!qEnvironmentVariableIsEmpty("TABULARIO_KEEP_IMAGES"))
        image.save(QDir::temp().filePath(QString::fromLatin1(QTest::currentDataTag()) + ".png"));
    const int dark = inkedPixels(image, image.rect());
    QVERIFY2(dark >= minDark && dark <= maxDark, qPrintable(QString::number(dark)));
    // Nothing is drawn outside the item's rectangle.
    QCOMPARE(inkedPixels(image, QRect(0, 0, 400, 45)), 0);
}

// Generates main() for this test class.
QTEST_MAIN(TestEnginePreview)
#include "tst_engine_preview.moc"
