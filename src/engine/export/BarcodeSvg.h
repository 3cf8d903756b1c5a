#pragma once

#include <QString>

namespace engine::exporting {

// Writes the bars of a barcode to an SVG file through zint, stretching to the
// box the page places it in (see barcode::placeSymbol). The caption is not
// drawn: the page shows it in its own font. False with the reason when the
// data cannot be encoded in the symbology.
bool writeBarcodeSvg(const QString& path, const QString& data, const QString& type, QString* error);

} // namespace engine::exporting
