/*
 * Holds the fixed field catalogues of the filter and sort grids for the badge and listing reports,
 * together with the headings of those grids. Each catalogue is a function-local static list, built
 * on its first call and returned by const reference, so all callers share one list. Filter rows
 * give database name, type letter and label, in the order of filterFieldHeaders. Sort rows give
 * listing name, label and SQL expression, in the order of listingSortHeaders. Expressions use the
 * table aliases of the query each catalogue belongs to.
 */
#include "windows/FieldCatalogs.h"

namespace windows::catalogs {

namespace {

// Section headings of the listing catalogue: eight asterisks on each side of the
// word, and a blank as sort expression (a heading can never be sorted by).
QString heading(const char* word)
{
    // heading("GENERALES") gives "* * * * * * * *   GENERALES   * * * * * * * *".
    const QString stars = QStringLiteral("* * * * * * * *");
    return stars + QStringLiteral("   ") + QString::fromUtf8(word) + QStringLiteral("   ") + stars;
}

// UTF-8 decoding keeps accented literals such as "Código" and "Población" whole.
SortField row(const char* nombreListado, const char* campo, const char* nombreDb)
{
    return {QString::fromUtf8(nombreListado), QString::fromUtf8(campo),
            QString::fromUtf8(nombreDb)};
}

} // namespace

// Same type letters and labels as listingFilterFields, with bare column names.
const QList<FilterField>& badgeFilterFields()
{
    // The badge procedure's select list: unqualified column names.
    static const QList<FilterField> fields = {
        {QStringLiteral("Codigo"), QStringLiteral("N"), QStringLiteral("Codigo del empleado")},
        {QStringLiteral("centro"), QStringLiteral("C"), QStringLiteral("centro de costos")},
        {QStringLiteral("dudivaisor"), QStringLiteral("N"), QStringLiteral("Dudivaisor")},
        {QStringLiteral("fchalta"), QStringLiteral("D"), QStringLiteral("Fecha de alta")},
    };
    return fields;
}

// Same four fields in the same order as badgeFilterFields, qualified by the listing query's
// aliases.
const QList<FilterField>& listingFilterFields()
{
    // Aliases of the listing query: the cost centre and the dudivaisor of an
    // employee are keys of `llaves` (alias a), as the listing sort catalogue has
    // them; the occupation and payroll-period tables carry no such columns. The
    // hiring date is a column of `empleados` (alias b), not of the keys.
    static const QList<FilterField> fields = {
        {QStringLiteral("a.Codigo"), QStringLiteral("N"), QStringLiteral("Codigo del empleado")},
        {QStringLiteral("a.centro"), QStringLiteral("C"), QStringLiteral("centro de costos")},
        {QStringLiteral("a.dudivaisor"), QStringLiteral("N"), QStringLiteral("Dudivaisor")},
        {QStringLiteral("b.fchalta"), QStringLiteral("D"), QStringLiteral("Fecha de alta")},
    };
    return fields;
}

// Every row leaves the listing name empty; only the label and the aliased expression are filled.
const QList<SortField>& badgeSortFields()
{
    // Aliases of the query inside dbo.RhGafetteV11: a empleados, b Llaves,
    // d centros, f dudivaisores, g tabulador.
    static const QList<SortField> fields = {
        row("", "Código del empleado", "a.Codigo"),
        row("", "Nombre del empleado", "a.nombre"),
        row("", "Apellido paterno del empleado", "a.ap_paterno"),
        row("", "Apellido materno del empleado", "a.ap_materno"),
        row("", "Fecha de alta", "a.fchalta"),
        row("", "Puesto del empleado", "g.actividad"),
        row("", "Centro de costos del empleado", "b.centro"),
        row("", "Departamento", "d.nomdepto"),
        row("", "Numero del dudivaisor", "b.dudivaisor"),
        row("", "Nombre del dudivaisor", "f.nombre"),
    };
    return fields;
}

// Rows are in display order. Each heading row opens its group, and the "Section.NN" prefix of a
// listing name numbers the row inside that group. Some expressions are derived rather than plain
// columns, such as the full name or the monthly salary b.sueldo*30.
const QList<SortField>& listingSortFields()
{
    // Aliases of the listing query: a llaves, b empleados, c datosemps,
    // d horarios_catalogo, e centros, f tabulador, g periodos, h dudivaisores,
    // avims avisos_imss.
    static const QList<SortField> fields = {
        {QStringLiteral("Datos generales"), heading("GENERALES"), QStringLiteral(" ")},
        row("Generales.01 Numero de empresa", "Número de empresa", "a.empresa"),
        row("Generales.02 Numero de empleado", "Número de empleado", "a.codigo"),
        row("Generales.03 Nombre completo", "Nombre completo",
            "rtrim(b.nombre)+' '+rtrim(b.ap_paterno)+' '+rtrim(b.ap_materno)"),
        row("Generales.04 Número de afiliación", "Número de afiliación", "b.afiliacion"),
        row("Generales.05 Digito verificador", "Digito verificador", "b.digvera"),
        row("Generales.06 RFC", "R. F. C. ", "rfcalfa+cast(rfcnum as char(6))+rfchomo"),
        row("Generales.07 CURP", "C. U. R. P.", "b.curp"),
        row("Generales.08 Fecha de alta", "Fecha de alta", "b.fchalta"),
        row("Generales.09 Fecha movimiento", "Fecha movimiento", "b.ultfchmov"),
        row("Generales.10 Fecha de antiguedad", "Fecha de antigüedad", "b.fchantigua"),
        row("Generales.11 Sindicato", "Sindicato",
            "case when b.sindicato='C' then 'CONFIANZA' when b.sindicato='S' then "
            "'SINDICALIZADO' ELSE 'SIN DEFINICION' END"),
        row("Generales.12 Clase", "Clase", "a.clase"),
        row("Generales.13 Horario", "Horario", "a.horario"),
        row("Generales.14 Jornada", "Jornada", "b.jornada"),
        row("Generales.15 Turno", "Turno", "b.turno"),
        row("Generales.16 Descanso", "Descanso", "d.descanso"),
        row("Generales.17 Centro de costos completo", "Centro de costos", "rtrim(a.centro)"),
        row("Generales.18 Nombre del centro", "Nombre del centro", "e.nomdepto"),
        row("Generales.19 Ocupacion", "Ocupacion", "a.ocupacion"),
        row("Generales.20 Categoría", "Categoría", "f.actividad"),
        row("Generales.21 Tipo de salario", "Tipo de salario", "b.tiposal"),
        row("Generales.22 Cuota diaria", "Cuota diaria", "b.sueldo"),
        row("Generales.23 Factor de intagración", "Factor de intagración", "b.factorsd"),
        row("Generales.24 Salario diario int", "Salario diario int", "b.saldiaint"),
        row("Generales.25 Sueldo mensual", "Sueldo mensual", "b.sueldo*30"),
        row("Generales.26 Salario int mensual", "Salario int mensual", "b.saldiaint*30"),
        row("Generales.27 Sueldo periodico", "Sueldo periodico", "b.sueldo*g.dias"),
        row("Generales.28 Salario diario int per", "Salario diario int per", "b.saldiaint*g.dias"),
        row("Generales.29 Movimiento", "Movimiento", "b.ultmov"),
        row("Generales.30 Tipo de gasto", "Tipo de gasto", "b.manoobra"),
        row("Generales.31 Cve del dudivaisor", "Cve del dudivaisor", "a.dudivaisor"),
        row("Generales.32 Nombre del dudivaisor", "Nombre del dudivaisor", "h.nombre"),
        {QStringLiteral("PERSONALES"), heading("Datos personales"), QStringLiteral(" ")},
        row("Personales.01 Apellido paterno", "Apellido paterno", "b.ap_paterno"),
        row("Personales.02 Apellido materno", "Apellido materno", "b.ap_materno"),
        row("Personales.03 Nombre(s)", "Nombre (s)", "b.nombre"),
        row("Personales.04 Estado de nacimiento", "Estado de nacimiento", "b.edonac"),
        row("Personales.05 Fecha de nac", "Fecha de nac.", "b.fchnac"),
        row("Personales.06 Sexo", "Sexo",
            "case when b.sexo='M' then 'MASCULINO' when b.sexo='F' then 'FEMENINO' ELSE "
            "'SIN DEFINICION' END"),
        row("Personales.07 Estado civil", "Estado civil", "c.edocivil"),
        row("Personales.08 Nacionalidad", "Nacionalidad", "c.nacional"),
        row("Personales.09 Domicilio", "Domicilio", "c.domicilio"),
        row("Personales.10 Colonia", "Colonia", "c.colonia"),
        row("Personales.11 Población", "Población", "c.poblacion"),
        row("Personales.12 Codigo postal", "Codigo postal", "c.codpostal"),
        row("Personales.13 Teléfono", "Teléfono", "c.telefono"),
        row("Personales.14 Afore", "Afore", "c.afore"),
        row("Personales.15 UMF", "U.M.F.", "c.umf"),
        {QStringLiteral("IMSS"), heading("Movimientos IMSS"), QStringLiteral(" ")},
        row("Movimientos IMSS.01 Tipo movimiento", "Movimientos IMSS", "avims.mov"),
    };
    return fields;
}

// Headings of the filter grid, matching the member order of a FilterField row.
QStringList filterFieldHeaders()
{
    return {QStringLiteral("CampoDB"), QStringLiteral("Tipo"), QStringLiteral("Campo")};
}

// Headings of the listing sort grid, one for each SortField member.
QStringList listingSortHeaders()
{
    return {QStringLiteral("Nombre Listado"), QStringLiteral("Campo"), QStringLiteral("Nombre DB")};
}

// Same as the listing headings except that the middle one is blank.
QStringList badgeSortHeaders()
{
    return {QStringLiteral("Nombre Listado"), QString(), QStringLiteral("Nombre DB")};
}

// Only two headings: a condition's formula and its SQL form.
QStringList conditionHeaders()
{
    return {QStringLiteral("Formula"), QStringLiteral("Formula Sql")};
}

} // namespace windows::catalogs
