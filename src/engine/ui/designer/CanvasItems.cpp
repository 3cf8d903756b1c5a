/*
 * Paints the designer canvas. This covers the page with its shadow, grid, zone captions and bands,
 * and each layout object through renderItems. It also covers the table with its sample rows,
 * column borders and current column, and an overlay of guides, selection handles, rubber band and
 * column marker. Scene units are the page's own, so any size meant to stay fixed on screen is
 * multiplied by pixel(), the scene length of one screen pixel, and lines use cosmetic pens.
 * Setters that change an item's extent call prepareGeometryChange before storing the new value, so
 * the scene's index follows. Setters that only change the look call update.
 */
#include "engine/ui/designer/CanvasItems.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <cmath>

#include "engine/designer/DesignLook.h"
#include "engine/designer/TableGeometry.h"

namespace engine::ui {

namespace {

const QColor kGuideColor(0xE0, 0x3C, 0x8C);
const QColor kSelectionColor(0x1E, 0x6F, 0xD9);
const QColor kZoneColor(0x80, 0x90, 0xA8);

// One screen pixel in the painter's units.
double pixel(const QPainter* painter)
{
    // Only the horizontal scale is read. When one scene unit shows as 0.25 pixels, one pixel is 4
    // units; a non-positive scale falls back to 1.
    const double scale = painter->worldTransform().m11();
    return scale > 0 ? 1.0 / scale : 1.0;
}

QPen cosmeticPen(const QColor& color, Qt::PenStyle style = Qt::SolidLine, double width = 1.0)
{
    QPen pen(color, width, style);
    // A cosmetic pen's width is in device pixels, whatever the zoom.
    pen.setCosmetic(true);
    return pen;
}

// A caption in the painter's font, cut with an ellipsis where it would run past
// `width`: the captions keep their size on screen while the page shrinks.
QString fitted(const QPainter* painter, const QString& text, double width)
{
    // A negative width is taken as zero.
    return QFontMetricsF(painter->font()).elidedText(text, Qt::ElideRight, qMax(0.0, width));
}

void zoneCaption(QPainter* painter, const QRectF& page, double y, const QString& text)
{
    const double px = pixel(painter);
    QFont font = painter->font();
    // 11 screen pixels: at 4 units per pixel the font is 44 units tall, and never below 1.
    font.setPixelSize(qMax(1, int(std::lround(11 * px))));
    painter->setFont(font);
    painter->setPen(kZoneColor);
    // The caption sits 2 pixels below y, right-aligned 6 pixels in from the page's right edge, in
    // a box 16 pixels high.
    const QRectF box(page.left(), y + 2 * px, page.width() - 6 * px, 16 * px);
    painter->drawText(box, Qt::AlignRight | Qt::AlignTop, fitted(painter, text, box.width()));
}

} // namespace

// --- PageItem --------------------------------------------------------------------

PageItem::PageItem(const Look& look) : m_look(look)
{
    // Keeps the page beneath every other item.
    setZValue(-10000);
}

QRectF PageItem::boundingRect() const
{
    // The extra 30 units on the right and bottom take in the shadow. Each band also reaches 60
    // units up to take in the caption drawn above it.
    QRectF r = m_look.page.adjusted(0, 0, 30, 30);
    for (const Look::Band& band : m_look.bands)
        r = r.united(band.rect.adjusted(0, -60, 30, 30));
    return r;
}

void PageItem::paintGrid(QPainter* painter, const QRectF& area, const QRectF& exposed) const
{
    // A zero or negative step means no grid.
    if (!m_look.gridVisible || m_look.gridStep <= 0)
        return;
    const double px = pixel(painter);
    // No grid finer than a few pixels: it would only grey the page.
    double step = m_look.gridStep;
    // The step doubles until the lines are at least 6 screen pixels apart: step 50 at 20 units per
    // pixel gives 2.5, then 5, then 10 at step 200.
    while (step / px < 6)
        step *= 2;
    // Only the part being repainted gets grid lines.
    const QRectF r = area.intersected(exposed);
    painter->setPen(cosmeticPen(QColor(0xD5, 0xDB, 0xE5), Qt::DotLine));
    // Vertical lines fall on multiples of the step from scene x 0. Horizontal lines are counted
    // from the area's top, so each band's grid starts at its own top edge.
    for (double x = std::ceil(r.left() / step) * step; x <= r.right(); x += step)
        painter->drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    for (double y = std::ceil((r.top() - area.top()) / step) * step + area.top(); y <= r.bottom();
         y += step)
        painter->drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
}

void PageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    const double px = pixel(painter);
    const QRectF& page = m_look.page;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 60));
    // A shadow offset by 4 screen pixels goes down first, under the white page.
    painter->drawRect(page.translated(4 * px, 4 * px));
    painter->setBrush(Qt::white);
    painter->drawRect(page);
    paintGrid(painter, page, option->exposedRect);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(cosmeticPen(QColor(0x9A, 0xA4, 0xB4)));
    // The border goes after the grid so that it lies on top.
    painter->drawRect(page);

    // A negative tableBottom means no table: no zone captions and no dividing line.
    if (m_look.tableBottom >= 0) {
        // The header caption sits at the page's top, and the footer caption just under the footer
        // line.
        zoneCaption(painter, page, page.top(), QStringLiteral("Encabezado"));
        painter->setPen(cosmeticPen(kZoneColor, Qt::DashLine));
        painter->drawLine(QPointF(page.left(), m_look.tableBottom),
                          QPointF(page.right(), m_look.tableBottom));
        zoneCaption(painter, page, m_look.tableBottom, QStringLiteral("Pie de página"));
    }
    // Each band is painted like the page, with a cream fill and its caption just above its top
    // edge.
    for (const Look::Band& band : m_look.bands) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0, 0, 0, 60));
        painter->drawRect(band.rect.translated(4 * px, 4 * px));
        painter->setBrush(QColor(0xFF, 0xFD, 0xF2));
        painter->drawRect(band.rect);
        paintGrid(painter, band.rect, option->exposedRect);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(cosmeticPen(QColor(0x9A, 0xA4, 0xB4)));
        painter->drawRect(band.rect);
        QFont font = painter->font();
        font.setPixelSize(qMax(1, int(std::lround(12 * px))));
        painter->setFont(font);
        painter->setPen(QColor(0x50, 0x5A, 0x6A));
        const QString caption =
            band.empty ? band.caption + QStringLiteral(" (vacío: no se imprime)") : band.caption;
        const QRectF box(band.rect.left(), band.rect.top() - 20 * px, band.rect.width(), 18 * px);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignBottom,
                          fitted(painter, caption, box.width()));
    }
}

