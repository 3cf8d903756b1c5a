/*
 * Implements the designer's undoable edits of a Layout as QUndoCommands. Each constructor records
 * the state before the edit and the state it asks for, and redo() and undo() copy one or the other
 * into the layout. Objects are found again by id on every call, because other commands may replace
 * or reorder the object list in between. Rectangles pass through withinLayoutLimits first, and a
 * command that names no existing object, or would change nothing, marks itself obsolete.
 */
#include "engine/LayoutCommands.h"

namespace engine {

// A missing object leaves m_before unset and the command obsolete.
MoveResizeObject::MoveResizeObject(Layout& layout, int objectId, const QRectF& rect)
    : LayoutCommand(layout, QStringLiteral("mover")), m_objectId(objectId),
      m_after(withinLayoutLimits(rect))
{
    if (const LayoutObject* o = layout.object(objectId))
        m_before = o->rect;
    else
        setObsolete(true);
}

void MoveResizeObject::redo()
{
    if (LayoutObject* o = m_layout.object(m_objectId))
        o->rect = m_after;
}

void MoveResizeObject::undo()
{
    if (LayoutObject* o = m_layout.object(m_objectId))
        o->rect = m_before;
}

bool MoveResizeObject::mergeWith(const QUndoCommand* other)
{
    // The merged command keeps its own m_before and takes the later target, so a drag made of many
    // moves undoes in one step back to where it began. A move of another object is not merged.
    const auto* move = static_cast<const MoveResizeObject*>(other);
    if (move->m_objectId != m_objectId)
        return false;
    m_after = move->m_after;
    return true;
}

ChangeObject::ChangeObject(Layout& layout, const LayoutObject& changed, const QString& text)
    : LayoutCommand(layout, text), m_after(changed)
{
    m_after.rect = withinLayoutLimits(m_after.rect);
    // The whole object is kept, so undo restores its text, style and area as well as its
    // rectangle.
    if (const LayoutObject* o = layout.object(changed.id))
        m_before = *o;
    else
        setObsolete(true);
}

void ChangeObject::redo()
{
    if (LayoutObject* o = m_layout.object(m_after.id))
        *o = m_after;
}

void ChangeObject::undo()
{
    if (LayoutObject* o = m_layout.object(m_before.id))
        *o = m_before;
}

AddObject::AddObject(Layout& layout, LayoutObject object)
    : LayoutCommand(layout, QStringLiteral("agregar")), m_object(std::move(object))
{
    m_object.rect = withinLayoutLimits(m_object.rect);
    // An id that is not positive or is already taken is replaced here, once. A redo after an undo
    // therefore adds the object back under the same id.
    if (m_object.id <= 0 || layout.object(m_object.id))
        m_object.id = layout.nextObjectId();
}

void AddObject::redo()
{
    m_layout.objects.append(m_object);
}

void AddObject::undo()
{
    m_layout.objects.removeIf([this](const LayoutObject& o) { return o.id == m_object.id; });
}

RemoveObject::RemoveObject(Layout& layout, int objectId)
    : LayoutCommand(layout, QStringLiteral("borrar"))
{
    // If ids repeat, the last match is the one recorded.
    for (qsizetype i = 0; i < layout.objects.size(); ++i) {
        if (layout.objects[i].id == objectId) {
            m_object = layout.objects[i];
            m_index = i;
        }
    }
    if (m_index < 0)
        setObsolete(true);
}

void RemoveObject::redo()
{
    m_layout.objects.removeIf([this](const LayoutObject& o) { return o.id == m_object.id; });
}

void RemoveObject::undo()
{
    // The index is clamped because the list may be shorter at undo time: index 5 in a list of 3
    // inserts at 3, the end.
    m_layout.objects.insert(qBound<qsizetype>(0, m_index, m_layout.objects.size()), m_object);
}

ChangeTable::ChangeTable(Layout& layout, const TableObject& table, const QString& text)
    : LayoutCommand(layout, text), m_before(layout.table), m_after(table)
{
    m_after.rect = withinLayoutLimits(m_after.rect);
}

void ChangeTable::redo()
{
    m_layout.table = m_after;
}

void ChangeTable::undo()
{
    m_layout.table = m_before;
}

PlaceItems::PlaceItems(Layout& layout, const QList<Placement>& placements, const QString& text,
                       int mergeKey)
    : LayoutCommand(layout, text), m_mergeKey(mergeKey)
{
    for (const Placement& p : placements) {
        // Placements for an absent table or an unknown object are dropped from both lists, so
        // m_before and m_after pair up index by index.
        if (p.itemId == kTableItemId) {
            if (!layout.table.present)
                continue;
            m_before.append({p.itemId, layout.table.rect});
        } else if (const LayoutObject* o = layout.object(p.itemId)) {
            m_before.append({p.itemId, o->rect, o->area, o->group});
        } else {
            continue;
        }
        m_after.append(p);
        m_after.last().rect = withinLayoutLimits(p.rect);
    }
    // Nothing left to place, or placements equal to where the items already are, make the command
    // obsolete.
    if (m_after.isEmpty() || m_before == m_after)
        setObsolete(true);
}

void PlaceItems::apply(const QList<Placement>& placements)
{
    for (const Placement& p : placements) {
        if (p.itemId == kTableItemId) {
            // The table takes only its rectangle; objects also take their area and group, so one
            // placement can move an object into another band.
            m_layout.table.rect = p.rect;
        } else if (LayoutObject* o = m_layout.object(p.itemId)) {
            o->rect = p.rect;
            o->area = p.area;
            o->group = p.group;
        }
    }
}

void PlaceItems::redo()
{
    apply(m_after);
}

void PlaceItems::undo()
{
    apply(m_before);
}

bool PlaceItems::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const PlaceItems*>(other);
    // Only a placement with the same key and the same items in the same order merges, such as a
    // continued drag of one selection. The first m_before is kept.
    if (next->m_mergeKey != m_mergeKey || next->m_after.size() != m_after.size())
        return false;
    for (qsizetype i = 0; i < m_after.size(); ++i)
        if (next->m_after[i].itemId != m_after[i].itemId)
            return false;
    m_after = next->m_after;
    return true;
}

