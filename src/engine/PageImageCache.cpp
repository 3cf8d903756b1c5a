/*
 * Draws preview pages into images and keeps a short most-recently-used list of pages read from a
 * PreviewReader, each with its last drawn image. entry finds or loads a page, moves it to the
 * front and drops the oldest entries beyond the capacity. image redraws a page only when it has no
 * image or the scale or ratio has changed, and then frees the images drawn at other sizes.
 */
#include "engine/PageImageCache.h"

#include <cmath>

#include <QPainter>

#include "engine/PreviewFile.h"

namespace engine {

QImage renderPageImage(const Page& page, double dotsPerTenthMm, qreal devicePixelRatio,
                       PictureCache* pictures)
{
    // Device pixels per tenth of a millimetre, e.g. 0.2 at ratio 2 turns a 2100-wide page into
    // ceil(420) = 420 pixels.
    const double scale = dotsPerTenthMm * devicePixelRatio;
    // A page without a size (a damaged file) is shown as an A4 sheet.
    const QSizeF paper = page.size.isEmpty() ? QSizeF(2100.0, 2970.0) : page.size;
    // ceil keeps a partial pixel at the edge, and the minimum of 1 keeps the image valid for tiny
    // or zero scales.
    const QSize size(std::max(1, static_cast<int>(std::ceil(paper.width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(paper.height() * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, page, scale, pictures);
    painter.end();
    // With the ratio set, the image is laid out at its logical size on high-density screens.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

PageImageCache::PageImageCache(const PreviewReader& reader, int capacity)
    : m_reader(reader), m_capacity(std::max(1, capacity))
{
}

PageImageCache::Entry& PageImageCache::entry(int index)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].index == index) {
            if (i > 0)
                m_entries.move(i, 0);
            return m_entries.first();
        }
    }
    Entry fresh;
    fresh.index = index;
    fresh.page = m_reader.page(index);
    m_entries.prepend(std::move(fresh));
    // The constructor makes the capacity at least 1, so the entry just prepended is never removed
    // here.
    while (m_entries.size() > m_capacity)
        m_entries.removeLast();
    return m_entries.first();
}

const Page& PageImageCache::page(int index)
{
    return entry(index).page;
}

QImage PageImageCache::image(int index, double dotsPerTenthMm, qreal devicePixelRatio)
{
    Entry& e = entry(index);
    if (e.image.isNull() || !qFuzzyCompare(e.scale, dotsPerTenthMm) ||
        !qFuzzyCompare(e.ratio, devicePixelRatio)) {
        // No picture cache is passed, so pictures are decoded for this drawing only.
        e.image = renderPageImage(e.page, dotsPerTenthMm, devicePixelRatio, nullptr);
        e.scale = dotsPerTenthMm;
        e.ratio = devicePixelRatio;
        // Pages drawn at another size will not be shown again as they are; at a
        // high zoom each weighs tens of megabytes.
        for (Entry& other : m_entries) {
            // The entry just drawn matches both values, so it keeps its image.
            if (!qFuzzyCompare(other.scale, dotsPerTenthMm) ||
                !qFuzzyCompare(other.ratio, devicePixelRatio))
                other.image = QImage();
        }
    }
    return e.image;
}

// Drops pages as well as images, so the next access reads each page from the reader again.
void PageImageCache::clear()
{
    m_entries.clear();
}

} // namespace engine
