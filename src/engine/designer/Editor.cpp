/*
 * Turns designer gestures into undo commands on a Document: moving, resizing, aligning, stacking,
 * deleting, copying, pasting, duplicating, and adding objects, tables, columns, groups and page
 * settings. Positions arrive in scene coordinates. For list layouts a Surface maps them to a band
 * (area and group) and to a rect measured from that band's origin. Edits made of several commands
 * go inside one macro so they undo together, and the selection is set after objects are added.
 */
#include "engine/designer/Editor.h"

#include "engine/LayoutCommands.h"
#include "engine/designer/Clipboard.h"
#include "engine/designer/Document.h"
#include "engine/designer/Surface.h"
#include "engine/designer/TableGeometry.h"
#include "engine/designer/Templates.h"

namespace engine::designer {

namespace {

// Arrow-key steps of one kind merge into one undo step.
constexpr int kNudgeMerge = 1;
constexpr int kGrowMerge = 2;
// What a pasted or duplicated object is moved by, so that it does not hide the original.
const QPointF kCopyOffset(50.0, 50.0);

// Gives the undo text for adding each kind; "agregar" covers a value outside the enum.
QString addText(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text:
        return QStringLiteral("agregar texto");
    case ObjectKind::Line:
        return QStringLiteral("agregar línea");
    case ObjectKind::Rect:
        return QStringLiteral("agregar rectángulo");
    case ObjectKind::Image:
        return QStringLiteral("agregar imagen");
    case ObjectKind::Barcode:
        return QStringLiteral("agregar código de barras");
    }
    return QStringLiteral("agregar");
}

} // namespace

// Only group bands carry a group number; every other area reports group 0, so a leftover group
// value cannot tell two places apart.
Place Editor::placeOf(const LayoutObject& object)
{
    const bool grouped = object.area == Area::GroupHeader || object.area == Area::GroupFooter;
    return {object.area, grouped ? object.group : 0};
}

// Label objects keep the scene rect and go in Header. List objects go in the band under the rect,
// measured from its origin: with the band at (0, 400), a scene rect at (100, 450) is stored at
// (100, 50).
void Editor::placeNew(LayoutObject& object, const QRectF& sceneRect) const
{
    const Layout& layout = m_document.layout();
    if (layout.type != ProjectType::List) {
        object.rect = sceneRect;
        object.area = Area::Header;
        return;
    }
    const Surface surface(layout);
    const Place place = surface.placeAt(sceneRect);
    object.area = place.area;
    object.group = place.group;
    object.rect = sceneRect.translated(-surface.origin(place));
}

// Rects follow selection order, so rects[i] belongs to selection()[i]; grow() and placeSelection()
// rely on this.
QList<QRectF> Editor::selectedSceneRects() const
{
    const Surface surface(m_document.layout());
    QList<QRectF> rects;
    for (int item : m_document.selection())
        rects << surface.sceneRect(item);
    return rects;
}

// The table is placed by its scene rect. Objects that no longer exist are skipped. For every other
// object, placeAfterMove decides the band from its old rect, its new rect and its current place.
void Editor::place(const QList<Placement>& placements, const QString& text)
{
    const Layout& layout = m_document.layout();
    const Surface surface(layout);
    QList<PlaceItems::Placement> moves;
    for (const Placement& p : placements) {
        if (p.item == kTableItem) {
            moves.append({kTableItemId, p.sceneRect});
            continue;
        }
        const LayoutObject* o = layout.object(p.item);
        if (!o)
            continue;
        const Place place =
            surface.placeAfterMove(surface.sceneRect(p.item), p.sceneRect, placeOf(*o));
        // Band objects are measured from their band's top.
        moves.append(
            {p.item, p.sceneRect.translated(-surface.origin(place)), place.area, place.group});
    }
    m_document.push<PlaceItems>(moves, text);
}

