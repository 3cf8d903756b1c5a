#include "engine/TextLines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr int kDotsPerTenthMm = 254; // dpi of a device with one dot per tenth of a millimetre
// Room left at the end of each line for devices whose hinting draws a text a
// little wider than it measures here.
constexpr double kWidthReserve = 0.97;

QString styleKey(const TextStyle& style)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(style.family)
        .arg(style.pointSize)
        .arg(int(style.bold))
        .arg(int(style.italic))
        .arg(int(style.underline));
}

} // namespace

TextLines::TextLines() : m_device(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = int(kDotsPerTenthMm / 0.0254 + 0.5);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

const QFont& TextLines::font(const TextStyle& style)
{
    const QString key = styleKey(style);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.insert(key, QFont(fontForStyle(style, kDotsPerTenthMm), &m_device));
    return *it;
}

double TextLines::lineHeight(const TextStyle& style)
{
    const QString key = styleKey(style);
    auto it = m_lineHeights.find(key);
    if (it == m_lineHeights.end())
        it = m_lineHeights.insert(key, QFontMetricsF(font(style), &m_device).lineSpacing());
    return *it;
}

QStringList TextLines::wrap(const QString& text, const TextStyle& style, double width)
{
    const QFont& f = font(style);
    const double room = qMax(1.0, width * kWidthReserve);
    if (!text.contains(u'\n') && QFontMetricsF(f, &m_device).horizontalAdvance(text) <= room)
        return {text};

    QString paragraph = text;
    paragraph.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(paragraph, f, &m_device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        QString piece = paragraph.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        // The blank a line was broken at belongs to neither line.
        while (piece.endsWith(u' '))
            piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

} // namespace engine
