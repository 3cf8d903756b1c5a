#pragma once

#include "engine/Layout.h"

namespace report {

// The listing a new "Crear/Modificar reporte" file starts from, printable as it
// stands: the company's name, RFC and address, a title, the date, the page
// number and a table of employee numbers and full names.
engine::Layout listingTemplate();

} // namespace report
