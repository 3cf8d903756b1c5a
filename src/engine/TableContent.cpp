/*
 * Derives table-shaped data from a layout: column positions of a list table, the column a band
 * total sums, and typed cells and titles for label objects. summedColumn() chains a pattern match
 * on the band text with a search of the columns for the matched field. labelColumn() and
 * labelValue() handle the same three object kinds, so a label's columns and values stay in step.
 */
#include "engine/TableContent.h"

#include <QRegularExpression>

#include <algorithm>

namespace engine::tablecontent {

namespace {

QString summedField(const QString& source)
{
    // Matches text with no bracket or brace before a single brace group holding only Sum([X]),
    // optionally inside Format(..., "..."), ignoring case: "Total {sum([Importe])}" captures
    // Importe, "{Sum([A]) + 1}" captures nothing.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"(^[^\[\{]*\{\s*(?:Format\s*\(\s*)?Sum\s*\(\s*\[([^\[\]]+)\]\s*\)\s*(?:,\s*"[^"]*"\s*\)\s*)?\}\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(source);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

int columnOfField(const TableObject& table, const QString& field)
{
    if (field.isEmpty())
        return -1;
    // The first column whose whole expression is [field] wins; a size above 2 leaves out an empty
    // "[]".
    for (int i = 0; i < table.columns.size(); ++i) {
        const QString expression = table.columns[i].expression.trimmed();
        if (expression.size() > 2 && expression.front() == u'[' && expression.back() == u']' &&
            expression.mid(1, expression.size() - 2).trimmed() == field)
            return i;
    }
    return -1;
}

} // namespace

QList<ColumnInfo> listColumns(const TableObject& table)
{
    QList<ColumnInfo> columns;
    if (!table.present)
        return columns;
    // Lefts accumulate from the table's left edge: at 100 with widths 300 and 200, the columns
    // start at 100 and 400.
    double left = table.rect.left();
    for (const TableColumn& column : table.columns) {
        ColumnInfo info;
        info.left = left;
        info.width = column.width;
        info.alignment = column.alignment;
        info.format = column.format;
        columns << info;
        left += column.width;
    }
    return columns;
}

int summedColumn(const TableObject& table, const QString& source)
{
    return columnOfField(table, summedField(source));
}

QString shortName(const QString& name)
{
    static const QRegularExpression prefix(QStringLiteral(R"(^[^.\[\]]+\.(\d+\s+)?)"));
    const QRegularExpressionMatch match = prefix.match(name);
    // Only the first group is dropped ("a.b.c" gives "b.c"); a name that is nothing but a prefix,
    // such as "Grupo.", stays whole.
    if (!match.hasMatch() || match.capturedLength() >= name.size())
        return name.trimmed();
    return name.mid(match.capturedLength()).trimmed();
}

Cell valueCell(const Value& value)
{
    Cell cell;
    cell.text = value.toText();
    cell.type = value.valueType();
    switch (value.type) {
    case Value::Type::Number:
        cell.value = value.number;
        cell.alignment = Qt::AlignRight;
        break;
    case Value::Type::Date:
        cell.value = value.date;
        break;
    default:
        cell.value = cell.text;
    }
    return cell;
}

bool labelColumn(const LayoutObject& object, const TextTemplate& text, ColumnInfo* column)
{
    const ObjectKind kind = object.kind;
    if (kind != ObjectKind::Text && kind != ObjectKind::Image && kind != ObjectKind::Barcode)
        return false;
    const bool isTemplate = kind == ObjectKind::Text;
    const QStringList names = ExpressionCompiler::referencedNames(object.text, isTemplate);
    if (names.isEmpty())
        return false;
    QString caption;
    if (kind == ObjectKind::Barcode) {
        column->title = QStringLiteral("Código de barras");
    } else if (isTemplate && text.caption(&caption) && !caption.trimmed().isEmpty()) {
        static const QRegularExpression trailing(QStringLiteral("[:\\s]+$"));
        column->title = caption.trimmed().remove(trailing);
    } else {
        QStringList titles;
        for (const QString& name : names)
            titles << shortName(name);
        column->title = titles.join(QLatin1Char(' '));
    }
    column->width = object.rect.width();
    column->alignment = object.style.alignment & Qt::AlignHorizontal_Mask;
    return true;
}

Cell labelValue(ObjectKind kind, const TextTemplate& text, const Expression& source,
                const EvalContext& context)
{
    if (kind == ObjectKind::Text) {
        QString caption;
        Value value;
        // A text whose caption and value cannot be split, or whose value is an error, shows its
        // whole evaluated template instead.
        if (text.captionAndValue(context, &caption, &value) && !value.isError())
            return valueCell(value);
        return valueCell(Value::fromText(text.evaluate(context)));
    }
    const Value value = source.evaluate(context);
    QString shown = value.isError() ? QString() : value.toText().trimmed();
    // A picture's file name: the file itself has no place in a row of values.
    if (kind == ObjectKind::Image)
        shown = shown.mid(std::max(shown.lastIndexOf(u'/'), shown.lastIndexOf(u'\\')) + 1);
    return valueCell(Value::fromText(shown));
}

} // namespace engine::tablecontent
