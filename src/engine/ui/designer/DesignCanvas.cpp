/*
 * Sets up the view onto the design scene and handles everything except the mouse drags: zoom,
 * keys, the wheel, double clicks and drops from the data panel. Zoom is stored as a factor over
 * the page's true size and applied as one uniform transform. The fit modes recompute that factor
 * from the viewport each time it is applied, and resizeEvent re-applies them. Keys and drops
 * change the document only through the editor. viewMoved is emitted on every scroll, resize and
 * zoom so the rulers can follow.
 */
#include "engine/ui/designer/DesignCanvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "engine/designer/Document.h"
#include "engine/designer/Editor.h"
#include "engine/designer/Surface.h"
#include "engine/designer/TableGeometry.h"
#include "engine/ui/designer/CanvasItems.h"
#include "engine/ui/designer/DesignScene.h"

namespace engine::ui {

using designer::kTableItem;

namespace {

// Presets walked by zoomStep; the first and last match kMinimumZoom and kMaximumZoom.
constexpr double kZoomSteps[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
constexpr double kStep = 10.0;       // an arrow key: 1 mm
constexpr double kLargeStep = 100.0; // with Shift: 1 cm
constexpr int kFitMargin = 4;        // pixels to spare when the page is fitted

// Parses the "name, line break, type" payload that DataTreeModel::mimeData writes. It splits at
// the last line break, so a name may itself hold breaks. It fails when the format is absent, or
// when the break is missing or first, which would mean an empty name. Any code other than 1 or 2
// becomes Text; an unparsable code also becomes Text, since toInt gives 0.
bool readName(const QMimeData* mime, QString* name, ValueType* type)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(DesignCanvas::kNameMimeType)))
        return false;
    const QString payload =
        QString::fromUtf8(mime->data(QString::fromLatin1(DesignCanvas::kNameMimeType)));
    const qsizetype cut = payload.lastIndexOf(u'\n');
    if (cut <= 0)
        return false;
    *name = payload.left(cut);
    const int code = payload.mid(cut + 1).toInt();
    *type = code == 1 ? ValueType::Number : code == 2 ? ValueType::Date : ValueType::Text;
    return true;
}

} // namespace

DesignCanvas::DesignCanvas(designer::Document& document, designer::Editor& editor, QWidget* parent)
    : QGraphicsView(parent), m_document(document), m_editor(editor),
      m_scene(new DesignScene(document, this))
{
    setScene(m_scene);
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    applyZoom();
}

// The transform scales both axes equally, so m11 alone gives the scale; a non-positive scale falls
// back to 1.
double DesignCanvas::pixel() const
{
    const double scale = transform().m11();
    return scale > 0 ? 1.0 / scale : 1.0;
}

void DesignCanvas::setZoom(double factor)
{
    m_zoomMode = ZoomMode::Factor;
    // An explicit factor leaves any fit mode and is clamped to the zoom limits.
    m_zoom = qBound(kMinimumZoom, factor, kMaximumZoom);
    applyZoom();
}

void DesignCanvas::setZoomMode(ZoomMode mode)
{
    m_zoomMode = mode;
    applyZoom();
}

// Up takes the first preset above the current zoom and down takes the last one below. The 1e-6
// slack stops a zoom equal to a preset from matching itself. After a fit to 1.1, up gives 1.25 and
// down gives 1.0; at 4.0 nothing is above, so the zoom stays.
void DesignCanvas::zoomStep(int direction)
{
    double next = m_zoom;
    if (direction > 0) {
        for (double step : kZoomSteps)
            if (step > m_zoom + 1e-6) {
                next = step;
                break;
            }
    } else {
        for (double step : kZoomSteps)
            if (step < m_zoom - 1e-6)
                next = step;
    }
    setZoom(next);
}

