// The canvas's mouse: picking, moving and resizing items, the rubber band,
// drawing new objects and dragging the table's columns.
#include "engine/ui/designer/DesignCanvas.h"

#include <QApplication>
#include <QMouseEvent>

#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/designer/TableGeometry.h"
#include "engine/ui/designer/CanvasItems.h"
#include "engine/ui/designer/DesignScene.h"

namespace engine::ui {

using designer::kTableItem;

namespace {

// The size an object gets from a click without a drag.
QSizeF defaultSize(ObjectKind kind)
{
    // A line has zero height, so a clicked line is horizontal. The return after the switch covers
    // any value outside the listed kinds.
    switch (kind) {
    case ObjectKind::Text:
        return {600, 60};
    case ObjectKind::Line:
        return {600, 0};
    case ObjectKind::Rect:
        return {400, 300};
    case ObjectKind::Image:
        return {300, 350};
    case ObjectKind::Barcode:
        return {500, 150};
    }
    return {400, 100};
}

} // namespace

// Collects the scene rects of every object not in moving. The table's rect is added too, in a List
// layout with the table present, unless the table is moving. This way a dragged item never snaps
// to itself. The tolerance is six device pixels in scene units: where pixel() is 2.5, that is 15
// units.
designer::Snapper DesignCanvas::snapperExcluding(const QList<int>& moving) const
{
    const Layout& layout = m_document.layout();
    const designer::Surface surface(layout);
    QList<QRectF> others;
    for (const LayoutObject& o : layout.objects)
        if (!moving.contains(o.id))
            others << surface.sceneRect(o.id);
    if (layout.type == ProjectType::List && layout.table.present && !moving.contains(kTableItem))
        others << layout.table.rect;
    designer::SnapSettings settings = m_snap;
    settings.tolerance = 6 * pixel();
    return designer::Snapper(settings, others, surface.pageRect());
}

// Records the press and chooses m_pressAction by checking, in order: a drawing tool, a grip of a
// selected item, a column border, a header column, empty space, a Ctrl toggle, and finally a move.
// m_drag stays Press until mouseMoveEvent sees enough travel, so a plain click never moves
// anything.
void DesignCanvas::startPress(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    const Layout& layout = m_document.layout();
    const designer::Surface surface(layout);
    m_pressPoint = point;
    m_drag = Drag::Press;
    m_pressAction = Drag::None;
    m_startRects.clear();
    // Kept so a Ctrl rubber band can add to the selection as it stood before this press.
    m_selectionAtPress = m_document.selection();
    // With a tool armed, every press draws and picking is skipped.
    if (m_tool) {
        m_pressAction = Drag::Draw;
        return;
    }
    const double tolerance = 5 * pixel();
    const double grip = OverlayItem::kHandlePixels * pixel();

    // A grip of a selected item.
    const bool several = m_document.selection().size() > 1;
    for (int item : m_document.selection()) {
        if (item == kTableItem && several)
            continue;
        const LayoutObject* o = layout.object(item);
        const QRectF rect = surface.sceneRect(item);
        const designer::Handle handle =
            designer::handleAt(rect, o && o->kind == ObjectKind::Line, point, grip);
        if (handle != designer::Handle::None) {
            m_pressAction = Drag::Resize;
            m_resizeItem = item;
            m_handle = handle;
            // Only the resized item's start rect is stored; dragTo reads it back through
            // m_resizeItem.
            m_startRects.insert(item, rect);
            return;
        }
    }
    // A negative result means nothing lies within tolerance, which the hit < 0 tests below rely
    // on.
    const int hit = surface.itemAt(point, tolerance);
    // The table's column borders and headers.
    if (layout.type == ProjectType::List && layout.table.present &&
        (hit == kTableItem || hit < 0)) {
        const TableObject& table = layout.table;
        const int border = designer::columnBorderAt(table, point, tolerance);
        // Grabbing a border selects the table alone, replacing any other selection.
        if (border >= 0) {
            m_document.setSelection({kTableItem});
            m_pressAction = Drag::ColumnResize;
            m_column = border;
            // The width at press time; dragTo adds the mouse's horizontal travel to it.
            m_columnStartWidth = table.columns[border].width;
            return;
        }
        const int column = designer::columnPickedAt(table, point, tolerance);
        // Moving a column needs the press inside the header band and on the table itself, not
        // merely near it.
        if (hit == kTableItem && column >= 0 && designer::headerRect(table).contains(point)) {
            m_document.setSelection({kTableItem});
            m_document.setCurrentColumn(column);
            m_pressAction = Drag::ColumnMove;
            m_column = column;
            return;
        }
    }
    // Without Ctrl, an empty press clears the selection at once. With Ctrl the selection is kept,
    // and finishDrag joins it to the band's items.
    if (hit < 0) {
        if (!(modifiers & Qt::ControlModifier))
            m_document.setSelection({});
        m_pressAction = Drag::Rubber;
        return;
    }
    QList<int> selection = m_document.selection();
    // A Ctrl click toggles the hit item and leaves m_pressAction as None, so a drag that follows
    // does nothing.
    if (modifiers & Qt::ControlModifier) {
        if (selection.contains(hit))
            selection.removeAll(hit);
        else
            selection << hit;
        m_document.setSelection(selection);
        return;
    }
    // Pressing an item that is already selected keeps the whole selection, so the group drags
    // together.
    if (!selection.contains(hit))
        m_document.setSelection({hit});
    // A click among the cells picks their column, as one in the header does;
    // the frame and the body under the sample rows take the whole table.
    if (hit == kTableItem)
        m_document.setCurrentColumn(m_document.selection().size() == 1
                                        ? designer::columnPickedAt(layout.table, point, tolerance)
                                        : -1);
    // Every selected item's start rect is stored; a Move translates all of them by one shared
    // offset.
    for (int item : m_document.selection())
        m_startRects.insert(item, surface.sceneRect(item));
    m_pressAction = Drag::Move;
}

// Called on each mouse move once the press has become a drag, and once more at release. It changes
// only the scene's feedback; the document is untouched until finishDrag.
void DesignCanvas::dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    const bool snap = !(modifiers & Qt::AltModifier); // Alt places freely
    switch (m_drag) {
    case Drag::None:
    case Drag::Press:
        return;
    case Drag::Move: {
        QRectF bounds;
        // The moving items' bounds form one box, so the group snaps as a unit: rects (0,0,100,50)
        // and (200,0,100,50) give a box 300 wide.
        for (const QRectF& r : std::as_const(m_startRects))
            bounds = bounds.isNull() ? r.normalized() : bounds.united(r.normalized());
        // When unsnapped, the offset is the raw mouse travel with no guides.
        designer::Snapped offset{point - m_pressPoint, {}, {}};
        if (snap)
            offset = snapperExcluding(m_startRects.keys()).snapMove(bounds, point - m_pressPoint);
        m_dragRects.clear();
        for (auto it = m_startRects.cbegin(); it != m_startRects.cend(); ++it)
            m_dragRects.insert(it.key(), it.value().translated(offset.value));
        m_scene->showMoved(m_dragRects);
        m_scene->setGuides(offset.guideX, offset.guideY);
        return;
    }
    case Drag::Resize: {
        designer::Snapped to{point, {}, {}};
        // Only the mouse point snaps; dragHandle then moves the grabbed handle of the start rect
        // to it.
        if (snap)
            to = snapperExcluding({m_resizeItem}).snapPoint(point);
        m_dragRects = {{m_resizeItem, designer::dragHandle(m_startRects.value(m_resizeItem),
                                                           m_handle, to.value)}};
        m_scene->showMoved(m_dragRects);
        m_scene->setGuides(to.guideX, to.guideY);
        return;
    }
    case Drag::Rubber:
        // Normalised, so dragging up or to the left still gives a positive width and height.
        m_dragRect = QRectF(m_pressPoint, point).normalized();
        m_scene->setRubberBand(m_dragRect);
        return;
    case Drag::ColumnResize: {
        // A copy, changed only for display; the document keeps the old width until release.
        TableObject table = m_document.layout().table;
        const double left = designer::columnEdges(table)[m_column];
        // With a left edge at 500 and a start width of 300, moving the mouse 40 units right gives
        // a right edge of 840.
        double right = left + m_columnStartWidth + point.x() - m_pressPoint.x();
        if (snap)
            right = snapperExcluding({kTableItem}).snapPoint(QPointF(right, point.y())).value.x();
        // The width never drops below kMinimumColumnWidth, however far left the mouse goes, and it
        // is kept for finishDrag.
        m_columnWidth = qMax(designer::kMinimumColumnWidth, right - left);
        table.columns[m_column].width = m_columnWidth;
        m_scene->showTable(table);
        return;
    }
    case Drag::ColumnMove:
        m_scene->setColumnMarker(columnMarker(point));
        return;
    case Drag::Draw: {
        // Both corners snap, the press point included, so a drawn box starts on a guide too.
        const designer::Snapper snapper = snapperExcluding({});
        const QPointF a = snap ? snapper.snapPoint(m_pressPoint).value : m_pressPoint;
        const QPointF b = snap ? snapper.snapPoint(point).value : point;
        // A line keeps the direction it was drawn in; a box is a box.
        m_dragRect = *m_tool == ObjectKind::Line ? QRectF(a, b) : QRectF(a, b).normalized();
        m_scene->setRubberBand(QRectF(a, b).normalized());
        return;
    }
    }
}

