/*
 * Turns the flat list of catalog entries into a tree. Each entry's groups become nested group
 * nodes shared by name, and the entry becomes a leaf under the last of them. Nodes own their
 * children, and every QModelIndex carries a raw pointer to its node, so index, parent, data and
 * flags all work from that pointer. A leaf holds the position of its entry, which supplies the
 * display text, tooltip, roles, icon and drag payload. The filter proxy asks entry() which rows
 * are entries.
 */
#include "engine/ui/designer/DataTreeModel.h"

#include <QMimeData>

#include "engine/ui/designer/DesignCanvas.h"

namespace engine::ui {

struct DataTreeModel::Node
{
    QString text;
    int entry = -1; // index into m_entries; -1 for a group
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    // A linear search of the parent's children; the root, and a node that is not found, both give
    // 0.
    int row() const
    {
        if (!parent)
            return 0;
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this)
                return int(i);
        return 0;
    }
    // Returns the group child with this text, appending a new one when none exists. Leaves are
    // skipped, so an entry and a group may share a label without merging.
    Node* child(const QString& group)
    {
        for (auto& c : children)
            if (c->entry < 0 && c->text == group)
                return c.get();
        auto node = std::make_unique<Node>();
        node->text = group;
        node->parent = this;
        children.push_back(std::move(node));
        return children.back().get();
    }
};

DataTreeModel::DataTreeModel(const QList<designer::CatalogEntry>& entries, QObject* parent)
    : QAbstractItemModel(parent), m_entries(entries), m_root(std::make_unique<Node>())
{
    // Entries are added in list order, so siblings keep catalog order; an entry with no groups
    // sits at the top level.
    for (int i = 0; i < m_entries.size(); ++i) {
        Node* node = m_root.get();
        for (const QString& group : m_entries[i].groups)
            node = node->child(group);
        auto leaf = std::make_unique<Node>();
        leaf->text = m_entries[i].label;
        leaf->entry = i;
        leaf->parent = node;
        node->children.push_back(std::move(leaf));
    }
    // Slots 0 to 2 are indexed by int(type) in data(); slot 3 is for groups.
    m_icons[0] = QIcon(QStringLiteral(":/icons/designer-type-text.svg"));
    m_icons[1] = QIcon(QStringLiteral(":/icons/designer-type-number.svg"));
    m_icons[2] = QIcon(QStringLiteral(":/icons/designer-type-date.svg"));
    m_icons[3] = QIcon(QStringLiteral(":/icons/designer-group.svg"));
}

DataTreeModel::~DataTreeModel() = default;

// An invalid index stands for the root.
DataTreeModel::Node* DataTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

const designer::CatalogEntry* DataTreeModel::entry(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    return node && node->entry >= 0 ? &m_entries[node->entry] : nullptr;
}

QModelIndex DataTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const Node* node = nodeOf(parent);
    // Only rows among the node's children and columns 0 and 1 are valid; anything else gives an
    // invalid index.
    if (row < 0 || row >= int(node->children.size()) || column < 0 || column > 1)
        return {};
    return createIndex(row, column, node->children[size_t(row)].get());
}

QModelIndex DataTreeModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeOf(child);
    // Top-level nodes have the root as their parent and report an invalid parent, as Qt expects.
    if (!child.isValid() || !node->parent || node->parent == m_root.get())
        return {};
    return createIndex(node->parent->row(), 0, node->parent);
}

int DataTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int DataTreeModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant DataTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Node* node = nodeOf(index);
    const designer::CatalogEntry* e = node->entry >= 0 ? &m_entries[node->entry] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return node->text;
        // The second column shows the entry's value; groups leave it blank.
        return e ? e->value : QVariant();
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        // Entries pick their icon by int(type); groups use slot 3.
        return e ? m_icons[int(e->type)] : m_icons[3];
    case Qt::ToolTipRole:
        if (!e)
            return {};
        return QStringLiteral("[%1]\n%2: %3")
            .arg(e->name,
                 e->kind == SymbolTable::Kind::Variable ? QStringLiteral("Valor")
                                                        : QStringLiteral("Ejemplo"),
                 e->value);
    case NameRole:
        return e ? e->name : QString();
    case TypeRole:
        return e ? int(e->type) : -1;
    default:
        return {};
    }
}

QVariant DataTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Nombre") : QStringLiteral("Valor o ejemplo");
}

Qt::ItemFlags DataTreeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    // Only leaves can be dragged; groups keep the default flags.
    if (entry(index))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList DataTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(DesignCanvas::kNameMimeType), QStringLiteral("text/plain")};
}

QMimeData* DataTreeModel::mimeData(const QModelIndexList& indexes) const
{
    // The first entry among the indexes is packed and any others are ignored. The payload is the
    // name, a line break and the type code, so an entry "total" of type Number gives "total\n1".
    // The plain text is the name in brackets.
    for (const QModelIndex& index : indexes) {
        if (const designer::CatalogEntry* e = entry(index)) {
            auto* mime = new QMimeData;
            mime->setData(QString::fromLatin1(DesignCanvas::kNameMimeType),
                          (e->name + u'\n' + QString::number(int(e->type))).toUtf8());
            mime->setText(u'[' + e->name + u']');
            return mime;
        }
    }
    // Null when only groups were dragged.
    return nullptr;
}

void DataFilterModel::setFilter(const QString& filter)
{
    m_filter = filter;
    // invalidateFilter re-runs filterAcceptsRow over the source rows.
    invalidateFilter();
}

bool DataFilterModel::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    const auto* model = static_cast<const DataTreeModel*>(sourceModel());
    // A group has no entry here, so it is always rejected by this test.
    const designer::CatalogEntry* e = model->entry(model->index(row, 0, parent));
    // Groups show while one of their entries does (recursive filtering).
    return e && designer::matchesFilter(*e, m_filter);
}

} // namespace engine::ui
