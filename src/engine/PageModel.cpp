/*
 * Writes and reads draw items, pages, rows, labels and headings on a QDataStream, and puts the
 * page count into texts that hold the page-count mark. Each operator>> first resets its target,
 * then reads the fields in the order its operator<< writes them, and clamps enum bytes so that any
 * byte still gives a valid kind. The list readers stop as soon as the stream status is no longer
 * Ok, so a damaged count does not loop over unread data. The anonymous helpers share the colour,
 * rectangle, style and cell encodings between items, rows, labels and headings.
 */
#include "engine/PageModel.h"

#include <QDataStream>

// The serialized form is what preview files hold; it is written with a fixed
// QDataStream version (see PreviewFile.cpp) and kept compact: colours as RGBA
// words, style switches as one byte, coordinates as floats (a tenth of a
// millimetre needs no more precision).
namespace engine {

namespace {

// Bits of the single style byte that writeStyle sets and readStyle tests one by one.
enum StyleFlag : quint8
{
    Bold = 1,
    Italic = 2,
    Underline = 4,
    WordWrap = 8
};

quint32 colorWord(const QColor& color)
{
    // A valid colour whose RGBA word is zero (transparent black) is written as 0 and so reads back
    // as an invalid colour.
    return color.isValid() ? color.rgba() : 0u;
}

// Fully transparent means "none" (an invalid colour) in this format.
QColor colorFromWord(quint32 word)
{
    return word == 0u ? QColor() : QColor::fromRgba(word);
}

void writeRect(QDataStream& out, const QRectF& rect)
{
    out << float(rect.x()) << float(rect.y()) << float(rect.width()) << float(rect.height());
}

QRectF readRect(QDataStream& in)
{
    float x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h;
    return QRectF(x, y, w, h);
}

void writeStyle(QDataStream& out, const TextStyle& style)
{
    quint8 flags = 0;
    if (style.bold)
        flags |= Bold;
    if (style.italic)
        flags |= Italic;
    if (style.underline)
        flags |= Underline;
    if (style.wordWrap)
        flags |= WordWrap;
    // The order family, size, flags, colour, alignment must match readStyle; the alignment is kept
    // in 16 bits.
    out << style.family << float(style.pointSize) << flags << colorWord(style.color)
        << quint16(style.alignment);
}

void readStyle(QDataStream& in, TextStyle& style)
{
    float size = 0;
    quint8 flags = 0;
    quint32 color = 0;
    quint16 alignment = 0;
    in >> style.family >> size >> flags >> color >> alignment;
    style.pointSize = size;
    style.bold = flags & Bold;
    style.italic = flags & Italic;
    style.underline = flags & Underline;
    style.wordWrap = flags & WordWrap;
    style.color = colorFromWord(color);
    style.alignment = alignment;
}

void writeCells(QDataStream& out, const QList<Cell>& cells)
{
    // A count prefix, then each cell's fields in the order readCells expects.
    out << quint32(cells.size());
    for (const Cell& cell : cells) {
        out << cell.value << cell.text << quint8(cell.type) << quint16(cell.alignment)
            << float(cell.width) << float(cell.left) << cell.format << cell.caption
            << quint8(cell.wrap) << qint16(cell.summedColumn);
    }
}

void readCells(QDataStream& in, QList<Cell>& cells)
{
    quint32 count = 0;
    in >> count;
    cells.clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        Cell cell;
        quint8 type = 0, wrap = 0;
        quint16 alignment = 0;
        qint16 summedColumn = -1;
        float width = 0, left = 0;
        in >> cell.value >> cell.text >> type >> alignment >> width >> left >> cell.format >>
            cell.caption >> wrap >> summedColumn;
        // A type byte beyond ValueType::Date reads as Date, e.g. 200 becomes Date.
        cell.type = ValueType(qMin<int>(type, int(ValueType::Date)));
        cell.alignment = alignment;
        cell.width = width;
        cell.left = left;
        cell.wrap = wrap != 0;
        cell.summedColumn = summedColumn;
        cells.append(std::move(cell));
    }
}

// The count-prefixed item list used by labels and headings; pages write the same shape after their
// own fields.
void writeItems(QDataStream& out, const QList<DrawItem>& items)
{
    out << quint32(items.size());
    for (const DrawItem& item : items)
        out << item;
}

void readItems(QDataStream& in, QList<DrawItem>& items)
{
    quint32 count = 0;
    in >> count;
    items.clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        DrawItem item;
        in >> item;
        items.append(std::move(item));
    }
}

} // namespace

// Turns the count into text and delegates to the text overload.
void fillPageCount(QList<DrawItem>& items, int pageCount)
{
    fillPageCount(items, QString::number(pageCount));
}

void fillPageCount(QList<DrawItem>& items, const QString& count)
{
    // Replaces every occurrence of the mark in each text item; other item fields are left
    // unchanged.
    for (DrawItem& item : items)
        if (item.text.contains(kPageCountMark))
            item.text.replace(kPageCountMark, count);
}

// Only the cells' text changes; their values are left as they were.
void fillPageCount(Row& row, int pageCount)
{
    const QString count = QString::number(pageCount);
    for (Cell& cell : row.cells)
        if (cell.text.contains(kPageCountMark))
            cell.text.replace(kPageCountMark, count);
}

