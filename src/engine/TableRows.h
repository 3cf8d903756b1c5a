#pragma once

#include <QList>
#include <QStringList>

#include "engine/Expression.h"
#include "engine/Layout.h"
#include "engine/TextLines.h"

namespace engine {

// The cell a value makes for table-shaped outputs: the text as shown, the value
// with its type.
Cell cellOf(const Value& value, const QString& text);

// The table of a list project: its header and one row per record, each broken
// into the lines its wrapping columns need, measured and drawn. Where the rows
// go on the page is the paginator's affair.
class TableRows final
{
public:
    // A record's row, evaluated and broken into lines.
    struct Lines
    {
        Row row;
        QList<QStringList> lines; // per column
        int lineCount = 1;
    };

    TableRows(const TableObject& table, ExpressionCompiler& compiler);
    // Draws the header band at the table's top and gives it as a row.
    Row placeHeader(const EvalContext& c, QList<DrawItem>& out) const;
    Lines evaluate(const EvalContext& c);
    // The table's row height for the first line, a line more for each further one.
    double height(const Lines& row);
    // Keeps the lines that fit in `room` (at least one), the last one marked as
    // cut; false when nothing had to go.
    bool cut(Lines& row, double room);
    void place(const Lines& row, double top, bool shaded, QList<DrawItem>& out);

private:
    const TableObject& m_table;
    QList<Expression> m_columns;
    QList<TextTemplate> m_headers;
    TextLines m_textLines;
};

} // namespace engine
