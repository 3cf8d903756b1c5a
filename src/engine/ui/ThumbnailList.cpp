/*
 * Keeps one list row per page of the reader, each starting with a blank placeholder icon, and
 * draws real thumbnails only on demand. Scrolling, resizing, showing, adding pages and moving the
 * current page all go through scheduleRender. It queues a single renderVisible on the event loop.
 * renderVisible draws the rows under the viewport and moves them to the end of m_rendered. Once
 * more than kKept thumbnails are held, it puts the placeholder back on the oldest ones out of
 * view. Choosing a row emits pageChosen, but a selection made through setCurrentPage does not.
 */
#include "engine/ui/ThumbnailList.h"

#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include "engine/PreviewFile.h"
#include "engine/PageImageCache.h"

namespace engine::ui {

namespace {

constexpr int kThumbWidth = 110;

} // namespace

ThumbnailList::ThumbnailList(const PreviewReader& reader, QWidget* parent)
    : QListWidget(parent), m_reader(reader)
{
    // An empty page size falls back to 2100×2970 tenths. The height keeps the page's proportions,
    // with 40 as the least: 110 × 2970 / 2100 gives 155.
    const QSizeF page =
        reader.info().pageSize.isEmpty() ? QSizeF(2100, 2970) : reader.info().pageSize;
    m_thumbSize = QSize(kThumbWidth,
                        std::max(40, static_cast<int>(kThumbWidth * page.height() / page.width())));
    // Leaves one pixel of frame on each side: 108 / 2100 is about 0.051 pixels per tenth, and the
    // image is drawn at (1, 1).
    m_scale = (kThumbWidth - 2) / page.width();
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setIconSize(m_thumbSize);
    setSpacing(6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedWidth(kThumbWidth + 48);

    addPages();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ThumbnailList::scheduleRender);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            Q_EMIT pageChosen(row);
    });
}

void ThumbnailList::addPages()
{
    // Rows are only ever appended here, never removed.
    if (count() >= m_reader.pageCount())
        return;
    const QIcon blank(placeholder());
    for (int i = count(); i < m_reader.pageCount(); ++i) {
        auto* item = new QListWidgetItem(blank, QString::number(i + 1), this);
        item->setTextAlignment(Qt::AlignHCenter);
        // Room for the thumbnail plus a margin and one line of the page-number text.
        item->setSizeHint(m_thumbSize + QSize(16, fontMetrics().height() + 14));
    }
    scheduleRender();
}

void ThumbnailList::redraw()
{
    // Forgetting what was drawn makes every visible row render again. Icons out of view keep their
    // old picture until they are evicted.
    m_rendered.clear();
    scheduleRender();
}

QPixmap ThumbnailList::placeholder() const
{
    QPixmap blank(m_thumbSize);
    blank.fill(Qt::white);
    QPainter painter(&blank);
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    painter.drawRect(blank.rect().adjusted(0, 0, -1, -1));
    return blank;
}

void ThumbnailList::setCurrentPage(int index)
{
    // Blocks currentRowChanged, so selecting the page from outside does not come back as
    // pageChosen.
    const QSignalBlocker blocker(this);
    setCurrentRow(index);
    if (QListWidgetItem* current = item(index))
        scrollToItem(current);
    scheduleRender();
}

void ThumbnailList::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    scheduleRender();
}

void ThumbnailList::showEvent(QShowEvent* event)
{
    QListWidget::showEvent(event);
    scheduleRender();
}

void ThumbnailList::scheduleRender()
{
    // Scrolling sends many changes at once; draw once the scrolling settles.
    if (m_renderPending)
        return;
    m_renderPending = true;
    // A zero timeout runs after the pending events, so a burst of calls yields one render.
    QTimer::singleShot(0, this, &ThumbnailList::renderVisible);
}

void ThumbnailList::renderVisible()
{
    m_renderPending = false;
    // A hidden list draws nothing; showEvent schedules the render again.
    if (count() == 0 || !isVisible())
        return;
    const QRect area = viewport()->rect();
    // itemAt gives null, and row() gives -1, where the point falls on spacing or past the last
    // item.
    int first = row(itemAt(area.center().x(), area.top() + 1));
    int last = row(itemAt(area.center().x(), area.bottom() - 1));
    if (first < 0)
        first = 0;
    // Without an item at the bottom, the number of rows that fit is estimated: a 600-pixel
    // viewport with 155-pixel thumbnails gives first + 4, capped at the last row.
    if (last < 0)
        last = std::min(count() - 1, first + area.height() / std::max(1, m_thumbSize.height()) + 1);
    const QList<int> visible = [&] {
        QList<int> rows;
        for (int r = first; r <= last; ++r)
            rows << r;
        return rows;
    }();
    for (int r : visible) {
        // A row already drawn is only moved to the end as the most recent.
        if (m_rendered.contains(r)) {
            m_rendered.removeOne(r);
            m_rendered << r;
            continue;
        }
        const QImage image =
            renderPageImage(m_reader.page(r), m_scale, devicePixelRatioF(), nullptr);
        // The pixmap is sized in device pixels; with the ratio set, its logical size is
        // m_thumbSize.
        QPixmap framed(m_thumbSize * devicePixelRatioF());
        framed.setDevicePixelRatio(devicePixelRatioF());
        framed.fill(Qt::white);
        QPainter painter(&framed);
        painter.drawImage(QPoint(1, 1), image);
        painter.setPen(QColor(0x90, 0x90, 0x90));
        painter.drawRect(QRect(QPoint(0, 0), m_thumbSize).adjusted(0, 0, -1, -1));
        painter.end();
        // The same picture when selected: the list marks the selection around
        // it, and a tinted page would misrepresent the report.
        QIcon icon(framed);
        icon.addPixmap(framed, QIcon::Selected);
        item(r)->setIcon(icon);
        m_rendered << r;
    }
    // Forget the oldest thumbnails that are out of view.
    const QIcon blank(placeholder());
    // Oldest first, rows in view are skipped. With 65 rows held, five older rows out of view go
    // back to the placeholder. If the visible rows alone exceed kKept, they all stay.
    for (int i = 0; m_rendered.size() > kKept && i < m_rendered.size();) {
        if (visible.contains(m_rendered[i])) {
            ++i;
            continue;
        }
        item(m_rendered[i])->setIcon(blank);
        m_rendered.removeAt(i);
    }
}

} // namespace engine::ui

// The meta-object code is compiled here, so that using this class does not
// pull in every other window of the library.
#include "moc_ThumbnailList.cpp"
