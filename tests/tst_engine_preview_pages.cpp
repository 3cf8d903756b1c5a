// What the preview window does with the pages of a preview file, without the
// window: text search across pages and the page images it keeps.
#include <QTemporaryDir>
#include <QtTest>

#include "engine/PageImageCache.h"
#include "engine/PreviewFile.h"
#include "engine/PreviewSearch.h"

using namespace engine;

namespace {

// Every text item shares the same rectangle, because search answers with an item's index, not its
// position.
DrawItem textItem(const QString& text)
{
    DrawItem item;
    item.rect = QRectF(100, 100, 800, 50);
    item.text = text;
    return item;
}

// A page of 1000 x 500 tenths of a millimetre holding the given texts, one
// item each (an empty text stands for a rule, which search never matches).
Page pageOf(int number, const QStringList& texts)
{
    Page page;
    page.number = number;
    page.size = QSizeF(1000, 500);
    for (const QString& text : texts) {
        if (text.isEmpty()) {
            DrawItem rule;
            rule.kind = DrawItem::Kind::Line;
            rule.rect = QRectF(100, 300, 800, 0);
            page.items << rule;
        } else {
            page.items << textItem(text);
        }
    }
    return page;
}

// Pages 1 to 4: "Núñez" twice on page 2 and once on page 4; a barcode on page 3.
QList<Page> searchPages()
{
    Page third = pageOf(3, {QStringLiteral("Total")});
    DrawItem code;
    code.kind = DrawItem::Kind::Barcode;
    code.rect = QRectF(100, 200, 400, 100);
    code.text = QStringLiteral("EMP-0042");
    code.barcodeType = QStringLiteral("CODE128");
    third.items << code;
    return {pageOf(1, {QStringLiteral("Listado"), QString()}),
            pageOf(2, {QStringLiteral("Ana Núñez"), QString(), QStringLiteral("NUÑEZ, Pedro")}),
            third, pageOf(4, {QString(), QStringLiteral("Luis Nunez")})};
}

// Any failure aborts the whole run with qFatal, since every test in the class reads this one file.
QString writePreview(const QTemporaryDir& dir, const QList<Page>& pages)
{
    const QString path = dir.filePath(QStringLiteral("Paginas.PRV"));
    PreviewWriter writer(path);
    ReportInfo info;
    info.title = QStringLiteral("Paginas");
    if (!writer.begin(info, nullptr))
        qFatal("cannot start the preview file");
    for (const Page& page : pages)
        writer.page(page);
    QString error;
    if (!writer.end(&error))
        qFatal("cannot write the preview file: %s", qPrintable(error));
    return path;
}

} // namespace

// Lets SearchHit serve as a QTest data column and pass through QFETCH.
Q_DECLARE_METATYPE(engine::SearchHit)

class TestEnginePreviewPages final : public QObject
{
    Q_OBJECT

private:
    // Declared before m_reader, so the folder holding the file is removed only after the reader is
    // destroyed.
    QTemporaryDir m_dir;
    // Opened once in initTestCase and shared by every test; the tests only read from it.
    PreviewReader m_reader;

private Q_SLOTS:
    void initTestCase();
    void matchingIgnoresCaseAndAccents_data();
    void matchingIgnoresCaseAndAccents();
    void findNextWalksThePagesAndWraps_data();
    void findNextWalksThePagesAndWraps();
    void cacheKeepsRecentPagesOnly();
    void cacheDropsImagesOfAnotherSize();
    void imagesHaveThePageSize_data();
    void imagesHaveThePageSize();
};

// Writes the four search pages and opens them once for all the tests.
void TestEnginePreviewPages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_reader.open(writePreview(m_dir, searchPages()), nullptr));
}

// page2Items lists the matching item indexes on the second page (reader index 1): "Ana Núñez" at
// 0, a rule at 1, "NUÑEZ, Pedro" at 2. The rule never matches. Queries are trimmed, and an
// all-blank one matches nothing.
void TestEnginePreviewPages::matchingIgnoresCaseAndAccents_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("page2Items");
    QTest::newRow("plain letters find accented ones") << "nunez" << QList<int>{0, 2};
    QTest::newRow("accented query finds plain text") << "NÚÑEZ" << QList<int>{0, 2};
    QTest::newRow("blanks around the query") << "  ana " << QList<int>{0};
    QTest::newRow("not there") << "Zamora" << QList<int>{};
    QTest::newRow("blank query finds nothing") << "   " << QList<int>{};
}

void TestEnginePreviewPages::matchingIgnoresCaseAndAccents()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, page2Items);
    // Index 1 is the second page, the one holding two spellings of the surname.
    QCOMPARE(matchingItems(m_reader.page(1), query), page2Items);
}

