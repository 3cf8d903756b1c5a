#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "engine/Layout.h"
#include "engine/designer/TableGeometry.h"
#include "engine/Value.h"

// What new layouts and new objects start from. The engine lays them out; the
// words (which variables make the heading, what the title says) come from the
// application that declares the data.
namespace engine::designer {

// The words of a new listing: heading lines on the left (the first large and
// bold), title and date on the right, a rule, the table with its first columns,
// the page number at the foot and a closing line after the last row.
struct ListingWords
{
    QString name;             // the layout's name
    QStringList headingLines; // templates
    QString title;
    QString dateLine;    // template
    QString pageLine;    // template
    QString closingLine; // template; empty: no report-end area
    QList<TableColumn> columns;
};

Layout listingTemplate(const ListingWords& words);

// A layout of `type` with nothing on it: an A4 page with an empty table, or a
// credit-card label.
Layout blankLayout(ProjectType type);

// What the application knows of a declared name beyond its type: whether its
// numbers have decimals, and how long its values usually are.
struct FieldShape
{
    enum class Number
    {
        Unknown,
        Whole,  // counts, codes, years: printed as they are
        Decimal // amounts, rates: two decimals and thousands separators
    };
    Number number = Number::Unknown;
    int length = 0; // characters of a usual value; 0: unknown
};
using FieldShapes = std::function<FieldShape(const QString& name)>;

// The number pattern and the date pattern a dropped name gets.
inline constexpr const char* kDecimalFormat = "#,##0.00";
inline constexpr const char* kDateFormat = "dd/mm/yyyy";

// The shape a declared value tells when the application tells none: a number's
// decimals, a variable's length (a field's value is only a placeholder).
FieldShape shapeOfDeclared(const FieldShape& told, ValueType type, const Value& declared,
                           bool isVariable);

// The column a field dropped on the table makes: its caption as header, the
// field as expression, and the alignment, format and width of its type and
// shape (wide enough for a usual value, never wider than `maxWidth`).
TableColumn columnFor(const QString& name, ValueType type, const FieldShape& shape = {},
                      double maxWidth = 1200.0);
// What a column of a table needs to be read whole: its header and, when it
// shows one name, a usual value of it (the room a column dropped from that name
// gets). `shapeOf` tells a name's shape; empty: by its type alone.
ColumnNeed columnNeed(const TableColumn& column,
                      const std::function<FieldShape(const QString&, ValueType)>& shapeOf);
// The text object a field dropped on the page makes, its top-left corner at `at`.
LayoutObject textFor(const QString& name, ValueType type, const QPointF& at,
                     const FieldShape& shape = {});

} // namespace engine::designer
