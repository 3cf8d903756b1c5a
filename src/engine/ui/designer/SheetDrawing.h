#pragma once

#include <QList>
#include <QSizeF>
#include <QWidget>

#include "engine/Layout.h"
#include "engine/Renderer.h"

namespace engine::ui {

// A sheet of labels drawn to fit the widget: the paper, every label in its place
// numbered in the fill order, and the places before the first label to print
// shaded as already used. Labels that run off the paper are drawn in red. Given
// what one label shows, it draws it in every place that will be printed (the
// designer's sheet view). A click on a label reports its 0-based position.
class SheetDrawing final : public QWidget
{
    Q_OBJECT
public:
    explicit SheetDrawing(QWidget* parent = nullptr);

    void setSheet(const QSizeF& pageSize, const LabelGrid& grid);
    // The items of one label, relative to its top-left corner; empty: outlines only.
    void setLabelItems(const QList<DrawItem>& items);
    // Where on the widget a place of the sheet is drawn.
    QRectF labelArea(int index) const;

    QSize sizeHint() const override { return {260, 340}; }
    QSize minimumSizeHint() const override { return {120, 150}; }

Q_SIGNALS:
    void labelClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTransform sheetToWidget() const;

    QSizeF m_page{2100, 2970};
    LabelGrid m_grid;
    QList<DrawItem> m_items;
    PictureCache m_images;
};

} // namespace engine::ui