void DesignCanvas::applyZoom()
{
    // Scene units are tenths of a millimetre, so at 96 dpi one unit is 96 / 254 ≈ 0.378 device
    // pixels.
    const double trueScale = logicalDpiX() / 254.0; // device pixels per tenth of a mm
    const QRectF surface = designer::Surface(m_document.layout()).sceneRect();
    // Fitted, the page and the desk around it fill the view without a scroll bar
    // across (one is kept for the height).
    const double margin = 2 * DesignScene::kDeskMargin;
    // The vertical scroll bar's width is always held back, so the fitted width does not force a
    // horizontal bar when the vertical one shows. qMax keeps a tiny viewport from giving zero or a
    // negative size.
    const double width =
        qMax(1, viewport()->width() - verticalScrollBar()->sizeHint().width() - kFitMargin);
    const double height = qMax(1, viewport()->height() - kFitMargin);
    // With 800 usable pixels, a surface plus desk margins of 2200 units and 96 dpi: 800 / 2200 /
    // 0.378 ≈ 0.96.
    if (m_zoomMode == ZoomMode::FitWidth && surface.width() > 0)
        m_zoom = width / (surface.width() + margin) / trueScale;
    else if (m_zoomMode == ZoomMode::FitPage && surface.width() > 0) {
        const QRectF page = designer::Surface(m_document.layout()).pageRect();
        m_zoom =
            qMin(width / (page.width() + margin), height / (page.height() + margin)) / trueScale;
    }
    const double scale = m_zoom * trueScale;
    setTransform(QTransform::fromScale(scale, scale));
    Q_EMIT zoomChanged(m_zoom);
    Q_EMIT viewMoved();
}

void DesignCanvas::setTool(std::optional<ObjectKind> kind)
{
    m_tool = kind;
    // A crosshair shows while a tool is armed.
    viewport()->setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    const Layout& layout = m_document.layout();
    // Uses the same five-pixel hit tolerance as a press. The column is only looked up for the
    // table; every other item reports -1.
    const int item = designer::Surface(layout).itemAt(point, 5 * pixel());
    if (item < 0)
        return;
    int column = -1;
    if (item == kTableItem)
        column = designer::columnAt(layout.table, point.x());
    Q_EMIT editRequested(item, column);
    event->accept();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    // Escape undoes one level at a time: first a drag in progress, then an armed tool, then the
    // selection.
    if (event->key() == Qt::Key_Escape) {
        if (m_drag != Drag::None)
            cancelDrag();
        else if (m_tool) {
            setTool(std::nullopt);
            Q_EMIT toolFinished();
        } else
            m_document.setSelection({});
        event->accept();
        return;
    }
    QPointF step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPointF(-1, 0);
        break;
    case Qt::Key_Right:
        step = QPointF(1, 0);
        break;
    case Qt::Key_Up:
        step = QPointF(0, -1);
        break;
    case Qt::Key_Down:
        step = QPointF(0, 1);
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // With nothing selected, or during a drag, the arrows go to the base view and scroll it.
    if (m_document.selection().isEmpty() || m_drag != Drag::None) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Steps are in tenths of a millimetre. Ctrl grows the selection's size by the step instead of
    // moving it.
    step *= (event->modifiers() & Qt::ShiftModifier) ? kLargeStep : kStep;
    if (event->modifiers() & Qt::ControlModifier)
        m_editor.grow(QSizeF(step.x(), step.y()));
    else
        m_editor.nudge(step);
    event->accept();
}

void DesignCanvas::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // One preset step per wheel event, whatever the size of the delta.
        zoomStep(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void DesignCanvas::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // Only the fit modes track the viewport size; a fixed factor stays as it is.
    if (m_zoomMode != ZoomMode::Factor)
        applyZoom();
    Q_EMIT viewMoved();
}

void DesignCanvas::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    Q_EMIT viewMoved();
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    QString name;
    ValueType type;
    if (readName(event->mimeData(), &name, &type))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    QString name;
    ValueType type;
    if (!readName(event->mimeData(), &name, &type)) {
        event->ignore();
        return;
    }
    const QPointF point = mapToScene(event->position().toPoint());
    const Layout& layout = m_document.layout();
    // The insertion marker shows only over the table's rect in a List layout; an empty line hides
    // it.
    const bool onTable = layout.type == ProjectType::List && layout.table.present &&
                         layout.table.rect.contains(point);
    m_scene->setColumnMarker(onTable ? columnMarker(point) : QLineF());
    event->acceptProposedAction();
}

void DesignCanvas::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_scene->setColumnMarker({});
    QGraphicsView::dragLeaveEvent(event);
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    QString name;
    ValueType type;
    if (!readName(event->mimeData(), &name, &type)) {
        event->ignore();
        return;
    }
    m_scene->setColumnMarker({});
    // The editor decides what the dropped name becomes at that scene point.
    m_editor.dropName(name, type, mapToScene(event->position().toPoint()));
    event->acceptProposedAction();
    // Focus moves here so arrow keys and Escape act on the result straight away.
    setFocus(Qt::OtherFocusReason);
}

} // namespace engine::ui
