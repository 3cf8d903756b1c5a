#include "report/BadgeCatalog.h"

#include "report/CatalogTables.h"

namespace report::badge {

void declareVariables(const DefineFn& define)
{
    for (const catalog::BadgeVariable& variable : catalog::badgeVariables()) {
        const QString sample = QString::fromUtf8(variable.sample);
        define(QString::fromUtf8(variable.name),
               variable.sampleIsNumber ? QVariant(sample.toLongLong()) : QVariant(sample),
               catalog::declaredType(variable.type));
    }
}

void setRecord(const RowFn& row, const DefineFn& define)
{
    for (const catalog::BadgeVariable& variable : catalog::badgeVariables()) {
        define(QString::fromUtf8(variable.name), row(QString::fromLatin1(variable.column)),
               catalog::recordType(variable.type));
    }
}

} // namespace report::badge
