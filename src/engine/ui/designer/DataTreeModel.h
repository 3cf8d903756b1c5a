#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QList>
#include <QSortFilterProxyModel>

#include <memory>

#include "engine/designer/DataCatalog.h"

namespace engine::ui {

// The declared variables and fields as a tree of their dotted groups: the name
// in the first column, the declared value (real value or placeholder) in the
// second. Entries drag out as their name (to the canvas) and as "[name]" text
// (to any text field).
class DataTreeModel final : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role
    {
        NameRole = Qt::UserRole + 1, // the full name; empty for a group
        TypeRole                     // int(ValueType)
    };
    explicit DataTreeModel(const QList<designer::CatalogEntry>& entries, QObject* parent = nullptr);
    ~DataTreeModel() override;

    const designer::CatalogEntry* entry(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;

    QList<designer::CatalogEntry> m_entries;
    std::unique_ptr<Node> m_root;
    QIcon m_icons[4]; // text, number, date, group
};

// Shows the entries that answer the filter (and the groups that hold them).
class DataFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFilter(const QString& filter);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    QString m_filter;
};

} // namespace engine::ui
