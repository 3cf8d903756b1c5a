#pragma once

#include <QList>

#include "engine/Layout.h"

// How the designer draws a layout's objects: with the engine's own renderer, so
// fonts, alignment and colours look as they print, but showing texts as they are
// written ("[Empresa.Nombre]") instead of their values.
namespace engine::designer {

// The draw items of one object at `sceneRect` (where the canvas shows it).
QList<DrawItem> objectLook(const LayoutObject& object, const QRectF& sceneRect);
// The table: its header band with the headers, a few rows showing each column's
// expression, the rules and fills the print uses.
QList<DrawItem> tableLook(const TableObject& table, int sampleRows);

// The data a barcode is drawn with in the designer: a literal text when its
// expression is one, else a sample its symbology takes.
QString sampleBarcodeData(const LayoutObject& object);

} // namespace engine::designer
