/*
 * Lays out a label project one record per print() call, drawing the layout's compiled objects into
 * the next grid slot of the current sheet and handing the sink each label with the data cells of
 * its data-showing objects. The constructor compiles the objects once and picks out the data
 * columns. print() keeps the slot count and uses the base class's page state: when a sheet is full
 * it returns kPageFull, and the next call only turns the page and places no label.
 */
#include "engine/LabelPaginator.h"

#include "engine/Result.h"
#include "engine/TableContent.h"

namespace engine {

// --- LabelPaginator ---------------------------------------------------------------

LabelPaginator::LabelPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                               std::function<QString(const QString&)> resolvePath, int startAt)
    : PaginatorBase(layout, symbols, sink, std::move(resolvePath)),
      m_startAt(qBound(1, startAt, qMax(1, layout.labels.perPage())))
{
    // The compiler shares m_aggregates, which print() feeds with each record's context, so
    // aggregate expressions in the objects see every record placed so far.
    ExpressionCompiler compiler(symbols, m_aggregates);
    m_objects = compileObjects(compiler, layout.objects);
    m_problems = compiler.problems();
    for (int i = 0; i < m_objects.size(); ++i) {
        ColumnInfo column;
        // m_columnObjects keeps the indexes of the objects labelColumn accepts, so cells() returns
        // one value per entry of columns(), in the same order.
        if (tablecontent::labelColumn(m_objects[i].object, m_objects[i].text, &column)) {
            m_columns << column;
            m_columnObjects << i;
        }
    }
}

QList<Cell> LabelPaginator::cells() const
{
    const EvalContext c = context();
    QList<Cell> cells;
    for (int i : m_columnObjects)
        cells << tablecontent::labelValue(m_objects[i].object.kind, m_objects[i].text,
                                          m_objects[i].source, c);
    return cells;
}

int LabelPaginator::print()
{
    // This call follows a kPageFull: it starts a new sheet at slot 0 and places nothing.
    if (m_breakPending) {
        closePage();
        openPage();
        m_slot = 0;
        return result::kOk;
    }
    if (!m_open) {
        openPage();
        // Only the first sheet begins at the start label: startAt 3 gives slot 2; later sheets
        // begin at slot 0.
        m_slot = m_pagesDone == 0 ? m_startAt - 1 : 0;
    }
    const LabelGrid& grid = m_layout.labels;
    if (grid.perPage() <= 0)
        return result::kDoesNotFit;
    if (m_slot >= grid.perPage()) {
        m_breakPending = true;
        return result::kPageFull;
    }
    // Accumulating before placing lets totals on this label include this record.
    m_aggregates.accumulate(context());
    const QRectF where = grid.labelRect(m_slot);
    Label label;
    label.index = m_slot;
    label.page = m_pagesDone + 1;
    label.size = where.size();
    place(m_objects, QPointF(), context(), label.items);
    label.cells = cells();
    // The objects were placed relative to the label's top-left corner. Each item is a copy moved
    // by the slot's corner into the page, so the label sent to the sink keeps label-relative
    // rectangles.
    for (DrawItem item : label.items) {
        item.rect.translate(where.topLeft());
        m_page.items.append(std::move(item));
    }
    m_sink.label(label);
    ++m_slot;
    return result::kOk;
}

} // namespace engine
