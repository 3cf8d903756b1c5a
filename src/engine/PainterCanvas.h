#pragma once

#include "engine/Canvas.h"

class QPainter;

namespace engine {

// The canvas of the screen and the printer: a QPainter whose coordinates are
// already tenths of a millimetre. Text goes as glyph runs at the positions the
// renderer worked out, so the screen shows what the PDF holds.
class PainterCanvas final : public Canvas
{
public:
    explicit PainterCanvas(QPainter& painter) : m_painter(painter) {}

    void text(const PlacedText& run, const QColor& color) override;
    void line(const QPointF& from, const QPointF& to, const QColor& color, double width) override;
    void rect(const QRectF& rect, const QColor& fill, const QColor& pen, double penWidth) override;
    void bars(const QList<QRectF>& bars) override;
    void image(const QRectF& target, const QImage& image, const QString& source) override;

private:
    QPainter& m_painter;
};

} // namespace engine