ReorderObjects::ReorderObjects(Layout& layout, const QList<int>& order, const QString& text)
    : LayoutCommand(layout, text)
{
    // The requested order comes first, skipping unknown ids and repeats; the objects it leaves out
    // follow in their present order. For objects [1, 2, 3], order [3, 9, 3] gives [3, 1, 2].
    for (const LayoutObject& o : layout.objects)
        m_before << o.id;
    for (int id : order)
        if (m_before.contains(id) && !m_after.contains(id))
            m_after << id;
    for (int id : m_before)
        if (!m_after.contains(id))
            m_after << id;
    if (m_after == m_before)
        setObsolete(true);
}

void ReorderObjects::apply(const QList<int>& order)
{
    QList<LayoutObject> objects;
    for (int id : order)
        if (const LayoutObject* o = m_layout.object(id))
            objects << *o;
    m_layout.objects = objects;
}

void ReorderObjects::redo()
{
    apply(m_after);
}

void ReorderObjects::undo()
{
    apply(m_before);
}

ChangePage::ChangePage(Layout& layout, const QSizeF& pageSize, const QString& name,
                       const QString& text)
    : LayoutCommand(layout, text), m_sizeBefore(layout.pageSize), m_sizeAfter(pageSize),
      m_nameBefore(layout.name), m_nameAfter(name)
{
}

void ChangePage::redo()
{
    m_layout.pageSize = m_sizeAfter;
    m_layout.name = m_nameAfter;
}

void ChangePage::undo()
{
    m_layout.pageSize = m_sizeBefore;
    m_layout.name = m_nameBefore;
}

// Groups and objects travel together, so a change of group levels and of the objects' `group`
// numbers undoes in one step.
ChangeGroups::ChangeGroups(Layout& layout, const QList<Group>& groups,
                           const QList<LayoutObject>& objects, const QString& text)
    : LayoutCommand(layout, text), m_groupsBefore(layout.groups), m_groupsAfter(groups),
      m_objectsBefore(layout.objects), m_objectsAfter(objects)
{
    if (m_groupsBefore == m_groupsAfter && m_objectsBefore == m_objectsAfter)
        setObsolete(true);
}

void ChangeGroups::redo()
{
    m_layout.groups = m_groupsAfter;
    m_layout.objects = m_objectsAfter;
}

void ChangeGroups::undo()
{
    m_layout.groups = m_groupsBefore;
    m_layout.objects = m_objectsBefore;
}

// The sheet size and the grid change together, as applyLabelStock sets them, so one undo restores
// both.
ChangeLabelGrid::ChangeLabelGrid(Layout& layout, const QSizeF& pageSize, const LabelGrid& grid)
    : LayoutCommand(layout, QStringLiteral("cambiar etiquetas")), m_pageBefore(layout.pageSize),
      m_pageAfter(pageSize), m_before(layout.labels), m_after(grid)
{
}

void ChangeLabelGrid::redo()
{
    m_layout.pageSize = m_pageAfter;
    m_layout.labels = m_after;
}

void ChangeLabelGrid::undo()
{
    m_layout.pageSize = m_pageBefore;
    m_layout.labels = m_before;
}

} // namespace engine
