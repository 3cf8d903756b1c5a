#include <QtTest>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "engine/PictureCache.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

QString savePicture(const QTemporaryDir& dir, const QString& name, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

DrawItem imageItem(const QString& path, const QRectF& rect)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Image;
    item.rect = rect;
    item.imagePath = path;
    return item;
}

} // namespace

class TestEnginePictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void pictureDrawnAgainIsTheSameImage();
    void memoryStaysWithinBudget();
    void largePictureIsDecodedForItsFrame();
    void missingPicture_data();
    void missingPicture();
    void pdfStoresARepeatedPictureOnce();

private:
    QTemporaryDir m_dir;
};

void TestEnginePictures::init()
{
    // Nothing the cache does for an ordinary picture, or a missing one, is
    // worth a line on standard error.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void TestEnginePictures::pictureDrawnAgainIsTheSameImage()
{
    const QString logo = savePicture(m_dir, QStringLiteral("logo.png"), {40, 20}, Qt::blue);
    PictureCache cache;
    const QImage first = cache.picture(logo);
    QVERIFY(!first.isNull());
    QCOMPARE(first.size(), QSize(40, 20));
    // The same image (same cache key) lets a PDF writer store it once.
    QCOMPARE(cache.picture(logo).cacheKey(), first.cacheKey());
    QCOMPARE(cache.count(), 1);
}

void TestEnginePictures::memoryStaysWithinBudget()
{
    // Fifty distinct 100x100 photographs (40 KB decoded each) and a logo drawn
    // between every two of them, through a cache of 400 KB.
    const QString logo = savePicture(m_dir, QStringLiteral("logo.png"), {100, 100}, Qt::red);
    PictureCache cache(400 * 1024);
    const qint64 logoKey = cache.picture(logo).cacheKey();
    for (int i = 0; i < 50; ++i) {
        const QString photo = savePicture(m_dir, QStringLiteral("foto%1.png").arg(i), {100, 100},
                                          QColor::fromHsv(i * 7, 200, 200));
        QVERIFY(!cache.picture(photo).isNull());
        QCOMPARE(cache.picture(logo).cacheKey(), logoKey);
        QVERIFY2(cache.bytesHeld() <= 400 * 1024, qPrintable(QString::number(cache.bytesHeld())));
    }
    QVERIFY(cache.count() < 12);
}

void TestEnginePictures::largePictureIsDecodedForItsFrame()
{
    const QString photo = savePicture(m_dir, QStringLiteral("camara.png"), {3000, 4000}, Qt::gray);
    PictureCache cache;
    // A frame of 30 x 40 mm at 300 dpi needs about 354 x 472 pixels.
    const QImage framed = cache.picture(photo, QSizeF(300, 400));
    QVERIFY2(framed.width() <= 360 && framed.width() >= 350,
             qPrintable(QString::number(framed.width())));
    QVERIFY(qAbs(framed.width() * 4 - framed.height() * 3) <= 4); // the proportions kept
    // A picture smaller than its frame needs is not blown up.
    const QString small = savePicture(m_dir, QStringLiteral("chica.png"), {30, 40}, Qt::gray);
    QCOMPARE(cache.picture(small, QSizeF(300, 400)).size(), QSize(30, 40));
    QCOMPARE(cache.picture(photo).size(), QSize(3000, 4000));
}

void TestEnginePictures::missingPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty name") << QString();
    QTest::newRow("no such file") << m_dir.filePath(QStringLiteral("no-existe.jpg"));
    QTest::newRow("a folder") << m_dir.path();
    QTest::newRow("not a picture") << QStringLiteral(__FILE__);
    // Opening either for reading would keep the print waiting for ever.
    const QString fifo = m_dir.filePath(QStringLiteral("foto-fifo.jpg"));
    QFile::remove(fifo);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("a FIFO") << fifo;
    QTest::newRow("a device") << QStringLiteral("/dev/zero");
}

void TestEnginePictures::missingPicture()
{
    QFETCH(QString, path);
    PictureCache cache;
    QVERIFY(cache.picture(path).isNull());
    QVERIFY(cache.picture(path, QSizeF(200, 300)).isNull());
    // Drawn on a page, it leaves an empty frame and says nothing.
    QImage page(200, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    renderItems(painter, {imageItem(path, QRectF(10, 10, 100, 100))}, cache);
    painter.end();
    QCOMPARE(page.pixelColor(60, 60), QColor(Qt::white));
}

void TestEnginePictures::pdfStoresARepeatedPictureOnce()
{
    // A noisy picture does not compress, so its size shows in the file.
    QImage noise(300, 300, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    const QString path = m_dir.filePath(QStringLiteral("ruido.png"));
    QVERIFY(noise.save(path));

    auto pdfSize = [&](int pages) {
        const QString pdf = m_dir.filePath(QStringLiteral("p%1.pdf").arg(pages));
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        PictureCache cache;
        Page page;
        page.items << imageItem(path, QRectF(100, 100, 300, 300));
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            renderPage(painter, page, writer.resolution() / 254.0, &cache);
        }
        painter.end();
        return QFileInfo(pdf).size();
    };
    const qint64 one = pdfSize(1);
    const qint64 ten = pdfSize(10);
    QVERIFY2(one > 50 * 1024, qPrintable(QString::number(one)));
    QVERIFY2(ten < one + 20 * 1024, qPrintable(QStringLiteral("%1 %2").arg(one).arg(ten)));
}

QTEST_MAIN(TestEnginePictures)
#include "tst_engine_pictures.moc"