// A vertical line at the edge where a moved or dropped column would land. It runs from the table's
// top down across the header and three rows.
QLineF DesignCanvas::columnMarker(const QPointF& point) const
{
    const TableObject& table = m_document.layout().table;
    const int index = designer::insertionIndex(table, point.x());
    const double x = designer::columnEdges(table)[index];
    return QLineF(x, table.rect.top(), x,
                  table.rect.top() + table.headerHeight + 3 * table.rowHeight);
}

// Resets the drag state and clears the feedback first, then commits according to the kind of drag;
// each committing branch makes a single editor call.
void DesignCanvas::finishDrag(const QPointF& point)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    m_scene->clearFeedback();
    switch (drag) {
    case Drag::None:
        break;
    case Drag::Press:
        // The mouse never passed the drag distance. Only a drawing tool acts on such a click; the
        // selection stays as startPress set it.
        if (m_pressAction == Drag::Draw && m_tool) {
            // A click without a drag places an object of the usual size.
            const QPointF at = snapperExcluding({}).snapPoint(m_pressPoint).value;
            m_editor.addObject(*m_tool, QRectF(at, defaultSize(*m_tool)));
            // A tool places a single object and is then disarmed.
            setTool(std::nullopt);
            Q_EMIT toolFinished();
        }
        break;
    case Drag::Move:
    case Drag::Resize: {
        // Moves and resizes both commit the rects from the last dragTo as one placement, differing
        // only in the undo label.
        QList<designer::Editor::Placement> placements;
        for (auto it = m_dragRects.cbegin(); it != m_dragRects.cend(); ++it)
            placements.append({it.key(), it.value()});
        m_editor.place(placements, drag == Drag::Move ? QStringLiteral("mover")
                                                      : QStringLiteral("cambiar tamaño"));
        break;
    }
    case Drag::Rubber: {
        QList<int> items = designer::Surface(m_document.layout()).itemsIn(m_dragRect);
        // The modifiers are read at release. With Ctrl, the band's items are appended to the
        // selection from before the press.
        if (QApplication::keyboardModifiers() & Qt::ControlModifier)
            items = m_selectionAtPress + items;
        m_document.setSelection(items);
        break;
    }
    case Drag::ColumnResize:
        m_editor.resizeColumn(m_column, m_columnWidth);
        break;
    case Drag::ColumnMove: {
        // insertionIndex counts slots before the column is removed. With five columns, moving
        // column 1 to slot 4 targets index 3 once column 1 is taken out.
        int target = designer::insertionIndex(m_document.layout().table, point.x());
        if (target > m_column)
            --target;
        m_editor.moveColumn(m_column, target);
        break;
    }
    case Drag::Draw: {
        QRectF rect = m_dragRect;
        // Boxes are grown to kMinimumSize in each direction; lines are left as drawn.
        if (*m_tool != ObjectKind::Line) {
            rect.setWidth(qMax(rect.width(), designer::kMinimumSize));
            rect.setHeight(qMax(rect.height(), designer::kMinimumSize));
        }
        m_editor.addObject(*m_tool, rect);
        setTool(std::nullopt);
        Q_EMIT toolFinished();
        break;
    }
    }
    m_dragRects.clear();
}

