#include "engine/ListPaginator.h"

#include <algorithm>

#include "engine/Result.h"
#include "engine/Symbols.h"
#include "engine/TableContent.h"

namespace engine {

namespace {

constexpr double kEpsilon = 1e-6;

} // namespace

ListPaginator::ListPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                             std::function<QString(const QString&)> resolvePath)
    : PaginatorBase(layout, symbols, sink, std::move(resolvePath))
{
    const int levels = int(layout.groups.size());
    ExpressionCompiler compiler(symbols, m_aggregates);
    compiler.setScope({0, levels});
    QList<LayoutObject> pageObjects, endObjects;
    QList<QList<LayoutObject>> headers(levels), footers(levels);
    for (const LayoutObject& o : layout.objects) {
        const bool inLevel = o.group >= 1 && o.group <= levels;
        switch (o.area) {
        case Area::Header:
        case Area::Footer:
            pageObjects.append(o);
            break;
        case Area::ReportEnd:
            endObjects.append(o);
            break;
        case Area::GroupHeader:
            if (inLevel)
                headers[o.group - 1].append(o);
            break;
        case Area::GroupFooter:
            if (inLevel)
                footers[o.group - 1].append(o);
            break;
        }
    }
    m_pageObjects = compileObjects(compiler, pageObjects);
    m_end = band(compiler, endObjects, 0.0);
    if (layout.table.present)
        m_table = std::make_unique<TableRows>(layout.table, compiler);
    for (int i = 0; i < levels; ++i) {
        const Group& group = layout.groups[i];
        Level level;
        level.options = group;
        level.key = compiler.compile(group.key);
        compiler.setScope({i + 1, levels}); // a band's totals cover its group
        level.header = band(compiler, headers[i], group.headerHeight);
        level.footer = band(compiler, footers[i], group.footerHeight);
        for (const LayoutObject& o : footers[i]) {
            for (const QString& name :
                 ExpressionCompiler::referencedNames(o.text, o.kind == ObjectKind::Text)) {
                const int slot = symbols.slot(name);
                if (slot >= 0 && !m_footerSlots.contains(slot))
                    m_footerSlots.append(slot);
            }
        }
        compiler.setScope({0, levels});
        m_levels.append(level);
    }
    m_keys.resize(levels);
    m_headerValues.resize(levels);
    m_problems = compiler.problems();
}

ListPaginator::Band ListPaginator::band(ExpressionCompiler& compiler,
                                        const QList<LayoutObject>& objects, double height)
{
    Band b;
    b.objects = compileObjects(compiler, objects);
    b.height = height;
    for (const LayoutObject& o : objects)
        b.height = qMax(b.height, o.rect.bottom());
    return b;
}

double ListPaginator::bodyBottom() const
{
    return m_layout.table.present ? m_layout.table.rect.bottom() : m_layout.pageSize.height();
}

bool ListPaginator::fits(double height) const
{
    return m_cursor + height <= bodyBottom() + kEpsilon;
}

// --- pages ---------------------------------------------------------------------

QList<ColumnInfo> ListPaginator::columns() const
{
    return tablecontent::listColumns(m_layout.table);
}

void ListPaginator::pageOpened()
{
    QList<CompiledObject> headers;
    for (const CompiledObject& o : m_pageObjects)
        if (o.object.area == Area::Header)
            headers.append(o);
    place(headers, QPointF(), context(), m_page.items);
    if (m_pagesDone == 0) {
        // The page header's texts once, for outputs that are not paged.
        Heading heading;
        for (const DrawItem& item : std::as_const(m_page.items))
            if (item.kind == DrawItem::Kind::Text && !item.text.trimmed().isEmpty())
                heading.items.append(item);
        if (!heading.items.isEmpty())
            m_sink.heading(heading);
    }
    m_bodyOnPage = false;
    m_cursor = 0.0;
    if (m_table) {
        m_sink.row(m_table->placeHeader(context(), m_page.items));
        m_cursor = m_layout.table.rect.top() + m_layout.table.headerHeight;
    }
    // The groups that go on from the last page, with the header they began with.
    for (int i = 0; i < m_openLevels; ++i)
        if (m_levels[i].options.repeatHeader)
            placeBand(m_levels[i].header, context(&m_headerValues[i]), std::nullopt, i + 1);
}

