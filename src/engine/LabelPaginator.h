#pragma once

#include "engine/Paginator.h"

namespace engine {

// Lays out a label project: one label per Print, filling the sheet's grid in
// the chosen order, the first sheet from its start label.
class LabelPaginator final : public PaginatorBase
{
public:
    LabelPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                   std::function<QString(const QString&)> resolvePath, int startAt);
    int print();
    QList<ColumnInfo> columns() const override { return m_columns; }

private:
    QList<Cell> cells() const;

    QList<CompiledObject> m_objects;
    QList<ColumnInfo> m_columns; // the objects that show data, as columns
    QList<int> m_columnObjects;  // their indexes in m_objects
    int m_slot = 0;
    int m_startAt = 1;
};

} // namespace engine
