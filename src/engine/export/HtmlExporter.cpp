/*
 * Turns the engine's output calls into one UTF-8 HTML page written through a save file, with
 * pictures and barcode images placed by the companion folder. begin opens the file and writes the
 * head, with the fixed style sheet plus the listing's fonts; heading, row and label then append
 * body content, and end closes whatever table or sheet is still open and commits the folder before
 * the page. Shared flags track which elements are open: rows open the table and its body lazily,
 * and labels open a new sheet whenever their page number changes. Calls made before a successful
 * begin or after end write nothing.
 */
#include "engine/export/HtmlExporter.h"

#include <algorithm>

#include <zint.h>

#include "engine/Barcodes.h"
#include "engine/export/BandLayout.h"

namespace engine {

namespace {

// Escapes first, then turns each newline into a line break; escaping afterwards would turn the
// inserted tags into visible text.
QString escaped(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

// Layout units are tenths of a millimetre, so 125 becomes "12.5mm", rounded to one decimal.
QString mm(double tenths)
{
    return QString::number(tenths / 10.0, 'f', 1) + QLatin1String("mm");
}

// Right wins over centred when both bits are set; left or no horizontal flag gives an empty
// string, and then no class attribute is written.
QString alignClass(int alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("r");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("c");
    return {};
}

// Writes a colspan only when the cell covers more than one column; a right-aligned cell spanning 3
// gives <td class="r" colspan="3">.
QString cellTag(const QString& tag, const Cell& cell, int span = 1)
{
    QString attributes;
    const QString align = alignClass(cell.alignment);
    if (!align.isEmpty())
        attributes += QLatin1String(" class=\"") + align + QLatin1Char('"');
    if (span > 1)
        attributes += QLatin1String(" colspan=\"") + QString::number(span) + QLatin1Char('"');
    return QLatin1Char('<') + tag + attributes + QLatin1Char('>') + escaped(cell.text) +
           QLatin1String("</") + tag + QLatin1Char('>');
}

// Group headings and footers carry their level, so that a style sheet can
// tell nested groups apart.
QString rowClass(const Row& row)
{
    // Records, the header row and any other kind get no class and keep the plain table rules.
    switch (row.kind) {
    case Row::Kind::Total:
        return QStringLiteral(" class=\"total\"");
    case Row::Kind::GroupHeader:
        return QStringLiteral(" class=\"group g%1\"").arg(row.level);
    case Row::Kind::GroupFooter:
        return QStringLiteral(" class=\"subtotal g%1\"").arg(row.level);
    default:
        return {};
    }
}

// Left and top become offsets from the nearest positioned parent: the label div, or the barcode's
// own box for its image and caption.
QString boxStyle(const QRectF& rect)
{
    return QLatin1String("left:") + mm(rect.left()) + QLatin1String(";top:") + mm(rect.top()) +
           QLatin1String(";width:") + mm(rect.width()) + QLatin1String(";height:") +
           mm(rect.height());
}

// Every declaration starts with a semicolon so the result can be appended after other CSS;
// tableFonts strips the first one with mid(1). An invalid colour falls back to black.
QString fontStyle(const TextStyle& style)
{
    // Arial's metric twins stand in where Arial itself is missing.
    QString css =
        QLatin1String(";font-family:'") + style.family.toHtmlEscaped() +
        QLatin1String("','Liberation Sans',Arimo,'Nimbus Sans',Helvetica,sans-serif;font-size:") +
        QString::number(style.pointSize, 'f', 1) + QLatin1String("pt;color:") +
        (style.color.isValid() ? style.color.name() : QStringLiteral("#000000"));
    if (style.bold)
        css += QLatin1String(";font-weight:bold");
    if (style.italic)
        css += QLatin1String(";font-style:italic");
    if (style.underline)
        css += QLatin1String(";text-decoration:underline");
    return css;
}

// Text items are flex boxes, so horizontal alignment is set both as justify-content for the box
// and text-align for wrapped lines; vertical alignment becomes align-items, otherwise the style
// sheet's centring applies.
QString textStyle(const TextStyle& style)
{
    QString css = fontStyle(style);
    if (style.alignment & Qt::AlignRight)
        css += QLatin1String(";justify-content:flex-end;text-align:right");
    else if (style.alignment & Qt::AlignHCenter)
        css += QLatin1String(";justify-content:center;text-align:center");
    if (style.alignment & Qt::AlignTop)
        css += QLatin1String(";align-items:flex-start");
    else if (style.alignment & Qt::AlignBottom)
        css += QLatin1String(";align-items:flex-end");
    if (!style.wordWrap)
        css += QLatin1String(";white-space:nowrap");
    return css;
}

// No border without a valid pen; the width is at least one tenth of a millimetre, so a zero-width
// pen still shows.
QString frameStyle(const DrawItem& item)
{
    if (!item.pen.isValid())
        return {};
    return QLatin1String(";border:") + mm(std::max(1.0, item.penWidth)) + QLatin1String(" solid ") +
           item.pen.name();
}

// A listing's cells in the fonts the layout gives its table's header and
// records (the bands' rows stay bold over them), the header in its colours.
QString tableFonts(const ReportInfo& info)
{
    // Only a list project has a table; labels keep the fixed sheet alone.
    if (info.projectType != ProjectType::List)
        return {};
    const exporting::HeaderLook look = exporting::headerLook(info);
    TextStyle header = info.headerStyle;
    header.color = look.text;
    // Written after the fixed style sheet, so at equal specificity these rules override its
    // default th background and body font; a non-bold header needs font-weight:normal because th
    // is bold by default.
    return QLatin1String("table.list td{") + fontStyle(info.rowStyle).mid(1) +
           QLatin1String("}\ntable.list th{background:") + look.fill.name() + fontStyle(header) +
           (info.headerStyle.bold ? QString() : QStringLiteral(";font-weight:normal")) +
           QLatin1String("}\n");
}

// Fixed rules for every export: table borders and band row looks, label sheets that wrap their
// labels and break the page after each sheet, and absolute placement of label items.
const char* const kStyleSheet =
    "body{font-family:Arial,'Liberation Sans',Arimo,'Nimbus "
    "Sans',Helvetica,sans-serif;font-size:8.5pt;"
    "margin:8mm}\n"
    ".heading{margin-bottom:4mm}\n"
    ".heading .line{display:flex;align-items:baseline}\n"
    ".heading .line>div{flex:none;white-space:nowrap}\n"
    "table.list{border-collapse:collapse}\n"
    "table.list th,table.list td{border:1px solid #b8b8b8;padding:0.5mm 1mm;"
    "vertical-align:top}\n"
    "table.list th{background:#e8e8e8;text-align:left}\n"
    "table.list tr.total td{font-weight:bold;border-top:2px solid #404040}\n"
    "table.list tr.group td{font-weight:bold;background:#f2f2f2;padding-top:2mm}\n"
    "table.list tr.subtotal td{font-weight:bold;border-top:1px solid #808080}\n"
    ".r{text-align:right}.c{text-align:center}\n"
    ".sheet{display:flex;flex-wrap:wrap;gap:2mm;page-break-after:always;margin-bottom:4mm}\n"
    ".label{position:relative;overflow:hidden;border:1px dashed #b8b8b8;flex:none}\n"
    ".label>*{position:absolute;box-sizing:border-box}\n"
    ".label .t{display:flex;align-items:center;overflow:hidden}\n"
    ".label .bc>*{position:absolute}\n"
    ".label .bc div{text-align:center;white-space:nowrap;line-height:1.1}\n"
    ".label .bad{display:flex;align-items:center;justify-content:center;text-align:center;"
    "font-size:6pt;border:1px solid #d00000}\n"
    ".label .photo{object-fit:contain}\n"
    ".label .empty{border:1px solid #a0a0a0}\n";

} // namespace

// m_file and m_folder are both built from m_path, which is declared before them and so initialised
// first.
HtmlExporter::HtmlExporter(QString path) : m_path(std::move(path)), m_file(m_path), m_folder(m_path)
{
}

// If the file cannot be opened, m_open stays false and every later call writes nothing.
bool HtmlExporter::begin(const ReportInfo& info, QString* error)
{
    m_info = info;
    if (!m_file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = exporting::cannotCreateMessage(m_path, m_file.errorString());
        return false;
    }
    m_open = true;
    write(QLatin1String("<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
                        "<title>") +
          escaped(info.title) + QLatin1String("</title>\n<style>\n") + QLatin1String(kStyleSheet) +
          tableFonts(info) + QLatin1String("</style>\n</head>\n<body>\n"));
    return true;
}

// Pages are ignored; the content comes from the heading, row and label calls.
void HtmlExporter::page(const Page& page)
{
    (void)page;
}

// The origin for heading lines, so that their texts line up over the table's columns; 0 when there
// are no columns.
double HtmlExporter::tableLeft() const
{
    return m_info.columns.isEmpty() ? 0.0 : m_info.columns.first().left;
}

void HtmlExporter::heading(const Heading& heading)
{
    // The page header is shown once, above the table, as the first page has it.
    if (!m_open || m_headingDone || m_inTable)
        return;
    // Set before the empty check, so a heading with no lines still counts as the one shown and
    // later headings are skipped.
    m_headingDone = true;
    const QList<QList<DrawItem>> lines = exporting::headingLines(heading);
    if (lines.isEmpty())
        return;
    QString html = QStringLiteral("<div class=\"heading\">\n");
    for (const QList<DrawItem>& line : lines) {
        html += QLatin1String("<div class=\"line\">");
        // Each item's left margin is its gap from the end of the previous item, or from the
        // table's left, which keeps page positions inside a flex line: items at 200–400 and
        // 500–700 with a table left of 100 both get 10.0mm.
        double x = tableLeft();
        for (const DrawItem& item : line) {
            const double gap = std::max(0.0, item.rect.left() - x);
            QString css = QLatin1String("margin-left:") + mm(gap) + QLatin1String(";width:") +
                          mm(item.rect.width()) + fontStyle(item.style);
            const QString align = alignClass(item.style.alignment);
            if (align == QLatin1String("r"))
                css += QLatin1String(";text-align:right");
            else if (align == QLatin1String("c"))
                css += QLatin1String(";text-align:center");
            html += QLatin1String("<div style=\"") + css + QLatin1String("\">") +
                    escaped(item.text) + QLatin1String("</div>");
            // max keeps x from moving back when an item ends before an earlier one did.
            x = std::max(x, item.rect.right());
        }
        html += QLatin1String("</div>\n");
    }
    html += QLatin1String("</div>\n");
    write(html);
}

// Opened by the first accepted row; the table width is the sum of the columns' widths, written
// only when positive.
void HtmlExporter::openTable()
{
    double width = 0.0;
    QString columns;
    for (const ColumnInfo& column : std::as_const(m_info.columns)) {
        width += column.width;
        columns += QLatin1String("<col style=\"width:") + mm(column.width) + QLatin1String("\">");
    }
    QString html = QStringLiteral("<table class=\"list\"");
    if (width > 0.0)
        html += QLatin1String(" style=\"width:") + mm(width) + QLatin1Char('"');
    html += QLatin1String(">\n");
    if (!columns.isEmpty())
        html += QLatin1String("<colgroup>") + columns + QLatin1String("</colgroup>\n");
    write(html);
    m_inTable = true;
}

void HtmlExporter::row(const Row& row)
{
    // Rows the header filter rejects are dropped before the table is opened.
    if (!m_open || !m_headers.accept(row))
        return;
    if (!m_inTable)
        openTable();
    QString html;
    if (row.kind == Row::Kind::Header) {
        // The first header becomes the thead and opens the tbody; a different header arriving
        // later is written as a body row of class "header".
        const bool first = !m_inBody;
        html += first ? QLatin1String("<thead><tr>") : QLatin1String("<tr class=\"header\">");
        for (const Cell& cell : row.cells)
            html += cellTag(QStringLiteral("th"), cell);
        html += first ? QLatin1String("</tr></thead>\n<tbody>\n") : QLatin1String("</tr>\n");
        m_inBody = true;
    } else {
        // A data or band row that arrives before any header still opens the body.
        if (!m_inBody) {
            html += QLatin1String("<tbody>\n");
            m_inBody = true;
        }
        // A band row may expand into several rows laid over the table's columns; a record is
        // written as it is.
        const QList<Row> rows =
            exporting::isBand(row) ? exporting::bandRows(row, m_info.columns) : QList<Row>{row};
        for (const Row& shown : rows) {
            html += QLatin1String("<tr") + rowClass(shown) + QLatin1Char('>');
            for (const exporting::CellSpan& span : exporting::cellSpans(shown))
                html += cellTag(QStringLiteral("td"), shown.cells[span.cell], span.count);
            html += QLatin1String("</tr>\n");
        }
    }
    write(html);
}

void HtmlExporter::label(const Label& label)
{
    if (!m_open)
        return;
    // A new sheet starts with the first label and whenever a label's page number changes, closing
    // the previous one; labels of one page share a flex-wrapped sheet.
    if (!m_inSheet || label.page != m_sheetPage) {
        if (m_inSheet)
            write(QStringLiteral("</div>\n"));
        write(QStringLiteral("<div class=\"sheet\">\n"));
        m_inSheet = true;
        m_sheetPage = label.page;
    }
    // Drawn in the order of the layout, so that later objects lie on top.
    QString html = QLatin1String("<div class=\"label\" style=\"width:") + mm(label.size.width()) +
                   QLatin1String(";height:") + mm(label.size.height()) + QLatin1String("\">\n");
    for (const DrawItem& item : label.items)
        html += itemHtml(item);
    html += QLatin1String("</div>\n");
    write(html);
}

// Empty data yields nothing. An image is asked of the folder only when zint encodes the data;
// otherwise, or when the folder returns no source, a red-bordered box with the encoder's message
// takes the barcode's place.
QString HtmlExporter::barcodeHtml(const DrawItem& item)
{
    if (item.text.isEmpty())
        return {};
    QString problem;
    const barcode::SymbolPtr symbol = barcode::encode(item.barcodeType, item.text, &problem);
    const QString source = symbol ? m_folder.barcode(item.text, item.barcodeType) : QString();
    if (source.isEmpty())
        return QLatin1String("<div class=\"bad\" style=\"") + boxStyle(item.rect) +
               QLatin1String("\">Código inválido: ") + escaped(problem) + QLatin1String("</div>\n");
    const barcode::Symbology& symbology = barcode::symbology(item.barcodeType);
    // Placed as on the printed page: the caption line at the foot of a linear
    // code, the bars centred above it with their quiet zones.
    const QRectF box(QPointF(0, 0), item.rect.size());
    QRectF bars = box;
    QString caption;
    // Square symbologies and a point size of zero get no caption, and the bars fill the whole box.
    if (!symbology.square && item.style.pointSize > 0) {
        // Caption height is the point size in tenths of a millimetre (×254/72) with 1.2 line
        // spacing, capped at half the box: 10pt gives about 42.3, so a box 300 high keeps its bars
        // in the top 257.7.
        const double lineHeight =
            std::min(item.style.pointSize * 254.0 / 72.0 * 1.2, box.height() / 2);
        bars.setBottom(box.bottom() - lineHeight);
        // EAN-13 prints the check digit zint added to a twelve-digit number.
        const QString text = symbology.id == QLatin1String("EAN13")
                                 ? QString::fromUtf8(reinterpret_cast<const char*>(symbol->text))
                                 : item.text;
        caption = QLatin1String("<div style=\"") +
                  boxStyle(QRectF(0, bars.bottom(), box.width(), lineHeight)) +
                  fontStyle(item.style) + QLatin1String("\">") + escaped(text) +
                  QLatin1String("</div>");
    }
    // The placed rect is in the barcode box's own coordinates, like the caption, since both sit
    // inside the div placed at item.rect.
    const QRectF placed = barcode::placeSymbol(
        symbology, QSizeF(symbol->vector->width, symbol->vector->height), bars);
    return QLatin1String("<div class=\"bc\" style=\"") + boxStyle(item.rect) +
           QLatin1String("\"><img src=\"") + source.toHtmlEscaped() + QLatin1String("\" style=\"") +
           boxStyle(placed) + QLatin1String("\" alt=\"") + item.text.toHtmlEscaped() +
           QLatin1String("\">") + caption + QLatin1String("</div>\n");
}

// An empty text, a slanted or pen-less line, or an unhandled kind gives an empty string, so the
// item adds nothing to the label.
QString HtmlExporter::itemHtml(const DrawItem& item)
{
    switch (item.kind) {
    case DrawItem::Kind::Text:
        if (item.text.isEmpty())
            return {};
        return QLatin1String("<div class=\"t\" style=\"") + boxStyle(item.rect) +
               textStyle(item.style) + QLatin1String("\">") + escaped(item.text) +
               QLatin1String("</div>\n");
    case DrawItem::Kind::Barcode:
        return barcodeHtml(item);
    case DrawItem::Kind::Image: {
        const QString source = m_folder.picture(item.imagePath);
        if (source.isEmpty()) // a missing picture leaves its place visible
            return QLatin1String("<div class=\"empty\" style=\"") + boxStyle(item.rect) +
                   QLatin1String("\"></div>\n");
        return QLatin1String("<img class=\"photo\" src=\"") + source.toHtmlEscaped() +
               QLatin1String("\" style=\"") + boxStyle(item.rect) + frameStyle(item) +
               QLatin1String("\" alt=\"\">\n");
    }
    case DrawItem::Kind::Rect: {
        // The fill is painted only when valid; otherwise the rect shows just its frame, if any.
        QString css = boxStyle(item.rect) + frameStyle(item);
        if (item.fill.isValid())
            css += QLatin1String(";background:") + item.fill.name();
        return QLatin1String("<div style=\"") + css + QLatin1String("\"></div>\n");
    }
    case DrawItem::Kind::Line: {
        // Only straight lines have an HTML equivalent; a slanted one is left out.
        const QRectF r = item.rect.normalized();
        const bool horizontal = qFuzzyIsNull(item.rect.height());
        const bool vertical = qFuzzyIsNull(item.rect.width());
        if ((!horizontal && !vertical) || !item.pen.isValid())
            return {};
        const QString side =
            horizontal ? QStringLiteral("border-top") : QStringLiteral("border-left");
        // The line is drawn as the box's top or left border, as thick as the pen.
        return QLatin1String("<div style=\"") + boxStyle(r) + QLatin1Char(';') + side +
               QLatin1Char(':') + mm(item.penWidth) + QLatin1String(" solid ") + item.pen.name() +
               QLatin1String("\"></div>\n");
    }
    }
    return {};
}

// Closes only what is open and clears its flags, writing nothing when nothing is open; a table
// with no body closes without a tbody end tag.
void HtmlExporter::closeOpenElements()
{
    if (m_inTable) {
        write(m_inBody ? QStringLiteral("</tbody>\n</table>\n") : QStringLiteral("</table>\n"));
        m_inTable = false;
        m_inBody = false;
    }
    if (m_inSheet) {
        write(QStringLiteral("</div>\n"));
        m_inSheet = false;
    }
}

// Fails when begin never succeeded. The folder is committed before the page, and if that fails the
// save file is cancelled so no page appears without its folder.
bool HtmlExporter::end(QString* error)
{
    if (!m_open) {
        if (error)
            *error =
                exporting::cannotWriteMessage(m_path, QStringLiteral("El informe no se inició."));
        return false;
    }
    closeOpenElements();
    write(QStringLiteral("</body>\n</html>\n"));
    // Cleared before the commits, so later calls write nothing even when committing fails.
    m_open = false;
    QString reason;
    if (!m_folder.commit(&reason)) {
        m_file.cancelWriting();
        if (error)
            *error = exporting::cannotWriteMessage(m_path, reason);
        return false;
    }
    if (!m_file.commit()) {
        if (error)
            *error = exporting::cannotWriteMessage(m_path, m_file.errorString());
        return false;
    }
    return true;
}

// UTF-8 to match the charset declared in the head; write errors are not checked here, and
// QSaveFile reports them when commit fails.
void HtmlExporter::write(const QString& text)
{
    m_file.write(text.toUtf8());
}

} // namespace engine
