// CargaNominas lives apart from the rest of PayrollTypes so that code which only
// builds payroll lists does not pull in the database layer.
#include "windows/PayrollTypes.h"

#include "db/Recordset.h"

namespace windows {

void PayrollTypes::CargaNominas(db::Recordset& rs, const QString& empresa)
{
    rs.Open(query(empresa));
    while (!rs.Eof()) {
        bool ok = false;
        const double tiponom = rs.Fields(QStringLiteral("tiponom")).toDouble(&ok);
        if (ok && tiponom == int(tiponom))
            addPayroll(int(tiponom), rs.Fields(QStringLiteral("nomina")).toString().trimmed());
        rs.MoveNext();
    }
    rs.Close();
}

} // namespace windows
