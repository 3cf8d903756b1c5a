#include "engine/LayoutCommands.h"

namespace engine {

MoveResizeObject::MoveResizeObject(Layout& layout, int objectId, const QRectF& rect)
    : LayoutCommand(layout, QStringLiteral("Mover objeto")), m_objectId(objectId), m_after(rect)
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
    const auto* move = static_cast<const MoveResizeObject*>(other);
    if (move->m_objectId != m_objectId)
        return false;
    m_after = move->m_after;
    return true;
}

ChangeObject::ChangeObject(Layout& layout, const LayoutObject& changed, const QString& text)
    : LayoutCommand(layout, text), m_after(changed)
{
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
    : LayoutCommand(layout, QStringLiteral("Agregar objeto")), m_object(std::move(object))
{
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
    : LayoutCommand(layout, QStringLiteral("Borrar objeto"))
{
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
    m_layout.objects.insert(qBound<qsizetype>(0, m_index, m_layout.objects.size()), m_object);
}

ChangeTable::ChangeTable(Layout& layout, const TableObject& table)
    : LayoutCommand(layout, QStringLiteral("Cambiar tabla")), m_before(layout.table), m_after(table)
{
}

void ChangeTable::redo()
{
    m_layout.table = m_after;
}

void ChangeTable::undo()
{
    m_layout.table = m_before;
}

ChangeLabelGrid::ChangeLabelGrid(Layout& layout, const QSizeF& pageSize, const LabelGrid& grid)
    : LayoutCommand(layout, QStringLiteral("Cambiar etiquetas")), m_pageBefore(layout.pageSize),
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
