#pragma once

#include "report/CatalogIo.h"

// The variables of badge layouts: declared with samples, and set from every row
// of the badge procedure whatever the layout uses.
namespace report::badge {

void declareVariables(const DefineFn& define);
// Sets every variable from the row. The procedure's columns that come from the
// payroll side's names and address (empleados, datosemps) hold text in the OEM
// code page, as the listing's payroll columns do, and are converted the same way.
void setRecord(const RowFn& row, const DefineFn& define);

} // namespace report::badge
