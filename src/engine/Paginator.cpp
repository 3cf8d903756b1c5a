#include "engine/Paginator.h"

#include <algorithm>

#include "engine/Result.h"
#include "engine/Symbols.h"

namespace engine {

namespace {

constexpr double kCellPadding = 10.0; // 1 mm inside each table cell
constexpr double kEpsilon = 1e-6;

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

} // namespace

// --- PaginatorBase --------------------------------------------------------------

PaginatorBase::PaginatorBase(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                             std::function<QString(const QString&)> resolvePath)
    : m_layout(layout), m_symbols(symbols), m_sink(sink), m_resolvePath(std::move(resolvePath))
{
}

EvalContext PaginatorBase::context() const
{
    EvalContext c;
    c.values = &m_symbols.values();
    c.aggregates = &m_aggregates;
    c.page = m_pagesDone + 1;
    return c;
}

QList<CompiledObject> PaginatorBase::compileObjects(ExpressionCompiler& compiler,
                                                    const QList<LayoutObject>& objects)
{
    QList<CompiledObject> out;
    for (const LayoutObject& o : objects) {
        CompiledObject c;
        c.object = o;
        if (o.kind == ObjectKind::Text)
            c.text = compiler.compileTemplate(o.text);
        else if (o.kind == ObjectKind::Image || o.kind == ObjectKind::Barcode)
            c.source = compiler.compile(o.text);
        out.append(c);
    }
    return out;
}

void PaginatorBase::place(const QList<CompiledObject>& objects, const QPointF& offset,
                          QList<DrawItem>& out) const
{
    const EvalContext c = context();
    for (const CompiledObject& compiled : objects) {
        const LayoutObject& o = compiled.object;
        DrawItem item;
        item.rect = o.rect.translated(offset);
        item.style = o.style;
        item.pen = o.pen;
        item.fill = o.fill;
        item.penWidth = o.penWidth;
        switch (o.kind) {
        case ObjectKind::Text:
            item.kind = DrawItem::Kind::Text;
            item.text = compiled.text.evaluate(c);
            break;
        case ObjectKind::Line:
            item.kind = DrawItem::Kind::Line;
            break;
        case ObjectKind::Rect:
            item.kind = DrawItem::Kind::Rect;
            break;
        case ObjectKind::Image: {
            item.kind = DrawItem::Kind::Image;
            const Value path = compiled.source.evaluate(c);
            item.imagePath =
                path.isError() ? QString() : inFolder(o.imageFolder, path.toText().trimmed());
            if (!item.imagePath.isEmpty() && m_resolvePath)
                item.imagePath = m_resolvePath(item.imagePath);
            break;
        }
        case ObjectKind::Barcode: {
            item.kind = DrawItem::Kind::Barcode;
            const Value data = compiled.source.evaluate(c);
            item.text = data.isError() ? QString() : data.toText().trimmed();
            item.barcodeType = o.barcodeType;
            if (!o.barcodeCaption)
                item.style.pointSize = 0;
            break;
        }
        }
        out.append(std::move(item));
    }
}

void PaginatorBase::openPage()
{
    m_page = Page();
    m_page.number = m_pagesDone + 1;
    m_page.size = m_layout.pageSize;
    m_open = true;
    m_breakPending = false;
    pageOpened();
}

void PaginatorBase::closePage()
{
    if (!m_open)
        return;
    pageClosing();
    m_sink.page(m_page);
    m_page = Page();
    ++m_pagesDone;
    m_open = false;
}

void PaginatorBase::finish()
{
    closePage();
}

// --- ListPaginator ---------------------------------------------------------------

ListPaginator::ListPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                             std::function<QString(const QString&)> resolvePath)
    : PaginatorBase(layout, symbols, sink, std::move(resolvePath))
{
    ExpressionCompiler compiler(symbols, m_aggregates);
    QList<LayoutObject> pageObjects, endObjects;
    for (const LayoutObject& o : layout.objects)
        (o.area == Area::ReportEnd ? endObjects : pageObjects).append(o);
    m_pageObjects = compileObjects(compiler, pageObjects);
    m_endObjects = compileObjects(compiler, endObjects);
    if (layout.table.present) {
        for (const TableColumn& column : layout.table.columns) {
            m_headers.append(compiler.compileTemplate(column.header));
            m_columns.append(compiler.compile(column.expression));
        }
    }
    m_problems = compiler.problems();
}

double ListPaginator::bodyBottom() const
{
    return m_layout.table.present ? m_layout.table.rect.bottom() : m_layout.pageSize.height();
}

void ListPaginator::pageOpened()
{
    QList<CompiledObject> headers;
    for (const CompiledObject& o : m_pageObjects)
        if (o.object.area == Area::Header)
            headers.append(o);
    place(headers, QPointF(), m_page.items);
    m_rowsOnPage = 0;
    const TableObject& t = m_layout.table;
    if (!t.present) {
        m_cursor = 0.0;
        return;
    }
    // The table header, again on every page.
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
    place(footers, QPointF(), m_page.items);
}