// --- ObjectItem ------------------------------------------------------------------

ObjectItem::ObjectItem(const LayoutObject& object, const QRectF& sceneRect, PictureCache& pictures,
                       const SymbolTable* symbols)
    : m_object(object), m_stored(sceneRect), m_shown(sceneRect), m_pictures(pictures)
{
    // The barcode's sample data is worked out once, at construction.
    if (object.kind == ObjectKind::Barcode)
        m_barcodeData = designer::sampleBarcodeData(object, symbols);
}

void ObjectItem::setShownRect(const QRectF& rect)
{
    // An equal rectangle leaves the geometry alone, so dragging without moving causes no scene
    // update.
    if (rect == m_shown)
        return;
    prepareGeometryChange();
    m_shown = rect;
}

QRectF ObjectItem::boundingRect() const
{
    // The margin is at least 20 units, or the pen width when that is wider, so thick outlines and
    // antialiased edges stay inside the bounds. normalized() handles rectangles dragged to
    // negative sizes.
    const double margin = qMax(20.0, m_object.penWidth);
    return m_shown.normalized().adjusted(-margin, -margin, margin, margin);
}

void ObjectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // save/restore keeps whatever renderItems sets on the painter from reaching the frame drawn
    // next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    renderItems(*painter, designer::objectLook(m_object, m_shown, m_barcodeData), m_pictures);
    painter->restore();
    // Boxes whose ink does not show their extent get a faint frame (not printed).
    const bool framed = m_object.kind == ObjectKind::Text || m_object.kind == ObjectKind::Barcode ||
                        (m_object.kind == ObjectKind::Rect && !m_object.pen.isValid());
    if (framed) {
        painter->setPen(cosmeticPen(QColor(0xB8, 0xC4, 0xD6), Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_shown.normalized());
    }
}

