#pragma once

#include <QList>
#include <QString>

#include "engine/PageModel.h"

namespace engine {

class PreviewReader;

// Text search over the pages of a preview. Matching ignores case and accents
// ("nunez" finds "Núñez"), as a clerk typing a name expects.
struct SearchHit
{
    int page = -1; // 0-based; -1: nothing found
    int item = -1; // index of the DrawItem on that page
    bool isValid() const { return page >= 0; }
};

// The text folded for comparison: accents removed, lower case.
QString foldForSearch(const QString& text);

// The items of a page whose text holds `query` (texts and barcode data).
QList<int> matchingItems(const Page& page, const QString& query);

// The next hit after `from` (or the first on or after page `from.page` when
// from.item is -1), going forward or backward and wrapping around the report.
// `wrapped` tells whether the search went past the end (or the beginning).
SearchHit findNext(const PreviewReader& reader, const QString& query, SearchHit from, bool forward,
                   bool* wrapped = nullptr);

} // namespace engine