void ListPaginator::pageClosing()
{
    QList<CompiledObject> footers;
    for (const CompiledObject& o : m_pageObjects)
        if (o.object.area == Area::Footer)
            footers.append(o);
    place(footers, QPointF(), context(), m_page.items);
}

void ListPaginator::placeBand(const Band& band, const EvalContext& c, std::optional<Row::Kind> kind,
                              int level)
{
    place(band.objects, QPointF(0.0, m_cursor), c, m_page.items);
    if (kind) {
        // The band's texts as a row for table-shaped outputs, left to right.
        Row row;
        row.kind = *kind;
        row.level = level;
        QList<const CompiledObject*> texts;
        for (const CompiledObject& o : band.objects)
            if (o.object.kind == ObjectKind::Text)
                texts.append(&o);
        std::stable_sort(texts.begin(), texts.end(), [](const auto* a, const auto* b) {
            return a->object.rect.left() < b->object.rect.left();
        });
        for (const CompiledObject* o : texts) {
            // A value after its caption keeps its type, so that an output can
            // put it under its column apart from the caption.
            QString format;
            QString caption;
            Value value;
            const QString text = o->text.evaluate(c);
            if (!o->text.captionAndValue(c, &caption, &value, &format))
                value = Value::fromText(text);
            Cell cell = cellOf(value, text);
            cell.caption = caption;
            cell.format = format;
            if (*kind != Row::Kind::GroupHeader)
                cell.summedColumn = tablecontent::summedColumn(m_layout.table, o->object.text);
            cell.alignment = o->object.style.alignment & Qt::AlignHorizontal_Mask;
            cell.width = o->object.rect.width();
            cell.left = o->object.rect.left();
            row.cells.append(std::move(cell));
        }
        if (!row.cells.isEmpty() || *kind != Row::Kind::Total)
            m_sink.row(row);
        if (band.height > 0)
            m_bodyOnPage = true;
    }
    m_cursor += band.height;
}

int ListPaginator::print()
{
    if (!m_open) {
        openPage();
        return result::kOk;
    }
    if (m_breakPending || m_bodyOnPage || m_endDone) {
        closePage();
        openPage();
    }
    return result::kOk;
}

// --- groups --------------------------------------------------------------------

// The outermost level whose key differs from the open group's, or the number of
// open levels when the record belongs to all of them.
int ListPaginator::changedLevel(QList<Value>& keys) const
{
    const EvalContext c = context();
    keys.clear();
    for (const Level& level : m_levels)
        keys.append(level.key.evaluate(c));
    for (int i = 0; i < m_openLevels; ++i)
        if (compareValues(keys[i], m_keys[i]) != 0 || keys[i].type != m_keys[i].type)
            return i;
    return m_openLevels;
}

// The footer of the innermost open group, with the values of its last record.
int ListPaginator::closeInnermostGroup()
{
    const int i = m_openLevels - 1;
    const Band& footer = m_levels[i].footer;
    if (!fits(footer.height) && m_bodyOnPage) {
        m_breakPending = true;
        return result::kPageFull;
    }
    placeBand(footer, context(&m_lastValues), Row::Kind::GroupFooter, i + 1);
    m_openLevels = i;
    return result::kOk;
}

