#include "engine/PreviewSearch.h"

#include "engine/PreviewFile.h"

namespace engine {

QString foldForSearch(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toCaseFolded();
    }
    return folded;
}

QList<int> matchingItems(const Page& page, const QString& query)
{
    QList<int> hits;
    const QString wanted = foldForSearch(query.trimmed());
    if (wanted.isEmpty())
        return hits;
    for (int i = 0; i < page.items.size(); ++i) {
        const DrawItem& item = page.items[i];
        if ((item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::Barcode) &&
            foldForSearch(item.text).contains(wanted))
            hits << i;
    }
    return hits;
}

SearchHit findNext(const PreviewReader& reader, const QString& query, SearchHit from, bool forward,
                   bool* wrapped)
{
    if (wrapped)
        *wrapped = false;
    const int count = reader.pageCount();
    if (count == 0 || foldForSearch(query.trimmed()).isEmpty())
        return {};
    const int start = std::clamp(from.page, 0, count - 1);
    // Visit every page once starting at `start`, then `start` again for the
    // hits that lie before (or after, going backward) the current one.
    for (int step = 0; step <= count; ++step) {
        const int offset = forward ? step : -step;
        const int index = ((start + offset) % count + count) % count;
        if (step > 0 && ((forward && index <= start) || (!forward && index >= start)) && wrapped)
            *wrapped = true;
        const QList<int> hits = matchingItems(reader.page(index), query);
        if (hits.isEmpty())
            continue;
        if (step == 0 && from.item >= 0) {
            // On the starting page, only hits beyond the current one count.
            for (int i = 0; i < hits.size(); ++i) {
                const int k = forward ? i : static_cast<int>(hits.size()) - 1 - i;
                if (forward ? hits[k] > from.item : hits[k] < from.item)
                    return {index, hits[k]};
            }
            continue;
        }
        if (step == count && from.item >= 0) {
            // Back on the starting page after a full round: the hits before it.
            const int k = forward ? 0 : static_cast<int>(hits.size()) - 1;
            if (forward ? hits[k] <= from.item : hits[k] >= from.item)
                return {index, hits[k]};
            continue;
        }
        if (step == count)
            continue;
        return {index, forward ? hits.first() : hits.last()};
    }
    return {};
}

} // namespace engine
