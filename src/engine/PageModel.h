#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QDataStream;

// What the paginators produce and every output consumes. Coordinates and sizes
// are in tenths of a millimetre, from the page's top-left corner.
namespace engine {

enum class ValueType
{
    Text,
    Number,
    Date
};

struct TextStyle
{
    QString family = QStringLiteral("Arial");
    double pointSize = 9.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    int alignment = 0x0001 | 0x0080; // Qt::AlignLeft | Qt::AlignVCenter
    bool wordWrap = false;

    bool operator==(const TextStyle&) const = default;
};

// One thing drawn on a page.
struct DrawItem
{
    enum class Kind
    {
        Text,
        Line,
        Rect,
        Image,
        Barcode
    };
    Kind kind = Kind::Text;
    QRectF rect;            // for a line: from topLeft to bottomRight
    QString text;           // text, or the barcode's data
    TextStyle style;        // text and barcode caption
    QColor pen = Qt::black; // line and frame colour; invalid: no frame
    QColor fill;            // rectangle fill; invalid: none
    double penWidth = 2.0;  // tenths of a millimetre
    QString imagePath;      // image file; missing or unreadable: an empty frame
    QString barcodeType;    // "CODE128", "CODE39", "QR", "EAN13"
};

struct Page
{
    int number = 1;
    QSizeF size{2100.0, 2970.0}; // A4 portrait
    QList<DrawItem> items;
};

QDataStream& operator<<(QDataStream& out, const DrawItem& item);
QDataStream& operator>>(QDataStream& in, DrawItem& item);
QDataStream& operator<<(QDataStream& out, const Page& page);
QDataStream& operator>>(QDataStream& in, Page& page);

// One cell of the report's structured content, for table-shaped outputs
// (HTML, RTF, XLS): the value with its type and the text as it was formatted.
struct Cell
{
    QVariant value;
    QString text;
    ValueType type = ValueType::Text;
    int alignment = 0x0001;
    double width = 0.0; // column width in tenths of a millimetre
    // Where the cell begins, from the page's left edge: a total or a group
    // band's text lines up with the table column it stands under.
    double left = 0.0;
    // The pattern the text was formatted with: the column's, or a band text's
    // lone Format(value, "pattern") (whose value is then the number or date).
    QString format;
    bool wrap = false; // the column shows a long value on several lines
    // A band text that is a value after a caption ("Suma: $1,500.00"): the
    // caption, so that an output can put the value in a cell of its own; the
    // value's text is what follows the caption in `text`.
    QString caption;
    // A band total that is the plain sum of this table column's data cells
    // over its scope (the group, or the report): the column's index, so that
    // the total can stand under it and a sheet may write it as a formula.
    int summedColumn = -1;
};

// The structured rows of a list project, in reading order: the table's Header
// row (again on every page), then for each record its Data row, with the group
// bands around them: the GroupHeader rows of the groups that start before the
// record, the GroupFooter rows of the groups that end after it (innermost
// first), and the Total row of the report-end area last. A band's row holds
// its texts left to right; a header repeated on a continued page has none.
struct Row
{
    enum class Kind
    {
        Header,
        Data,
        Total,
        GroupHeader,
        GroupFooter
    };
    Kind kind = Kind::Data;
    int level = 0; // GroupHeader, GroupFooter: the 1-based group level
    QList<Cell> cells;
};

// The content of one label (items relative to the label's top-left corner).
struct Label
{
    int index = 0; // 0-based position on the sheet
    int page = 1;
    QSizeF size;
    QList<DrawItem> items;
    // The values the label shows, one per column of ReportInfo::columns, for
    // outputs that list labels as rows.
    QList<Cell> cells;
};

// The texts of a list project's page header area as the first page shows
// them, for outputs that are not paged and put them once above the table.
struct Heading
{
    QList<DrawItem> items;
};

// Stands in a text for the total page count until it is known: pages are
// finished and written out before the report knows how many there will be.
// PreviewReader puts the count in when it hands pages out.
inline constexpr QChar kPageCountMark = QChar(0xE000);
void fillPageCount(QList<DrawItem>& items, int pageCount);
// The same with a text in place of the count (while it is not known yet).
void fillPageCount(QList<DrawItem>& items, const QString& count);
void fillPageCount(Row& row, int pageCount);
void fillPageCount(Label& label, int pageCount);

QDataStream& operator<<(QDataStream& out, const Row& row);
QDataStream& operator>>(QDataStream& in, Row& row);
QDataStream& operator<<(QDataStream& out, const Label& label);
QDataStream& operator>>(QDataStream& in, Label& label);
QDataStream& operator<<(QDataStream& out, const Heading& heading);
QDataStream& operator>>(QDataStream& in, Heading& heading);

} // namespace engine
