/*
 * Fills the designer's listing and badge word sets with this application's captions and field
 * expressions, and hands each set to the designer's template builder, which returns the Layout.
 */
#include "report/LayoutTemplates.h"

#include "engine/designer/BadgeTemplate.h"
#include "engine/designer/Templates.h"

namespace report {

// Bracketed names are catalog field names, the same form groupSortColumns reads as keys; the
// braced parts are formulas that the engine works out when it prints.
engine::Layout listingTemplate()
{
    engine::designer::ListingWords words;
    words.name = QStringLiteral("Listado de empleados");
    words.headingLines = {
        QStringLiteral("[Empresa.Nombre]"),
        QStringLiteral("RFC: [Empresa.RFC]"),
        QStringLiteral("[Empresa.Dirección], [Empresa.Colonia], [Empresa.Población]"),
    };
    words.title = QStringLiteral("Listado de empleados");
    words.dateLine = QStringLiteral("Fecha: {Format(Today(), \"dd/mm/yyyy\")}");
    words.pageLine = QStringLiteral("Página {Page()} de {PageCount()}");
    words.closingLine = QStringLiteral("Total de empleados: {Count()}");

    // The number column is right-aligned and narrower than the name column, which gets 900 against
    // its 250.
    engine::TableColumn number;
    number.header = QStringLiteral("Número");
    number.expression = QStringLiteral("[Generales.02 Numero de empleado]");
    number.width = 250;
    number.alignment = Qt::AlignRight;
    engine::TableColumn name;
    name.header = QStringLiteral("Nombre completo");
    name.expression = QStringLiteral("[Generales.03 Nombre completo]");
    name.width = 900;
    // The columns print in list order, number first.
    words.columns = {number, name};
    return engine::designer::listingTemplate(words);
}

// The photo field and photoFolder together let the template find photos stored by relative path.
engine::Layout badgeTemplate()
{
    engine::designer::BadgeWords words;
    words.name = QStringLiteral("Gafete de empleado");
    words.heading = QStringLiteral("[Empresa.03 Nombre de la empresa]");
    words.photo = QStringLiteral("[Empleado.15 Foto del trabajador (Ubicacion)]");
    words.photoFolder = QStringLiteral(".\\Fotos");
    words.givenNames = QStringLiteral("[Empleado.05 Nombre]");
    // Both surname fields go into one expression, separated by a single space.
    words.surnames =
        QStringLiteral("[Empleado.03 Apellido paterno] [Empleado.04 Apellido materno]");
    words.role = QStringLiteral("[Datos laborales.10 Nombre de la ocupación]");
    words.numberLine = QStringLiteral("No. de empleado: [Empleado.02 Código de empleado]");
    // The same field as the number line, so the printed number and the code always agree.
    words.code = QStringLiteral("[Empleado.02 Código de empleado]");
    words.footnote = QStringLiteral("Afiliación: [Empleado.06 Número de afiliación]");
    return engine::designer::badgeTemplate(words);
}

} // namespace report
