#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

#include "app/XAppData.h"
#include "report/CatalogIo.h"
#include "report/CatalogTables.h"

// The employee fields of listing layouts: their declaration and their values for
// one row of the listing query.
namespace report::listing {

using IdentityValues = std::array<QVariant, static_cast<std::size_t>(catalog::Identity::Count)>;

// Levels that get a field: those of the company's structure that have an entry,
// and at most nine (the query's level columns carry the number as one digit).
QList<app::Nivel> levelsOf(const app::Centro& centro, const QList<app::Nivel>& niveles);

// Declares every field with its placeholder: the groups in order, the level fields
// right after "Generales.32", the free fields last when labels exist.
void declareFields(const QList<app::Nivel>& levels, const FreeLabels& labels,
                   const DefineFn& define);

// Sets the fields of one record, for the groups that `used` (the layout's used
// field names) names.
void setRecord(const RowFn& row, const QString& used, const QList<app::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define);

// From the personnel file when the row has an idpersonales, else from the payroll
// tables (converted from the OEM code page where those store OEM text).
IdentityValues identityValues(const RowFn& row);

// True when idpersonales is null, 0 or blank.
bool isEmptyId(const QVariant& value);

} // namespace report::listing
