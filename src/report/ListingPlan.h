#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <vector>

#include "base/XAppData.h"
#include "report/CatalogIo.h"
#include "report/CatalogTables.h"
#include "report/ListingIdentity.h"

// The per-record form of the listing catalog, worked out once per run: which
// fields a record sets (those of the groups the layout uses, in the catalog's
// order), where each takes its value from, and which columns of the listing
// query that reads. Records are then fed by position, with no name looked up.
namespace report::listing {

// What the layout's used field names ask for: the groups whose name followed
// by a dot occurs in them (case-sensitively), and the optional parts that have
// their own marker.
struct UsedGroups
{
    QList<bool> groups; // by group, in declaration order
    bool generales32 = false;
    bool evaluationQuestions = false; // "Evaluaciones de seguimiento.12", 13 or 14
    bool freeFields = false;          // "Campo libres."
};
UsedGroups usedGroups(const QString& used);

// Whether the layout prints a field (true for every name when nothing is known).
using PrintedFn = std::function<bool(const QString& name)>;

class RecordPlan final
{
public:
    struct Field
    {
        QString name;
        int type = 0; // engine type code of the per-record value
        catalog::Source source = catalog::Source::Column;
        int column = -1; // Source::Column: index into columns()
        catalog::Identity identity = catalog::Identity::None;
        int freeNumber = 0; // a free field: named after its label (setLabels)
    };

    RecordPlan() = default;
    // `printed` leaves out the fields the layout does not print; a free field is
    // asked for by its name up to the label ("Campo libres.Campo 02 "), as the
    // labels are read later.
    RecordPlan(const UsedGroups& used, const QList<base::Nivel>& levels, bool freeFieldsExist,
               const PrintedFn& printed = {});

    // Names the free fields after their labels; without labels (no table of
    // them) there are no free fields.
    void setLabels(const FreeLabels& labels);
    bool hasFreeFields() const;

    const std::vector<Field>& fields() const { return m_fields; }
    // The columns of the listing query the fields read, each once.
    const QStringList& columns() const { return m_columns; }
    // Whether a column of columns() is read as a date.
    bool isDate(int column) const { return m_dates.value(column); }

    // Reads column `column` of columns() in the current row, as a date when
    // `date` is set (null as an empty QVariant).
    using ColumnFn = std::function<QVariant(int column, bool date)>;
    // Receives field `field` of fields() with its value.
    using ValueFn = std::function<void(int field, const QVariant& value)>;
    void setRecord(const ColumnFn& row, const ValueFn& set) const;

private:
    int columnFor(const QString& name, bool date);
    void add(const catalog::ListingField& field, const QString& name, const PrintedFn& printed);

    std::vector<Field> m_fields;
    QStringList m_columns;
    QList<bool> m_dates;
    std::array<int, size_t(IdColumn::Count)> m_idColumns{}; // index into m_columns, or -1
};

} // namespace report::listing
