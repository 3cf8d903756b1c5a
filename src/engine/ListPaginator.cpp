#include "engine/ListPaginator.h"

#include <algorithm>
#include <cmath>

#include "engine/Result.h"
#include "engine/Symbols.h"
#include "engine/TableContent.h"

namespace engine {

namespace {

constexpr double kCellPadding = 10.0; // 1 mm inside each table cell
constexpr double kEpsilon = 1e-6;
const QString kCutMark = QStringLiteral(" …");

DrawItem textItem(const QRectF& rect, const QString& text, const TextStyle& style)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.rect = rect;
    item.text = text;
    item.style = style;
    return item;
}

DrawItem rectItem(const QRectF& rect, const QColor& fill)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.rect = rect;
    item.fill = fill;
    item.pen = QColor();
    return item;
}

DrawItem lineItem(double x1, double x2, double y, const QColor& color)
{
    DrawItem item;
    item.kind = DrawItem::Kind::Line;
    item.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    item.pen = color;
    item.penWidth = 2.0;
    return item;
}

Cell cellFor(const Value& value, const QString& text)
{
    Cell cell;
    cell.text = text;
    cell.type = value.valueType();
    switch (value.type) {
    case Value::Type::Number:
        cell.value = value.number;
        break;
    case Value::Type::Date:
        cell.value = value.date;
        break;
    default:
        cell.value = text;
    }
    return cell;
}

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
    if (layout.table.present) {
        for (const TableColumn& column : layout.table.columns) {
            m_headers.append(compiler.compileTemplate(column.header));
            m_columns.append(compiler.compile(column.expression));
        }
    }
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
    if (m_layout.table.present)
        placeTableHeader();
    // The groups that go on from the last page, with the header they began with.
    for (int i = 0; i < m_openLevels; ++i)
        if (m_levels[i].options.repeatHeader)
            placeBand(m_levels[i].header, context(&m_headerValues[i]), std::nullopt, i + 1);
}

