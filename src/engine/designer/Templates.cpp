/*
 * Builds the designer's starting layouts and the columns and text objects a dropped field makes,
 * with sizes in tenths of a millimetre. Widths come from fixed per-character and per-type rules,
 * so a column follows its caption's length and its field's shape. shapeOfDeclared fills a shape's
 * unknown parts from a declared value, columnFor and textFor turn a name, type and shape into an
 * object, and columnNeed reads a made column back to the width it wants.
 */
#include "engine/designer/Templates.h"

#include <cmath>

#include "engine/designer/DataCatalog.h"
#include "engine/designer/TableGeometry.h"

namespace engine::designer {

namespace {

constexpr double kMargin = 100.0; // 10 mm
const QColor kInk(0x1F, 0x38, 0x64);

LayoutObject text(Area area, const QRectF& rect, const QString& content, double size, bool bold,
                  int alignment)
{
    LayoutObject o;
    o.kind = ObjectKind::Text;
    o.area = area;
    o.rect = rect;
    o.text = content;
    o.style.pointSize = size;
    o.style.bold = bold;
    // Vertical centring is always added, so callers pass only the horizontal alignment.
    o.style.alignment = alignment | Qt::AlignVCenter;
    return o;
}

LayoutObject line(Area area, const QRectF& rect, const QColor& color, double width)
{
    LayoutObject o;
    o.kind = ObjectKind::Line;
    o.area = area;
    o.rect = rect;
    o.pen = color;
    o.penWidth = width;
    return o;
}

// A text shown as it is inside a template: brackets and braces doubled.
QString literal(QString text)
{
    text.replace(QLatin1Char('['), QStringLiteral("[["));
    text.replace(QLatin1Char('{'), QStringLiteral("{{"));
    text.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return text;
}

void add(Layout& layout, LayoutObject object)
{
    // An object gets its id only here, as it is appended; objects from text() or line() have none
    // until added.
    object.id = layout.nextObjectId();
    layout.objects << object;
}

} // namespace

Layout blankLayout(ProjectType type)
{
    Layout layout;
    layout.type = type;
    if (type == ProjectType::List) {
        layout.table.present = true;
        // The table spans the margins and runs from 300 to 200 above the page's foot: on a page
        // 2970 high it ends at 2770.
        layout.table.rect = QRectF(kMargin, 300, layout.pageSize.width() - 2 * kMargin,
                                   layout.pageSize.height() - 300 - 200);
        layout.table.headerFill = QColor(0x1F, 0x38, 0x64);
        layout.table.headerStyle.color = Qt::white;
        layout.table.zebraFill = QColor(0xEE, 0xF2, 0xF8);
        layout.table.lineColor = QColor(0x8E, 0xA0, 0xC0);
    } else {
        layout.pageSize = QSizeF(layout.labels.labelWidth, layout.labels.labelHeight);
    }
    return layout;
}

Layout listingTemplate(const ListingWords& words)
{
    Layout layout = blankLayout(ProjectType::List);
    layout.name = words.name;
    const double width = layout.pageSize.width() - 2 * kMargin;
    const double right = layout.pageSize.width() - kMargin;
    // Heading lines take the left 65% of the width between margins; title and date take the
    // remaining 35%.
    const double leftWidth = width * 0.65;

    double y = 80.0;
    for (int i = 0; i < words.headingLines.size(); ++i) {
        // The first heading line is 80 high, 14 point, bold and inked; each later one is 50 high
        // at 8.5 point, stacked from y = 80.
        const double height = i == 0 ? 80.0 : 50.0;
        LayoutObject o = text(Area::Header, QRectF(kMargin, y, leftWidth, height),
                              words.headingLines[i], i == 0 ? 14.0 : 8.5, i == 0, Qt::AlignLeft);
        if (i == 0)
            o.style.color = kInk;
        add(layout, o);
        y += height;
    }
    const double titleLeft = kMargin + leftWidth;
    LayoutObject title = text(Area::Header, QRectF(titleLeft, 80, right - titleLeft, 80),
                              words.title, 12.0, true, Qt::AlignRight);
    title.style.color = kInk;
    add(layout, title);
    if (!words.dateLine.isEmpty())
        add(layout, text(Area::Header, QRectF(titleLeft, 160, right - titleLeft, 50),
                         words.dateLine, 8.5, false, Qt::AlignRight));
    // The rule sits 20 below whichever ends lower, the heading lines or the date box (160 + 50 =
    // 210): one heading line gives 230, three give 80 + 80 + 50 + 50 + 20 = 280.
    const double rule = qMax(y, 210.0) + 20.0;
    add(layout, line(Area::Header, QRectF(kMargin, rule, width, 0), kInk, 4.0));

    const double footer = layout.pageSize.height() - 160.0;
    TableObject& table = layout.table;
    // This replaces blankLayout's table box: the table starts 40 below the rule and stops 20 above
    // the footer line.
    table.rect = QRectF(kMargin, rule + 40.0, width, footer - 20.0 - (rule + 40.0));
    table.headerStyle.pointSize = 8.5;
    table.rowStyle.pointSize = 8.5;
    table.columns = words.columns;

    add(layout, line(Area::Footer, QRectF(kMargin, footer, width, 0), table.lineColor, 2.0));
    if (!words.pageLine.isEmpty())
        add(layout, text(Area::Footer, QRectF(right - 700, footer + 10, 700, 50), words.pageLine,
                         8.0, false, Qt::AlignRight));
    if (!words.closingLine.isEmpty())
        add(layout, text(Area::ReportEnd, QRectF(kMargin, 30, width, 55), words.closingLine, 9.0,
                         true, Qt::AlignLeft));
    return layout;
}

FieldShape shapeOfDeclared(const FieldShape& told, ValueType type, const Value& declared,
                           bool isVariable)
{
    FieldShape shape = told;
    // A kind the application told is kept. Otherwise a declared 12.0 gives Whole, while 12.5 or a
    // text placeholder gives Decimal.
    if (type == ValueType::Number && shape.number == FieldShape::Number::Unknown) {
        // A sample number tells its kind; a descriptive placeholder does not,
        // and an amount is then the likelier (its decimals are never lost).
        shape.number =
            declared.type == Value::Type::Number && declared.number == std::floor(declared.number)
                ? FieldShape::Number::Whole
                : FieldShape::Number::Decimal;
    }
    // Only a variable's declared value is a real sample, so only it sets the length: "GARCIA
    // LOPEZ" gives 12.
    if (type == ValueType::Text && shape.length <= 0 && isVariable)
        shape.length = int(declared.toText().size());
    return shape;
}

namespace {

// The width of `characters` in the table's usual 8.5 points with the cell's
// padding: about 1.8 mm a letter for a header's words, 2.1 mm for values,
// which payroll data often write in capitals (a CURP, a full name).
double headerWidth(int characters)
{
    return 18.0 * characters + 30.0;
}

double valueWidth(int characters)
{
    return 21.0 * characters + 30.0;
}

// Room for a usual value of a name of `type` and `shape`.
double usualWidth(ValueType type, const FieldShape& shape)
{
    // A known length wins over the type: 10 characters give 21 × 10 + 30 = 240.
    if (shape.length > 0)
        return valueWidth(shape.length);
    switch (type) {
    case ValueType::Number:
        return shape.number == FieldShape::Number::Decimal ? 250.0 : 180.0;
    case ValueType::Date:
        return 220.0;
    case ValueType::Text:
        break;
    }
    return 450.0;
}

// The pattern a number or date gets; empty: as it is.
QString formatFor(ValueType type, const FieldShape& shape)
{
    if (type == ValueType::Date)
        return QString::fromLatin1(kDateFormat);
    if (type == ValueType::Number && shape.number == FieldShape::Number::Decimal)
        return QString::fromLatin1(kDecimalFormat);
    return {};
}

} // namespace

TableColumn columnFor(const QString& name, ValueType type, const FieldShape& shape, double maxWidth)
{
    TableColumn column;
    const QString caption = captionOf(name);
    // The caption is escaped so that it prints as written, but its width is measured on the
    // caption itself, not on the doubled text.
    column.header = literal(caption);
    column.expression = QLatin1Char('[') + name + QLatin1Char(']');
    column.format = formatFor(type, shape);
    if (type == ValueType::Number)
        column.alignment = Qt::AlignRight;
    column.width = usualWidth(type, shape);
    // Wide enough for its header in bold, so that it is not cut; never wider
    // than the table can hold.
    column.width = qMax(column.width, headerWidth(int(caption.size())));
    // The upper bound is raised to the minimum when maxWidth is smaller, so the bounds never
    // cross. E.g. a text captioned "Nombre completo": 450 beats 18 × 15 + 30 = 300 and stays under
    // 1200.
    column.width = qBound(kMinimumColumnWidth, column.width, qMax(kMinimumColumnWidth, maxWidth));
    return column;
}

ColumnNeed columnNeed(const TableColumn& column,
                      const std::function<FieldShape(const QString&, ValueType)>& shapeOf)
{
    QString header = column.header;
    // The escapes from literal() are undone, so the width counts only the characters the header
    // shows.
    header.replace(QStringLiteral("[["), QStringLiteral("["))
        .replace(QStringLiteral("{{"), QStringLiteral("{"))
        .replace(QStringLiteral("}}"), QStringLiteral("}"));
    ColumnNeed need;
    need.header = header.isEmpty() ? 0.0 : headerWidth(int(header.size()));
    need.usual = need.header;
    // Only a column showing one name has a usual value to go by; the column
    // tells that name's type by how it prints it.
    const QString& e = column.expression;
    // Only one bracketed name passes: "[Sueldo]" does, but "[A] [B]", "[A]x" and "[]" do not.
    if (e.size() > 2 && e.startsWith(QLatin1Char('[')) && e.endsWith(QLatin1Char(']')) &&
        e.indexOf(QLatin1Char('['), 1) < 0 && e.indexOf(QLatin1Char(']')) == e.size() - 1) {
        const QString name = e.mid(1, e.size() - 2);
        // The type is read back from what columnFor gives each type: the date pattern means a
        // date, any other pattern or right alignment means a number, and anything else means text.
        const ValueType type = column.format == QLatin1String(kDateFormat) ? ValueType::Date
                               : !column.format.isEmpty() || (column.alignment & Qt::AlignRight)
                                   ? ValueType::Number
                                   : ValueType::Text;
        const FieldShape shape = shapeOf ? shapeOf(name, type) : FieldShape{};
        need.usual = qMax(need.header, usualWidth(type, shape));
    }
    return need;
}

LayoutObject textFor(const QString& name, ValueType type, const QPointF& at,
                     const FieldShape& shape)
{
    LayoutObject o;
    o.kind = ObjectKind::Text;
    const QString field = QLatin1Char('[') + name + QLatin1Char(']');
    // A date prints as dd/mm/yyyy by itself: only amounts need a pattern.
    const QString format = type == ValueType::Number ? formatFor(type, shape) : QString();
    // E.g. a decimal amount Sueldo becomes {Format([Sueldo], "#,##0.00")}; a whole number, a date
    // or a text stays [Sueldo].
    o.text = format.isEmpty() ? field : QStringLiteral("{Format(%1, \"%2\")}").arg(field, format);
    double width = type == ValueType::Text ? 600.0 : 300.0;
    if (shape.length > 0)
        width = qBound(150.0, valueWidth(shape.length), 1800.0);
    o.rect = QRectF(at, QSizeF(width, 50.0));
    if (type == ValueType::Number)
        o.style.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return o;
}

} // namespace engine::designer