// Pairs rects with selected items by index and stops at the shorter list. Each object keeps its
// area and group and gets the scene shift applied to its stored rect: stored (100,50), scene
// (100,450), new scene (110,450) gives (110,50).
void Editor::placeSelection(const QList<QRectF>& sceneRects, const QString& text, int mergeKey)
{
    const Layout& layout = m_document.layout();
    const Surface surface(layout);
    QList<PlaceItems::Placement> moves;
    const QList<int>& items = m_document.selection();
    for (int i = 0; i < items.size() && i < sceneRects.size(); ++i) {
        if (items[i] == kTableItem) {
            moves.append({kTableItemId, sceneRects[i]});
        } else if (const LayoutObject* o = layout.object(items[i])) {
            // Keys and alignment keep each object in its area.
            const QRectF rect =
                sceneRects[i].translated(o->rect.topLeft() - surface.sceneRect(o->id).topLeft());
            moves.append({o->id, rect, o->area, o->group});
        }
    }
    m_document.push<PlaceItems>(moves, text, mergeKey);
}

void Editor::nudge(const QPointF& offset)
{
    QList<QRectF> rects = selectedSceneRects();
    for (QRectF& r : rects)
        r.translate(offset);
    placeSelection(rects, QStringLiteral("mover"), kNudgeMerge);
}

void Editor::grow(const QSizeF& delta)
{
    const Layout& layout = m_document.layout();
    QList<QRectF> rects = selectedSceneRects();
    for (int i = 0; i < rects.size(); ++i) {
        QRectF& r = rects[i];
        // Lines may reach zero or negative sizes; boxes stop at 10, e.g. a width of 12 shrunk by 5
        // becomes 10.
        const LayoutObject* o = layout.object(m_document.selection()[i]);
        const bool line = o && o->kind == ObjectKind::Line;
        const double w = r.width() + delta.width();
        const double h = r.height() + delta.height();
        // Boxes keep at least the minimum size; lines may become flat.
        r.setWidth(line ? w : qMax(w, 10.0));
        r.setHeight(line ? h : qMax(h, 10.0));
    }
    placeSelection(rects, QStringLiteral("cambiar tamaño"), kGrowMerge);
}

void Editor::align(Alignment alignment)
{
    const Surface surface(m_document.layout());
    placeSelection(designer::align(selectedSceneRects(), alignment, surface.pageRect()),
                   QStringLiteral("alinear"));
}

void Editor::distribute(Distribution distribution)
{
    placeSelection(designer::distribute(selectedSceneRects(), distribution),
                   QStringLiteral("distribuir"));
}

void Editor::sameSize(SameSize size)
{
    placeSelection(designer::sameSize(selectedSceneRects(), size),
                   QStringLiteral("igualar tamaño"));
}

// Builds the full order: unselected objects first, then selected ones, each keeping its existing
// relative order.
void Editor::bringToFront()
{
    QList<int> order;
    for (const LayoutObject& o : m_document.layout().objects)
        if (!m_document.selection().contains(o.id))
            order << o.id;
    for (const LayoutObject& o : m_document.layout().objects)
        if (m_document.selection().contains(o.id))
            order << o.id;
    m_document.push<ReorderObjects>(order, QStringLiteral("traer al frente"));
}

void Editor::sendToBack()
{
    // Unlike bringToFront(), this passes only the selected ids, in layout order.
    QList<int> order;
    for (const LayoutObject& o : m_document.layout().objects)
        if (m_document.selection().contains(o.id))
            order << o.id;
    m_document.push<ReorderObjects>(order, QStringLiteral("enviar al fondo"));
}

void Editor::deleteSelection()
{
    // A picked column takes priority: only that column is removed and the other selected items
    // stay.
    const int column = m_document.currentColumn();
    if (column >= 0) {
        changeTable([column](TableObject& t) { t.columns.removeAt(column); },
                    QStringLiteral("borrar columna"));
        m_document.setCurrentColumn(-1);
        return;
    }
    // A copy, because each push runs afterChange(), which can reassign the document's selection
    // during the loop.
    const QList<int> items = m_document.selection();
    if (items.isEmpty())
        return;
    m_document.beginMacro(QStringLiteral("borrar"));
    for (int item : items) {
        if (item == kTableItem) {
            // The table is hidden by clearing `present`, not erased, inside the same macro as the
            // objects.
            TableObject table = m_document.layout().table;
            table.present = false;
            m_document.push<ChangeTable>(table, QStringLiteral("borrar tabla"));
        } else {
            m_document.push<RemoveObject>(item);
        }
    }
    m_document.endMacro();
}

