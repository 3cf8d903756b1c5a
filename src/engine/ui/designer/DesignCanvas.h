#pragma once

#include <QGraphicsView>
#include <QHash>
#include <QPointF>
#include <QRectF>

#include <optional>

#include "engine/Layout.h"
#include "engine/designer/Handles.h"
#include "engine/designer/Snapping.h"

namespace engine::designer {
class Document;
class Editor;
} // namespace engine::designer

namespace engine::ui {

class DesignScene;

// The page at true scale, where the clerk picks, moves and resizes items with the
// mouse and the keys, draws new objects, drags columns and drops data. Every
// change it makes goes through the editor as one undo step, when the mouse is
// released.
class DesignCanvas final : public QGraphicsView
{
    Q_OBJECT
public:
    enum class ZoomMode
    {
        Factor,
        FitPage,
        FitWidth
    };
    static constexpr double kMinimumZoom = 0.5;
    static constexpr double kMaximumZoom = 4.0;
    // The mime type a dragged variable or field travels in: its name, a line
    // break and its type (0 text, 1 number, 2 date).
    static constexpr const char* kNameMimeType = "application/x-tabulario-name";

    DesignCanvas(designer::Document& document, designer::Editor& editor, QWidget* parent = nullptr);

    DesignScene& designScene() { return *m_scene; }
    // 1.0 shows a millimetre of the page as a millimetre of the screen.
    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_zoomMode; }
    void setZoom(double factor);
    void setZoomMode(ZoomMode mode);
    void zoomStep(int direction);

    designer::SnapSettings& snapSettings() { return m_snap; }
    // The next drag on the page draws an object of this kind; nullopt: pick.
    void setTool(std::optional<ObjectKind> kind);
    std::optional<ObjectKind> tool() const { return m_tool; }

    // Scene units per device pixel, for tolerances.
    double pixel() const;

Q_SIGNALS:
    void zoomChanged(double zoom);
    void viewMoved(); // scrolled or zoomed: the rulers follow
    void cursorMoved(const QPointF& scenePoint);
    void toolFinished();
    void editRequested(int item, int column); // a double click

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Drag
    {
        None,
        Press, // the button is down, not moved far enough to be a drag yet
        Move,
        Resize,
        Rubber,
        ColumnResize,
        ColumnMove,
        Draw
    };
    void applyZoom();
    designer::Snapper snapperExcluding(const QList<int>& moving) const;
    void startPress(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void dragTo(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void finishDrag(const QPointF& point);
    void cancelDrag();
    QLineF columnMarker(const QPointF& point) const;

    designer::Document& m_document;
    designer::Editor& m_editor;
    DesignScene* m_scene;
    double m_zoom = 1.0;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    designer::SnapSettings m_snap;
    std::optional<ObjectKind> m_tool;

    Drag m_drag = Drag::None;
    Drag m_pressAction = Drag::None; // what a press becomes once the mouse moves
    QPoint m_pressPixel;
    QPointF m_pressPoint;
    QHash<int, QRectF> m_startRects;
    QHash<int, QRectF> m_dragRects; // where the drag has put the items so far
    QRectF m_dragRect;              // the rubber band, or the object being drawn
    double m_columnWidth = 0.0;
    int m_resizeItem = -1;
    designer::Handle m_handle = designer::Handle::None;
    int m_column = -1;
    double m_columnStartWidth = 0.0;
    QList<int> m_selectionAtPress;
};

} // namespace engine::ui
