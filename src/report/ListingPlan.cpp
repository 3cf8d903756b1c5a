/*
 * Builds once per run the ordered fields a listing record sets and the deduplicated query columns
 * they read, then fills each record by position. usedGroups turns the layout's used names into
 * per-group flags that the constructor checks while walking the catalog. add and columnFor
 * register each column read with one index and one date flag, and m_idColumns maps identity
 * columns to those indexes. setLabels then names or drops the free fields, and setRecord is called
 * for each row.
 */
#include "report/ListingPlan.h"

#include <algorithm>

namespace report::listing {

namespace {

using catalog::FieldType;
using catalog::ListingField;
using catalog::Source;

bool isGroup(const ListingField& field, const char* group)
{
    return qstrcmp(field.group, group) == 0;
}

// The group of every field of the table, by position, and each group's marker:
// its name followed by a dot.
struct Groups
{
    QList<int> ofField;
    QList<QString> markers;
};

// Built on first call. A marker starts whenever a field's group differs from the previous field's,
// so groups are numbered by consecutive runs: groups A, A, B give markers "A." and "B." and
// ofField 0, 0, 1.
const Groups& groups()
{
    static const Groups table = [] {
        Groups g;
        for (const ListingField& field : catalog::listingFields()) {
            const QString marker = QString::fromUtf8(field.group) + u'.';
            if (g.markers.isEmpty() || g.markers.constLast() != marker)
                g.markers.append(marker);
            g.ofField.append(int(g.markers.size() - 1));
        }
        return g;
    }();
    return table;
}

bool isEvaluationQuestion(const ListingField& field)
{
    return isGroup(field, "Evaluaciones de seguimiento") && field.number >= 12 &&
           field.number <= 14;
}

} // namespace

UsedGroups usedGroups(const QString& used)
{
    UsedGroups result;
    for (const QString& marker : groups().markers)
        result.groups.append(used.contains(marker));
    // Generales 32 needs its own flag because the rest of Generales is planned without checking
    // its group flag.
    result.generales32 = used.contains(u"Generales.32");
    result.evaluationQuestions = used.contains(u"Evaluaciones de seguimiento.12") ||
                                 used.contains(u"Evaluaciones de seguimiento.13") ||
                                 used.contains(u"Evaluaciones de seguimiento.14");
    result.freeFields = used.contains(QString::fromUtf8(catalog::kFreeFieldGroup));
    return result;
}

RecordPlan::RecordPlan(const UsedGroups& used, const QList<base::Nivel>& levels,
                       bool freeFieldsExist, const PrintedFn& printed)
{
    // -1 marks an id column that no identity field reads; setRecord reads such a column as an
    // empty QVariant.
    m_idColumns.fill(-1);
    const auto fields = catalog::listingFields();
    const auto addAt = [&](std::size_t index) {
        add(fields[index], catalog::fullName(fields[index]), printed);
    };

    // "Generales": the query's columns first (32 only when used, for its join is
    // optional), the level names, then the identity values 03 to 07.
    std::size_t i = 0;
    // Stops at the first field of another group, leaving i as the count of leading Generales
    // fields; Generales is planned whatever used.groups holds.
    for (; i < fields.size() && isGroup(fields[i], "Generales"); ++i) {
        if (fields[i].source != Source::Column)
            continue;
        if (fields[i].number == catalog::kLastGeneralesField && !used.generales32)
            continue;
        addAt(i);
    }
    for (int level = 1; level <= levels.size(); ++level) {
        const QString name = catalog::levelFieldName(level, levels[level - 1].nombre);
        if (printed && !printed(name))
            continue;
        Field field;
        field.name = name;
        field.type = catalog::recordType(FieldType::Text);
        field.column = columnFor(catalog::levelColumn(level), false);
        m_fields.push_back(field);
    }
    // Identity fields follow the level names, though they sit among the Generales fields in the
    // table.
    for (std::size_t g = 0; g < i; ++g) {
        if (fields[g].source == Source::Identity)
            addAt(g);
    }

    // The other groups, each only when the layout names one of its fields.
    for (; i < fields.size(); ++i) {
        // value() gives false for a group index past the flags, which leaves the field out.
        if (!used.groups.value(groups().ofField[qsizetype(i)]))
            continue;
        if (isEvaluationQuestion(fields[i]) && !used.evaluationQuestions)
            continue;
        addAt(i);
    }

    // Free fields come last, which lets setLabels erase them without shifting any other field's
    // index.
    if (freeFieldsExist && used.freeFields) {
        for (const catalog::FreeField& free : catalog::freeFields()) {
            if (printed && !printed(catalog::freeFieldName(free.number, QString())))
                continue;
            Field field;
            field.name = catalog::freeFieldName(free.number, QString());
            field.type = catalog::recordType(free.type);
            field.column =
                columnFor(QString::fromLatin1(free.column), free.type == FieldType::Date);
            field.freeNumber = free.number;
            m_fields.push_back(field);
        }
    }
}

void RecordPlan::add(const ListingField& listing, const QString& name, const PrintedFn& printed)
{
    // An unprinted field is dropped before any of its columns is registered, so the query reads no
    // column for that field alone.
    if (listing.source == Source::Declared || (printed && !printed(name)))
        return;
    Field field;
    field.name = name;
    field.type = catalog::recordType(listing.type);
    field.source = listing.source;
    field.identity = listing.identity;
    if (listing.source == Source::Column)
        field.column =
            columnFor(QString::fromLatin1(listing.column), listing.type == FieldType::Date);
    // An identity field registers every column it may read from either source; later identity
    // fields reuse those entries through columnFor.
    if (listing.source == Source::Identity) {
        for (IdColumn id : identityColumns(listing.identity))
            m_idColumns[size_t(id)] =
                columnFor(QString::fromLatin1(idColumnName(id)), isDateColumn(id));
    }
    m_fields.push_back(field);
}

// A name that is already registered keeps its first index and its first date flag.
int RecordPlan::columnFor(const QString& name, bool date)
{
    const qsizetype found = m_columns.indexOf(name);
    if (found >= 0)
        return int(found);
    m_columns.append(name);
    m_dates.append(date);
    return int(m_columns.size() - 1);
}

void RecordPlan::setLabels(const FreeLabels& labels)
{
    if (!labels) {
        // The erased fields' columns stay in columns().
        std::erase_if(m_fields, [](const Field& field) { return field.freeNumber > 0; });
        return;
    }
    for (Field& field : m_fields) {
        if (field.freeNumber > 0)
            field.name = catalog::freeFieldName(field.freeNumber, labels->value(field.freeNumber));
    }
}

bool RecordPlan::hasFreeFields() const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [](const Field& field) { return field.freeNumber > 0; });
}

void RecordPlan::setRecord(const ColumnFn& row, const ValueFn& set) const
{
    const IdColumnFn identityRow = [&](IdColumn id) {
        const int column = m_idColumns[size_t(id)];
        return column < 0 ? QVariant() : row(column, m_dates[column]);
    };
    // -1 until known, then 0 for the payroll tables or 1 for the personnel file; a record without
    // identity fields never reads idpersonales.
    int personnel = -1; // worked out when the first identity value needs it
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const Field& field = m_fields[i];
        switch (field.source) {
        case Source::Column:
            set(int(i), row(field.column, m_dates[field.column]));
            break;
        case Source::Identity:
            if (personnel < 0)
                personnel = fromPersonnelFile(identityRow) ? 1 : 0;
            set(int(i), identityValue(field.identity, personnel == 1, identityRow));
            break;
        case Source::Zero:
            set(int(i), 0);
            break;
        case Source::Declared:
            break;
        }
    }
}

} // namespace report::listing