// Drops the feedback and pending rects without committing; nothing has reached the editor before
// release, so the document is unchanged.
void DesignCanvas::cancelDrag()
{
    m_drag = Drag::None;
    m_dragRects.clear();
    m_scene->clearFeedback();
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken first so arrow keys and Escape reach keyPressEvent after a click.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // The press is kept in device pixels, so the drag threshold is measured on screen whatever the
    // zoom.
    m_pressPixel = event->position().toPoint();
    startPress(mapToScene(m_pressPixel), event->modifiers());
    event->accept();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    // Emitted on every move, button or not, since mouse tracking is on.
    Q_EMIT cursorMoved(point);
    // After startDragDistance pixels of Manhattan travel, the press becomes its planned action,
    // which may be None.
    if (m_drag == Drag::Press && (event->position().toPoint() - m_pressPixel).manhattanLength() >=
                                     QApplication::startDragDistance())
        m_drag = m_pressAction;
    if (m_drag != Drag::None && m_drag != Drag::Press && (event->buttons() & Qt::LeftButton))
        dragTo(point, event->modifiers());
    event->accept();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    // None means the press was not a left press here, or Escape cancelled it.
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const QPointF point = mapToScene(event->position().toPoint());
    // A final dragTo makes the commit use the release position rather than the last move event.
    if (m_drag != Drag::Press)
        dragTo(point, event->modifiers());
    finishDrag(point);
    event->accept();
}

} // namespace engine::ui
