#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "engine/Layout.h"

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

// The column a field dropped on the table makes: its caption as header, the
// field as expression, and the alignment, format and width of its type.
TableColumn columnFor(const QString& name, ValueType type);
// The text object a field dropped on the page makes, its top-left corner at `at`.
LayoutObject textFor(const QString& name, ValueType type, const QPointF& at);

} // namespace engine::designer
