/*
 * Gives the designer a shape for each listing-catalog field, found by the field's full name. A
 * number field is whole or decimal. A text field's length comes from its column in the length
 * table, or else from its identity. Text set as a number is 4 characters long, and date fields
 * keep the default shape. The shapes are computed once, on the first lookup, into a static hash;
 * names outside the catalog get a default-constructed FieldShape.
 */
#include "report/FieldShapes.h"

#include <QHash>

#include "report/CatalogTables.h"

namespace report {

namespace {

using catalog::Identity;
using engine::designer::FieldShape;

// Number columns whose values are counts, codes, years or percentages written
// whole; every other number of the catalog is an amount, a rate or days with
// decimals.
constexpr const char* kWholeNumberColumns[] = {
    "empresa", "codigo", "dudivaisor",  "acumejercicio", "porcentajefam",     "habla",        "lee",
    "escribe", "calcon", "karatiponom", "karaperiodo",   "karaayo_operacion", "karanum_conc",
};

// A column name paired with the characters a listing usually shows for it.
struct Length
{
    const char* column;
    int characters;
};

// The usual length of the text columns a listing shows.
constexpr Length kColumnLengths[] = {
    {"sindicato", 12},     {"clase", 12},        {"horario", 14},     {"jornada", 12},
    {"turno", 10},         {"descanso", 10},     {"centro", 14},      {"nomdepto", 28},
    {"ocupacion", 24},     {"actividad", 20},    {"tiposal", 10},     {"ultmov", 10},
    {"tipogasto", 10},     {"nombresuper", 28},  {"afore", 16},       {"umf", 6},
    {"tiponom", 14},       {"banco", 16},        {"cta_bco_no", 18},  {"nombrefam", 30},
    {"parentescofam", 12}, {"domfam", 32},       {"ocupafam", 20},    {"sexofam", 9},
    {"finadofam", 2},      {"trabempfam", 2},    {"beneficiafam", 2}, {"escuela", 30},
    {"nivel", 14},         {"carrera", 24},      {"posest", 20},      {"comprueba", 2},
    {"rhidioma", 12},      {"intituto", 28},     {"per_ini", 4},      {"per_Fin", 4},
    {"emplab", 28},        {"domlab", 32},       {"tellab", 12},      {"puelab", 22},
    {"inflab", 2},         {"jefelab", 28},      {"ptojeflab", 22},   {"seplab", 28},
    {"requisito", 28},     {"entrego", 12},      {"rutadoc", 40},     {"descon", 28},
    {"tipocon", 16},       {"avmov", 10},        {"avmotbaja", 20},   {"karames", 10},
    {"karanomina", 16},    {"karaconcepto", 28},
};

// Identities with no case here, such as FchNac and CodPostal, give 0.
int identityLength(Identity identity)
{
    switch (identity) {
    case Identity::FullName:
        return 34;
    case Identity::Afiliacion10:
        return 11;
    case Identity::DigitoVerificador:
        return 1;
    case Identity::Rfc:
        return 13;
    case Identity::Curp:
        return 18;
    case Identity::ApPaterno:
    case Identity::ApMaterno:
        return 14;
    case Identity::Nombres:
        return 18;
    case Identity::EdoNac:
    case Identity::Poblacion:
        return 20;
    case Identity::Sexo:
        return 9;
    case Identity::EdoCivil:
    case Identity::Nacional:
    case Identity::Telefono:
        return 12;
    case Identity::Domicilio:
        return 32;
    case Identity::Colonia:
        return 22;
    default:
        return 0;
    }
}

// Column names are compared exactly, so case matters. A number field is whole when it is only
// declared, is the postal code, or has its column in kWholeNumberColumns; for example, "codigo" is
// whole and any unlisted number column is decimal.
FieldShape shapeOf(const catalog::ListingField& field)
{
    FieldShape shape;
    const QString column = QString::fromLatin1(field.column);
    if (field.type == catalog::FieldType::Number) {
        bool whole =
            field.source == catalog::Source::Declared || field.identity == Identity::CodPostal;
        for (const char* c : kWholeNumberColumns)
            whole = whole || column == QLatin1String(c);
        shape.number = whole ? FieldShape::Number::Whole : FieldShape::Number::Decimal;
    } else if (field.type == catalog::FieldType::TextSetAsNumber) {
        shape.length = 4; // years
    } else if (field.type == catalog::FieldType::Text) {
        shape.length = identityLength(field.identity);
        // The column table overrides the identity length when a column appears in both.
        for (const Length& l : kColumnLengths)
            if (column == QLatin1String(l.column))
                shape.length = l.characters;
    }
    return shape;
}

} // namespace

FieldShape listingFieldShape(const QString& name)
{
    // The static local is initialised once, on the first call, and C++ makes that initialisation
    // thread-safe.
    static const QHash<QString, FieldShape> shapes = [] {
        QHash<QString, FieldShape> all;
        for (const catalog::ListingField& field : catalog::listingFields())
            all.insert(catalog::fullName(field), shapeOf(field));
        return all;
    }();
    return shapes.value(name);
}

} // namespace report
