/*
 * Turns layout objects and tables into the draw items the designer shows while editing, with
 * sample data in place of real values. objectLook gives one or two items for each object kind and
 * uses sampleBarcodeData to choose what a barcode shows. tableLook builds a table's header, sample
 * rows, zebra bands and rules.
 */
#include "engine/designer/DesignLook.h"

#include "engine/Barcodes.h"
#include "engine/designer/CodeCheck.h"
#include "engine/designer/DataCatalog.h"

namespace engine::designer {

namespace {

constexpr double kCellPadding = 10.0; // as the paginator pads cells

DrawItem item(DrawItem::Kind kind, const QRectF& rect)
{
    DrawItem d;
    d.kind = kind;
    d.rect = rect;
    return d;
}

// A text written as a template shows its literal brackets once.
QString shownTemplate(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("[["), QStringLiteral("["));
    shown.replace(QStringLiteral("{{"), QStringLiteral("{"));
    shown.replace(QStringLiteral("}}"), QStringLiteral("}"));
    return shown;
}

// A column that shows one field says which in few words ("[Numero de
// empleado]"); any other expression shows as written.
QString shownExpression(const QString& expression)
{
    const QString e = expression.trimmed();
    // Only an expression that is a single bracketed name, whose first ']' is its last character,
    // is shortened: "[Generales.02 Numero de empleado]" gives "[Numero de empleado]", while "[A] +
    // [B]" stays as it is.
    if (e.startsWith(u'[') && e.endsWith(u']') && e.indexOf(u']') == e.size() - 1)
        return u'[' + captionOf(e.mid(1, e.size() - 2)) + u']';
    return expression;
}

} // namespace

QString sampleBarcodeData(const LayoutObject& object, const SymbolTable* symbols)
{
    if (symbols) {
        const CodeCheck check = checkBarcode(object, *symbols);
        // With symbols, the data from the sample values are used when they make a valid code;
        // otherwise the symbology's own sample is used.
        return check.valid ? check.data : barcode::symbology(object.barcodeType).sample;
    }
    const QString data = object.text.trimmed();
    // Without symbols, only a quoted literal with no inner quote is used, without its quotes; any
    // other expression shows the symbology's sample.
    if (data.size() >= 2 && data.startsWith(u'"') && data.endsWith(u'"') &&
        !data.mid(1, data.size() - 2).contains(u'"'))
        return data.mid(1, data.size() - 2);
    return barcode::symbology(object.barcodeType).sample;
}

QList<DrawItem> objectLook(const LayoutObject& object, const QRectF& sceneRect,
                           const QString& barcodeData)
{
    QList<DrawItem> items;
    switch (object.kind) {
    case ObjectKind::Text: {
        DrawItem d = item(DrawItem::Kind::Text, sceneRect);
        d.text = shownTemplate(object.text);
        d.style = object.style;
        items << d;
        break;
    }
    case ObjectKind::Line: {
        DrawItem d = item(DrawItem::Kind::Line, sceneRect);
        d.pen = object.pen;
        d.penWidth = object.penWidth;
        items << d;
        break;
    }
    case ObjectKind::Rect: {
        DrawItem d = item(DrawItem::Kind::Rect, sceneRect);
        d.pen = object.pen;
        d.fill = object.fill;
        d.penWidth = object.penWidth;
        items << d;
        break;
    }
    case ObjectKind::Image: {
        // No picture is loaded while designing: its place and its source show.
        DrawItem frame = item(DrawItem::Kind::Rect, sceneRect);
        frame.pen = QColor(150, 150, 150);
        frame.fill = QColor(245, 245, 245);
        items << frame;
        // The caption sits 10 inside the frame, in small grey wrapped text that names the source
        // expression.
        DrawItem caption = item(DrawItem::Kind::Text, sceneRect.adjusted(10, 10, -10, -10));
        caption.text = QStringLiteral("Imagen\n") + object.text;
        caption.style.pointSize = 7;
        caption.style.color = QColor(110, 110, 110);
        caption.style.alignment = Qt::AlignCenter;
        caption.style.wordWrap = true;
        items << caption;
        break;
    }
    case ObjectKind::Barcode: {
        DrawItem d = item(DrawItem::Kind::Barcode, sceneRect);
        // Data passed in are used first; otherwise the object alone goes to sampleBarcodeData.
        d.text = barcodeData.isEmpty() ? sampleBarcodeData(object) : barcodeData;
        d.barcodeType = object.barcodeType;
        d.style = object.style;
        if (!object.barcodeCaption)
            d.style.pointSize = 0;
        items << d;
        break;
    }
    }
    return items;
}

QList<DrawItem> tableLook(const TableObject& table, int sampleRows)
{
    QList<DrawItem> items;
    const QRectF header(table.rect.left(), table.rect.top(), table.rect.width(),
                        table.headerHeight);
    // The header fill is drawn only for a valid colour and a positive header height, and it has no
    // pen.
    if (table.headerFill.isValid() && table.headerHeight > 0) {
        DrawItem fill = item(DrawItem::Kind::Rect, header);
        fill.fill = table.headerFill;
        fill.pen = QColor();
        items << fill;
    }
    double y = header.bottom();
    // Rows stop at sampleRows or when the next row would pass the table's bottom, with 1e-6 of
    // slack: a table 300 high with a 60 header and 80-high rows shows at most three rows, and the
    // last ends exactly at 300.
    for (int row = 0; row < sampleRows && y + table.rowHeight <= table.rect.bottom() + 1e-6;
         ++row) {
        const QRectF band(table.rect.left(), y, table.rect.width(), table.rowHeight);
        // Zebra bands fall on odd indices, which are the second, fourth and later sample rows.
        if (table.zebraFill.isValid() && row % 2 == 1) {
            DrawItem fill = item(DrawItem::Kind::Rect, band);
            fill.fill = table.zebraFill;
            fill.pen = QColor();
            items << fill;
        }
        double x = table.rect.left();
        for (const TableColumn& column : table.columns) {
            DrawItem cell =
                item(DrawItem::Kind::Text,
                     QRectF(x + kCellPadding, y, column.width - 2 * kCellPadding, table.rowHeight));
            cell.text = shownExpression(column.expression);
            cell.style = table.rowStyle;
            cell.style.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            // Rows after the first repeat the same text in grey.
            if (row > 0)
                cell.style.color = QColor(170, 170, 170);
            items << cell;
            x += column.width;
        }
        if (table.lineColor.isValid()) {
            DrawItem rule =
                item(DrawItem::Kind::Line, QRectF(QPointF(band.left(), band.bottom()),
                                                  QPointF(band.right(), band.bottom())));
            // Row rules are a lighter shade of the line colour than the rule under the header.
            rule.pen = table.lineColor.lighter(130);
            items << rule;
        }
        y = band.bottom();
    }
    double x = table.rect.left();
    for (const TableColumn& column : table.columns) {
        // Header texts are added after all the rows and use the header style; a zero header height
        // gives none.
        if (table.headerHeight > 0) {
            DrawItem text = item(DrawItem::Kind::Text,
                                 QRectF(x + kCellPadding, header.top(),
                                        column.width - 2 * kCellPadding, header.height()));
            text.text = shownTemplate(column.header);
            text.style = table.headerStyle;
            text.style.alignment = (column.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
            items << text;
        }
        x += column.width;
    }
    if (table.lineColor.isValid() && table.headerHeight > 0) {
        DrawItem rule =
            item(DrawItem::Kind::Line, QRectF(header.bottomLeft(), header.bottomRight()));
        rule.pen = table.lineColor;
        items << rule;
    }
    return items;
}

} // namespace engine::designer
