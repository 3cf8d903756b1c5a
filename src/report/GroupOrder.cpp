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

QList<ResultColumn> resultColumns(const QString& selectSql)
{
    static const QRegularExpression select(QStringLiteral("^\\s*select\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alias(QStringLiteral("\\bas\\s+(\\w+)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = select.match(selectSql);
    if (!start.hasMatch())
        return {};
    // The select list ends at the first FROM outside parentheses and quotes.
    const auto fromAt = [&](qsizetype i) {
        return selectSql[i].isSpace() && i + 5 < selectSql.size() &&
               QStringView(selectSql).mid(i + 1, 4).compare(u"from", Qt::CaseInsensitive) == 0 &&
               selectSql[i + 5].isSpace();
    };
    QStringList items;
    QString item;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = start.capturedEnd(); i < selectSql.size(); ++i) {
        const QChar c = selectSql[i];
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && depth == 0 && fromAt(i))
            break;
        if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        if (c == u',' && depth == 0 && !quoted) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    items << item.trimmed();
    QList<ResultColumn> columns;
    for (const QString& i : items) {
        if (i.isEmpty())
            continue;
        const QRegularExpressionMatch named = alias.match(i);
        if (named.hasMatch())
            columns.append({named.captured(1), named.captured(1)});
        else
            columns.append({i.section(u'.', -1), i});
    }
    return columns;
}

QStringList groupSortTerms(const QStringList& columns, const QString& listingSql)
{
    const QList<ResultColumn> results = resultColumns(listingSql);
    QStringList terms;
    for (const QString& column : columns) {
        const auto found = std::find_if(results.begin(), results.end(), [&](const auto& r) {
            return r.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (found == results.end())
            break;
        terms << found->term;
    }
    return terms;
}

QString groupedOrderBy(const QStringList& groupTerms, const QString& orderBy)
{
    if (groupTerms.isEmpty())
        return orderBy;
    static const QString kOrderBy = QStringLiteral(" Order by ");
    QString clause = kOrderBy + groupTerms.join(u',');
    if (orderBy.startsWith(kOrderBy))
        clause += u',' + orderBy.mid(kOrderBy.size());
    return clause;
}

} // namespace report
