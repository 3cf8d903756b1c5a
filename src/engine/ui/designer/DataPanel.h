#pragma once

#include <QWidget>

#include "engine/designer/DataCatalog.h"

class QLineEdit;
class QTreeView;

namespace engine::ui {

class DataTreeModel;
class DataFilterModel;

// The data tree with its filter box: what the clerk drags onto the canvas or
// into a text.
class DataPanel final : public QWidget
{
    Q_OBJECT
public:
    explicit DataPanel(const QList<designer::CatalogEntry>& entries, QWidget* parent = nullptr);

    QTreeView& tree() { return *m_tree; }
    QLineEdit& filterBox() { return *m_filter; }
    // The index (of the tree's model) of the entry named, invalid when not shown.
    QModelIndex indexOf(const QString& name) const;

Q_SIGNALS:
    void nameActivated(const QString& name); // double click or Enter on an entry

private:
    QLineEdit* m_filter;
    QTreeView* m_tree;
    DataTreeModel* m_model;
    DataFilterModel* m_proxy;
};

} // namespace engine::ui
