#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace windows::ui {

// A grid over an array of rows of texts. Columns may be hidden (they still hold
// their texts); loading rows renames the columns from the header list handed
// with them. Optionally a record-selector column marks the current row, and a
// filter bar narrows the visible rows to those whose text in one column contains
// what was typed (case ignored). Row numbers in this interface are positions in
// the array, whatever the filter shows.
class ArrayGrid final : public QFrame
{
    Q_OBJECT

public:
    struct Column
    {
        QString title;
        int width = 60;
        bool hidden = false;
    };

    ArrayGrid(const QList<Column>& columns, QWidget* parent = nullptr);

    void setRecordSelector(bool shown);
    void setHeaderHeight(int height);
    // Shows the filter bar, filtering on column `column` (0-based).
    void setFilterBar(int column);
    void setFilterText(const QString& text);
    QString filterText() const;

    // Replaces the rows, renames the columns in order, empties the filter bar and
    // makes the first row current.
    void load(const QList<QStringList>& rows, const QStringList& headers);
    // Replaces the rows, keeping the current row where it still exists.
    void setRows(const QList<QStringList>& rows, int current);
    QList<QStringList> rows() const;
    int rowCount() const;
    QString headerText(int column) const;
    bool isColumnHidden(int column) const;

    // The array position of the current row among those shown; -1 when none.
    int currentRow() const;
    QStringList currentRowTexts() const;
    void setCurrentRow(int row);
    int visibleRowCount() const;

    QTableView* view() const { return m_view; }

Q_SIGNALS:
    void rowDoubleClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void markCurrentRow();
    int firstShownColumn() const;
    void layoutChildren();

    QList<Column> m_columns;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_proxy = nullptr;
    QTableView* m_view = nullptr;
    QLineEdit* m_filterBar = nullptr;
    bool m_recordSelector = false;
};

} // namespace windows::ui
