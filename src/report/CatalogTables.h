#pragma once

#include <QString>

#include <span>

// The data catalogs a layout may use, held once as data: the company variables
// and employee fields of listings, and the variables of badges. Names, placeholders
// and samples are the texts the layouts store, character for character.
namespace report::catalog {

// How a value is declared and set. TextSetAsNumber is declared as text and set per
// record as a number (the two school years of "Escolaridad").
enum class FieldType
{
    Text,
    Number,
    Date,
    TextSetAsNumber
};

int declaredType(FieldType type); // engine type code of the declaration
int recordType(FieldType type);   // engine type code of the per-record value

// Where a listing field takes its per-record value from.
enum class Source
{
    Column,   // the listing query's column, unchanged
    Identity, // an identity value, from the payroll tables or the personnel file
    Zero,     // the number 0 on every record
    Declared, // declared only, never set
};

// The identity values of one employee (fields "Generales" 03 to 07 and
// "Personales" 01 to 13).
enum class Identity
{
    None = -1,
    FullName,
    Afiliacion10,
    DigitoVerificador,
    Rfc,
    Curp,
    ApPaterno,
    ApMaterno,
    Nombres,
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
    Count
};

struct ListingField
{
    const char* group; // "Generales", "Personales", ...
    int number;        // written with two digits
    const char* label; // the rest of the name
    FieldType type;
    const char* placeholder; // content of the declaration form
    Source source;
    const char* column; // Source::Column only
    Identity identity;  // Source::Identity only
};

struct CompanyVariable
{
    const char* name;
    const char* column; // of table empresas
    FieldType type;
};

struct BadgeVariable
{
    const char* name;
    FieldType type;
    const char* sample;  // value of the declaration form
    bool sampleIsNumber; // the sample goes to the engine as a number
    const char* column;  // of the badge procedure's result
};

// A free field of the listing catalog, named after its label in
// clasificacion_etiquetas.
struct FreeField
{
    int number;
    FieldType type;
    const char* column;
};

std::span<const ListingField> listingFields(); // groups in declaration order
std::span<const CompanyVariable> companyVariables();
std::span<const BadgeVariable> badgeVariables();
std::span<const FreeField> freeFields();

// "Generales.01 Numero de empresa"
QString fullName(const ListingField& field);
// "Campo libres.Campo 02 " followed by the label
QString freeFieldName(int number, const QString& label);
// "Generales.33 Dirección": level 1 follows "Generales.32"
QString levelFieldName(int level, const QString& levelName);
// "nomNivel1": the level's name column of the listing query
QString levelColumn(int level);

inline constexpr const char* kFreeFieldGroup = "Campo libres.";
inline constexpr int kLastGeneralesField = 32;

} // namespace report::catalog
