/*
 * Shows a report, while it is being generated or once it is done, as a thumbnail list beside a
 * scrolled PageView, driven by PreviewToolBar signals, wheel events on the scroll viewport, and
 * resizes. It holds the current page, the zoom mode and fixed factor, the last search query and
 * hit, and a page cache. Nearly every change ends in showCurrentPage, which takes the page image
 * at the current scale, collects the search marks, and pushes the position and zoom back to the
 * tool bar and thumbnails. pagesAdded, setProgress and finished follow the report as it grows;
 * printing and exporting are refused until it has stopped growing.
 */
#include "engine/ui/PreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QWheelEvent>
#include <QVBoxLayout>

#include "base/FileDialogs.h"
#include "base/Messages.h"
#include "base/ui/EnterKeyFilter.h"
#include "engine/PreviewFile.h"
#include "engine/export/Exporters.h"
#include "engine/ui/OptionsDialog.h"
#include "engine/ui/PageView.h"
#include "engine/ui/PrinterOutput.h"
#include "engine/ui/ThumbnailList.h"

// Resources of a static library are linked in only when named once.
static void initEngineResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper stands outside
    // engine::ui; it makes the ":/icons" files that the tool bar uses available.
    Q_INIT_RESOURCE(tabulario);
}

namespace engine::ui {

namespace {

QString percent(double factor)
{
    return QStringLiteral("%1 %").arg(qRound(factor * 100));
}

// Feeds the save dialog; any other target gets an empty filter.
QString fileFilter(Target target)
{
    switch (target) {
    case Target::Pdf:
        return QStringLiteral("Documento PDF (*.pdf)");
    case Target::Html:
        return QStringLiteral("Página HTML (*.html *.htm)");
    case Target::Rtf:
        return QStringLiteral("Documento RTF (*.rtf)");
    case Target::Xls:
        return QStringLiteral("Libro de Excel (*.xlsx)");
    default:
        return {};
    }
}

// Keeps the wait cursor up while a long operation runs.
struct BusyCursor
{
    // The cursor is set in the constructor and restored in the destructor, so each scoped use
    // restores it however the block is left.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

PreviewWindow::PreviewWindow(const PreviewReader& reader, base::Messages& messages,
                             base::FileDialogs& fileDialogs, QWidget* parent)
    : QDialog(parent), m_reader(reader), m_messages(messages), m_fileDialogs(fileDialogs),
      m_cache(reader)
{
    initEngineResources();
    setWindowTitle(reader.info().title.isEmpty()
                       ? QStringLiteral("Vista previa")
                       : QStringLiteral("Vista previa - %1").arg(reader.info().title));
    // Adds minimize and maximize buttons and removes the context help button from the title bar.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    // Enter searches and goes to the page typed, instead of moving on to the
    // next field as in the program's own windows.
    setProperty(base::EnterKeyFilter::kOwnEnterKey, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolBar = new PreviewToolBar(this);
    layout->addWidget(m_toolBar);

    auto* pages = new QHBoxLayout;
    pages->setSpacing(0);
    m_thumbnails = new ThumbnailList(reader, this);
    m_thumbnails->setObjectName(QStringLiteral("thumbnails"));
    pages->addWidget(m_thumbnails);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageArea"));
    // A resizable widget lets PageView fill the viewport, so that the page can be centred;
    // PageView's minimumSizeHint stops it from shrinking below the page, which brings up the
    // scroll bars.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_view = new PageView(m_scroll);
    m_view->setObjectName(QStringLiteral("pageView"));
    m_scroll->setWidget(m_view);
    // Wheel events on the viewport pass through eventFilter first, for zooming with Ctrl and for
    // turning pages at the edges.
    m_scroll->viewport()->installEventFilter(this);
    // The stretch factor of 1 gives the page area all the spare width.
    pages->addWidget(m_scroll, 1);
    layout->addLayout(pages, 1);

    auto* status = new QStatusBar(this);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("status"));
    m_position = new QLabel(status);
    m_position->setObjectName(QStringLiteral("position"));
    status->addWidget(m_status, 1);
    status->addPermanentWidget(m_position);
    status->setSizeGripEnabled(false);
    layout->addWidget(status);

    connect(m_thumbnails, &ThumbnailList::pageChosen, this, &PreviewWindow::goToPage);
    connect(m_toolBar, &PreviewToolBar::pageRequested, this, &PreviewWindow::goToPage);
    connect(m_toolBar, &PreviewToolBar::firstRequested, this, [this] { goToPage(0); });
    // With no pages this asks for -1, which goToPage ignores because it returns early on an empty
    // report.
    connect(m_toolBar, &PreviewToolBar::lastRequested, this, [this] { goToPage(pageCount() - 1); });
    connect(m_toolBar, &PreviewToolBar::stepRequested, this,
            [this](int delta) { goToPage(m_page + delta); });
    connect(m_toolBar, &PreviewToolBar::zoomRequested, this, &PreviewWindow::setZoom);
    connect(m_toolBar, &PreviewToolBar::zoomStepRequested, this, &PreviewWindow::stepZoom);
    connect(m_toolBar, &PreviewToolBar::findRequested, this, &PreviewWindow::findNext);
    connect(m_toolBar, &PreviewToolBar::printRequested, this, &PreviewWindow::printWithDialog);
    connect(m_toolBar, &PreviewToolBar::exportRequested, this, &PreviewWindow::exportTo);
    connect(m_toolBar, &PreviewToolBar::closeRequested, this, &QDialog::accept);
    resize(1100, 820);
    // Shown once here; showEvent draws it again once the viewport has its real size, which the fit
    // modes need.
    showCurrentPage();
}

int PreviewWindow::pageCount() const
{
    return m_reader.pageCount();
}

double PreviewWindow::dotsPerTenthMm() const
{
    // There are 254 tenths of a millimetre in an inch: at 96 dpi and 100 %, that is about 0.378
    // pixels per tenth, so a 2100-tenth page draws about 794 pixels wide.
    return zoomFactor() * logicalDpiX() / 254.0;
}

double PreviewWindow::zoomFactor() const
{
    if (m_zoomMode == ZoomMode::Fixed)
        return m_zoom;
    // A4 in tenths of a millimetre when the report gives no page size.
    const QSizeF page =
        m_reader.info().pageSize.isEmpty() ? QSizeF(2100.0, 2970.0) : m_reader.info().pageSize;
    // Pixels per tenth of a millimetre at 100 %; two pixels spare absorb the
    // rounding up of the drawn page's size.
    const double realSize = logicalDpiX() / 254.0;
    // maximumViewportSize ignores the scroll bars currently shown, so the result does not flip
    // back and forth as they appear and disappear.
    const QSize viewport = m_scroll->maximumViewportSize();
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width always reserves a vertical scroll bar and never drops below 50 pixels. Example at
    // 96 dpi: a viewport 1000 wide with a 17-pixel bar gives 949 / 793.7, about 1.196.
    const double across = std::max(50, viewport.width() - 2 * PageView::kMargin - scrollBar - 2) /
                          (page.width() * realSize);
    if (m_zoomMode == ZoomMode::FitWidth)
        return std::clamp(across, 0.1, 4.0);
    const double down =
        std::max(50, viewport.height() - 2 * PageView::kMargin - 2) / (page.height() * realSize);
    return std::clamp(std::min(across, down), 0.1, 4.0);
}

void PreviewWindow::goToPage(int index)
{
    if (pageCount() == 0)
        return;
    // Requests outside the report land on the first or last page.
    index = std::clamp(index, 0, pageCount() - 1);
    // Asking for the page already shown neither redraws it nor moves the scroll position.
    if (index == m_page)
        return;
    m_page = index;
    showCurrentPage();
    // A newly chosen page is shown from its top.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewWindow::setZoom(ZoomMode mode, double factor)
{
    m_zoomMode = mode;
    if (mode == ZoomMode::Fixed)
        m_zoom = std::clamp(factor, PreviewToolBar::zoomSteps().first(),
                            PreviewToolBar::zoomSteps().last());
    showCurrentPage();
}

void PreviewWindow::stepZoom(int direction)
{
    // Uses the factor in effect, including in the fit modes, so stepping from a fitted 1.196 goes
    // to 1.25 in and to 1.0 out.
    const double now = zoomFactor();
    const QList<double>& steps = PreviewToolBar::zoomSteps();
    if (direction > 0) {
        for (double step : steps) {
            // The 1 % margin makes a factor already sitting on a step move on: at 1.0, 1.0 is not
            // above 1.01, so 1.25 is chosen.
            if (step > now * 1.01) {
                setZoom(ZoomMode::Fixed, step);
                return;
            }
        }
    } else {
        // With no step beyond the current factor (4.0 going in, 0.25 going out), nothing changes.
        for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
            if (*it < now * 0.99) {
                setZoom(ZoomMode::Fixed, *it);
                return;
            }
        }
    }
}

void PreviewWindow::showCurrentPage()
{
    // For an empty report, the bar shows " de 0 " with navigation disabled, and the view keeps
    // whatever it already holds.
    if (pageCount() == 0) {
        m_status->setText(QStringLiteral("El informe no tiene páginas."));
        m_toolBar->setPosition(0, 0);
        return;
    }
    const double scale = dotsPerTenthMm();
    const QImage image = m_cache.image(m_page, scale, devicePixelRatioF());
    const Page& page = m_cache.page(m_page);
    QList<QRectF> hits;
    QRectF current;
    // Marks appear only after a search. Every matching item on this page is marked, and the
    // current hit only when it lies on this page and its index is within the page's items.
    if (!m_hitQuery.isEmpty()) {
        for (int item : matchingItems(page, m_hitQuery))
            hits << page.items[item].rect.normalized();
        if (m_hit.page == m_page && m_hit.item >= 0 && m_hit.item < page.items.size())
            current = page.items[m_hit.item].rect.normalized();
    }
    m_view->setPage(image, scale, hits, current);
    // Scrolls until the hit's centre is in view, with room beyond half its size: 40 pixels across
    // and 80 up and down.
    if (!current.isNull()) {
        const QRect area = m_view->mapFromPage(current);
        m_scroll->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 40,
                                area.height() / 2 + 80);
    }
    // m_zoom is passed even in the fit modes; the bar looks at it only for Fixed.
    m_toolBar->setZoom(m_zoomMode, m_zoom);
    showPosition();
    m_thumbnails->setCurrentPage(m_page);
}

void PreviewWindow::showPosition()
{
    m_toolBar->setPosition(m_page, pageCount());
    // For example "Página 3 de 12…    150 %"; the ellipsis appears only while the report is still
    // growing.
    m_position->setText(QStringLiteral("Página %1 de %2%3    %4")
                            .arg(m_page + 1)
                            .arg(pageCount())
                            .arg(m_reader.growing() ? QStringLiteral("…") : QString())
                            .arg(percent(zoomFactor())));
}

void PreviewWindow::pagesAdded()
{
    // Before the first pages arrive, the window showed the "no pages" state, so the page itself
    // must be drawn; after that, only the count needs to change.
    const bool first = m_thumbnails->count() == 0;
    m_thumbnails->addPages();
    if (first)
        showCurrentPage();
    else
        showPosition();
}

void PreviewWindow::setProgress(const QString& text, int percent)
{
    m_status->setText(QStringLiteral("%1... %2 %").arg(text).arg(percent));
}

void PreviewWindow::finished()
{
    // Pages drawn so far show an ellipsis for the page count: drawn again.
    m_cache.clear();
    m_thumbnails->addPages();
    m_thumbnails->redraw();
    m_status->clear();
    showCurrentPage();
}

bool PreviewWindow::refuseWhileGrowing(const QString& title)
{
    // Refuses only while the reader is still growing; it returns false otherwise and shows no
    // message.
    if (!m_reader.growing())
        return false;
    m_messages.error(QStringLiteral("El informe aún se está generando; espere a que termine."),
                     title);
    return true;
}

bool PreviewWindow::findNext(bool forward)
{
    const QString query = m_toolBar->searchText();
    if (query.isEmpty()) {
        m_toolBar->focusSearch();
        return false;
    }
    // Otherwise the search continues from the last hit.
    SearchHit from = m_hit;
    if (query != m_hitQuery || from.page != m_page)
        from = {m_page, -1}; // a new search starts on the page in view
    bool wrapped = false;
    SearchHit hit;
    {
        BusyCursor busy; // a long report is read page by page
        hit = engine::findNext(m_reader, query, from, forward, &wrapped);
    }
    // Stored even when nothing is found, and the invalid hit then replaces the old one, so no
    // current mark is left over.
    m_hitQuery = query;
    m_hit = hit;
    if (!hit.isValid()) {
        m_status->setText(QStringLiteral("No se encontró \"%1\".").arg(query));
        showCurrentPage();
        return false;
    }
    m_status->setText(wrapped ? (forward ? QStringLiteral("Se continuó desde el principio.")
                                         : QStringLiteral("Se continuó desde el final."))
                              : QString());
    // The page is set directly rather than through goToPage, so it is drawn once, below, where
    // showCurrentPage also scrolls the hit into view.
    if (hit.page != m_page) {
        m_page = hit.page;
        m_scroll->verticalScrollBar()->setValue(0);
    }
    showCurrentPage();
    return true;
}

bool PreviewWindow::printWithDialog()
{
    if (pageCount() == 0 || refuseWhileGrowing(QStringLiteral("Imprimir")))
        return false;
    // HighResolution draws at the printer's own resolution instead of the screen's.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // first and last are 1-based page numbers; both stay 0 when the whole report is chosen.
    int first = 0;
    int last = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        // m_page is 0-based, so one is added to match fromPage and toPage.
        first = last = m_page + 1;
    }
    QString error;
    bool printed = false;
    {
        BusyCursor busy;
        printed = printPages(m_reader, printer, first, last, &error);
    }
    if (!printed)
        m_messages.error(error, QStringLiteral("Imprimir"));
    else
        m_status->setText(QStringLiteral("Se envió el informe a la impresora."));
    return printed;
}

bool PreviewWindow::exportTo(Target target)
{
    if (refuseWhileGrowing(QStringLiteral("Exportar")))
        return false;
    const QString extension = targetExtension(target);
    const QString caption = OptionsDialog::caption(target);
    // completeBaseName drops only the last suffix: "ventas.mes.rpt" gives "ventas.mes".
    QString base = QFileInfo(m_reader.info().title).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("informe");
    QString folder = m_exportFolder;
    // A separator is added so that the folder and the file name join into one path.
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    QString path = m_fileDialogs.getSaveFileName(
        this, QStringLiteral("Exportar a %1").arg(caption),
        folder + QStringLiteral("%1.%2").arg(base, extension), fileFilter(target));
    if (path.isEmpty())
        return false;
    // The extension is added only when the name typed has none; a name with another suffix is kept
    // as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + extension;
    // An empty pointer means no exporter is available for this target.
    std::unique_ptr<OutputSink> sink = makeExporter(target, path);
    if (!sink) {
        m_messages.error(QStringLiteral("La exportación a %1 no está disponible.").arg(caption),
                         QStringLiteral("Exportar"));
        return false;
    }
    QString error;
    bool done = false;
    {
        BusyCursor busy;
        done = m_reader.replay(*sink, &error);
    }
    if (!done) {
        m_messages.error(error, QStringLiteral("Exportar"));
        return false;
    }
    m_status->setText(
        QStringLiteral("Se exportó el informe a \"%1\".").arg(QDir::toNativeSeparators(path)));
    return true;
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The fit modes depend on the viewport's size, so they are worked out again on each resize; a
    // fixed zoom needs nothing.
    if (m_zoomMode != ZoomMode::Fixed)
        showCurrentPage();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only wheel events on the page's viewport are handled; everything else goes to the base
    // class.
    if (watched != m_scroll->viewport() || event->type() != QEvent::Wheel)
        return QDialog::eventFilter(watched, event);
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    if (wheel->modifiers() & Qt::ControlModifier) {
        // One zoom step per wheel event, whatever its size; the event is consumed either way, so
        // Ctrl with the wheel never scrolls.
        if (delta != 0)
            stepZoom(delta > 0 ? 1 : -1);
        return true;
    }
    // Turning the wheel on at the end of a page goes to the next one (and back
    // at its top to the previous one). Two notches are asked for, so that a
    // touchpad's small steps do not flip through pages.
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Counts only when turning down with the bar already at its bottom and a next page existing;
    // atTop is the mirror case.
    const bool atBottom = delta < 0 && bar->value() >= bar->maximum() && m_page + 1 < pageCount();
    const bool atTop = delta > 0 && bar->value() <= bar->minimum() && m_page > 0;
    if (!atBottom && !atTop) {
        // Any turn away from an edge resets the count, so notches spent in the middle of a page do
        // not add up.
        m_wheelAtEdge = 0;
        return QDialog::eventFilter(watched, event);
    }
    m_wheelAtEdge += delta;
    // An angleDelta of 120 is one notch of a standard mouse wheel, so 240 is the two notches.
    if (std::abs(m_wheelAtEdge) >= 240) {
        m_wheelAtEdge = 0;
        goToPage(m_page + (atBottom ? 1 : -1));
        // Going back lands at the bottom of the previous page, as if the scrolling upward had
        // carried on across the page break.
        if (atTop)
            bar->setValue(bar->maximum());
    }
    // Consumed while at an edge, so the turn does not also reach the scroll area.
    return true;
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_scroll->setFocus(); // the keys scroll the page, not the page number
    // Drawn again now that the window has its real size, which the fit modes depend on.
    showCurrentPage();
}

} // namespace engine::ui

// The meta-object code is compiled here, so that using this class does not
// pull in every other window of the library.
#include "moc_PreviewWindow.cpp"
