/*
 * Connects the catalog tables and the record plan to callbacks. declareFields announces every
 * listing field through define, and setRecord pushes one row's values through the same kind of
 * callback. identityValues gathers a row's identity values, with the row read by column name. Each
 * function works only through its arguments and keeps no state of its own.
 */
#include "report/ListingCatalog.h"

namespace report::listing {

namespace {

// The cap used by levelsOf.
constexpr int kMaxLevels = 9;

} // namespace

QList<base::Nivel> levelsOf(const base::Centro& centro, const QList<base::Nivel>& niveles)
{
    // The smallest of the centre's level count, the number of listed levels and nine: a centre
    // with 12 levels and 5 entries yields the first 5. A count of zero or less gives an empty list
    // without calling first().
    const qsizetype count = std::min<qsizetype>({centro.niveles, niveles.size(), kMaxLevels});
    return count > 0 ? niveles.first(count) : QList<base::Nivel>{};
}

IdentityValues identityValues(const RowFn& row)
{
    // Lets the identity code ask for an IdColumn while the row is still read by its column name.
    const IdColumnFn read = [&row](IdColumn column) {
        return row(QString::fromLatin1(idColumnName(column)));
    };
    // Decided once per row, so every identity value of the row comes from the same source.
    const bool personnel = fromPersonnelFile(read);
    IdentityValues values;
    // Values are indexed by the Identity enum's position, from 0 up to Count.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = identityValue(catalog::Identity(i), personnel, read);
    return values;
}

void declareFields(const QList<base::Nivel>& levels, const FreeLabels& labels,
                   const DefineFn& define)
{
    for (const catalog::ListingField& field : catalog::listingFields()) {
        define(catalog::fullName(field), QString::fromUtf8(field.placeholder),
               catalog::declaredType(field.type));
        // The level fields follow the last Generales field in level order, each named by its
        // number and its level's name, with that name as placeholder.
        if (qstrcmp(field.group, "Generales") == 0 &&
            field.number == catalog::kLastGeneralesField) {
            for (int level = 1; level <= levels.size(); ++level) {
                const QString& name = levels[level - 1].nombre;
                define(catalog::levelFieldName(level, name), name,
                       catalog::declaredType(catalog::FieldType::Text));
            }
        }
    }
    // Without labels, no free field is declared.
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
    // The plan chooses, from the used groups, which columns to read and which fields to set; the
    // flag tells it whether free labels exist.
    RecordPlan plan(used, levels, labels.has_value());
    plan.setLabels(labels);
    const QStringList& columns = plan.columns();
    // Column indexes map to the plan's own column list, so the row is still read by name; the
    // second argument is ignored.
    plan.setRecord([&](int column, bool) { return row(columns[column]); },
                   [&](int field, const QVariant& value) {
                       const RecordPlan::Field& f = plan.fields()[size_t(field)];
                       define(f.name, value, f.type);
                   });
}

} // namespace report::listing
