#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

#include "engine/Layout.h"
#include "engine/designer/Alignment.h"
#include "engine/designer/Surface.h"
#include "engine/designer/Templates.h"

// The designer's edits on the selection, each one undo step with its name
// ("mover", "alinear", "agregar columna", ...). Positions are the canvas's
// (see Surface.h).
namespace engine::designer {

class Document;

class Editor final
{
public:
    explicit Editor(Document& document) : m_document(document) {}

    struct Placement
    {
        int item;
        QRectF sceneRect;
    };
    // Puts items where the mouse left them; objects take the area of the zone
    // they end in when they cross into another.
    void place(const QList<Placement>& placements, const QString& text);
    // Moves (arrow keys) or resizes (Ctrl+arrow keys) the selection. Successive
    // steps merge into one undo step.
    void nudge(const QPointF& offset);
    void grow(const QSizeF& delta);

    void align(Alignment alignment);
    void distribute(Distribution distribution);
    void sameSize(SameSize size);
    void bringToFront();
    void sendToBack();

    // The picked column when there is one, else the selected items.
    void deleteSelection();
    // The selected objects as clipboard text; empty when none is selected.
    QString copySelection() const;
    // Pastes objects from clipboard text, moved by `offset`, and selects them;
    // false with an error when the text holds no objects.
    bool paste(const QString& text, const QPointF& offset, QString* error);
    void duplicate();

    // A new object of `kind` at `sceneRect`, selected; returns its id.
    int addObject(ObjectKind kind, const QRectF& sceneRect);
    // A table for a list project that has none.
    void addTable();
    // A variable or field dropped at `scenePoint`: a column where it falls on
    // the table, the data of a picture or barcode it falls on, a text object
    // elsewhere.
    void dropName(const QString& name, ValueType type, const QPointF& scenePoint);
    // How a dropped name is shown (its number pattern, its width); without
    // it, by its type alone.
    using ShapeOfName = std::function<FieldShape(const QString& name, ValueType type)>;
    void setFieldShapes(ShapeOfName shapes) { m_fieldShapes = std::move(shapes); }
    // Makes room for the column just `added` to `table` when the columns run
    // past its edge, keeping the others readable (see fitColumns).
    void fitAddedColumn(TableObject& table, int added) const;

    // Changes every selected object with `change`, as one step.
    void changeObjects(const std::function<void(LayoutObject&)>& change, const QString& text);
    void changeTable(const std::function<void(TableObject&)>& change, const QString& text);
    void resizeColumn(int column, double width);
    void moveColumn(int from, int to);
    void changePage(const QSizeF& pageSize, const QString& name);

    // Group levels: `change` gets the levels and the objects (which belong to
    // the levels' bands), as one step.
    void changeGroups(const std::function<void(QList<Group>&, QList<LayoutObject>&)>& change,
                      const QString& text);
    // A new innermost level grouping by `key`, with a header band showing it.
    void addGroup(const QString& key);
    void removeGroup(int index);
    void moveGroup(int from, int to);

    static Place placeOf(const LayoutObject& object);

private:
    FieldShape shapeOf(const QString& name, ValueType type) const;
    // Puts a new object where `sceneRect` lies: its area, its group and its
    // rectangle in that area's terms.
    void placeNew(LayoutObject& object, const QRectF& sceneRect) const;
    QList<QRectF> selectedSceneRects() const;
    void placeSelection(const QList<QRectF>& sceneRects, const QString& text, int mergeKey = 0);
    void addObjects(QList<LayoutObject> objects, const QString& text);

    Document& m_document;
    ShapeOfName m_fieldShapes;
};

} // namespace engine::designer
