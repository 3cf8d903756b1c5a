#pragma once

#include <QImage>
#include <QList>

#include "engine/PageModel.h"
#include "engine/Renderer.h"

namespace engine {

class PreviewReader;

// Pages of a preview drawn as images, keeping only the few most recently used,
// so that a report of thousands of pages costs no more memory than a short one.
// Pictures are decoded per page and not kept: a badge report shows a different
// photograph on every label.
class PageImageCache final
{
public:
    explicit PageImageCache(const PreviewReader& reader, int capacity = 4);

    // The page drawn at `dotsPerTenthMm` device pixels per tenth of a millimetre,
    // for a screen of the given device pixel ratio.
    QImage image(int index, double dotsPerTenthMm, qreal devicePixelRatio = 1.0);
    // The page's display list (for search highlights and hit positions).
    const Page& page(int index);
    void clear();

private:
    struct Entry
    {
        int index = -1;
        Page page;
        QImage image;
        double scale = 0.0;
        qreal ratio = 1.0;
    };
    Entry& entry(int index);

    const PreviewReader& m_reader;
    int m_capacity;
    QList<Entry> m_entries; // most recently used first
};

// Draws a page onto a new white image of its size at the given scale.
QImage renderPageImage(const Page& page, double dotsPerTenthMm, qreal devicePixelRatio,
                       PictureCache* pictures);

} // namespace engine