// The headers of the groups the record starts, outermost first. A header kept
// with the first row asks for room for the headers under it and the row too.
int ListPaginator::openGroups(const QList<Value>& keys)
{
    const int levels = int(m_levels.size());
    if (m_openLevels == levels)
        return result::kOk;
    const double firstRow = m_table ? m_table->height(m_table->evaluate(context())) : 0.0;
    while (m_openLevels < levels) {
        const int i = m_openLevels;
        double room = m_levels[i].header.height;
        if (m_levels[i].options.keepWithFirstRow) {
            for (int j = i + 1; j < levels; ++j)
                room += m_levels[j].header.height;
            room += firstRow;
        }
        if (!fits(room) && m_bodyOnPage) {
            m_breakPending = true;
            return result::kPageFull;
        }
        m_aggregates.startGroup(i + 1);
        placeBand(m_levels[i].header, context(), Row::Kind::GroupHeader, i + 1);
        m_keys[i] = keys[i];
        if (m_levels[i].options.repeatHeader)
            m_headerValues[i] = m_symbols.values();
        m_openLevels = i + 1;
    }
    return result::kOk;
}

// --- records -------------------------------------------------------------------

int ListPaginator::printFields()
{
    if (!m_open)
        openPage();
    if (m_breakPending)
        return result::kPageFull;

    QList<Value> keys;
    const int changed = changedLevel(keys);
    while (m_openLevels > changed) {
        const int code = closeInnermostGroup();
        if (code != result::kOk)
            return code;
    }
    const int levels = int(m_levels.size());
    if (m_openLevels < levels && !m_newPageGiven && m_bodyOnPage) {
        for (int i = m_openLevels; i < levels; ++i) {
            if (m_levels[i].options.newPage) {
                m_newPageGiven = true;
                m_breakPending = true;
                return result::kPageFull;
            }
        }
    }
    const int opened = openGroups(keys);
    if (opened != result::kOk)
        return opened;

    // Totals first, so that Count() in a row numbers it and Sum() runs with it;
    // once only, however often the record comes.
    if (!m_accumulated) {
        m_aggregates.accumulate(context());
        m_accumulated = true;
    }
    if (m_table) {
        TableRows::Lines row = m_table->evaluate(context());
        if (!fits(m_table->height(row))) {
            if (m_bodyOnPage) {
                m_breakPending = true;
                return result::kPageFull;
            }
            // Not even one line on an empty page: the layout's table is too short.
            if (!fits(m_layout.table.rowHeight))
                return result::kDoesNotFit;
            // A row taller than an empty page keeps the lines that fit; the clerk is told.
            const int lines = row.lineCount;
            if (m_table->cut(row, bodyBottom() - m_cursor))
                m_warnings << QStringLiteral("El registro %1 no cabe en una página: se "
                                             "imprimieron %2 de sus %3 líneas.")
                                  .arg(m_rowsDone + 1)
                                  .arg(row.lineCount)
                                  .arg(lines);
        }
        if (m_sink.drawsListRows())
            m_table->place(row, m_cursor, m_rowsDone % 2 == 1, m_page.items);
        m_sink.row(row.row);
        m_cursor += m_table->height(row);
        m_bodyOnPage = true;
    }
    recordDone();
    return result::kOk;
}

void ListPaginator::recordDone()
{
    ++m_rowsDone;
    m_accumulated = false;
    m_newPageGiven = false;
    // Only what the footers show: a copy of every declared value per record
    // would cost more than the record itself.
    const QList<Value>& values = m_symbols.values();
    m_lastValues.resize(values.size());
    for (int slot : m_footerSlots)
        m_lastValues[slot] = values[slot];
}

// --- the end -------------------------------------------------------------------

int ListPaginator::printEnd()
{
    // PrintFieldsEnd is called again after -998 with no Print in between: the
    // repeated call makes the page break itself.
    if (m_open && m_breakPending)
        closePage();
    if (!m_open)
        openPage();
    if (m_endDone)
        return result::kOk;
    while (m_openLevels > 0) {
        const int code = closeInnermostGroup();
        if (code != result::kOk)
            return code;
    }
    // An area taller than an empty page is placed all the same: asking for a
    // new page again would never end.
    if (!fits(m_end.height) && m_bodyOnPage) {
        m_breakPending = true;
        return result::kPageFull;
    }
    placeBand(m_end, context(), Row::Kind::Total, 0);
    m_endDone = true;
    return result::kOk;
}

} // namespace engine
