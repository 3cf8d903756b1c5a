#pragma once

#include <QList>
#include <QVariant>

#include <functional>

#include "report/CatalogTables.h"

// The identity values of one employee (fields "Generales" 03 to 07 and
// "Personales" 01 to 13): from the personnel file when the row has an
// idpersonales, else from the payroll tables, converted from the OEM code page
// where those keep OEM text. Each value is worked out on its own, so that a
// layout that prints the name alone reads three columns, not thirty.
namespace report::listing {

// The listing query's columns that identity values come from.
enum class IdColumn
{
    IdPersonales,
    NombreCom,
    Afiliacion,
    Digvera,
    Rfc,
    Curp,
    ApPaterno,
    ApMaterno,
    Nombre,
    EdoNac,
    FchNac,
    Sexo,
    EdoCivil,
    Nacional,
    Domicilio,
    Colonia,
    Poblacion,
    CodPostal,
    Telefono,
    Nombres2,
    AppPat2,
    ApMat2,
    Afilia2,
    Rfc2,
    Curp2,
    EdoNac2,
    FchNac2,
    Sexo2,
    EdoCivil2,
    Nal2,
    Dom2,
    Col2,
    Pob2,
    Cp2,
    Tel2,
    Count
};

const char* idColumnName(IdColumn column); // "idpersonales", "nombrecom", ...
bool isDateColumn(IdColumn column);        // fchnac, fchnac2

// Reads one of those columns of the current row (null as an empty QVariant).
using IdColumnFn = std::function<QVariant(IdColumn column)>;

// True when idpersonales is null, 0 or blank.
bool isEmptyId(const QVariant& value);

// True when the row's identity comes from the personnel file.
bool fromPersonnelFile(const IdColumnFn& row);

// One identity value of the row; `personnel` as fromPersonnelFile gives it.
QVariant identityValue(catalog::Identity identity, bool personnel, const IdColumnFn& row);

// The columns one identity value may read (both sources), idpersonales first.
QList<IdColumn> identityColumns(catalog::Identity identity);

} // namespace report::listing