// Copies objects in layout order, never the table, and gives an empty text when no object is
// selected.
QString Editor::copySelection() const
{
    QList<LayoutObject> objects;
    for (const LayoutObject& o : m_document.layout().objects)
        if (m_document.selection().contains(o.id))
            objects << o;
    return objects.isEmpty() ? QString() : objectsToText(m_document.type(), objects);
}

void Editor::addObjects(QList<LayoutObject> objects, const QString& text)
{
    QList<int> added;
    m_document.beginMacro(text);
    const Layout& layout = m_document.layout();
    for (LayoutObject& o : objects) {
        // The id is reset to 0; after each push the new object is read back as the layout's last
        // one, and that id is what gets selected.
        o.id = 0;
        // Objects from a band this layout lacks (or from a label) go to the page.
        const bool grouped = o.area == Area::GroupHeader || o.area == Area::GroupFooter;
        // A group level outside 1..groups.size(), e.g. 3 in a layout with two groups, falls back
        // to Header with group 0.
        if (layout.type == ProjectType::Label ||
            (grouped && (o.group < 1 || o.group > layout.groups.size()))) {
            o.area = Area::Header;
            o.group = 0;
        }
        m_document.push<AddObject>(o);
        added << m_document.layout().objects.last().id;
    }
    m_document.endMacro();
    // Set after the macro closes, so afterChange() from the pushes cannot drop the new ids.
    m_document.setSelection(added);
}

bool Editor::paste(const QString& text, const QPointF& offset, QString* error)
{
    QList<LayoutObject> objects;
    if (!objectsFromText(text, &objects, error))
        return false;
    if (objects.isEmpty()) {
        if (error)
            *error = QStringLiteral("El portapapeles no tiene objetos del diseñador.");
        return false;
    }
    // Every pasted rect moves by the same `offset`, so the objects keep their layout relative to
    // each other.
    for (LayoutObject& o : objects)
        o.rect.translate(offset);
    addObjects(objects, QStringLiteral("pegar"));
    return true;
}

void Editor::duplicate()
{
    QList<LayoutObject> objects;
    for (const LayoutObject& o : m_document.layout().objects)
        if (m_document.selection().contains(o.id)) {
            objects << o;
            objects.last().rect.translate(kCopyOffset);
        }
    if (!objects.isEmpty())
        addObjects(objects, QStringLiteral("duplicar"));
}

// Fills in defaults per kind: a line is flattened to height 0, an image gets an invalid pen
// colour, and a barcode gets a quoted literal. Returns the id of the object just added.
int Editor::addObject(ObjectKind kind, const QRectF& sceneRect)
{
    LayoutObject o;
    o.kind = kind;
    placeNew(o, sceneRect);
    switch (kind) {
    case ObjectKind::Text:
        o.text = QStringLiteral("Texto");
        break;
    case ObjectKind::Line:
        o.rect.setHeight(0);
        break;
    case ObjectKind::Rect:
        break;
    case ObjectKind::Image:
        o.pen = QColor();
        break;
    case ObjectKind::Barcode:
        o.text = QStringLiteral("\"12345678\"");
        break;
    }
    addObjects({o}, addText(kind));
    return m_document.layout().objects.last().id;
}

// Does nothing for labels or when a table exists. The template's left margin is repeated on the
// right: on a 2100-wide page with left 100, the width is 1900. The height reaches 200 above the
// page bottom, but is never less than 200.
void Editor::addTable()
{
    const Layout& layout = m_document.layout();
    if (layout.type != ProjectType::List || layout.table.present)
        return;
    TableObject table = blankLayout(ProjectType::List).table;
    table.rect.setWidth(layout.pageSize.width() - 2 * table.rect.left());
    table.rect.setHeight(qMax(200.0, layout.pageSize.height() - table.rect.top() - 200.0));
    m_document.push<ChangeTable>(table, QStringLiteral("agregar tabla"));
    m_document.setSelection({kTableItem});
}

