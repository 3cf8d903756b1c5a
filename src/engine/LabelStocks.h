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
    QString name; // what the designer shows: the sheet and what is on it
    QSizeF pageSize;
    LabelGrid grid;
};

const QList<LabelStock>& labelStocks();
const LabelStock* findLabelStock(const QString& id);
// Puts a stock's sheet and grid into a layout, keeping its start label.
void applyLabelStock(Layout& layout, const LabelStock& stock);

// Why a sheet of `pageSize` cannot carry `grid` ("Las 3 columnas ... no caben
// en los 210 mm de ancho de la hoja."), or empty when it can: every label
// inside the sheet, sizes and counts within what a layout file holds, the
// first label on the sheet.
QString labelSheetProblem(const QSizeF& pageSize, const LabelGrid& grid);

// A length in tenths of a millimetre as the clerk reads it: "85.6", "54".
QString millimetres(double tenths);

} // namespace engine