int ListPaginator::print()
{
    if (!m_open) {
        openPage();
        return result::kOk;
    }
    if (m_breakPending || m_rowsOnPage > 0 || m_endDone) {
        closePage();
        openPage();
    }
    return result::kOk;
}

int ListPaginator::printFields()
{
    if (!m_open)
        openPage();
    if (m_breakPending)
        return result::kPageFull;
    const TableObject& t = m_layout.table;
    if (!t.present) {
        m_aggregates.accumulate(context());
        ++m_rowsDone;
        return result::kOk;
    }
    if (m_cursor + t.rowHeight > bodyBottom() + kEpsilon) {
        if (m_rowsOnPage == 0)
            return result::kDoesNotFit;
        m_breakPending = true;
        return result::kPageFull;
    }
    // Totals first, so that Count() in a row numbers it and Sum() runs with it.
    m_aggregates.accumulate(context());
    const EvalContext c = context();
    const QRectF band(t.rect.left(), m_cursor, t.rect.width(), t.rowHeight);
    if (t.zebraFill.isValid() && m_rowsDone % 2 == 1)
        m_page.items.append(rectItem(band, t.zebraFill));
    Row row;
    row.kind = Row::Kind::Data;
    double x = t.rect.left();
    for (int i = 0; i < t.columns.size(); ++i) {
        const TableColumn& column = t.columns[i];
        const Value value = m_columns[i].evaluate(c);
        Cell cell;
        cell.text = formatValue(value, column.format);
        cell.type = value.valueType();
        switch (value.type) {
        case Value::Type::Number:
            cell.value = value.number;
            break;
        case Value::Type::Date:
            cell.value = value.date;
            break;
        default:
            cell.value = cell.text;
        }
        cell.alignment = column.alignment;
        cell.width = column.width;
        TextStyle style = t.rowStyle;
        style.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        m_page.items.append(textItem(
            QRectF(x + kCellPadding, band.top(), column.width - 2 * kCellPadding, band.height()),
            cell.text, style));
        row.cells.append(std::move(cell));
        x += column.width;
    }
    if (t.lineColor.isValid())
        m_page.items.append(
            lineItem(band.left(), band.right(), band.bottom(), t.lineColor.lighter(130)));
    m_sink.row(row);
    m_cursor = band.bottom();
    ++m_rowsOnPage;
    ++m_rowsDone;
    return result::kOk;
}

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
    double height = 0.0;
    for (const CompiledObject& o : m_endObjects)
        height = qMax(height, o.object.rect.bottom());
    // An area taller than an empty page is placed all the same: asking for a
    // new page again would never end.
    if (m_cursor + height > bodyBottom() + kEpsilon && m_rowsOnPage > 0) {
        m_breakPending = true;
        return result::kPageFull;
    }
    const int first = int(m_page.items.size());
    place(m_endObjects, QPointF(0.0, m_cursor), m_page.items);
    // The totals as a row for table-shaped outputs, left to right.
    QList<DrawItem> texts;
    for (int i = first; i < m_page.items.size(); ++i)
        if (m_page.items[i].kind == DrawItem::Kind::Text)
            texts.append(m_page.items[i]);
    std::stable_sort(texts.begin(), texts.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.rect.left() < b.rect.left();
    });
    if (!texts.isEmpty()) {
        Row total;
        total.kind = Row::Kind::Total;
        for (const DrawItem& item : texts) {
            Cell cell;
            cell.value = item.text;
            cell.text = item.text;
            cell.alignment = item.style.alignment & Qt::AlignHorizontal_Mask;
            cell.width = item.rect.width();
            total.cells.append(cell);
        }
        m_sink.row(total);
    }
    m_cursor += height;
    m_endDone = true;
    return result::kOk;
}

// --- LabelPaginator ---------------------------------------------------------------

LabelPaginator::LabelPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                               std::function<QString(const QString&)> resolvePath, int startAt)
    : PaginatorBase(layout, symbols, sink, std::move(resolvePath)),
      m_startAt(qBound(1, startAt, qMax(1, layout.labels.perPage())))
{
    ExpressionCompiler compiler(symbols, m_aggregates);
    m_objects = compileObjects(compiler, layout.objects);
    m_problems = compiler.problems();
}

int LabelPaginator::print()
{
    if (m_breakPending) {
        closePage();
        openPage();
        m_slot = 0;
        return result::kOk;
    }
    if (!m_open) {
        openPage();
        m_slot = m_pagesDone == 0 ? m_startAt - 1 : 0;
    }
    const LabelGrid& grid = m_layout.labels;
    if (grid.perPage() <= 0)
        return result::kDoesNotFit;
    if (m_slot >= grid.perPage()) {
        m_breakPending = true;
        return result::kPageFull;
    }
    m_aggregates.accumulate(context());
    const QRectF where = grid.labelRect(m_slot);
    Label label;
    label.index = m_slot;
    label.page = m_pagesDone + 1;
    label.size = where.size();
    place(m_objects, QPointF(), label.items);
    for (DrawItem item : label.items) {
        item.rect.translate(where.topLeft());
        m_page.items.append(std::move(item));
    }
    m_sink.label(label);
    ++m_slot;
    return result::kOk;
}

} // namespace engine
