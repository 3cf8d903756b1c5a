#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

#include "engine/LabelStocks.h"
#include "engine/PageModel.h"

namespace engine {
class SymbolTable;
}

// The sheet of a label project as the designer shows and edits it: the paper
// sizes a custom stock starts from, which built-in stock a sheet is, and which
// label a click on the sheet hits.
namespace engine::designer {

struct PaperSize
{
    QString name;
    QSizeF size; // portrait, tenths of a millimetre
};

// A4, Carta, Oficio, Media carta and the CR80 card.
const QList<PaperSize>& paperSizes();
// The paper of that size in either orientation, or null.
const PaperSize* findPaper(const QSizeF& size);

// The size turned so that it lies the chosen way.
QSizeF oriented(const QSizeF& size, bool landscape);
inline bool isLandscape(const QSizeF& size)
{
    return size.width() > size.height();
}

// The built-in stock with exactly this sheet and grid (fill order and first
// label aside), or null for a custom one.
const LabelStock* matchingStock(const QSizeF& pageSize, const LabelGrid& grid);

// 0-based position on the sheet of the label under `point`, or -1.
int labelAt(const LabelGrid& grid, const QPointF& point);

// What one label of the layout shows with the names' current values (in the
// designer, the declared samples), relative to the label's top-left corner:
// the same items the print draws.
QList<DrawItem> sampleLabel(const Layout& layout, const SymbolTable& symbols,
                            const std::function<QString(const QString&)>& resolvePath);

} // namespace engine::designer
