#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

#include "base/XAppData.h"
#include "report/CatalogIo.h"
#include "report/CatalogTables.h"
#include "report/ListingIdentity.h"
#include "report/ListingPlan.h"

// The employee fields of listing layouts: their declaration and their values for
// one row of the listing query.
namespace report::listing {

using IdentityValues = std::array<QVariant, static_cast<std::size_t>(catalog::Identity::Count)>;

// Levels that get a field: those of the company's structure that have an entry,
// and at most nine (the query's level columns carry the number as one digit).
QList<base::Nivel> levelsOf(const base::Centro& centro, const QList<base::Nivel>& niveles);

// Declares every field with its placeholder: the groups in order, the level fields
// right after "Generales.32", the free fields last when labels exist.
void declareFields(const QList<base::Nivel>& levels, const FreeLabels& labels,
                   const DefineFn& define);

// Sets the fields of one record, for the groups the layout uses, reading the
// row's columns by name (the print job feeds records through a RecordPlan).
void setRecord(const RowFn& row, const UsedGroups& used, const QList<base::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define);
void setRecord(const RowFn& row, const QString& used, const QList<base::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define);

// All identity values of a row (see ListingIdentity.h).
IdentityValues identityValues(const RowFn& row);

} // namespace report::listing
