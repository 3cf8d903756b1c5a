#pragma once

#include <QString>

#include "engine/Layout.h"

namespace engine {
class SymbolTable;
}

namespace engine::designer {

// What the designer says of a barcode object: whether its data, worked out with
// the names' current values (the declared samples), make a code of its kind.
struct CodeCheck
{
    bool valid = false;
    QString data;    // the data the sample values give
    QString message; // for the clerk, in Spanish
};

CodeCheck checkBarcode(const LayoutObject& object, const SymbolTable& symbols);

} // namespace engine::designer
