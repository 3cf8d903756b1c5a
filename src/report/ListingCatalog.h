#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>

#include "base/XAppData.h"
#include "report/CatalogIo.h"
#include "report/CatalogTables.h"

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

// What the layout's used field names ask for, worked out once per run: the groups
// whose name followed by a dot occurs in them (case-sensitively), and the
// optional parts that have their own marker.
struct UsedGroups
{
    QList<bool> groups; // by group, in declaration order
    bool generales32 = false;
    bool evaluationQuestions = false; // "Evaluaciones de seguimiento.12", 13 or 14
    bool freeFields = false;          // "Campo libres."
};
UsedGroups usedGroups(const QString& used);

// Sets the fields of one record, for the groups the layout uses.
void setRecord(const RowFn& row, const UsedGroups& used, const QList<base::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define);
void setRecord(const RowFn& row, const QString& used, const QList<base::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define);

// From the personnel file when the row has an idpersonales, else from the payroll
// tables (converted from the OEM code page where those store OEM text).
IdentityValues identityValues(const RowFn& row);

// True when idpersonales is null, 0 or blank.
bool isEmptyId(const QVariant& value);

} // namespace report::listing