// A hit is {page, item}, both zero-based; item -1 starts before the first item of that page.
// Forward from {1, 2}: page 2 holds only "Total" and a barcode, so the next match is "Luis Nunez"
// at {3, 1}, since item 0 there is a rule.
void TestEnginePreviewPages::findNextWalksThePagesAndWraps_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<SearchHit>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<SearchHit>("expected");
    QTest::addColumn<bool>("wrapped");
    // A default-constructed hit is what the search answers when nothing matches.
    const SearchHit none;
    QTest::newRow("first hit from the start")
        << "nunez" << SearchHit{0, -1} << true << SearchHit{1, 0} << false;
    QTest::newRow("next hit on the same page")
        << "nunez" << SearchHit{1, 0} << true << SearchHit{1, 2} << false;
    QTest::newRow("then the next page with one")
        << "nunez" << SearchHit{1, 2} << true << SearchHit{3, 1} << false;
    QTest::newRow("past the last hit wraps to the first")
        << "nunez" << SearchHit{3, 1} << true << SearchHit{1, 0} << true;
    QTest::newRow("backward on the same page")
        << "nunez" << SearchHit{1, 2} << false << SearchHit{1, 0} << false;
    QTest::newRow("backward before the first hit wraps to the last")
        << "nunez" << SearchHit{1, 0} << false << SearchHit{3, 1} << true;
    QTest::newRow("the only hit is found again after a round")
        << "ana" << SearchHit{1, 0} << true << SearchHit{1, 0} << true;
    QTest::newRow("barcode data is searched")
        << "emp-0042" << SearchHit{0, -1} << true << SearchHit{2, 1} << false;
    // Page 99 is taken as the last page, 3. Starting before its first item, the search finds "Luis
    // Nunez" at item 1 without wrapping.
    QTest::newRow("a start past the end counts as the last page")
        << "luis" << SearchHit{99, -1} << true << SearchHit{3, 1} << false;
    // A query with no match still goes round and so reports a wrap; a blank query returns at once
    // without one.
    QTest::newRow("nothing found") << "Zamora" << SearchHit{0, -1} << true << none << true;
    QTest::newRow("blank query") << " " << SearchHit{0, -1} << true << none << false;
}

void TestEnginePreviewPages::findNextWalksThePagesAndWraps()
{
    QFETCH(QString, query);
    QFETCH(SearchHit, from);
    QFETCH(bool, forward);
    QFETCH(SearchHit, expected);
    QFETCH(bool, wrapped);
    // Starts false so the test sees whether findNext sets it.
    bool went = false;
    const SearchHit hit = findNext(m_reader, query, from, forward, &went);
    QCOMPARE(hit.page, expected.page);
    QCOMPARE(hit.item, expected.item);
    QCOMPARE(went, wrapped);
}

// A capacity of 2 keeps the two most recently used pages. After 0, 1 and 0 again, page 2 evicts 1,
// then page 3 evicts 0. Asking for 0 again draws a fresh image with a new cache key.
void TestEnginePreviewPages::cacheKeepsRecentPagesOnly()
{
    PageImageCache cache(m_reader, 2);
    const qint64 first = cache.image(0, 0.5).cacheKey();
    QCOMPARE(cache.image(0, 0.5).cacheKey(), first); // drawn once, then kept
    cache.image(1, 0.5);
    QCOMPARE(cache.image(0, 0.5).cacheKey(), first); // still among the two kept
    cache.image(2, 0.5);
    cache.image(3, 0.5); // pushes page 1, then page 0 out
    QVERIFY(cache.image(0, 0.5).cacheKey() != first);
    // page() returns the stored page by zero-based index: index 3 carries number 4, and index 1
    // holds three items.
    QCOMPARE(cache.page(3).number, 4);
    QCOMPARE(cache.page(1).items.size(), 3);

    const qint64 again = cache.image(0, 0.5).cacheKey();
    // clear() drops every kept image, so the next request draws again.
    cache.clear();
    QVERIFY(cache.image(0, 0.5).cacheKey() != again);
}

// The cache keeps images of one size only. Asking at scale 1.0 discards the 0.5 images, so page 0
// is redrawn.
void TestEnginePreviewPages::cacheDropsImagesOfAnotherSize()
{
    PageImageCache cache(m_reader, 4);
    const qint64 small = cache.image(0, 0.5).cacheKey();
    const QImage large = cache.image(1, 1.0);
    QCOMPARE(large.size(), QSize(1000, 500));
    // A zoom change redraws every page kept, rather than holding both sizes.
    QVERIFY(cache.image(0, 0.5).cacheKey() != small);
    // A device pixel ratio of 2.0 doubles the pixels: the 500 x 250 logical image is 1000 x 500
    // pixels.
    const QImage sharp = cache.image(0, 0.5, 2.0);
    QCOMPARE(sharp.size(), QSize(1000, 500));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
}

void TestEnginePreviewPages::imagesHaveThePageSize_data()
{
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("imageSize");
    QTest::newRow("half scale") << QSizeF(1000, 500) << 0.5 << QSize(500, 250);
    QTest::newRow("fractions round up") << QSizeF(1001, 3) << 0.1 << QSize(101, 1);
    QTest::newRow("a damaged page without size is an A4 sheet")
        << QSizeF() << 0.1 << QSize(210, 297);
    QTest::newRow("never empty") << QSizeF(1000, 500) << 0.0 << QSize(1, 1);
}

void TestEnginePreviewPages::imagesHaveThePageSize()
{
    QFETCH(QSizeF, pageSize);
    QFETCH(double, scale);
    QFETCH(QSize, imageSize);
    Page page = pageOf(1, {QStringLiteral("Ñandú")});
    page.size = pageSize;
    const QImage image = renderPageImage(page, scale, 1.0, nullptr);
    QCOMPARE(image.size(), imageSize);
    // The corner stays white because the text item starts at (100, 100) page units, well inside
    // the edge at any of these scales.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::white));
}

QTEST_MAIN(TestEnginePreviewPages)
#include "tst_engine_preview_pages.moc"
