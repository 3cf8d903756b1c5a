#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "engine/OutputSink.h"
#include "engine/PageModel.h"

// The layout model: plain values that the file reader fills, the paginators
// read and the designer edits through commands (LayoutCommands.h). All
// positions and sizes in tenths of a millimetre.
namespace engine {

enum class ObjectKind
{
    Text,
    Line,
    Rect,
    Image,
    Barcode
};

// Where a list project's object goes: Header and Footer objects are drawn on
// every page at their own position; ReportEnd objects once, after the last
// table row, their y counted from the end of the table. GroupHeader and
// GroupFooter objects belong to the bands of one group level (the object's
// `group`), their y counted from the top of the band. In label projects every
// object belongs to the label and is placed relative to its top-left corner.
enum class Area
{
    Header,
    Footer,
    ReportEnd,
    GroupHeader,
    GroupFooter
};

struct LayoutObject
{
    int id = 0; // stable: the file's section name, the designer's handle
    ObjectKind kind = ObjectKind::Text;
    Area area = Area::Header;
    int group = 0; // GroupHeader and GroupFooter: the 1-based group level
    QRectF rect;
    // Text: a template ("Página {Page()} de {PageCount()}", "[Empresa.Nombre]");
    // Image: an expression giving the picture's path; Barcode: the data expression.
    QString text;
    // Image: the folder a relative path is looked for in first (a photo column
    // that holds only the file name), before the working folder.
    QString imageFolder;
    TextStyle style;
    QColor pen = Qt::black; // line and frame; invalid: none
    QColor fill;            // rectangle fill; invalid: none
    double penWidth = 2.0;
    QString barcodeType = QStringLiteral("CODE128"); // engine/Barcodes.h
    bool barcodeCaption = true;                      // the data printed under a linear code

    bool operator==(const LayoutObject&) const = default;
};

// A picture's path as the data give it, taken from `folder` when it is relative
// ("0001.jpg", "fotos\0001.jpg"); absolute paths ("C:\...", "/...", "\\server\...")
// and an empty folder leave it as it is. Either separator may be used.
QString inFolder(const QString& folder, const QString& path);

// The largest position or size, either way, that a layout file holds: 10 m in
// tenths of a millimetre.
inline constexpr double kLayoutCoordinateLimit = 100000.0;

// `rect` with each of its four numbers brought within the file's limit, so that
// no edit makes a layout that could not be saved and opened again.
QRectF withinLayoutLimits(const QRectF& rect);

struct TableColumn
{
    QString header;     // template
    QString expression; // the cell's value
    double width = 300.0;
    int alignment = Qt::AlignLeft;
    QString format; // number ("#,##0.00") or date ("dd/mm/yyyy") pattern; empty: as is
    // A value wider than the column goes on over more lines and the row grows to
    // its tallest cell; otherwise it is cut with an ellipsis.
    bool wrap = false;

    bool operator==(const TableColumn&) const = default;
};

// One level of grouping of a list project. Consecutive records whose key has
// the same value form a group: its header band comes before its first row and
// its footer band after its last one. Levels nest, outermost first; a change of
// an outer key ends the inner groups too. The print job sorts by the keys, so
// that a group's records come together.
struct Group
{
    QString key; // expression ("[Generales.17 Centro de costos completo]")
    // Band heights; a band is at least as tall as its objects reach.
    double headerHeight = 0.0;
    double footerHeight = 0.0;
    bool newPage = false;         // every group starts on a page of its own
    bool repeatHeader = false;    // the header again on top of a page the group goes on to
    bool keepWithFirstRow = true; // the header never ends a page without a row under it

    bool operator==(const Group&) const = default;
};

// The one table of a list project: a header row repeated on every page, then one
// row per record down to the bottom of `rect`.
struct TableObject
{
    bool present = false;
    QRectF rect{100.0, 400.0, 1900.0, 2300.0};
    double headerHeight = 60.0;
    double rowHeight = 45.0;
    TextStyle headerStyle = [] {
        TextStyle bold;
        bold.bold = true;
        return bold;
    }();
    TextStyle rowStyle;
    QColor headerFill = QColor(0xD9, 0xD9, 0xD9);
    QColor zebraFill = QColor(0xF2, 0xF2, 0xF2); // every second data row; invalid: none
    QColor lineColor = QColor(0x80, 0x80, 0x80); // row and header rules; invalid: none
    QList<TableColumn> columns;

    bool operator==(const TableObject&) const = default;
    // Data rows that fit under the header on one page.
    int rowsPerPage() const;
};

enum class FillOrder
{
    AcrossThenDown,
    DownThenAcross
};

// The label grid of a label project.
struct LabelGrid
{
    double labelWidth = 856.0;
    double labelHeight = 540.0;
    int columns = 1;
    int rows = 1;
    double gapX = 0.0;
    double gapY = 0.0;
    double marginLeft = 0.0;
    double marginTop = 0.0;
    FillOrder order = FillOrder::AcrossThenDown;
    int startAt = 1; // 1-based label where the first sheet starts (part-used sheets)
    QString stock;   // the stock the grid came from, for the designer; informative

    bool operator==(const LabelGrid&) const = default;
    int perPage() const { return columns * rows; }
    // Rectangle of the label at 0-based position `index` on a sheet.
    QRectF labelRect(int index) const;
};

struct Layout
{
    ProjectType type = ProjectType::List;
    QString name;
    QSizeF pageSize{2100.0, 2970.0};
    QList<LayoutObject> objects;
    TableObject table;   // list projects
    QList<Group> groups; // list projects, outermost level first
    LabelGrid labels;    // label projects

    bool operator==(const Layout&) const = default;
    LayoutObject* object(int id);
    const LayoutObject* object(int id) const;
    int nextObjectId() const;
    // Every variable or field name the layout's expressions use, in order.
    QStringList usedNames() const;
};

} // namespace engine
