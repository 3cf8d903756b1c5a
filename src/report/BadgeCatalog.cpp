#include "report/BadgeCatalog.h"

#include "base/CodePage.h"
#include "report/CatalogTables.h"

namespace report::badge {

namespace {

// The columns of dbo.RhGafetteV11 read from the payroll columns that the listing
// converts OEM-to-ANSI: a.ap_paterno, a.ap_materno, a.nombre of empleados and
// c.domicilio, c.colonia of datosemps. Every other column is passed unchanged,
// as the listing passes the same columns.
constexpr const char* kOemColumns[] = {"ap_paterno", "ap_materno", "nombre", "domicilio",
                                       "colonia"};

QVariant converted(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QString)
        return value; // a null stays empty
    return base::codepage::oemToAnsi(value.toString());
}

bool isOemColumn(const char* column)
{
    for (const char* oem : kOemColumns) {
        if (qstrcmp(oem, column) == 0)
            return true;
    }
    return false;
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
               isOemColumn(variable.column) ? converted(value) : value,
               catalog::recordType(variable.type));
    }
}

} // namespace report::badge
