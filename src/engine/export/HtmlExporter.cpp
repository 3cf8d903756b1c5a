#include "engine/export/HtmlExporter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace engine {

namespace {

QString escaped(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

QString mm(double tenths)
{
    return QString::number(tenths / 10.0, 'f', 1) + QLatin1String("mm");
}

QString alignClass(int alignment)
{
    if (alignment & Qt::AlignRight)
        return QStringLiteral("r");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("c");
    return {};
}

QString cellTag(const QString& tag, const Cell& cell, bool withWidth)
{
    QString attributes;
    const QString align = alignClass(cell.alignment);
    if (!align.isEmpty())
        attributes += QLatin1String(" class=\"") + align + QLatin1Char('"');
    if (withWidth && cell.width > 0.0)
        attributes += QLatin1String(" style=\"width:") + mm(cell.width) + QLatin1Char('"');
    return QLatin1Char('<') + tag + attributes + QLatin1Char('>') + escaped(cell.text) +
           QLatin1String("</") + tag + QLatin1Char('>');
}

QString boxStyle(const QRectF& rect)
{
    return QLatin1String("left:") + mm(rect.left()) + QLatin1String(";top:") + mm(rect.top()) +
           QLatin1String(";width:") + mm(rect.width()) + QLatin1String(";height:") +
           mm(rect.height());
}

QString textStyle(const TextStyle& style)
{
    QString css = QLatin1String(";font-family:'") + style.family.toHtmlEscaped() +
                  QLatin1String("',sans-serif;font-size:") +
                  QString::number(style.pointSize, 'f', 1) + QLatin1String("pt;color:") +
                  style.color.name();
    if (style.bold)
        css += QLatin1String(";font-weight:bold");
    if (style.italic)
        css += QLatin1String(";font-style:italic");
    if (style.underline)
        css += QLatin1String(";text-decoration:underline");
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

const char* const kStyleSheet =
    "body{font-family:Arial,sans-serif;font-size:9pt;margin:8mm}\n"
    "table.list{border-collapse:collapse}\n"
    "table.list th,table.list td{border:1px solid #b8b8b8;padding:1mm 2mm;"
    "vertical-align:top}\n"
    "table.list th{background:#e8e8e8;text-align:left}\n"
    "table.list tr.total td{font-weight:bold;border-top:2px solid #404040}\n"
    ".r{text-align:right}.c{text-align:center}\n"
    ".sheet{display:flex;flex-wrap:wrap;gap:2mm;page-break-after:always;margin-bottom:4mm}\n"
    ".label{position:relative;overflow:hidden;border:1px dashed #b8b8b8}\n"
    ".label>*{position:absolute;box-sizing:border-box}\n"
    ".label .t{display:flex;align-items:center;overflow:hidden}\n"
    ".label .bc{display:flex;align-items:center;justify-content:center;"
    "font-family:monospace;border:1px solid #808080}\n"
    ".label img{object-fit:contain}\n";

} // namespace

HtmlExporter::HtmlExporter(QString path) : m_path(std::move(path)), m_file(m_path) {}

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
          QLatin1String("</style>\n</head>\n<body>\n"));
    return true;
}

void HtmlExporter::page(const Page& page)
{
    (void)page;
}

void HtmlExporter::row(const Row& row)
{
    if (!m_open || !m_headers.accept(row))
        return;
    if (!m_inTable) {
        write(QStringLiteral("<table class=\"list\">\n"));
        m_inTable = true;
    }
    QString html;
    if (row.kind == Row::Kind::Header) {
        const bool first = !m_inBody;
        html += first ? QLatin1String("<thead><tr>") : QLatin1String("<tr class=\"header\">");
        for (const Cell& cell : row.cells)
            html += cellTag(QStringLiteral("th"), cell, first);
        html += first ? QLatin1String("</tr></thead>\n<tbody>\n") : QLatin1String("</tr>\n");
        m_inBody = true;
    } else {
        if (!m_inBody) {
            html += QLatin1String("<tbody>\n");
            m_inBody = true;
        }
        html += row.kind == Row::Kind::Total ? QLatin1String("<tr class=\"total\">")
                                             : QLatin1String("<tr>");
        for (const Cell& cell : row.cells)
            html += cellTag(QStringLiteral("td"), cell, false);
        html += QLatin1String("</tr>\n");
    }
    write(html);
}

