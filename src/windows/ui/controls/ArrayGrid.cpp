/*
 * Builds ArrayGrid in three layers: a QStandardItemModel holds every row in array order, a
 * QSortFilterProxyModel filters it by the bar's text, and a QTableView shows the proxy. Public row
 * numbers are source rows, converted through the proxy wherever the view is touched;
 * layoutChildren keeps the optional bar above the view on each resize.
 */
#include "windows/ui/controls/ArrayGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

namespace windows::ui {

namespace {

// Width of the vertical header that serves as the record-selector column.
constexpr int kSelectorWidth = 14;
const QString kSelectorMark = QStringLiteral("\u25B6");

} // namespace

ArrayGrid::ArrayGrid(const QList<Column>& columns, QWidget* parent)
    : QFrame(parent), m_columns(columns)
{
    setFrameStyle(QFrame::NoFrame);
    m_model = new QStandardItemModel(0, int(columns.size()), this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);

    m_view = new QTableView(this);
    m_view->setModel(m_proxy);
    // Cells are read-only and a click selects one whole row at a time.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->setAlternatingRowColors(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_view->verticalHeader()->setDefaultSectionSize(17);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setVisible(false);
    m_view->verticalHeader()->setFixedWidth(kSelectorWidth);
    m_view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);

    QStringList titles;
    for (const Column& column : columns)
        titles.append(column.title);
    m_model->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i) {
        m_view->setColumnWidth(i, columns.at(i).width);
        m_view->setColumnHidden(i, columns.at(i).hidden);
    }

    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { markCurrentRow(); });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The emitted row is the array position: if the filter shows only rows 3 and 7,
        // double-clicking the second visible row emits 7.
        if (index.isValid())
            Q_EMIT rowDoubleClicked(m_proxy->mapToSource(index).row());
    });
    layoutChildren();
}

void ArrayGrid::setRecordSelector(bool shown)
{
    m_recordSelector = shown;
    m_view->verticalHeader()->setVisible(shown);
    markCurrentRow();
}

void ArrayGrid::setHeaderHeight(int height)
{
    m_view->horizontalHeader()->setFixedHeight(height);
    m_view->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
}

void ArrayGrid::setFilterBar(int column)
{
    // The bar is built once; later calls only move the filter to another column.
    if (!m_filterBar) {
        m_filterBar = new QLineEdit(this);
        m_filterBar->setClearButtonEnabled(true);
        connect(m_filterBar, &QLineEdit::textChanged, this, [this](const QString& text) {
            m_proxy->setFilterFixedString(text);
            // The row under the cursor may be filtered away: the first one shown
            // becomes current.
            if (!m_view->currentIndex().isValid() && m_proxy->rowCount() > 0)
                m_view->setCurrentIndex(m_proxy->index(0, firstShownColumn()));
            markCurrentRow();
        });
    }
    m_proxy->setFilterKeyColumn(column);
    layoutChildren();
}

void ArrayGrid::setFilterText(const QString& text)
{
    if (m_filterBar)
        m_filterBar->setText(text);
}

QString ArrayGrid::filterText() const
{
    return m_filterBar ? m_filterBar->text() : QString();
}

void ArrayGrid::load(const QList<QStringList>& rows, const QStringList& headers)
{
    QStringList titles;
    for (int i = 0; i < m_columns.size(); ++i)
        titles.append(i < headers.size() ? headers.at(i) : m_columns.at(i).title);
    m_model->setHorizontalHeaderLabels(titles);
    // A new list is shown whole.
    if (m_filterBar)
        m_filterBar->clear();
    // The bar was cleared first, so the new rows appear unfiltered and row 0 is visible.
    setRows(rows, 0);
    if (m_proxy->rowCount() > 0)
        m_view->scrollToTop();
}

void ArrayGrid::setRows(const QList<QStringList>& rows, int current)
{
    m_model->setRowCount(0);
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (int i = 0; i < m_columns.size(); ++i)
            items.append(new QStandardItem(i < texts.size() ? texts.at(i) : QString()));
        m_model->appendRow(items);
    }
    for (int i = 0; i < m_columns.size(); ++i)
        m_view->setColumnHidden(i, m_columns.at(i).hidden);
    // The wanted row is clamped into range: asking for 9 with 5 rows makes row 4 current; an empty
    // list leaves none current.
    setCurrentRow(rows.isEmpty() ? -1 : qBound(0, current, int(rows.size()) - 1));
}

QList<QStringList> ArrayGrid::rows() const
{
    QList<QStringList> result;
    // Reads the source model, so rows the filter hides and hidden columns are included.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < m_model->columnCount(); ++c)
            texts.append(m_model->item(r, c)->text());
        result.append(texts);
    }
    return result;
}

int ArrayGrid::rowCount() const
{
    return m_model->rowCount();
}

QString ArrayGrid::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal).toString();
}

bool ArrayGrid::isColumnHidden(int column) const
{
    return m_view->isColumnHidden(column);
}

int ArrayGrid::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? m_proxy->mapToSource(index).row() : -1;
}

QStringList ArrayGrid::currentRowTexts() const
{
    const int row = currentRow();
    return row < 0 ? QStringList() : rows().at(row);
}

int ArrayGrid::firstShownColumn() const
{
    int column = 0;
    // Skips hidden columns but stops at the last one: with the first two of three hidden the
    // result is 2, and with all three hidden it is still 2.
    while (column < m_columns.size() - 1 && m_columns.at(column).hidden)
        ++column;
    return column;
}

void ArrayGrid::setCurrentRow(int row)
{
    // A row the filter hides maps to an invalid index, and then the view is left with no current
    // row.
    const QModelIndex index =
        row < 0 ? QModelIndex() : m_proxy->mapFromSource(m_model->index(row, firstShownColumn()));
    if (index.isValid())
        m_view->setCurrentIndex(index);
    else
        m_view->selectionModel()->clearCurrentIndex();
    markCurrentRow();
}

int ArrayGrid::visibleRowCount() const
{
    return m_proxy->rowCount();
}

void ArrayGrid::markCurrentRow()
{
    if (!m_recordSelector)
        return;
    // Rows here are visible positions, matching the header rows beside the view, and every other
    // row's mark is cleared.
    const int current = m_view->currentIndex().row();
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        m_proxy->setHeaderData(r, Qt::Vertical, r == current ? kSelectorMark : QString());
}

void ArrayGrid::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutChildren();
}

void ArrayGrid::layoutChildren()
{
    int top = 0;
    if (m_filterBar) {
        // The bar takes its preferred height across the full width and the view fills what
        // remains, never below zero height.
        const int height = m_filterBar->sizeHint().height();
        m_filterBar->setGeometry(0, 0, width(), height);
        top = height;
    }
    m_view->setGeometry(0, top, width(), qMax(0, height() - top));
}

} // namespace windows::ui
