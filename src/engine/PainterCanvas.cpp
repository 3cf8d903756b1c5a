/*
 * Draws the renderer's primitives with a QPainter: text as glyph runs at x offsets already
 * computed, lines and rectangles with flat-capped, mitred pens, and barcode bars as unsmoothed
 * black rectangles. Each call sets the pen and brush it needs, and rect puts the brush back to
 * none, so calls may come in any order.
 */
#include "engine/PainterCanvas.h"

#include <QGlyphRun>
#include <QPainter>

#include "engine/FontFace.h"
#include "engine/TextLayout.h"

namespace engine {

namespace {

// An invalid colour gives no pen, so nothing is stroked. A negative width is raised to zero, which
// in Qt is a one-pixel cosmetic pen. Flat caps end a line exactly at its end points instead of
// half a width beyond them.
QPen penFor(const QColor& color, double width)
{
    if (!color.isValid())
        return Qt::NoPen;
    QPen pen(color);
    pen.setWidthF(qMax(0.0, width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

} // namespace

void PainterCanvas::text(const PlacedText& run, const QColor& color)
{
    if (run.glyphs.isEmpty())
        return;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(run.glyphs.size());
    positions.reserve(run.glyphs.size());
    // run.text and run.x are indexed alongside run.glyphs, so they must be at least as long. All
    // glyphs share the origin's baseline, and each x is an offset from the origin.
    for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
        glyphs.append(run.face->paintGlyph(run.text[i], run.glyphs[i]));
        positions.append(QPointF(run.origin.x() + run.x[i], run.origin.y()));
    }
    QGlyphRun glyphRun;
    glyphRun.setRawFont(run.face->paintFont(run.size));
    glyphRun.setGlyphIndexes(glyphs);
    glyphRun.setPositions(positions);
    m_painter.setPen(color);
    // The positions are already absolute, so the run is drawn at the zero point.
    m_painter.drawGlyphRun(QPointF(), glyphRun);
}

void PainterCanvas::line(const QPointF& from, const QPointF& to, const QColor& color, double width)
{
    m_painter.setPen(penFor(color, width));
    m_painter.drawLine(from, to);
}

void PainterCanvas::rect(const QRectF& rect, const QColor& fill, const QColor& pen,
                         double penWidth)
{
    m_painter.setPen(penFor(pen, penWidth));
    m_painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_painter.drawRect(rect);
    m_painter.setBrush(Qt::NoBrush);
}

void PainterCanvas::bars(const QList<QRectF>& bars)
{
    // Save and restore keep the antialiasing, pen and brush changes from leaking into later calls.
    m_painter.save();
    // Crisp module edges: a scanner reads hard bars better than smoothed ones.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::black);
    for (const QRectF& bar : bars)
        m_painter.drawRect(bar);
    m_painter.restore();
}

void PainterCanvas::image(const QRectF& target, const QImage& image, const QString& source)
{
    (void)source;
    m_painter.drawImage(target, image);
}

} // namespace engine
