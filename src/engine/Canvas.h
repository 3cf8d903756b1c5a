#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace engine {

struct PlacedText;

// What the renderer draws a page with: placed glyphs, lines, rectangles and
// pictures, in tenths of a millimetre from the top-left corner. The screen and
// the printer paint them with QPainter, the PDF writer writes them as PDF
// operators: where every glyph goes is worked out once, by the renderer.
class Canvas
{
public:
    virtual ~Canvas() = default;
    virtual void text(const PlacedText& run, const QColor& color) = 0;
    virtual void line(const QPointF& from, const QPointF& to, const QColor& color,
                      double width) = 0;
    // An invalid colour draws no fill, or no frame.
    virtual void rect(const QRectF& rect, const QColor& fill, const QColor& pen,
                      double penWidth) = 0;
    // The bars of a barcode: hard-edged black rectangles.
    virtual void bars(const QList<QRectF>& bars) = 0;
    // `source` names the picture's file, so that an output can keep one copy.
    virtual void image(const QRectF& target, const QImage& image, const QString& source) = 0;
};

} // namespace engine