FieldShape Editor::shapeOf(const QString& name, ValueType type) const
{
    // Without a field-shape callback, every name gets a default FieldShape.
    return m_fieldShapes ? m_fieldShapes(name, type) : FieldShape{};
}

void Editor::fitAddedColumn(TableObject& table, int added) const
{
    QList<ColumnNeed> needs;
    for (const TableColumn& c : table.columns)
        needs << columnNeed(c, m_fieldShapes);
    // Measures every column, then lets fitColumns know which index is the new one.
    fitColumns(table, needs, added);
}

void Editor::dropName(const QString& name, ValueType type, const QPointF& scenePoint)
{
    const Layout& layout = m_document.layout();
    if (layout.type == ProjectType::List && layout.table.present &&
        layout.table.rect.contains(scenePoint)) {
        // The x position decides where the column goes. Its width limit is half the table, capped
        // at 900: a 1600-wide table allows 800, a 2000-wide one allows 900.
        const int index = insertionIndex(layout.table, scenePoint.x());
        TableObject table = layout.table;
        // A usual value fits, within half the table (at most 9 cm).
        const double maxWidth = qMin(900.0, table.rect.width() / 2);
        table.columns.insert(index, columnFor(name, type, shapeOf(name, type), maxWidth));
        fitAddedColumn(table, index);
        m_document.push<ChangeTable>(table, QStringLiteral("agregar columna"));
        m_document.setSelection({kTableItem});
        m_document.setCurrentColumn(index);
        return;
    }
    // A name let go over a picture or a barcode becomes its data: the photo
    // column onto the photo, the employee number onto the code.
    const Surface surface(layout);
    // Uses exact hit testing (tolerance 0) at the drop point.
    if (const LayoutObject* target = layout.object(surface.itemAt(scenePoint, 0.0));
        target && (target->kind == ObjectKind::Image || target->kind == ObjectKind::Barcode)) {
        LayoutObject changed = *target;
        // A drop replaces the data with the bracketed name, e.g. "Foto" becomes "[Foto]".
        changed.text = u'[' + name + u']';
        m_document.push<ChangeObject>(changed, QStringLiteral("cambiar datos"));
        m_document.setSelection({changed.id});
        return;
    }
    // Anywhere else, the name becomes a new text object, placed in the band under it.
    LayoutObject o = textFor(name, type, scenePoint, shapeOf(name, type));
    placeNew(o, o.rect);
    addObjects({o}, QStringLiteral("agregar texto"));
}

void Editor::changeObjects(const std::function<void(LayoutObject&)>& change, const QString& text)
{
    QList<LayoutObject> changed;
    for (const LayoutObject& o : m_document.layout().objects) {
        if (!m_document.selection().contains(o.id))
            continue;
        LayoutObject copy = o;
        change(copy);
        // Only copies that really differ are pushed, and an edit that changes nothing adds no undo
        // step.
        if (!(copy == o))
            changed << copy;
    }
    if (changed.isEmpty())
        return;
    m_document.beginMacro(text);
    for (const LayoutObject& o : changed)
        m_document.push<ChangeObject>(o, text);
    m_document.endMacro();
}

void Editor::changeTable(const std::function<void(TableObject&)>& change, const QString& text)
{
    TableObject table = m_document.layout().table;
    change(table);
    // The comparison keeps an edit that changes nothing off the undo stack.
    if (!(table == m_document.layout().table))
        m_document.push<ChangeTable>(table, text);
}

void Editor::resizeColumn(int column, double width)
{
    changeTable(
        [&](TableObject& t) {
            if (column >= 0 && column < t.columns.size())
                t.columns[column].width =
                    qBound(kMinimumColumnWidth, width, kLayoutCoordinateLimit);
        },
        QStringLiteral("cambiar ancho de columna"));
}

