#include "engine/export/RtfExporter.h"

#include <algorithm>
#include <cmath>

#include "engine/export/BandLayout.h"

namespace engine {

namespace {

using rtf::number;
using rtf::twips;

constexpr double kListMargin = 100.0; // tenths of a millimetre on every side

QByteArray cellBorders(int topWidth)
{
    return "\\clbrdrt\\brdrs\\brdrw" + number(topWidth) +
           "\\clbrdrl\\brdrs\\brdrw5\\clbrdrb\\brdrs\\brdrw5\\clbrdrr\\brdrs\\brdrw5";
}

} // namespace

RtfExporter::RtfExporter(QString path) : m_path(std::move(path)), m_file(m_path) {}

QByteArray RtfExporter::escape(const QString& text)
{
    return rtf::escape(text);
}

bool RtfExporter::begin(const ReportInfo& info, QString* error)
{
    m_info = info;
    if (!m_file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = exporting::cannotCreateMessage(m_path, m_file.errorString());
        return false;
    }
    m_open = true;
    m_headWritten = false;
    m_headingDone = false;
    m_pages = 0;
    return true;
}

double RtfExporter::margin() const
{
    // A label sheet is laid out to its edges; a listing keeps a margin.
    return m_info.projectType == ProjectType::Label ? 0.0 : kListMargin;
}

double RtfExporter::usableWidth() const
{
    return std::max(100.0, m_info.pageSize.width() - 2 * margin());
}

// The records' font, for the document's text outside groups of their own:
// the table's cells take it, as the layout draws them.
QByteArray RtfExporter::tableFont() const
{
    if (m_info.projectType != ProjectType::List)
        return "\\f0\\fs18";
    return m_styles.characterFormat(m_info.rowStyle);
}

void RtfExporter::writeHead(const QList<DrawItem>& styled)
{
    if (m_headWritten)
        return;
    m_headWritten = true;
    // The fonts and colours of the report come with its first content: the
    // layout fixes them for every page.
    QList<DrawItem> fonts = styled;
    if (m_info.projectType == ProjectType::List) {
        // The table's fonts, and its header's colours as the table shows them.
        const exporting::HeaderLook look = exporting::headerLook(m_info);
        TextStyle header = m_info.headerStyle;
        header.color = look.text;
        TextStyle fill;
        fill.color = look.fill;
        for (const TextStyle& table : {header, m_info.rowStyle, fill}) {
            DrawItem item;
            item.style = table;
            fonts << item;
        }
    }
    m_styles.collect(fonts);
    const QSizeF paper = m_info.pageSize;
    const QByteArray side = number(twips(margin()));
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + m_styles.fontTable() + '\n' +
                      m_styles.colourTable() + "\n{\\info{\\title " + escape(m_info.title) + "}}\n";
    head += "\\paperw" + number(twips(paper.width())) + "\\paperh" + number(twips(paper.height())) +
            "\\margl" + side + "\\margr" + side + "\\margt" + side + "\\margb" + side;
    if (paper.width() > paper.height())
        head += "\\landscape";
    head += "\\viewkind1" + tableFont() + '\n';
    m_file.write(head);
    if (m_info.projectType == ProjectType::Label)
        m_shapes = std::make_unique<rtf::ShapeWriter>(m_styles, m_pictures);
}

void RtfExporter::page(const Page& page)
{
    // The pages of a label project are its sheets; a list project is written
    // from its rows.
    if (!m_open || m_info.projectType != ProjectType::Label)
        return;
    writeHead(page.items);
    m_file.write(m_shapes->page(page, m_pages == 0));
    ++m_pages;
}

void RtfExporter::heading(const Heading& heading)
{
    if (!m_open || m_headingDone)
        return;
    writeHead(heading.items);
    m_headingDone = true;
    const double left = m_info.columns.isEmpty() ? margin() : m_info.columns.first().left;
    QByteArray rtf;
    for (const QList<DrawItem>& line : exporting::headingLines(heading)) {
        // One paragraph a line, each text at a tab stop where the page has it:
        // left-aligned texts at their start, right-aligned at their end.
        QByteArray stops;
        QByteArray texts;
        for (int i = 0; i < line.size(); ++i) {
            const DrawItem& item = line[i];
            const int alignment = item.style.alignment;
            const QByteArray text =
                '{' + m_styles.characterFormat(item.style) + ' ' + escape(item.text) + '}';
            if (alignment & Qt::AlignRight) {
                stops += "\\tqr\\tx" + number(twips(item.rect.right() - left));
            } else if (alignment & Qt::AlignHCenter) {
                stops += "\\tqc\\tx" + number(twips(item.rect.center().x() - left));
            } else if (i > 0 || item.rect.left() - left > 1.0) {
                stops += "\\tx" + number(twips(std::max(0.0, item.rect.left() - left)));
            } else {
                texts += text; // at the margin: no tab before it
                continue;
            }
            texts += "\\tab" + text;
        }
        rtf += "\\pard\\plain\\sb40" + stops + ' ' + texts + "\\par\n";
    }
    if (!rtf.isEmpty())
        m_file.write(rtf + "\\pard\\plain" + tableFont() + "\\par\n");
}

void RtfExporter::row(const Row& row)
{
    if (!m_open || row.cells.isEmpty() || !m_headers.accept(row))
        return;
    writeHead({});
    if (!exporting::isBand(row)) {
        writeRow(row);
        return;
    }
    for (const Row& shown : exporting::bandRows(row, m_info.columns))
        writeRow(shown);
}

void RtfExporter::writeRow(const Row& row)
{
    QList<double> widths = exporting::columnWidths(row.cells, usableWidth());
    double total = 0.0;
    for (double width : widths)
        total += width;
    // Narrow a table wider than the page so that every column stays on paper.
    const double scale = total > usableWidth() ? usableWidth() / total : 1.0;

    const bool header = row.kind == Row::Kind::Header;
    TextStyle headerStyle = m_info.headerStyle;
    headerStyle.color = exporting::headerLook(m_info).text;
    const bool shaded = header || row.kind == Row::Kind::GroupHeader;
    const bool bold = row.kind != Row::Kind::Data;
    // A rule above the totals, a finer one above a group's.
    const int topRule = row.kind == Row::Kind::Total         ? 20
                        : row.kind == Row::Kind::GroupFooter ? 10
                                                             : 5;
    QByteArray rtf = "\\trowd\\trgaph57\\trleft0";
    if (header)
        rtf += "\\trhdr";
    const QList<exporting::CellSpan> spans = exporting::cellSpans(row);
    QList<double> right(widths.size() + 1, 0.0);
    for (int i = 0; i < widths.size(); ++i)
        right[i + 1] = right[i] + widths[i] * scale;
    for (const exporting::CellSpan& span : spans) {
        rtf += cellBorders(topRule);
        if (header)
            rtf += "\\clcbpat" + number(m_styles.colour(exporting::headerLook(m_info).fill));
        else if (shaded)
            rtf += "\\clcbpat" + number(m_styles.colour(rtf::StyleTables::kHeaderShade));
        rtf += "\\cellx" + number(twips(right[span.first + span.count]));
    }
    rtf += '\n';
    for (const exporting::CellSpan& span : spans) {
        const Cell& cell = row.cells[span.cell];
        rtf += "\\pard\\intbl" + rtf::paragraphAlignment(cell.alignment) + ' ';
        if (header)
            rtf += '{' + m_styles.characterFormat(headerStyle) + ' ' + escape(cell.text) + '}';
        else
            rtf += bold ? "{\\b " + escape(cell.text) + '}' : escape(cell.text);
        rtf += "\\cell\n";
    }
    rtf += "\\row\n";
    m_file.write(rtf);
}

bool RtfExporter::end(QString* error)
{
    if (!m_open) {
        if (error)
            *error =
                exporting::cannotWriteMessage(m_path, QStringLiteral("El informe no se inició."));
        return false;
    }
    writeHead({});
    m_file.write("\\pard\\par\n}\n");
    m_open = false;
    if (!m_file.commit()) {
        if (error)
            *error = exporting::cannotWriteMessage(m_path, m_file.errorString());
        return false;
    }
    return true;
}

} // namespace engine
