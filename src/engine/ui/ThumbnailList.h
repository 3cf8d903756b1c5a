#pragma once

#include <QList>
#include <QListWidget>

namespace engine {
class PreviewReader;
}

namespace engine::ui {

// The side list of page thumbnails. A thumbnail is drawn only when its place
// scrolls into view, and only the most recent few are kept, so opening a report
// of thousands of pages is immediate and its memory stays small.
class ThumbnailList final : public QListWidget
{
    Q_OBJECT
public:
    ThumbnailList(const PreviewReader& reader, QWidget* parent = nullptr);

    void setCurrentPage(int index);
    // Lists the pages the reader holds beyond those listed (a report still
    // being laid out grows).
    void addPages();
    // Draws the thumbnails again (their pages changed).
    void redraw();
    int renderedCount() const { return static_cast<int>(m_rendered.size()); }

Q_SIGNALS:
    void pageChosen(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleRender();
    void renderVisible();
    QPixmap placeholder() const;

    const PreviewReader& m_reader;
    QSize m_thumbSize;
    double m_scale = 1.0;  // thumbnail pixels per tenth of a millimetre
    QList<int> m_rendered; // most recently drawn last
    bool m_renderPending = false;
    static constexpr int kKept = 60;
};

} // namespace engine::ui
