#include "report/GroupOrder.h"

#include <QRegularExpression>

#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "report/CatalogTables.h"

namespace report {

namespace {

// The field a key names when it is one bracketed name and nothing else.
QString fieldOf(const QString& key)
{
    static const QRegularExpression single(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\s*$"));
    const QRegularExpressionMatch match = single.match(key);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

QString columnOf(const QString& field, int levels)
{
    for (const catalog::ListingField& f : catalog::listingFields())
        if (f.source == catalog::Source::Column && catalog::fullName(f) == field)
            return QString::fromUtf8(f.column);
    // "Generales.33 Dirección": the name of cost-centre level 1.
    static const QRegularExpression level(QStringLiteral("^Generales\\.(\\d\\d) "));
    const QRegularExpressionMatch match = level.match(field);
    if (match.hasMatch()) {
        const int number = match.captured(1).toInt() - catalog::kLastGeneralesField;
        if (number >= 1 && number <= levels)
            return catalog::levelColumn(number);
    }
    // "Campo libres.Campo 04 Antigüedad": a free field, whatever its label.
    for (const catalog::FreeField& f : catalog::freeFields())
        if (field.startsWith(catalog::freeFieldName(f.number, QString())))
            return QString::fromUtf8(f.column);
    return {};
}

} // namespace

QStringList groupSortColumns(const engine::Layout& layout, int levels)
{
    QStringList columns;
    for (const engine::Group& group : layout.groups) {
        const QString column = columnOf(fieldOf(group.key), levels);
        if (column.isEmpty())
            break;
        columns << column;
    }
    return columns;
}

QStringList groupSortColumns(const QString& layoutFile, int levels)
{
    engine::Layout layout;
    if (!engine::layoutfile::load(layoutFile, &layout, nullptr))
        return {};
    return groupSortColumns(layout, levels);
}

QString groupedOrderBy(const QStringList& groupColumns, const QString& orderBy)
{
    if (groupColumns.isEmpty())
        return orderBy;
    static const QString kOrderBy = QStringLiteral(" Order by ");
    QString clause = kOrderBy + groupColumns.join(u',');
    if (orderBy.startsWith(kOrderBy))
        clause += u',' + orderBy.mid(kOrderBy.size());
    return clause;
}

} // namespace report
