/*
 * Keeps a QGraphicsScene in step with the designer document. Each document change deletes every
 * item and builds a page item, an optional table item, one item per layout object and an overlay.
 * A selection change only redraws the overlay's selection. During a drag, callers pass scene
 * rectangles to showMoved or a table to showTable; these change only what the items show, and
 * clearFeedback puts back what the document stores. m_moved keeps the dragged rectangles so the
 * selection frames follow them until they are cleared or rebuilt.
 */
#include "engine/ui/designer/DesignScene.h"

#include "engine/designer/Document.h"
#include "engine/designer/Surface.h"
#include "engine/ui/designer/CanvasItems.h"

namespace engine::ui {

using designer::kTableItem;

DesignScene::DesignScene(designer::Document& document, QObject* parent)
    : QGraphicsScene(parent), m_document(document)
{
    setBackgroundBrush(QColor(0x8A, 0x93, 0xA0));
    // With NoIndex, item lookups scan the item list instead of keeping an index tree that every
    // rebuild would have to refill.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    connect(&m_document, &designer::Document::changed, this, &DesignScene::rebuild);
    connect(&m_document, &designer::Document::selectionChanged, this, &DesignScene::showSelection);
    // Builds the first picture at once, because the document may already hold a layout before any
    // changed signal arrives.
    rebuild();
}

void DesignScene::setSymbols(const SymbolTable* symbols)
{
    m_symbols = symbols;
    // Rebuilt because object items receive the symbol table only when they are created.
    rebuild();
}

void DesignScene::setGrid(double step, bool visible)
{
    m_gridStep = step;
    m_gridVisible = visible;
    // Rebuilt because the page item receives the grid settings only through its look, when it is
    // created.
    rebuild();
}

void DesignScene::rebuild()
{
    // clear() deletes every item, so the pointers kept to them are dropped with it, and any drag
    // feedback is dropped too.
    clear();
    m_objects.clear();
    m_table = nullptr;
    m_moved.clear();
    const Layout& layout = m_document.layout();
    const designer::Surface surface(layout);
    const bool list = layout.type == ProjectType::List;

    PageItem::Look look;
    look.page = surface.pageRect();
    for (const designer::Band& band : surface.bands())
        look.bands.append({band.rect, band.caption, band.height <= 0.0});
    // -1 means there is no table bottom; only a list layout that has a table gives one.
    look.tableBottom = list && layout.table.present ? layout.table.rect.bottom() : -1.0;
    look.gridStep = m_gridStep;
    look.gridVisible = m_gridVisible;
    addItem(new PageItem(look));

    // The table prints over the header objects and under the footer ones.
    qreal z = 0;
    if (list && layout.table.present) {
        m_table = new TableItem(layout.table, m_pictures);
        // -500 puts the table above header objects, which sit 1000 lower, and below every other
        // object, whose z starts at 0.
        m_table->setZValue(-500);
        addItem(m_table);
    }
    for (const LayoutObject& o : layout.objects) {
        auto* item = new ObjectItem(o, surface.sceneRect(o.id), m_pictures, m_symbols);
        // Bands are apart from the page; on it, header objects lie under the table.
        const bool underTable = list && o.area == Area::Header;
        // Objects keep their list order as z. With three objects, the second, at z 1, lies over
        // the first, at 0. In a list, a header object in that slot goes to -999, under the table's
        // -500.
        item->setZValue(underTable ? z - 1000 : z);
        z += 1;
        addItem(item);
        m_objects.insert(o.id, item);
    }
    // Made anew on each rebuild because clear() deleted the previous overlay.
    m_overlay = new OverlayItem;
    // The scene reaches kDeskMargin past the surface on every side, so a surface 2100 wide gives a
    // scene 2220 wide.
    const QRectF extent =
        surface.sceneRect().adjusted(-kDeskMargin, -kDeskMargin, kDeskMargin, kDeskMargin);
    m_overlay->setSceneExtent(extent);
    addItem(m_overlay);
    setSceneRect(extent);
    // The new overlay receives the current selection and the current column.
    showSelection();
}

void DesignScene::showSelection()
{
    const Layout& layout = m_document.layout();
    const designer::Surface surface(layout);
    QList<OverlayItem::Selected> selected;
    const bool several = m_document.selection().size() > 1;
    for (int item : m_document.selection()) {
        OverlayItem::Selected s;
        // A dragged item shows its frame at the rectangle given to showMoved; any other item shows
        // it where the surface places it.
        s.rect = m_moved.value(item, surface.sceneRect(item));
        const LayoutObject* o = layout.object(item);
        // Only a layout object can be a line. The table, or an id with no object, gets a null
        // pointer and isLine false.
        s.isLine = o && o->kind == ObjectKind::Line;
        // The table's grips would hide its column borders; several items move
        // together but are resized one by one.
        s.handles = item != kTableItem || !several;
        selected << s;
    }
    m_overlay->setSelection(selected);
    // m_table is null unless the layout is a list with a table.
    if (m_table)
        m_table->setCurrentColumn(m_document.currentColumn());
}

void DesignScene::showMoved(const QHash<int, QRectF>& rects)
{
    // Stored so that showSelection, called below, draws the frames at the dragged places.
    m_moved = rects;
    const designer::Surface surface(m_document.layout());
    for (auto it = m_objects.begin(); it != m_objects.end(); ++it)
        it.value()->setShownRect(rects.value(it.key(), it.value()->storedRect()));
    if (m_table && rects.contains(kTableItem)) {
        // Copies the stored table and changes only its rectangle, so its columns keep their stored
        // settings.
        TableObject table = m_document.layout().table;
        table.rect = rects.value(kTableItem);
        m_table->setShownTable(table);
    }
    showSelection();
}

void DesignScene::showTable(const TableObject& table)
{
    if (m_table)
        m_table->setShownTable(table);
}

void DesignScene::clearFeedback()
{
    m_moved.clear();
    for (ObjectItem* item : std::as_const(m_objects))
        item->setShownRect(item->storedRect());
    if (m_table)
        m_table->setShownTable(m_document.layout().table);
    // Empty values hide the rubber band, both guides and the column marker.
    m_overlay->setRubberBand({});
    m_overlay->setGuides({}, {});
    m_overlay->setColumnMarker({});
    showSelection();
}

void DesignScene::setRubberBand(const QRectF& band)
{
    m_overlay->setRubberBand(band);
}

void DesignScene::setGuides(std::optional<double> x, std::optional<double> y)
{
    m_overlay->setGuides(x, y);
}

void DesignScene::setColumnMarker(const QLineF& marker)
{
    m_overlay->setColumnMarker(marker);
}

} // namespace engine::ui
