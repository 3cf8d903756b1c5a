#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include "engine/PageModel.h"

class QPainter;

namespace engine {

// Images drawn on pages, loaded once per file. Handing the same QImage to the
// painter again lets a PDF writer store the picture once however many pages
// show it. A file that cannot be read is remembered as a null image.
class ImageCache final
{
public:
    const QImage& image(const QString& path);
    void clear() { m_images.clear(); }

private:
    QHash<QString, QImage> m_images;
};

// Draws a page onto any painter (screen, printer, PDF, picture). `dotsPerTenthMm`
// converts the page's tenths of a millimetre into device units. Pass a cache
// that lives as long as the document when several pages are drawn.
void renderPage(QPainter& painter, const Page& page, double dotsPerTenthMm,
                ImageCache* images = nullptr);

// Draws a list of items in the painter's current coordinate system, which must
// already be in tenths of a millimetre (used for pages and single labels).
void renderItems(QPainter& painter, const QList<DrawItem>& items, ImageCache& images);

} // namespace engine
