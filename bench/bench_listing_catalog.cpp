// Per-record cost of the listing catalog: how many employee rows per second the
// binding turns into field values, for a layout that uses every group, with the
// engine's side left out (values go to a counting sink).
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdio>

#include "report/CatalogTables.h"
#include "report/EngineValue.h"
#include "report/ListingCatalog.h"

int main()
{
    constexpr int kRecords = 100000;
    QString used;
    for (const auto& field : report::catalog::listingFields())
        used += report::catalog::fullName(field) + u';';

    // One row with a typed value per column, as a database row would give it.
    QHash<QString, QVariant> row;
    for (const auto& field : report::catalog::listingFields()) {
        if (field.column[0] != '\0')
            row.insert(QString::fromLatin1(field.column), QVariant(123.45));
    }
    row.insert("idpersonales", QVariant());
    row.insert("nombrecom", QStringLiteral("PE\u00A5A LOPEZ JUAN"));

    const QList<base::Nivel> levels{{1, "Nivel :  1", "Dirección", 1, 2},
                                    {2, "Nivel :  2", "Área", 3, 3}};
    qint64 values = 0;
    qint64 characters = 0;
    const report::DefineFn sink = [&](const QString& name, const QVariant& value, int) {
        ++values;
        characters += name.size() + report::engineText(value).size();
    };

    // Worked out once per run, as the print job does; records read by position.
    report::listing::RecordPlan plan(report::listing::usedGroups(used), levels, false);
    QList<QVariant> byPosition;
    for (const QString& column : plan.columns())
        byPosition.append(row.value(column));
    const auto& fields = plan.fields();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kRecords; ++i)
        plan.setRecord([&byPosition](int column, bool) { return byPosition[column]; },
                       [&](int field, const QVariant& value) {
                           sink(fields[size_t(field)].name, value, fields[size_t(field)].type);
                       });
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("listing catalog: %d records, %lld values in %.2f s: %.0f records/s "
                "(%.1f us per record)\n",
                kRecords, values, seconds, kRecords / seconds, seconds * 1e6 / kRecords);
    return characters > 0 ? 0 : 1;
}