// --- TableItem -------------------------------------------------------------------

TableItem::TableItem(const TableObject& table, PictureCache& pictures)
    : m_table(table), m_pictures(pictures)
{
}

void TableItem::setShownTable(const TableObject& table)
{
    // The new table may differ in size, so the bounds are announced before it is stored.
    prepareGeometryChange();
    m_table = table;
    update();
}

void TableItem::setCurrentColumn(int column)
{
    m_currentColumn = column;
    update();
}

QRectF TableItem::boundingRect() const
{
    QRectF r = m_table.rect;
    // Columns may reach past the table's right edge, and the bounds widen to the last column edge.
    const QList<double> edges = designer::columnEdges(m_table);
    r.setRight(qMax(r.right(), edges.last()));
    return r.adjusted(-20, -20, 20, 20);
}

void TableItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double px = pixel(painter);
    const QRectF& rect = m_table.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    renderItems(*painter, designer::tableLook(m_table, designer::kSampleRows), m_pictures);
    painter->restore();

    // The body the rows fill, down to the table's bottom edge.
    const double rowsTop =
        rect.top() + m_table.headerHeight + designer::kSampleRows * m_table.rowHeight;
    // The hatched body shows only when the sample rows end above the table's bottom.
    if (rowsTop < rect.bottom()) {
        const QRectF body(rect.left(), rowsTop, rect.width(), rect.bottom() - rowsTop);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(QColor(0xC8, 0xD2, 0xE0, 90), Qt::BDiagPattern));
        painter->drawRect(body);
        QFont font = painter->font();
        font.setPixelSize(qMax(1, int(std::lround(12 * px))));
        painter->setFont(font);
        painter->setPen(kZoneColor);
        painter->drawText(body, Qt::AlignCenter,
                          fitted(painter,
                                 QStringLiteral("Una fila por registro, hasta aquí en cada página"),
                                 body.width()));
    }
    // With no columns, a hint fills the header and two row heights under it.
    if (m_table.columns.isEmpty()) {
        QFont font = painter->font();
        font.setPixelSize(qMax(1, int(std::lround(12 * px))));
        painter->setFont(font);
        painter->setPen(kZoneColor);
        const QRectF box = designer::headerRect(m_table).adjusted(0, 0, 0, 2 * m_table.rowHeight);
        painter->drawText(
            box, Qt::AlignCenter,
            fitted(painter, QStringLiteral("Arrastre aquí los campos para formar las columnas"),
                   box.width()));
    }
    // Column borders, which the mouse drags.
    const QList<double> edges = designer::columnEdges(m_table);
    painter->setPen(cosmeticPen(QColor(0x90, 0xA8, 0xC8), Qt::DotLine));
    for (double x : edges)
        painter->drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    painter->setPen(cosmeticPen(QColor(0x90, 0xA8, 0xC8), Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    // The small tolerance keeps rounding from raising the mark. The red line runs along the top
    // from the table's right edge to the last column edge.
    if (edges.last() > rect.right() + 1e-6) {
        // Columns past the table's right edge would print off the table's band.
        painter->setPen(cosmeticPen(QColor(0xD0, 0x30, 0x30), Qt::SolidLine, 2));
        painter->drawLine(QPointF(rect.right(), rect.top()), QPointF(edges.last(), rect.top()));
    }
    // -1 means no current column. The column is drawn only when both of its edges exist.
    if (m_currentColumn >= 0 && m_currentColumn + 1 < edges.size()) {
        const QRectF column(edges[m_currentColumn], rect.top(),
                            edges[m_currentColumn + 1] - edges[m_currentColumn], rect.height());
        painter->setPen(cosmeticPen(kSelectionColor, Qt::SolidLine, 2));
        painter->setBrush(QColor(0x1E, 0x6F, 0xD9, 30));
        painter->drawRect(column);
    }
}

// --- OverlayItem -----------------------------------------------------------------

OverlayItem::OverlayItem()
{
    // Lies above every item, and takes no mouse buttons, so clicks reach the items underneath.
    setZValue(1000);
    setAcceptedMouseButtons(Qt::NoButton);
}

void OverlayItem::setSelection(const QList<Selected>& selection)
{
    prepareGeometryChange();
    m_selection = selection;
    update();
}

void OverlayItem::setRubberBand(const QRectF& band)
{
    prepareGeometryChange();
    m_band = band;
    update();
}

// Guides span m_extent, which the bounds already cover, so an update is enough.
void OverlayItem::setGuides(std::optional<double> x, std::optional<double> y)
{
    m_guideX = x;
    m_guideY = y;
    update();
}

void OverlayItem::setColumnMarker(const QLineF& marker)
{
    prepareGeometryChange();
    m_columnMarker = marker;
    update();
}

void OverlayItem::setSceneExtent(const QRectF& extent)
{
    prepareGeometryChange();
    // No update is asked here; only the bounds change.
    m_extent = extent;
}

QRectF OverlayItem::boundingRect() const
{
    QRectF r = m_extent;
    for (const Selected& s : m_selection)
        r = r.united(s.rect.normalized());
    if (!m_band.isNull())
        r = r.united(m_band.normalized());
    // The 100-unit margin leaves room for the handles drawn around the selection's edges.
    return r.adjusted(-100, -100, 100, 100);
}

void OverlayItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double px = pixel(painter);
    // Without antialiasing, the guide and selection lines stay crisp single pixels.
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (m_guideX || m_guideY) {
        painter->setPen(cosmeticPen(kGuideColor, Qt::DashLine));
        if (m_guideX)
            painter->drawLine(QPointF(*m_guideX, m_extent.top()),
                              QPointF(*m_guideX, m_extent.bottom()));
        if (m_guideY)
            painter->drawLine(QPointF(m_extent.left(), *m_guideY),
                              QPointF(m_extent.right(), *m_guideY));
    }
    for (const Selected& s : m_selection) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(cosmeticPen(kSelectionColor, Qt::DashLine));
        // A line uses the rectangle as given, not normalized, so it keeps its direction from one
        // corner to the other.
        if (s.isLine)
            painter->drawLine(s.rect.topLeft(), s.rect.bottomRight());
        else
            painter->drawRect(s.rect.normalized());
        if (!s.handles)
            continue;
        // Handles are kHandlePixels screen pixels across, whatever the zoom.
        const double h = kHandlePixels * px;
        painter->setPen(cosmeticPen(kSelectionColor));
        painter->setBrush(Qt::white);
        QList<QPointF> points;
        const QRectF r = s.rect.normalized();
        // A line gets a handle at each end. A rectangle gets eight: its corners and the midpoints
        // of its sides.
        if (s.isLine)
            points = {s.rect.topLeft(), s.rect.bottomRight()};
        else
            points = {r.topLeft(),     QPointF(r.center().x(), r.top()),
                      r.topRight(),    QPointF(r.right(), r.center().y()),
                      r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                      r.bottomLeft(),  QPointF(r.left(), r.center().y())};
        for (const QPointF& p : points)
            painter->drawRect(QRectF(p.x() - h / 2, p.y() - h / 2, h, h));
    }
    // A null rectangle means no rubber band is being dragged.
    if (!m_band.isNull()) {
        painter->setPen(cosmeticPen(kSelectionColor));
        painter->setBrush(QColor(0x1E, 0x6F, 0xD9, 40));
        painter->drawRect(m_band.normalized());
    }
    // A null line means no column is being dropped; the marker is 3 pixels wide.
    if (!m_columnMarker.isNull()) {
        painter->setPen(cosmeticPen(kGuideColor, Qt::SolidLine, 3));
        painter->drawLine(m_columnMarker);
    }
}

} // namespace engine::ui