void HtmlExporter::label(const Label& label)
{
    if (!m_open)
        return;
    if (!m_inSheet || label.page != m_sheetPage) {
        if (m_inSheet)
            write(QStringLiteral("</div>\n"));
        write(QStringLiteral("<div class=\"sheet\">\n"));
        m_inSheet = true;
        m_sheetPage = label.page;
    }
    QString html = QLatin1String("<div class=\"label\" style=\"width:") + mm(label.size.width()) +
                   QLatin1String(";height:") + mm(label.size.height()) + QLatin1String("\">\n");
    for (const DrawItem& item : exporting::itemsInReadingOrder(label.items))
        html += itemHtml(item);
    html += QLatin1String("</div>\n");
    write(html);
}

QString HtmlExporter::itemHtml(const DrawItem& item) const
{
    switch (item.kind) {
    case DrawItem::Kind::Text:
        if (item.text.isEmpty())
            return {};
        return QLatin1String("<div class=\"t\" style=\"") + boxStyle(item.rect) +
               textStyle(item.style) + QLatin1String("\">") + escaped(item.text) +
               QLatin1String("</div>\n");
    case DrawItem::Kind::Barcode:
        return QLatin1String("<div class=\"bc\" style=\"") + boxStyle(item.rect) +
               QLatin1String("\">") + escaped(item.text) + QLatin1String("</div>\n");
    case DrawItem::Kind::Image: {
        const QString source = imageReference(item.imagePath);
        if (source.isEmpty())
            return {};
        return QLatin1String("<img src=\"") + source.toHtmlEscaped() +
               QLatin1String("\" style=\"") + boxStyle(item.rect) + QLatin1String("\" alt=\"\">\n");
    }
    case DrawItem::Kind::Rect: {
        QString css = boxStyle(item.rect);
        if (item.pen.isValid())
            css += QLatin1String(";border:") + mm(item.penWidth) + QLatin1String(" solid ") +
                   item.pen.name();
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
        return QLatin1String("<div style=\"left:") + mm(r.left()) + QLatin1String(";top:") +
               mm(r.top()) + QLatin1String(";width:") + mm(r.width()) + QLatin1String(";height:") +
               mm(r.height()) + QLatin1Char(';') + side + QLatin1Char(':') + mm(item.penWidth) +
               QLatin1String(" solid ") + item.pen.name() + QLatin1String("\"></div>\n");
    }
    }
    return {};
}

QString HtmlExporter::imageReference(const QString& imagePath) const
{
    if (imagePath.isEmpty())
        return {};
    // The engine names pictures as it opens them: relative to the working
    // folder, perhaps the Windows way. The page lives elsewhere (the export
    // folder), so the picture is found from where the program stands.
    QString path = imagePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo image(path);
    // An image beside the page or below it is linked relatively, so that the
    // folder can be moved whole; anything else by its full file: address.
    const QString relative =
        QFileInfo(m_path).absoluteDir().relativeFilePath(image.absoluteFilePath());
    if (!relative.startsWith(QLatin1String("..")))
        return QUrl(relative).toString(QUrl::FullyEncoded);
    return QUrl::fromLocalFile(image.absoluteFilePath()).toString(QUrl::FullyEncoded);
}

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
    m_open = false;
    if (!m_file.commit()) {
        if (error)
            *error = exporting::cannotWriteMessage(m_path, m_file.errorString());
        return false;
    }
    return true;
}

void HtmlExporter::write(const QString& text)
{
    m_file.write(text.toUtf8());
}

} // namespace engine