void Editor::moveColumn(int from, int to)
{
    const qsizetype count = m_document.layout().table.columns.size();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    changeTable([&](TableObject& t) { t.columns.move(from, to); }, QStringLiteral("mover columna"));
    // The current column follows the column that was moved.
    m_document.setCurrentColumn(to);
}

void Editor::changeGroups(const std::function<void(QList<Group>&, QList<LayoutObject>&)>& change,
                          const QString& text)
{
    QList<Group> groups = m_document.layout().groups;
    QList<LayoutObject> objects = m_document.layout().objects;
    change(groups, objects);
    // Groups and all objects are replaced together in one command, so a group change and its band
    // objects undo as one step.
    m_document.push<ChangeGroups>(groups, objects, text);
}

void Editor::addGroup(const QString& key)
{
    changeGroups(
        [&](QList<Group>& groups, QList<LayoutObject>& objects) {
            Group group;
            group.key = key;
            group.headerHeight = 60.0;
            groups << group;
            // A group with a blank key gets a 60-high header band but no heading text.
            if (key.trimmed().isEmpty())
                return;
            // The header band starts out saying which group the rows belong to.
            LayoutObject heading;
            heading.kind = ObjectKind::Text;
            heading.area = Area::GroupHeader;
            // Uses the new list size, which is the 1-based level of the group just appended.
            heading.group = int(groups.size());
            heading.text = QLatin1Char('{') + key + QLatin1Char('}');
            heading.style.bold = true;
            heading.rect = QRectF(
                m_document.layout().table.present ? m_document.layout().table.rect.left() : 100.0,
                5.0, 1200.0, 50.0);
            // The heading takes an id one above the highest existing id, and at least 1.
            int id = 1;
            for (const LayoutObject& o : objects)
                id = qMax(id, o.id + 1);
            heading.id = id;
            objects << heading;
        },
        QStringLiteral("agregar grupo"));
}

void Editor::removeGroup(int index)
{
    if (index < 0 || index >= m_document.layout().groups.size())
        return;
    const int level = index + 1;
    changeGroups(
        [level](QList<Group>& groups, QList<LayoutObject>& objects) {
            groups.removeAt(level - 1);
            // Objects on the removed level are deleted and higher levels move down by one:
            // removing level 2 of 3 turns level-3 objects into level 2.
            objects.removeIf([level](const LayoutObject& o) {
                return (o.area == Area::GroupHeader || o.area == Area::GroupFooter) &&
                       o.group == level;
            });
            for (LayoutObject& o : objects)
                if ((o.area == Area::GroupHeader || o.area == Area::GroupFooter) && o.group > level)
                    --o.group;
        },
        QStringLiteral("quitar grupo"));
}

void Editor::moveGroup(int from, int to)
{
    const qsizetype count = m_document.layout().groups.size();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    changeGroups(
        [from, to](QList<Group>& groups, QList<LayoutObject>& objects) {
            groups.move(from, to);
            // Each band's objects go with their level to its new place.
            QList<int> levels;
            for (int i = 1; i <= groups.size(); ++i)
                levels << i;
            // E.g. three groups with move(0,2): levels becomes [2,3,1], so an object on old level
            // 1 gets indexOf(1)+1 = 3, and one on old level 2 gets 1.
            levels.move(from, to); // levels[new - 1] is the old level now at `new`
            for (LayoutObject& o : objects)
                if (o.area == Area::GroupHeader || o.area == Area::GroupFooter)
                    o.group = int(levels.indexOf(o.group)) + 1;
        },
        QStringLiteral("mover grupo"));
}

void Editor::changePage(const QSizeF& pageSize, const QString& name)
{
    const Layout& layout = m_document.layout();
    // No command is pushed when neither the size nor the name changes.
    if (pageSize == layout.pageSize && name == layout.name)
        return;
    m_document.push<ChangePage>(pageSize, name, QStringLiteral("cambiar página"));
}

} // namespace engine::designer
