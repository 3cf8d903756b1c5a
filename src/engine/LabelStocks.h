#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include "engine/Layout.h"

namespace engine {

// Common label and card stocks a label project can start from: the sheet size
// and the grid of labels on it (tenths of a millimetre).
struct LabelStock
{
    QString id;   // stored in the layout file (Labels/Stock)
    QString name; // what the designer shows
    QSizeF pageSize;
    LabelGrid grid;
};

const QList<LabelStock>& labelStocks();
const LabelStock* findLabelStock(const QString& id);
// Puts a stock's sheet and grid into a layout, keeping its start label.
void applyLabelStock(Layout& layout, const LabelStock& stock);

} // namespace engine
