#pragma once

#include <QRectF>
#include <QUndoCommand>

#include "engine/Layout.h"

// Every edit of a layout is an undoable command on the model, so that the
// designer's undo and redo need nothing of the widgets. The designer owns the
// Layout and a QUndoStack; pushing a command applies it.
namespace engine {

class LayoutCommand : public QUndoCommand
{
protected:
    LayoutCommand(Layout& layout, const QString& text) : QUndoCommand(text), m_layout(layout) {}
    Layout& m_layout;
};

// The item id that stands for the table in commands taking item ids (objects
// have ids from 1).
inline constexpr int kTableItemId = 0;

// Moves and/or resizes an object. Successive moves of the same object (a drag)
// merge into one step.
class MoveResizeObject final : public LayoutCommand
{
public:
    MoveResizeObject(Layout& layout, int objectId, const QRectF& rect);
    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int m_objectId;
    QRectF m_before;
    QRectF m_after;
};

// Replaces an object's properties (text, font, colours, kind-specific values)
// with a changed copy; the id stays.
class ChangeObject final : public LayoutCommand
{
public:
    ChangeObject(Layout& layout, const LayoutObject& changed, const QString& text);
    void redo() override;
    void undo() override;

private:
    LayoutObject m_before;
    LayoutObject m_after;
};

// Adds an object; an id of 0 gets the next free one.
class AddObject final : public LayoutCommand
{
public:
    AddObject(Layout& layout, LayoutObject object);
    void redo() override;
    void undo() override;
    int objectId() const { return m_object.id; }

private:
    LayoutObject m_object;
};

// Removes an object; undo puts it back at the same place in the drawing order.
class RemoveObject final : public LayoutCommand
{
public:
    RemoveObject(Layout& layout, int objectId);
    void redo() override;
    void undo() override;

private:
    LayoutObject m_object;
    qsizetype m_index = -1;
};

// Moves and/or resizes several items at once (objects, and the table as
// kTableItemId), with the areas the objects end in. Steps with the same
// `mergeKey` (not 0) on the same items merge into one (a run of arrow keys).
class PlaceItems final : public LayoutCommand
{
public:
    struct Placement
    {
        int itemId;
        QRectF rect;
        Area area = Area::Header; // objects only
        int group = 0;            // objects in a group band: the level

        bool operator==(const Placement&) const = default;
    };
    PlaceItems(Layout& layout, const QList<Placement>& placements, const QString& text,
               int mergeKey = 0);
    void redo() override;
    void undo() override;
    int id() const override { return m_mergeKey == 0 ? -1 : 2; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(const QList<Placement>& placements);
    QList<Placement> m_before;
    QList<Placement> m_after;
    int m_mergeKey;
};

// Changes the drawing order (first drawn first, so the last is on top). `order`
// lists object ids in their new order; objects it leaves out follow it in
// their old order.
class ReorderObjects final : public LayoutCommand
{
public:
    ReorderObjects(Layout& layout, const QList<int>& order, const QString& text);
    void redo() override;
    void undo() override;

private:
    void apply(const QList<int>& order);
    QList<int> m_before;
    QList<int> m_after;
};

// Replaces the page size and the layout's name.
class ChangePage final : public LayoutCommand
{
public:
    ChangePage(Layout& layout, const QSizeF& pageSize, const QString& name, const QString& text);
    void redo() override;
    void undo() override;

private:
    QSizeF m_sizeBefore, m_sizeAfter;
    QString m_nameBefore, m_nameAfter;
};

// Replaces the group levels of a list project, with the objects, which belong
// to the levels' bands (a level taken away takes its bands' objects with it,
// and the levels after it renumber theirs).
class ChangeGroups final : public LayoutCommand
{
public:
    ChangeGroups(Layout& layout, const QList<Group>& groups, const QList<LayoutObject>& objects,
                 const QString& text);
    void redo() override;
    void undo() override;

private:
    QList<Group> m_groupsBefore, m_groupsAfter;
    QList<LayoutObject> m_objectsBefore, m_objectsAfter;
};

// Replaces the table (columns, heights, styles) of a list project.
class ChangeTable final : public LayoutCommand
{
public:
    ChangeTable(Layout& layout, const TableObject& table,
                const QString& text = QStringLiteral("cambiar tabla"));
    void redo() override;
    void undo() override;

private:
    TableObject m_before;
    TableObject m_after;
};

// Replaces the sheet and label grid of a label project.
class ChangeLabelGrid final : public LayoutCommand
{
public:
    ChangeLabelGrid(Layout& layout, const QSizeF& pageSize, const LabelGrid& grid);
    void redo() override;
    void undo() override;

private:
    QSizeF m_pageBefore, m_pageAfter;
    LabelGrid m_before, m_after;
};

} // namespace engine
