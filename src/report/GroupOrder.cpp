/*
 * Turns a layout's group keys into the leading terms of the listing query's ORDER BY.
 * groupSortColumns maps each key, outermost first, to a database column through fieldOf and
 * columnOf. groupSortTerms then finds each column among the listing query's result columns, which
 * resultColumns gets by parsing the SELECT. groupedOrderBy puts those terms ahead of the clerk's
 * own sort keys. Both lookups stop at the first miss rather than skip it, since a key left out
 * would split the groups inside it.
 */
#include "report/GroupOrder.h"

#include <QRegularExpression>

#include "db/DbError.h"
#include "db/tsql/Parser.h"
#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "report/CatalogTables.h"

namespace report {

namespace {

// The field a key names when it is one bracketed name and nothing else.
QString fieldOf(const QString& key)
{
    // Anchored at both ends, so a key holding anything but one bracketed name, such as "[A] [B]"
    // or an expression, does not match; spaces around it are allowed, and " [ Foo ] " gives "Foo"
    // once trimmed.
    static const QRegularExpression single(QStringLiteral("^\\s*\\[([^\\]]+)\\]\\s*$"));
    const QRegularExpressionMatch match = single.match(key);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Three lookups in turn: a catalog listing field read straight from a column, then a cost-centre
// level field by its number, then a free field matched by name prefix. Empty when none of them
// applies.
QString columnOf(const QString& field, int levels)
{
    for (const catalog::ListingField& f : catalog::listingFields())
        if (f.source == catalog::Source::Column && catalog::fullName(f) == field)
            return QString::fromUtf8(f.column);
    // "Generales.33 Dirección": the name of cost-centre level 1.
    static const QRegularExpression level(QStringLiteral("^Generales\\.(\\d\\d) "));
    const QRegularExpressionMatch match = level.match(field);
    if (match.hasMatch()) {
        // Level fields are numbered on from kLastGeneralesField, so the two digits minus that
        // constant give the level; a result outside 1..levels (a level the company lacks) falls
        // through to the free-field check.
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

// For keys A, B, C where B has no column, the loop breaks and the result holds only A's column.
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

// A layout that fails to load gives an empty list, so the listing gets no group sorting.
QStringList groupSortColumns(const QString& layoutFile, int levels)
{
    engine::Layout layout;
    if (!engine::layoutfile::load(layoutFile, &layout, nullptr))
        return {};
    return groupSortColumns(layout, levels);
}

QList<ResultColumn> resultColumns(const QString& selectSql)
{
    QList<ResultColumn> columns;
    std::vector<db::tsql::StatementPtr> statements;
    try {
        statements = db::tsql::parseBatch(selectSql);
    } catch (const db::DbError&) {
        return columns; // the database will say what is wrong with it
    }
    // No statement or several statements are not one SELECT, so no columns are returned.
    if (statements.size() != 1)
        return columns;
    // Only the first core's items are read for the names.
    const auto* select = std::get_if<std::unique_ptr<db::tsql::Select>>(&statements[0]->body);
    if (!select || (*select)->cores.empty())
        return columns;
    // A column reference gets its last name part as its name and the whole dotted name as its
    // term: names {"a", "codigo"} give name "codigo" and term "a.codigo".
    for (const db::tsql::SelectItem& item : (*select)->cores[0].items) {
        if (!item.alias.isEmpty())
            columns.append({item.alias, item.alias});
        else if (item.expr && item.expr->kind == db::tsql::Expr::Kind::Column)
            columns.append({item.expr->names.last(), item.expr->names.join(u'.')});
        else
            columns.append(ResultColumn()); // unnamed: nothing can sort by it by name
    }
    return columns;
}

QStringList groupSortTerms(const QStringList& columns, const QString& listingSql)
{
    const QList<ResultColumn> results = resultColumns(listingSql);
    QStringList terms;
    for (const QString& column : columns) {
        // Names are compared ignoring case, and when two results share a name the first one wins.
        const auto found = std::find_if(results.begin(), results.end(), [&](const auto& r) {
            return r.name.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (found == results.end())
            break;
        terms << found->term;
    }
    return terms;
}

// Terms {"a.nivel1", "a.codigo"} with orderBy " Order by nombre" give " Order by
// a.nivel1,a.codigo,nombre". An orderBy that does not start with exactly " Order by " is dropped,
// and with no terms orderBy comes back unchanged.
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
