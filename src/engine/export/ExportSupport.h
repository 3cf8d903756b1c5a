#pragma once

#include <QList>
#include <QString>

#include "engine/OutputSink.h"
#include "engine/PageModel.h"

// Pieces the table-shaped exporters (HTML, RTF, XLSX) share.
namespace engine::exporting {

// A list's header row comes again on every page; a document that is not paged
// wants it once. Keeps a header row only when it differs from the last one kept.
class RepeatedHeaderFilter final
{
public:
    bool accept(const Row& row);

private:
    QStringList m_lastHeader;
    bool m_seenHeader = false;
};

// The texts of a label (texts and barcode data) in reading order: top to bottom,
// then left to right among items on the same line.
QStringList labelTexts(const Label& label);

// Label items sorted into reading order (same rule as labelTexts).
QList<DrawItem> itemsInReadingOrder(const QList<DrawItem>& items);

// How many labels of `labelSize` fit across a sheet of `pageSize` (at least one).
int labelsAcross(const QSizeF& pageSize, const QSizeF& labelSize);

// The texts of a heading in lines, top to bottom, each line left to right.
QList<QList<DrawItem>> headingLines(const Heading& heading);

// The column of `columns` under the point x (page coordinates, tenths of a
// millimetre); the first or last column for an x left or right of them.
int columnAt(const QList<ColumnInfo>& columns, double x);

// The column a heading text belongs to: where it starts, ends (right-aligned)
// or has its middle (centred).
int columnOf(const QList<ColumnInfo>& columns, const DrawItem& item);

// Whether a row is a band's (report end, group header or footer) rather than
// the table's header or a record.
inline bool isBand(const Row& row)
{
    return row.kind != Row::Kind::Header && row.kind != Row::Kind::Data;
}

// How the cells of a band's row share the table's columns: a text runs on over
// the empty cells after it (before it, when it is right-aligned), as it does
// on the page; a record's cells keep their own. One span per cell that is
// shown, left to right.
struct CellSpan
{
    int cell = 0;  // the cell shown
    int first = 0; // the first column it covers
    int count = 1;
};
QList<CellSpan> cellSpans(const Row& row);

// Column widths (tenths of a millimetre) for a row: the cells' own widths, and
// for cells that carry none an equal share of what is left of `available`.
QList<double> columnWidths(const QList<Cell>& cells, double available);

// The colours of a listing's header row: the layout's fill and text colour;
// a light shade and black where the layout leaves the header unfilled, so
// that a white text never ends up on white.
struct HeaderLook
{
    QColor fill;
    QColor text;
};
HeaderLook headerLook(const ReportInfo& info);

// Spanish messages for a file that could not be created or completed.
QString cannotCreateMessage(const QString& path, const QString& reason);
QString cannotWriteMessage(const QString& path, const QString& reason);

} // namespace engine::exporting
