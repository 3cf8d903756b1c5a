#pragma once

#include <QGraphicsScene>
#include <QHash>

#include <optional>

#include "engine/Renderer.h"
#include "engine/designer/Snapping.h"

namespace engine {
class SymbolTable;
struct TableObject;
} // namespace engine

namespace engine::designer {
class Document;
}

namespace engine::ui {

class ObjectItem;
class OverlayItem;
class TableItem;

// The canvas's scene: a picture of the document, rebuilt when it changes, plus
// what a drag shows before it becomes an edit (items in their new places, the
// rubber band, the snapping guides).
class DesignScene final : public QGraphicsScene
{
    Q_OBJECT
public:
    // The desk around the page, in scene units (6 mm).
    static constexpr double kDeskMargin = 60.0;

    explicit DesignScene(designer::Document& document, QObject* parent = nullptr);

    // The declared names, whose samples the barcodes are drawn with.
    void setSymbols(const SymbolTable* symbols);
    void setGrid(double step, bool visible);
    double gridStep() const { return m_gridStep; }
    bool gridVisible() const { return m_gridVisible; }

    // Shows items at other places (scene rectangles by item id) until cleared.
    void showMoved(const QHash<int, QRectF>& rects);
    void showTable(const TableObject& table);
    void clearFeedback();
    void setRubberBand(const QRectF& band);
    void setGuides(std::optional<double> x, std::optional<double> y);
    void setColumnMarker(const QLineF& marker);

private:
    void rebuild();
    void showSelection();

    designer::Document& m_document;
    PictureCache m_pictures;
    const SymbolTable* m_symbols = nullptr;
    double m_gridStep = 50.0;
    bool m_gridVisible = true;
    QHash<int, ObjectItem*> m_objects;
    TableItem* m_table = nullptr;
    OverlayItem* m_overlay = nullptr;
    QHash<int, QRectF> m_moved;
};

} // namespace engine::ui