// A label holds the mark both in its draw items and in its cells, so both are filled.
void fillPageCount(Label& label, int pageCount)
{
    fillPageCount(label.items, pageCount);
    const QString count = QString::number(pageCount);
    for (Cell& cell : label.cells)
        if (cell.text.contains(kPageCountMark))
            cell.text.replace(kPageCountMark, count);
}

QDataStream& operator<<(QDataStream& out, const DrawItem& item)
{
    // Kind byte first, then the rectangle, then the kind's own fields; the reader follows the same
    // switch, so a change must be made on both sides.
    out << quint8(item.kind);
    writeRect(out, item.rect);
    switch (item.kind) {
    case DrawItem::Kind::Text:
        out << item.text;
        writeStyle(out, item.style);
        break;
    case DrawItem::Kind::Line:
        out << colorWord(item.pen) << float(item.penWidth);
        break;
    case DrawItem::Kind::Rect:
        out << colorWord(item.pen) << colorWord(item.fill) << float(item.penWidth);
        break;
    // Only the picture's path is stored, not its pixels.
    case DrawItem::Kind::Image:
        out << item.imagePath << colorWord(item.pen);
        break;
    case DrawItem::Kind::Barcode:
        out << item.text << item.barcodeType;
        writeStyle(out, item.style);
        break;
    }
    return out;
}

QDataStream& operator>>(QDataStream& in, DrawItem& item)
{
    quint8 kind = 0;
    in >> kind;
    // Resetting first leaves every field that this kind does not read at its default.
    item = DrawItem();
    // A kind byte beyond Barcode reads as Barcode, e.g. 9 becomes Barcode and its barcode fields
    // are read next.
    item.kind = DrawItem::Kind(qMin<int>(kind, int(DrawItem::Kind::Barcode)));
    item.rect = readRect(in);
    quint32 pen = 0, fill = 0;
    float width = 0;
    switch (item.kind) {
    case DrawItem::Kind::Text:
        in >> item.text;
        readStyle(in, item.style);
        break;
    case DrawItem::Kind::Line:
        in >> pen >> width;
        item.pen = colorFromWord(pen);
        item.penWidth = width;
        break;
    case DrawItem::Kind::Rect:
        in >> pen >> fill >> width;
        item.pen = colorFromWord(pen);
        item.fill = colorFromWord(fill);
        item.penWidth = width;
        break;
    case DrawItem::Kind::Image:
        in >> item.imagePath >> pen;
        item.pen = colorFromWord(pen);
        break;
    case DrawItem::Kind::Barcode:
        in >> item.text >> item.barcodeType;
        readStyle(in, item.style);
        break;
    }
    return in;
}

QDataStream& operator<<(QDataStream& out, const Page& page)
{
    // Number, size and item count come before the items, in the order operator>> reads them.
    out << qint32(page.number) << float(page.size.width()) << float(page.size.height())
        << quint32(page.items.size());
    for (const DrawItem& item : page.items)
        out << item;
    return out;
}

QDataStream& operator>>(QDataStream& in, Page& page)
{
    qint32 number = 0;
    float w = 0, h = 0;
    quint32 count = 0;
    in >> number >> w >> h >> count;
    page = Page();
    page.number = number;
    page.size = QSizeF(w, h);
    // The status check ends the loop early when the stream runs short, keeping the items read so
    // far.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        DrawItem item;
        in >> item;
        page.items.append(std::move(item));
    }
    return in;
}

QDataStream& operator<<(QDataStream& out, const Row& row)
{
    // The level takes one byte, so a level above 255 keeps only its low eight bits.
    out << quint8(row.kind) << quint8(row.level);
    writeCells(out, row.cells);
    return out;
}

QDataStream& operator>>(QDataStream& in, Row& row)
{
    quint8 kind = 0, level = 0;
    in >> kind >> level;
    row = Row();
    // A kind byte beyond GroupFooter reads as GroupFooter.
    row.kind = Row::Kind(qMin<int>(kind, int(Row::Kind::GroupFooter)));
    row.level = level;
    readCells(in, row.cells);
    return in;
}

QDataStream& operator<<(QDataStream& out, const Label& label)
{
    // Index, page and size, then the item list, then the cells, in the order operator>> reads
    // them.
    out << qint32(label.index) << qint32(label.page) << float(label.size.width())
        << float(label.size.height());
    writeItems(out, label.items);
    writeCells(out, label.cells);
    return out;
}

QDataStream& operator>>(QDataStream& in, Label& label)
{
    qint32 index = 0, page = 0;
    float w = 0, h = 0;
    in >> index >> page >> w >> h;
    label = Label();
    label.index = index;
    label.page = page;
    label.size = QSizeF(w, h);
    readItems(in, label.items);
    readCells(in, label.cells);
    return in;
}

QDataStream& operator<<(QDataStream& out, const Heading& heading)
{
    writeItems(out, heading.items);
    return out;
}

QDataStream& operator>>(QDataStream& in, Heading& heading)
{
    // A heading carries only draw items, so resetting it and reading the item list restores all of
    // it.
    heading = Heading();
    readItems(in, heading.items);
    return in;
}

} // namespace engine
