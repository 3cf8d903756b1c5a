#pragma once

#include <QList>
#include <QWidget>

class QGraphicsView;

namespace engine::ui {

// A ruler in millimetres along one edge of the canvas. Each measured stretch of
// the canvas (the page; the report-end band) counts from its own zero.
class Ruler final : public QWidget
{
    Q_OBJECT
public:
    struct Stretch
    {
        double from; // scene units (tenths of a millimetre)
        double to;
    };
    Ruler(Qt::Orientation orientation, QGraphicsView& view, QWidget* parent = nullptr);
    void setStretches(const QList<Stretch>& stretches);
    // The mouse position on the canvas, marked on the ruler.
    void setCursor(double scenePosition);
    QSize sizeHint() const override;
    static constexpr int kThickness = 22;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double toPixels(double scene) const;

    Qt::Orientation m_orientation;
    QGraphicsView& m_view;
    QList<Stretch> m_stretches;
    double m_cursor = -1e9;
};

} // namespace engine::ui
