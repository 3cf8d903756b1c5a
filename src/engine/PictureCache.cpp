#include "engine/PictureCache.h"

#include <QBuffer>
#include <QImageReader>

#include <cmath>
#include <optional>

#include "base/WholeFile.h"

namespace engine {

namespace {

constexpr double kDotsPerTenthMm = 300.0 / 254.0;

// The size to decode a picture of `full` pixels at so that it still prints
// sharply in `frame`: no more than 300 dpi of the frame's larger proportional
// fit, never larger than the picture itself.
QSize decodeSize(const QSize& full, const QSizeF& frame)
{
    if (frame.isEmpty() || full.isEmpty())
        return full;
    const QSize wanted(std::max(1, int(std::ceil(frame.width() * kDotsPerTenthMm))),
                       std::max(1, int(std::ceil(frame.height() * kDotsPerTenthMm))));
    // The picture is shown inside the frame keeping its proportions.
    const QSize fitted = full.scaled(wanted, Qt::KeepAspectRatio);
    if (fitted.width() >= full.width() || fitted.height() >= full.height())
        return full;
    return fitted;
}

// The largest picture file read: a photograph or logo is far smaller.
constexpr qint64 kMaxPictureBytes = 64LL * 1024 * 1024;

QImage load(const QString& path, const QSizeF& frame)
{
    // A name that is no file is answered without asking the image plugins,
    // which would warn on standard error about an empty name. A FIFO or a
    // device named as a photograph is never opened for reading (the print
    // would wait on it for ever), nor is a file larger than any picture.
    if (path.isEmpty())
        return {};
    std::optional<QByteArray> bytes = base::wholefile::read(path, kMaxPictureBytes);
    if (!bytes)
        return {};
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const QSize wanted = decodeSize(full, frame);
    if (wanted.isValid() && wanted != full)
        reader.setScaledSize(wanted);
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QString keyFor(const QString& path, const QSizeF& frame)
{
    if (frame.isEmpty())
        return path;
    return path + QLatin1Char('|') + QString::number(qRound(frame.width())) + QLatin1Char('x') +
           QString::number(qRound(frame.height()));
}

} // namespace

PictureCache::PictureCache(qint64 budgetBytes) : m_pictures(std::max<qint64>(1, budgetBytes / 1024))
{
}

QImage PictureCache::picture(const QString& path, const QSizeF& frame)
{
    const QString key = keyFor(path, frame);
    if (const QImage* known = m_pictures.object(key))
        return *known;
    QImage image = load(path, frame);
    // A picture larger than the whole budget is handed out but not kept.
    const qint64 cost = std::max<qint64>(1, image.sizeInBytes() / 1024);
    if (cost <= m_pictures.maxCost())
        m_pictures.insert(key, new QImage(image), cost);
    return image;
}

} // namespace engine
