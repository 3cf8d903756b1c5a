#pragma once

#include <QList>

#include "engine/Layout.h"

// How the designer draws a layout's objects: with the engine's own renderer, so
// fonts, alignment and colours look as they print, but showing texts as they are
// written ("[Empresa.Nombre]") instead of their values.
namespace engine {
class SymbolTable;
}

namespace engine::designer {

// The draw items of one object at `sceneRect` (where the canvas shows it). A
// barcode shows `barcodeData`, or sampleBarcodeData(object) when it is empty.
QList<DrawItem> objectLook(const LayoutObject& object, const QRectF& sceneRect,
                           const QString& barcodeData = {});
// The table: its header band with the headers, a few rows showing each column's
// expression, the rules and fills the print uses.
QList<DrawItem> tableLook(const TableObject& table, int sampleRows);

// The data a barcode is drawn with in the designer: what its expression gives
// with the names' declared samples (`symbols`), when that makes a code of its
// kind; without symbols, a literal text when the expression is one; otherwise
// a sample its symbology always takes.
QString sampleBarcodeData(const LayoutObject& object, const SymbolTable* symbols = nullptr);

} // namespace engine::designer
