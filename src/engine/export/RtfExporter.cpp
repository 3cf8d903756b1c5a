#include "engine/export/RtfExporter.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QImage>

namespace engine {

namespace {

constexpr double kTwipsPerTenthMm = 1440.0 / 254.0;
constexpr double kMargin = 100.0; // tenths of a millimetre on every side

int twips(double tenths)
{
    return static_cast<int>(std::lround(tenths * kTwipsPerTenthMm));
}

QByteArray number(int value)
{
    return QByteArray::number(value);
}

QByteArray paragraphAlignment(int alignment)
{
    if (alignment & Qt::AlignRight)
        return "\\qr";
    if (alignment & Qt::AlignHCenter)
        return "\\qc";
    return "\\ql";
}

QByteArray cellBorders(int topWidth)
{
    return "\\clbrdrt\\brdrs\\brdrw" + number(topWidth) +
           "\\clbrdrl\\brdrs\\brdrw5\\clbrdrb\\brdrs\\brdrw5\\clbrdrr\\brdrs\\brdrw5";
}

QByteArray fontSize(double points)
{
    return "\\fs" + number(std::max(2, static_cast<int>(std::lround(points * 2.0))));
}

// A picture as an embedded PNG, drawn at the size of its frame. Pictures are
// scaled down to about 200 dpi first so that photographs do not bloat the file.
QByteArray picture(const DrawItem& item)
{
    QImage image(item.imagePath);
    if (image.isNull() || item.rect.width() <= 0.0 || item.rect.height() <= 0.0)
        return {};
    const QSize limit(std::max(1, static_cast<int>(item.rect.width() * 200.0 / 254.0)),
                      std::max(1, static_cast<int>(item.rect.height() * 200.0 / 254.0)));
    if (image.width() > limit.width() || image.height() > limit.height())
        image = image.scaled(limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    // Keep the picture's proportions inside its frame.
    const QSizeF frame = QSizeF(image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
    return "{\\pict\\pngblip\\picw" + number(image.width()) + "\\pich" + number(image.height()) +
           "\\picwgoal" + number(twips(frame.width())) + "\\pichgoal" +
           number(twips(frame.height())) + "\n" + png.toHex() + "}";
}

} // namespace

RtfExporter::RtfExporter(QString path) : m_path(std::move(path)), m_file(m_path) {}

QByteArray RtfExporter::escape(const QString& text)
{
    QByteArray rtf;
    rtf.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            rtf += '\\';
            rtf += static_cast<char>(u);
        } else if (u == '\n') {
            rtf += "\\line ";
        } else if (u == '\t') {
            rtf += "\\tab ";
        } else if (u < 0x20) {
            continue; // other control characters have no place in a document
        } else if (u < 0x80) {
            rtf += static_cast<char>(u);
        } else {
            // \u takes a signed 16-bit number; the '?' is what readers that do not
            // know \u show instead. Surrogate pairs go as two \u, as RTF wants.
            rtf += "\\u" + number(static_cast<int16_t>(u)) + '?';
        }
    }
    return rtf;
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
    const QSizeF paper = info.pageSize;
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                      "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                      "{\\colortbl;\\red0\\green0\\blue0;\\red232\\green232\\blue232;}\n"
                      "{\\info{\\title " +
                      escape(info.title) + "}}\n";
    head += "\\paperw" + number(twips(paper.width())) + "\\paperh" + number(twips(paper.height())) +
            "\\margl" + number(twips(kMargin)) + "\\margr" + number(twips(kMargin)) + "\\margt" +
            number(twips(kMargin)) + "\\margb" + number(twips(kMargin));
    if (paper.width() > paper.height())
        head += "\\landscape";
    head += "\\viewkind1\\f0\\fs18\n";
    m_file.write(head);
    return true;
}

void RtfExporter::page(const Page& page)
{
    (void)page;
}

double RtfExporter::usableWidth() const
{
    return std::max(100.0, m_info.pageSize.width() - 2 * kMargin);
}

void RtfExporter::row(const Row& row)
{
    if (!m_open || row.cells.isEmpty() || !m_headers.accept(row))
        return;
    QList<double> widths = exporting::columnWidths(row.cells, usableWidth());
    double total = 0.0;
    for (double width : widths)
        total += width;
    // Narrow a table wider than the page so that every column stays on paper.
    const double scale = total > usableWidth() ? usableWidth() / total : 1.0;

    const bool header = row.kind == Row::Kind::Header;
    const bool totals = row.kind == Row::Kind::Total;
    QByteArray rtf = "\\trowd\\trgaph57\\trleft0";
    if (header)
        rtf += "\\trhdr";
    double right = 0.0;
    for (double width : widths) {
        right += width * scale;
        rtf += cellBorders(totals ? 20 : 5);
        if (header)
            rtf += "\\clcbpat2";
        rtf += "\\cellx" + number(twips(right));
    }
    rtf += '\n';
    for (const Cell& cell : row.cells) {
        rtf += "\\pard\\intbl" + paragraphAlignment(cell.alignment) + ' ';
        rtf += (header || totals) ? "{\\b " + escape(cell.text) + '}' : escape(cell.text);
        rtf += "\\cell\n";
    }
    rtf += "\\row\n";
    m_file.write(rtf);
}

void RtfExporter::label(const Label& label)
{
    if (!m_open)
        return;
    if (m_labelsAcross == 0)
        m_labelsAcross = exporting::labelsAcross(m_info.pageSize, label.size);
    m_pendingLabels << label;
    if (m_pendingLabels.size() >= m_labelsAcross)
        flushLabels();
}

QByteArray RtfExporter::labelCell(const Label& label) const
{
    QByteArray rtf;
    for (const DrawItem& item : exporting::itemsInReadingOrder(label.items)) {
        QByteArray content;
        int alignment = item.style.alignment;
        if (item.kind == DrawItem::Kind::Image) {
            content = picture(item);
            alignment = Qt::AlignHCenter;
        } else if ((item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::Barcode) &&
                   !item.text.trimmed().isEmpty()) {
            QByteArray format = fontSize(item.style.pointSize);
            if (item.style.bold)
                format += "\\b";
            if (item.style.italic)
                format += "\\i";
            if (item.style.underline)
                format += "\\ul";
            content = '{' + format + ' ' + escape(item.text) + '}';
        }
        if (content.isEmpty())
            continue;
        if (!rtf.isEmpty())
            rtf += "\\par\n";
        rtf += "\\pard\\intbl" + paragraphAlignment(alignment) + ' ' + content;
    }
    if (rtf.isEmpty())
        rtf = "\\pard\\intbl ";
    return rtf + "\\cell\n";
}

void RtfExporter::flushLabels()
{
    if (m_pendingLabels.isEmpty())
        return;
    const QSizeF size = m_pendingLabels.first().size;
    QByteArray rtf = "\\trowd\\trgaph57\\trleft0\\trrh" + number(twips(size.height()));
    for (int i = 1; i <= m_pendingLabels.size(); ++i)
        rtf += cellBorders(5) + "\\cellx" + number(twips(size.width() * i));
    rtf += '\n';
    for (const Label& label : std::as_const(m_pendingLabels))
        rtf += labelCell(label);
    rtf += "\\row\n";
    m_file.write(rtf);
    m_pendingLabels.clear();
}

bool RtfExporter::end(QString* error)
{
    if (!m_open) {
        if (error)
            *error =
                exporting::cannotWriteMessage(m_path, QStringLiteral("El informe no se inició."));
        return false;
    }
    flushLabels();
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
