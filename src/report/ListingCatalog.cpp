#include "report/ListingCatalog.h"

#include "base/CodePage.h"

namespace report::listing {

namespace {

using catalog::FieldType;
using catalog::Identity;
using catalog::ListingField;
using catalog::Source;

constexpr int kMaxLevels = 9;

bool isTextValue(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

bool isBlank(const QVariant& value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// OEM-to-ANSI of a payroll text column; anything that is not text becomes "".
QString oemText(const QVariant& value)
{
    return isTextValue(value) ? base::codepage::oemToAnsi(value.toString()) : QString();
}

QVariant& at(IdentityValues& values, Identity id)
{
    return values[static_cast<std::size_t>(id)];
}

bool isGroup(const ListingField& field, const char* group)
{
    return qstrcmp(field.group, group) == 0;
}

// What every record needs of the table, built once: full names, column names
// and the group of each field.
struct Prepared
{
    QList<QString> names;
    QList<QString> columns;
    QList<int> group;       // index into markers
    QList<QString> markers; // group name followed by a dot
};

const Prepared& prepared()
{
    static const Prepared table = [] {
        Prepared p;
        for (const ListingField& field : catalog::listingFields()) {
            p.names.append(catalog::fullName(field));
            p.columns.append(QString::fromLatin1(field.column));
            const QString marker = QString::fromUtf8(field.group) + u'.';
            if (p.markers.isEmpty() || p.markers.constLast() != marker)
                p.markers.append(marker);
            p.group.append(int(p.markers.size() - 1));
        }
        return p;
    }();
    return table;
}

void setField(std::size_t index, const RowFn& row, const IdentityValues& identity,
              const DefineFn& define)
{
    const ListingField& field = catalog::listingFields()[index];
    const QString& name = prepared().names[qsizetype(index)];
    const int type = catalog::recordType(field.type);
    switch (field.source) {
    case Source::Column:
        define(name, row(prepared().columns[qsizetype(index)]), type);
        break;
    case Source::Identity:
        define(name, identity[static_cast<std::size_t>(field.identity)], type);
        break;
    case Source::Zero:
        define(name, 0, type);
        break;
    case Source::Declared:
        break;
    }
}

} // namespace

QList<base::Nivel> levelsOf(const base::Centro& centro, const QList<base::Nivel>& niveles)
{
    const qsizetype count = std::min<qsizetype>({centro.niveles, niveles.size(), kMaxLevels});
    return count > 0 ? niveles.first(count) : QList<base::Nivel>{};
}

bool isEmptyId(const QVariant& value)
{
    if (isBlank(value))
        return true;
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && number == 0.0;
}

IdentityValues identityValues(const RowFn& row)
{
    IdentityValues v;
    const auto text = [&](const char* column) { return row(QString::fromLatin1(column)); };
    if (isEmptyId(text("idpersonales"))) {
        at(v, Identity::FullName) = oemText(text("nombrecom"));
        const QVariant afiliacion = text("afiliacion");
        at(v, Identity::Afiliacion10) =
            isBlank(afiliacion) ? QString(11, u' ')
                                : QString(afiliacion.toString() + text("digvera").toString());
        at(v, Identity::Rfc) = text("rfc");
        at(v, Identity::Curp) = text("curp");
        at(v, Identity::ApPaterno) = oemText(text("ap_paterno"));
        at(v, Identity::ApMaterno) = oemText(text("ap_materno"));
        at(v, Identity::Nombres) = oemText(text("nombre"));
        at(v, Identity::EdoNac) = text("edonac");
        at(v, Identity::FchNac) = text("fchnac");
        at(v, Identity::Sexo) = text("sexo");
        at(v, Identity::EdoCivil) = text("edocivil");
        at(v, Identity::Nacional) = text("nacional");
        at(v, Identity::Domicilio) = oemText(text("domicilio"));
        at(v, Identity::Colonia) = oemText(text("colonia"));
        at(v, Identity::Poblacion) = text("poblacion");
        at(v, Identity::CodPostal) = text("codpostal");
        at(v, Identity::Telefono) = text("telefono");
    } else {
        at(v, Identity::FullName) = QString(text("nombres2").toString().trimmed() + u' ' +
                                            text("appat2").toString().trimmed() + u' ' +
                                            text("apmat2").toString().trimmed());
        const QVariant afilia = text("afilia2");
        at(v, Identity::Afiliacion10) = isBlank(afilia) ? QString(11, u' ') : afilia.toString();
        at(v, Identity::Rfc) = text("rfc2");
        at(v, Identity::Curp) = text("curp2");
        at(v, Identity::ApPaterno) = text("appat2");
        at(v, Identity::ApMaterno) = text("apmat2");
        at(v, Identity::Nombres) = text("nombres2");
        at(v, Identity::EdoNac) = text("edonac2");
        at(v, Identity::FchNac) = text("fchnac2");
        at(v, Identity::Sexo) = text("sexo2").toString().startsWith(u'M')
                                    ? QStringLiteral("MASCULINO")
                                    : QStringLiteral("FEMENINO");
        at(v, Identity::EdoCivil) = text("edocivil2");
        at(v, Identity::Nacional) = text("nal2");
        at(v, Identity::Domicilio) = text("dom2");
        at(v, Identity::Colonia) = text("col2");
        at(v, Identity::Poblacion) = text("pob2");
        at(v, Identity::CodPostal) = text("cp2");
        at(v, Identity::Telefono) = text("tel2");
    }
    // The affiliation is one eleven-character text: number and check digit.
    const QString afiliacion = at(v, Identity::Afiliacion10).toString();
    at(v, Identity::Afiliacion10) = afiliacion.left(10);
    at(v, Identity::DigitoVerificador) = afiliacion.mid(10, 1);
    return v;
}

UsedGroups usedGroups(const QString& used)
{
    UsedGroups result;
    for (const QString& marker : prepared().markers)
        result.groups.append(used.contains(marker));
    result.generales32 = used.contains(u"Generales.32");
    result.evaluationQuestions = used.contains(u"Evaluaciones de seguimiento.12") ||
                                 used.contains(u"Evaluaciones de seguimiento.13") ||
                                 used.contains(u"Evaluaciones de seguimiento.14");
    result.freeFields = used.contains(QString::fromUtf8(catalog::kFreeFieldGroup));
    return result;
}

void declareFields(const QList<base::Nivel>& levels, const FreeLabels& labels,
                   const DefineFn& define)
{
    const auto fields = catalog::listingFields();
    const QList<QString>& names = prepared().names;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ListingField& field = fields[i];
        define(names[qsizetype(i)], QString::fromUtf8(field.placeholder),
               catalog::declaredType(field.type));
        if (isGroup(field, "Generales") && field.number == catalog::kLastGeneralesField) {
            for (int level = 1; level <= levels.size(); ++level) {
                const QString& name = levels[level - 1].nombre;
                define(catalog::levelFieldName(level, name), name,
                       catalog::declaredType(FieldType::Text));
            }
        }
    }
    if (!labels)
        return;
    for (const catalog::FreeField& free : catalog::freeFields()) {
        const QString label = labels->value(free.number);
        define(catalog::freeFieldName(free.number, label), label, catalog::declaredType(free.type));
    }
}

void setRecord(const RowFn& row, const QString& used, const QList<base::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define)
{
    setRecord(row, usedGroups(used), levels, labels, define);
}

void setRecord(const RowFn& row, const UsedGroups& used, const QList<base::Nivel>& levels,
               const FreeLabels& labels, const DefineFn& define)
{
    const auto fields = catalog::listingFields();
    const Prepared& table = prepared();
    const IdentityValues identity = identityValues(row);

    // "Generales": the query's columns first (32 only when used, for its join is
    // optional), the level names, then the identity values 03 to 07.
    std::size_t i = 0;
    for (; i < fields.size() && isGroup(fields[i], "Generales"); ++i) {
        const ListingField& field = fields[i];
        if (field.source != Source::Column)
            continue;
        if (field.number == catalog::kLastGeneralesField && !used.generales32)
            continue;
        setField(i, row, identity, define);
    }
    for (int level = 1; level <= levels.size(); ++level) {
        define(catalog::levelFieldName(level, levels[level - 1].nombre),
               row(catalog::levelColumn(level)), catalog::recordType(FieldType::Text));
    }
    for (std::size_t g = 0; g < i; ++g) {
        if (fields[g].source == Source::Identity)
            setField(g, row, identity, define);
    }

    // The other groups, each only when the layout names one of its fields.
    for (; i < fields.size(); ++i) {
        if (!used.groups.value(table.group[qsizetype(i)]))
            continue;
        const ListingField& field = fields[i];
        if (isGroup(field, "Evaluaciones de seguimiento") && field.number >= 12 &&
            field.number <= 14 && !used.evaluationQuestions)
            continue;
        setField(i, row, identity, define);
    }

    if (labels && used.freeFields) {
        for (const catalog::FreeField& free : catalog::freeFields()) {
            define(catalog::freeFieldName(free.number, labels->value(free.number)),
                   row(QString::fromLatin1(free.column)), catalog::recordType(free.type));
        }
    }
}

} // namespace report::listing
