#pragma once

#include "report/CatalogIo.h"

// The variables of badge layouts: declared with samples, and set from every row
// of the badge procedure whatever the layout uses; the names and address read
// from the payroll tables are converted from the OEM code page as listings do.
namespace report::badge {

void declareVariables(const DefineFn& define);
void setRecord(const RowFn& row, const DefineFn& define);

} // namespace report::badge
