#include "engine/export/ExportSupport.h"

#include <algorithm>
#include <cmath>

#include <QDir>

namespace engine::exporting {

namespace {

QStringList cellTexts(const Row& row)
{
    QStringList texts;
    texts.reserve(row.cells.size());
    for (const Cell& cell : row.cells)
        texts << cell.text;
    return texts;
}

bool hasText(const DrawItem& item)
{
    return (item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::Barcode) &&
           !item.text.trimmed().isEmpty();
}

} // namespace

bool RepeatedHeaderFilter::accept(const Row& row)
{
    if (row.kind != Row::Kind::Header)
        return true;
    QStringList texts = cellTexts(row);
    if (m_seenHeader && texts == m_lastHeader)
        return false;
    m_seenHeader = true;
    m_lastHeader = std::move(texts);
    return true;
}

QList<DrawItem> itemsInReadingOrder(const QList<DrawItem>& items)
{
    QList<DrawItem> sorted = items;
    // Items whose tops lie within half a line of each other read as one line.
    constexpr double sameLine = 20.0; // 2 mm
    std::stable_sort(sorted.begin(), sorted.end(), [](const DrawItem& a, const DrawItem& b) {
        const double dy = a.rect.top() - b.rect.top();
        if (std::abs(dy) > sameLine)
            return dy < 0;
        return a.rect.left() < b.rect.left();
    });
    return sorted;
}

QStringList labelTexts(const Label& label)
{
    QStringList texts;
    for (const DrawItem& item : itemsInReadingOrder(label.items)) {
        if (hasText(item))
            texts << item.text;
    }
    return texts;
}

QList<QList<DrawItem>> headingLines(const Heading& heading)
{
    QList<QList<DrawItem>> lines;
    double lineTop = 0.0;
    for (const DrawItem& item : itemsInReadingOrder(heading.items)) {
        if (item.kind != DrawItem::Kind::Text || item.text.trimmed().isEmpty())
            continue;
        if (lines.isEmpty() || std::abs(item.rect.top() - lineTop) > 20.0) {
            lines.append(QList<DrawItem>());
            lineTop = item.rect.top();
        }
        lines.last().append(item);
    }
    return lines;
}

int columnAt(const QList<ColumnInfo>& columns, double x)
{
    for (int i = 0; i < columns.size(); ++i)
        if (x < columns[i].left + columns[i].width)
            return i;
    return std::max(0, int(columns.size()) - 1);
}

int columnOf(const QList<ColumnInfo>& columns, const DrawItem& item)
{
    constexpr double inside = 0.5; // tenths of a millimetre
    const int alignment = item.style.alignment;
    if (alignment & Qt::AlignRight)
        return columnAt(columns, item.rect.right() - inside);
    if (alignment & Qt::AlignHCenter)
        return columnAt(columns, item.rect.center().x());
    return columnAt(columns, item.rect.left() + inside);
}

QList<CellSpan> cellSpans(const Row& row)
{
    const int count = int(row.cells.size());
    // The cell that shows in each column: a text's own, or one running on.
    QList<int> owner(count, -1);
    for (int i = 0; i < count; ++i)
        if (!row.cells[i].text.isEmpty())
            owner[i] = i;
    if (isBand(row)) {
        auto rightAligned = [&](int i) { return (row.cells[i].alignment & Qt::AlignRight) != 0; };
        // A right-aligned text (a caption before its value) first takes the
        // empty cell before it, so that a text running on from the left
        // leaves it some room; then texts run on to the right, and
        // right-aligned ones to the left over what is still empty.
        for (int i = 1; i < count; ++i)
            if (owner[i] == i && rightAligned(i) && owner[i - 1] < 0)
                owner[i - 1] = i;
        for (int i = 0; i < count; ++i) {
            if (owner[i] != i || rightAligned(i))
                continue;
            for (int j = i + 1; j < count && owner[j] < 0; ++j)
                owner[j] = i;
        }
        for (int i = count - 1; i >= 0; --i) {
            if (owner[i] != i || !rightAligned(i))
                continue;
            int j = i - 1;
            while (j >= 0 && owner[j] == i)
                --j;
            for (; j >= 0 && owner[j] < 0; --j)
                owner[j] = i;
        }
    }
    QList<CellSpan> spans;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && owner[i] >= 0 && owner[i] == owner[i - 1]) {
            ++spans.last().count;
            continue;
        }
        spans.append(CellSpan{owner[i] >= 0 ? owner[i] : i, i, 1});
    }
    return spans;
}

int labelsAcross(const QSizeF& pageSize, const QSizeF& labelSize)
{
    if (labelSize.width() <= 0.0)
        return 1;
    return std::max(1, static_cast<int>(std::floor(pageSize.width() / labelSize.width())));
}

QList<double> columnWidths(const QList<Cell>& cells, double available)
{
    QList<double> widths;
    double given = 0.0;
    int missing = 0;
    for (const Cell& cell : cells) {
        widths << cell.width;
        if (cell.width > 0.0)
            given += cell.width;
        else
            ++missing;
    }
    if (missing > 0) {
        // A cell with no width of its own gets at least 15 mm, so that a row
        // whose given widths already fill the page still shows every column.
        const double share = std::max(150.0, (available - given) / missing);
        for (double& width : widths) {
            if (width <= 0.0)
                width = share;
        }
    }
    return widths;
}

HeaderLook headerLook(const ReportInfo& info)
{
    if (!info.headerFill.isValid())
        return {QColor(232, 232, 232), QColor(Qt::black)};
    const QColor text = info.headerStyle.color.isValid() ? info.headerStyle.color : Qt::black;
    return {info.headerFill, text};
}

QString cannotCreateMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo crear el archivo \"%1\".\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString cannotWriteMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo escribir el archivo \"%1\".\n%2")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace engine::exporting
