/*
 * Picks each identity value of a listing row from one of two sources: the payroll columns, or the
 * personnel-file columns (most end in 2). The source is chosen per row by whether idpersonales
 * holds a non-zero id. Most identities are a single column in each source and come from the kPlain
 * table, while full name, affiliation, check digit and sex are built in identityValue. Payroll
 * text marked OEM is converted to ANSI. identityColumns lists every column a value may read, so a
 * caller can fetch only those.
 */
#include "report/ListingIdentity.h"

#include "base/CodePage.h"

namespace report::listing {

namespace {

using catalog::Identity;
using C = IdColumn;

// Indexed by IdColumn, so this order must follow the enum's; the static_assert checks only the
// count.
constexpr const char* kNames[] = {
    "idpersonales", "nombrecom", "afiliacion", "digvera",   "rfc",      "curp",     "ap_paterno",
    "ap_materno",   "nombre",    "edonac",     "fchnac",    "sexo",     "edocivil", "nacional",
    "domicilio",    "colonia",   "poblacion",  "codpostal", "telefono", "nombres2", "appat2",
    "apmat2",       "afilia2",   "rfc2",       "curp2",     "edonac2",  "fchnac2",  "sexo2",
    "edocivil2",    "nal2",      "dom2",       "col2",      "pob2",     "cp2",      "tel2"};
static_assert(std::size(kNames) == size_t(IdColumn::Count));

// Where a value comes from that the payroll tables and the personnel file both
// hold as one column: the payroll column, whether it is OEM text, the file's.
struct Plain
{
    Identity identity;
    IdColumn payroll;
    bool oem;
    IdColumn personnel;
};

// An identity that is neither here nor handled in identityValue's switch gives a null QVariant.
constexpr Plain kPlain[] = {
    {Identity::Rfc, C::Rfc, false, C::Rfc2},
    {Identity::Curp, C::Curp, false, C::Curp2},
    {Identity::ApPaterno, C::ApPaterno, true, C::AppPat2},
    {Identity::ApMaterno, C::ApMaterno, true, C::ApMat2},
    {Identity::Nombres, C::Nombre, true, C::Nombres2},
    {Identity::EdoNac, C::EdoNac, false, C::EdoNac2},
    {Identity::FchNac, C::FchNac, false, C::FchNac2},
    {Identity::EdoCivil, C::EdoCivil, false, C::EdoCivil2},
    {Identity::Nacional, C::Nacional, false, C::Nal2},
    {Identity::Domicilio, C::Domicilio, true, C::Dom2},
    {Identity::Colonia, C::Colonia, true, C::Col2},
    {Identity::Poblacion, C::Poblacion, false, C::Pob2},
    {Identity::CodPostal, C::CodPostal, false, C::Cp2},
    {Identity::Telefono, C::Telefono, false, C::Tel2},
};

const Plain* plainSource(Identity identity)
{
    for (const Plain& plain : kPlain)
        if (plain.identity == identity)
            return &plain;
    return nullptr;
}

// Only string, byte-array and char values count as text; numbers, dates and nulls do not.
bool isTextValue(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

bool isBlank(const QVariant& value)
{
    // Null, or text that is only whitespace, counts as blank.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// OEM-to-ANSI of a payroll text column; anything that is not text becomes "".
QString oemText(const QVariant& value)
{
    return isTextValue(value) ? base::codepage::oemToAnsi(value.toString()) : QString();
}

// Number and check digit as one eleven-character text.
QString affiliation(bool personnel, const IdColumnFn& row)
{
    // In the personnel file, Afilia2 holds the number and the digit together; a blank value gives
    // eleven spaces, so left(10) and mid(10, 1) still yield blanks.
    if (personnel) {
        const QVariant afilia = row(C::Afilia2);
        return isBlank(afilia) ? QString(11, u' ') : afilia.toString();
    }
    const QVariant afiliacion = row(C::Afiliacion);
    // The payroll number is followed by its digit: "1234567890" and "5" give "12345678905", whose
    // left(10) is the number and whose mid(10, 1) is "5".
    return isBlank(afiliacion) ? QString(11, u' ')
                               : afiliacion.toString() + row(C::Digvera).toString();
}

} // namespace

const char* idColumnName(IdColumn column)
{
    // The column must be below IdColumn::Count, since it indexes kNames directly.
    return kNames[size_t(column)];
}

bool isDateColumn(IdColumn column)
{
    return column == C::FchNac || column == C::FchNac2;
}

bool isEmptyId(const QVariant& value)
{
    // A blank value, or text that parses as the number zero (such as "0" or "0.00"), counts as no
    // id; any other text, numeric or not, is an id.
    if (isBlank(value))
        return true;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && number == 0.0;
}

bool fromPersonnelFile(const IdColumnFn& row)
{
    return !isEmptyId(row(C::IdPersonales));
}

QVariant identityValue(Identity identity, bool personnel, const IdColumnFn& row)
{
    switch (identity) {
    case Identity::FullName:
        // From the payroll, nombrecom is converted from OEM. From the personnel file, the three
        // parts are trimmed and joined by single spaces, so "ANA", "RUIZ " and "" give "ANA RUIZ "
        // with a trailing space.
        if (!personnel)
            return oemText(row(C::NombreCom));
        return QString(row(C::Nombres2).toString().trimmed() + u' ' +
                       row(C::AppPat2).toString().trimmed() + u' ' +
                       row(C::ApMat2).toString().trimmed());
    case Identity::Afiliacion10:
        return affiliation(personnel, row).left(10);
    case Identity::DigitoVerificador:
        return affiliation(personnel, row).mid(10, 1);
    case Identity::Sexo:
        if (!personnel)
            return row(C::Sexo);
        // Personnel text starting with 'M' reads MASCULINO, and anything else, blank included,
        // reads FEMENINO; the payroll value passes through as it is.
        return row(C::Sexo2).toString().startsWith(u'M') ? QStringLiteral("MASCULINO")
                                                         : QStringLiteral("FEMENINO");
    default:
        break;
    }
    const Plain* plain = plainSource(identity);
    if (!plain)
        return {};
    if (personnel)
        return row(plain->personnel);
    // Payroll columns marked OEM are converted; the others, like every personnel column, pass
    // through unchanged.
    return plain->oem ? QVariant(oemText(row(plain->payroll))) : row(plain->payroll);
}

QList<IdColumn> identityColumns(Identity identity)
{
    // IdPersonales heads every list, since it decides which source the value comes from.
    QList<IdColumn> columns{C::IdPersonales};
    switch (identity) {
    case Identity::FullName:
        return columns << C::NombreCom << C::Nombres2 << C::AppPat2 << C::ApMat2;
    case Identity::Afiliacion10:
    case Identity::DigitoVerificador:
        return columns << C::Afiliacion << C::Digvera << C::Afilia2;
    case Identity::Sexo:
        return columns << C::Sexo << C::Sexo2;
    default:
        break;
    }
    // An identity with no source gets only IdPersonales.
    if (const Plain* plain = plainSource(identity))
        columns << plain->payroll << plain->personnel;
    return columns;
}

} // namespace report::listing