void ListPaginator::placeTableHeader()
{
    const TableObject& t = m_layout.table;
    const QRectF band(t.rect.left(), t.rect.top(), t.rect.width(), t.headerHeight);
    if (t.headerFill.isValid() && t.headerHeight > 0)
        m_page.items.append(rectItem(band, t.headerFill));
    const EvalContext c = context();
    Row header;
    header.kind = Row::Kind::Header;
    double x = t.rect.left();
    for (int i = 0; i < t.columns.size(); ++i) {
        const TableColumn& column = t.columns[i];
        const QString text = m_headers[i].evaluate(c);
        if (t.headerHeight > 0) {
            TextStyle style = t.headerStyle;
            style.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            m_page.items.append(textItem(QRectF(x + kCellPadding, band.top(),
                                                column.width - 2 * kCellPadding, band.height()),
                                         text, style));
        }
        Cell cell;
        cell.value = text;
        cell.text = text;
        cell.alignment = column.alignment;
        cell.width = column.width;
        cell.left = x;
        cell.wrap = column.wrap;
        header.cells.append(cell);
        x += column.width;
    }
    if (t.lineColor.isValid() && t.headerHeight > 0)
        m_page.items.append(lineItem(band.left(), band.right(), band.bottom(), t.lineColor));
    m_sink.row(header);
    m_cursor = band.bottom();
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
            Cell cell = cellFor(value, text);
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
    const double firstRow = m_layout.table.present ? rowHeight(evaluateRow(context())) : 0.0;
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
    if (m_layout.table.present) {
        RowLines row = evaluateRow(context());
        if (!fits(rowHeight(row))) {
            if (m_bodyOnPage) {
                m_breakPending = true;
                return result::kPageFull;
            }
            // Not even one line on an empty page: the layout's table is too short.
            if (!fits(m_layout.table.rowHeight))
                return result::kDoesNotFit;
            cutToPage(row);
        }
        placeRow(row);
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

ListPaginator::RowLines ListPaginator::evaluateRow(const EvalContext& c)
{
    const TableObject& t = m_layout.table;
    RowLines out;
    out.row.kind = Row::Kind::Data;
    double x = t.rect.left();
    for (int i = 0; i < t.columns.size(); ++i) {
        const TableColumn& column = t.columns[i];
        const Value value = m_columns[i].evaluate(c);
        Cell cell = cellFor(value, formatValue(value, column.format));
        cell.alignment = column.alignment;
        cell.width = column.width;
        cell.left = x;
        cell.format = column.format;
        cell.wrap = column.wrap;
        const QStringList lines =
            column.wrap ? m_textLines.wrap(cell.text, t.rowStyle, column.width - 2 * kCellPadding)
                        : QStringList{cell.text};
        out.lineCount = qMax(out.lineCount, int(lines.size()));
        out.lines.append(lines);
        out.row.cells.append(std::move(cell));
        x += column.width;
    }
    return out;
}

// A row is as tall as the table's row height for its first line, and one line
// taller for each further line of its tallest cell.
double ListPaginator::rowHeight(const RowLines& row)
{
    const TableObject& t = m_layout.table;
    if (row.lineCount <= 1)
        return t.rowHeight; // no font measured: rows of one line need no GUI application
    return t.rowHeight + (row.lineCount - 1) * m_textLines.lineHeight(t.rowStyle);
}

// A row taller than an empty page keeps the lines that fit; the clerk is told.
void ListPaginator::cutToPage(RowLines& row)
{
    const TableObject& t = m_layout.table;
    const double room = bodyBottom() - m_cursor - t.rowHeight;
    const double lineHeight = m_textLines.lineHeight(t.rowStyle);
    const int keep = qMin(row.lineCount, 1 + int(std::floor(room / lineHeight + kEpsilon)));
    if (keep >= row.lineCount)
        return;
    m_warnings << QStringLiteral("El registro %1 no cabe en una página: se imprimieron %2 de "
                                 "sus %3 líneas.")
                      .arg(m_rowsDone + 1)
                      .arg(keep)
                      .arg(row.lineCount);
    for (QStringList& lines : row.lines) {
        if (lines.size() > keep) {
            lines = lines.mid(0, keep);
            lines.last() += kCutMark;
        }
    }
    row.lineCount = keep;
}

void ListPaginator::placeRow(const RowLines& row)
{
    const TableObject& t = m_layout.table;
    const double height = rowHeight(row);
    const QRectF band(t.rect.left(), m_cursor, t.rect.width(), height);
    if (t.zebraFill.isValid() && m_rowsDone % 2 == 1)
        m_page.items.append(rectItem(band, t.zebraFill));
    for (int i = 0; i < t.columns.size(); ++i) {
        const Cell& cell = row.row.cells[i];
        TextStyle style = t.rowStyle;
        style.alignment = (cell.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        const double x = cell.left + kCellPadding;
        const double width = cell.width - 2 * kCellPadding;
        const QStringList& lines = row.lines[i];
        if (lines.size() == 1) {
            m_page.items.append(
                textItem(QRectF(x, band.top(), width, t.rowHeight), lines.first(), style));
            continue;
        }
        // The first line where a one-line cell has its text, the others under it.
        const double lineHeight = m_textLines.lineHeight(t.rowStyle);
        const double first = band.top() + (t.rowHeight - lineHeight) / 2;
        for (int k = 0; k < lines.size(); ++k)
            m_page.items.append(
                textItem(QRectF(x, first + k * lineHeight, width, lineHeight), lines[k], style));
    }
    if (t.lineColor.isValid())
        m_page.items.append(
            lineItem(band.left(), band.right(), band.bottom(), t.lineColor.lighter(130)));
    m_sink.row(row.row);
    m_cursor = band.bottom();
    m_bodyOnPage = true;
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
