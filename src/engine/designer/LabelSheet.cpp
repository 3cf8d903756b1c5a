/*
 * Supports the label-sheet editor. It lists the built-in paper sizes, matches a sheet size or a
 * grid against the built-in papers and stocks within a small tolerance, and finds the label under
 * a point. It renders one sample label by running the label paginator into a sink that keeps only
 * the first label it receives.
 */
#include "engine/designer/LabelSheet.h"

#include <cmath>

#include "engine/OutputSink.h"
#include "engine/LabelPaginator.h"

namespace engine::designer {

namespace {

// Every match in this file counts two measures as equal when they are less than 0.05 apart.
bool same(double a, double b)
{
    return std::abs(a - b) < 0.05;
}

// Keeps the first label a paginator hands out.
class FirstLabel final : public OutputSink
{
public:
    bool begin(const ReportInfo&, QString*) override { return true; }
    void page(const Page&) override {}
    void label(const Label& label) override
    {
        // Only the first label is kept and later ones are ignored, so the items are those of the
        // first label the paginator emits.
        if (!m_taken) {
            items = label.items;
            m_taken = true;
        }
    }
    bool end(QString*) override { return true; }

    QList<DrawItem> items;

private:
    bool m_taken = false;
};

} // namespace

const QList<PaperSize>& paperSizes()
{
    // The list is built on the first call and lives for the whole program, so the pointers
    // findPaper returns stay valid.
    static const QList<PaperSize> papers = {
        {QStringLiteral("A4 (210 × 297 mm)"), QSizeF(2100, 2970)},
        {QStringLiteral("Carta (215.9 × 279.4 mm)"), QSizeF(2159, 2794)},
        {QStringLiteral("Oficio (215.9 × 340.4 mm)"), QSizeF(2159, 3404)},
        {QStringLiteral("Media carta (139.7 × 215.9 mm)"), QSizeF(1397, 2159)},
        {QStringLiteral("Credencial CR80 (54 × 85.6 mm)"), QSizeF(540, 856)},
    };
    return papers;
}

const PaperSize* findPaper(const QSizeF& size)
{
    for (const PaperSize& paper : paperSizes()) {
        const QSizeF p = paper.size;
        // Either orientation matches, so a 2970 × 2100 sheet finds A4.
        if ((same(p.width(), size.width()) && same(p.height(), size.height())) ||
            (same(p.width(), size.height()) && same(p.height(), size.width())))
            return &paper;
    }
    return nullptr;
}

QSizeF oriented(const QSizeF& size, bool landscape)
{
    return isLandscape(size) == landscape ? size : size.transposed();
}

const LabelStock* matchingStock(const QSizeF& pageSize, const LabelGrid& grid)
{
    for (const LabelStock& stock : labelStocks()) {
        const LabelGrid& g = stock.grid;
        // Columns and rows must be exactly equal and every other measure goes through same; the
        // first stock in labelStocks order that fits is returned.
        if (same(stock.pageSize.width(), pageSize.width()) &&
            same(stock.pageSize.height(), pageSize.height()) &&
            same(g.labelWidth, grid.labelWidth) && same(g.labelHeight, grid.labelHeight) &&
            g.columns == grid.columns && g.rows == grid.rows && same(g.gapX, grid.gapX) &&
            same(g.gapY, grid.gapY) && same(g.marginLeft, grid.marginLeft) &&
            same(g.marginTop, grid.marginTop))
            return &stock;
    }
    return nullptr;
}

int labelAt(const LabelGrid& grid, const QPointF& point)
{
    // Labels are tested in sheet order, and the first whose rectangle contains the point is
    // returned.
    for (int i = 0; i < grid.perPage(); ++i)
        if (grid.labelRect(i).contains(point))
            return i;
    return -1;
}

QList<DrawItem> sampleLabel(const Layout& layout, const SymbolTable& symbols,
                            const std::function<QString(const QString&)>& resolvePath)
{
    // The paginator works on a copy, so the caller's layout keeps its own startAt.
    Layout one = layout;
    one.labels.startAt = 1;
    FirstLabel sink;
    LabelPaginator paginator(one, symbols, sink, resolvePath, 1);
    // print comes before finish, and the sink's items are read only after both have run.
    paginator.print();
    paginator.finish();
    return sink.items;
}

} // namespace engine::designer
