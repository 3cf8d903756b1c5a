#pragma once

#include "engine/Layout.h"

namespace report {

// The listing a new "Crear/Modificar reporte" file starts from, printable as it
// stands: the company's name, RFC and address, a title, the date, the page
// number and a table of employee numbers and full names.
engine::Layout listingTemplate();

// The badge a new "Crear/Modificar Gafette" file starts from, printable as it
// stands on a CR80 card: the company's name in a band, the photo (found in
// .\Fotos when the photo column holds a relative path), the employee's names,
// occupation and number, and the number as a Code 128 barcode.
engine::Layout badgeTemplate();

} // namespace report
