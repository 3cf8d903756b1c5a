#pragma once

#include "report/CatalogIo.h"

// The variables of badge layouts: declared with samples, and set from every row
// of the badge procedure whatever the layout uses, passed unchanged: the
// procedure's row carries no personnel-file key telling payroll text stored in
// the OEM code page from text that is not.
namespace report::badge {

void declareVariables(const DefineFn& define);
void setRecord(const RowFn& row, const DefineFn& define);

} // namespace report::badge
