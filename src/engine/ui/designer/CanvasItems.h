#pragma once

#include <QGraphicsItem>
#include <QHash>
#include <QList>
#include <QRectF>

#include <optional>

#include "engine/Layout.h"
#include "engine/Renderer.h"

namespace engine {
class SymbolTable;
}

// The pictures the canvas is made of. They hold copies of what they draw and
// are rebuilt whenever the document changes: the document is the only state.
namespace engine::ui {

// The page (or label) on the desk, its zones, the grid and the report-end band.
class PageItem final : public QGraphicsItem
{
public:
    struct Look
    {
        struct Band
        {
            QRectF rect;
            QString caption;
            bool empty; // prints nothing as it stands
        };
        QRectF page;
        QList<Band> bands;
        double tableBottom = -1; // where the footer zone starts; negative: no table
        double gridStep = 50.0;
        bool gridVisible = true;
    };
    explicit PageItem(const Look& look);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void paintGrid(QPainter* painter, const QRectF& area, const QRectF& exposed) const;
    Look m_look;
};

// One layout object, drawn as it prints but with its texts as written.
class ObjectItem final : public QGraphicsItem
{
public:
    // A barcode shows what its expression gives with `symbols` (the declared
    // samples), worked out once here rather than at every paint.
    ObjectItem(const LayoutObject& object, const QRectF& sceneRect, PictureCache& pictures,
               const SymbolTable* symbols = nullptr);
    int objectId() const { return m_object.id; }
    const QString& barcodeData() const { return m_barcodeData; }
    // Where the object shows while the mouse drags it; reset with the stored place.
    void setShownRect(const QRectF& rect);
    const QRectF& storedRect() const { return m_stored; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    LayoutObject m_object;
    QRectF m_stored;
    QRectF m_shown;
    PictureCache& m_pictures;
    QString m_barcodeData;
};

// The table of a list project: its header, sample rows and column borders.
class TableItem final : public QGraphicsItem
{
public:
    TableItem(const TableObject& table, PictureCache& pictures);
    void setShownTable(const TableObject& table);
    void setCurrentColumn(int column);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    TableObject m_table;
    int m_currentColumn = -1;
    PictureCache& m_pictures;
};

// What lies over everything: the selection with its handles, the rubber band,
// the snapping guides and where a dropped column would go.
class OverlayItem final : public QGraphicsItem
{
public:
    struct Selected
    {
        QRectF rect;
        bool isLine = false;
        bool handles = true;
    };
    OverlayItem();
    void setSelection(const QList<Selected>& selection);
    void setRubberBand(const QRectF& band);
    void setGuides(std::optional<double> x, std::optional<double> y);
    void setColumnMarker(const QLineF& marker);
    void setSceneExtent(const QRectF& extent);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Handle size on screen, in pixels.
    static constexpr double kHandlePixels = 7.0;

private:
    QList<Selected> m_selection;
    QRectF m_band;
    std::optional<double> m_guideX;
    std::optional<double> m_guideY;
    QLineF m_columnMarker;
    QRectF m_extent;
};

} // namespace engine::ui
