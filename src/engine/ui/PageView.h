#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QWidget>

namespace engine::ui {

// One page of the preview on a grey desk: the drawn page, its shadow, and the
// search hits marked over it.
class PageView final : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // `hits` and `current` are in tenths of a millimetre on the page;
    // `dotsPerTenthMm` is the scale the image was drawn at.
    void setPage(const QImage& image, double dotsPerTenthMm, const QList<QRectF>& hits,
                 const QRectF& current);
    // Where a rectangle of the page (tenths of a millimetre) lies in this widget.
    QRect mapFromPage(const QRectF& rect) const;

    QSize sizeHint() const override;
    // The scroll area shrinks a resizable widget down to this; the page never is.
    QSize minimumSizeHint() const override { return sizeHint(); }
    static constexpr int kMargin = 16;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect pageRect() const;

    QImage m_image;
    double m_scale = 1.0;
    QList<QRectF> m_hits;
    QRectF m_current;
};

} // namespace engine::ui
