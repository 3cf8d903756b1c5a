/*
 * Builds the side panel: a filter box above a tree that shows the catalog entries through a filter
 * proxy. Typed text is handed to the proxy, and the tree is expanded or collapsed to suit the
 * text. Activating an entry emits its name. Rows can only be dragged out, never dropped in.
 */
#include "engine/ui/designer/DataPanel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "engine/ui/designer/DataTreeModel.h"

namespace engine::ui {

DataPanel::DataPanel(const QList<designer::CatalogEntry>& entries, QWidget* parent)
    : QWidget(parent), m_filter(new QLineEdit(this)), m_tree(new QTreeView(this)),
      m_model(new DataTreeModel(entries, this)), m_proxy(new DataFilterModel(this))
{
    m_filter->setPlaceholderText(QStringLiteral("Buscar campo o variable"));
    m_filter->setClearButtonEnabled(true);
    m_proxy->setSourceModel(m_model);
    // The filter accepts only entries; recursive filtering keeps a group visible while any entry
    // beneath it is accepted.
    m_proxy->setRecursiveFilteringEnabled(true);
    m_tree->setModel(m_proxy);
    m_tree->setDragEnabled(true);
    m_tree->setDragDropMode(QAbstractItemView::DragOnly);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    m_tree->header()->setStretchLastSection(true);
    m_tree->header()->resizeSection(0, 200);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_filter);
    layout->addWidget(m_tree, 1);

    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_proxy->setFilter(text);
        // While filtering, every group that answers is open.
        if (text.trimmed().isEmpty())
            m_tree->collapseAll();
        else
            m_tree->expandAll();
    });
    connect(m_tree, &QTreeView::activated, this, [this](const QModelIndex& index) {
        const QString name = index.data(DataTreeModel::NameRole).toString();
        // Groups carry an empty name, so activating one emits nothing.
        if (!name.isEmpty())
            Q_EMIT nameActivated(name);
    });
}

QModelIndex DataPanel::indexOf(const QString& name) const
{
    // The search runs on the proxy, so an entry hidden by the filter is not found. value(0) on the
    // empty result gives an invalid index.
    const QModelIndexList found = m_proxy->match(m_proxy->index(0, 0), DataTreeModel::NameRole,
                                                 name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

} // namespace engine::ui
