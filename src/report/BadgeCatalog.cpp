#include "report/BadgeCatalog.h"

#include "app/CodePage.h"
#include "report/CatalogTables.h"

namespace report::badge {

namespace {

// The payroll tables keep names and addresses in the OEM code page; the listing
// converts them, and a badge, the employee's identity card, must not print them
// garbled either.
bool storedAsOem(const char* column)
{
    for (const char* oem : {"ap_paterno", "ap_materno", "nombre", "domicilio", "colonia"}) {
        if (qstrcmp(column, oem) == 0)
            return true;
    }
    return false;
}

QVariant converted(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QString)
        return value;
    return app::codepage::oemToAnsi(value.toString());
}

} // namespace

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
        const QVariant value = row(QString::fromLatin1(variable.column));
        define(QString::fromUtf8(variable.name),
               storedAsOem(variable.column) ? converted(value) : value,
               catalog::recordType(variable.type));
    }
}

} // namespace report::badge
