/*
 * Holds what the paginators share: compiling layout objects once per print, turning them into draw
 * items at an offset, locating pictures, and opening and closing pages. A page's life runs
 * openPage, then items appended to m_page, then closePage, which hands it to the sink and counts
 * it. m_pagesDone is the shared counter: it numbers the next page and gives expressions their page
 * number. Subclasses hook in through pageOpened and pageClosing, and finish closes whatever page
 * is still open.
 */
#include "engine/Paginator.h"

#include <QFileInfo>

#include "engine/Symbols.h"

namespace engine {

// --- PaginatorBase --------------------------------------------------------------

PaginatorBase::PaginatorBase(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                             std::function<QString(const QString&)> resolvePath)
    : m_layout(layout), m_symbols(symbols), m_sink(sink), m_resolvePath(std::move(resolvePath))
{
}

// The page number is the one being built: with two pages already closed, m_pagesDone is 2 and
// expressions see page 3.
EvalContext PaginatorBase::context(const QList<Value>* values) const
{
    EvalContext c;
    c.values = values ? values : &m_symbols.values();
    c.aggregates = &m_aggregates;
    c.page = m_pagesDone + 1;
    return c;
}

// Text objects compile as templates; images and barcodes compile their text as one expression, the
// path or the data. Lines and rectangles compile nothing and keep a default text and source.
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

// Items are appended in the order of `objects`, each with the object's rectangle moved by `offset`
// and its style, pen, fill and width copied before the kind-specific content is set.
void PaginatorBase::place(const QList<CompiledObject>& objects, const QPointF& offset,
                          const EvalContext& c, QList<DrawItem>& out) const
{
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
            // A path expression that fails to evaluate gives an empty imagePath, which leaves the
            // picture's frame empty.
            item.imagePath =
                path.isError() ? QString() : picturePath(o.imageFolder, path.toText().trimmed());
            break;
        }
        case ObjectKind::Barcode: {
            item.kind = DrawItem::Kind::Barcode;
            const Value data = compiled.source.evaluate(c);
            item.text = data.isError() ? QString() : data.toText().trimmed();
            item.barcodeType = o.barcodeType;
            // DrawItem has no flag for the caption, so a barcode without one is marked by a zero
            // point size in its style.
            if (!o.barcodeCaption)
                item.style.pointSize = 0;
            break;
        }
        }
        out.append(std::move(item));
    }
}

QString PaginatorBase::picturePath(const QString& folder, const QString& given) const
{
    if (given.isEmpty())
        return {};
    // Without a resolver callback, paths are used exactly as given.
    auto resolved = [this](const QString& path) {
        return m_resolvePath ? m_resolvePath(path) : path;
    };
    // A relative path is looked for in the picture's folder first, then where
    // it points by itself (from the working folder).
    const QString inside = inFolder(folder, given);
    // The folder lookup is tried only when inFolder returns a different path, and it wins only if
    // a file exists there. Otherwise the given path is resolved and returned whether or not it
    // exists.
    if (inside != given) {
        const QString found = resolved(inside);
        if (QFileInfo::exists(found))
            return found;
    }
    return resolved(given);
}

// Every field is reset before pageOpened runs, so the hook already sees the new page's number and
// size.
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
    // With no page open this does nothing, so finish after a page was already closed sends
    // nothing.
    if (!m_open)
        return;
    // pageClosing runs before the sink receives the page, so anything it adds to m_page is still
    // sent.
    pageClosing();
    m_sink.page(m_page);
    // The next page has as many items, give or take: their room is kept.
    QList<DrawItem> items = std::move(m_page.items);
    items.clear();
    m_page = Page();
    m_page.items = std::move(items);
    // The counter goes up only after the sink has the page, so the next openPage numbers it one
    // higher.
    ++m_pagesDone;
    m_open = false;
}

void PaginatorBase::finish()
{
    closePage();
}

} // namespace engine
