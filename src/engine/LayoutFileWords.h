/*
 * Holds the section names, keyword tables and text forms that the layout file's reader and writer
 * share, so that both spell each word the same way. Each Choice table pairs a file word with an
 * int that is either an engine enum value or a Qt alignment flag. wordFor turns a value into its
 * word, and wordList joins every word of a table into one comma-separated string. The text helpers
 * format colours, flags, numbers, fonts and rectangles. sectionNumber reads the index that follows
 * a numbered section prefix.
 */
#pragma once

// The words and number forms of layout files, shared by their reader and
// writer.

#include <QColor>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "engine/Layout.h"

namespace engine::layoutfile::detail {

inline const QString kLayout = QStringLiteral("Layout");
inline const QString kUsed = QStringLiteral("UsedIdentifiers");
inline const QString kTable = QStringLiteral("Table");
inline const QString kLabels = QStringLiteral("Labels");
// Prefixes of numbered sections; sectionNumber reads the number that follows them.
inline const QString kObjectPrefix = QStringLiteral("Object.");
inline const QString kColumnPrefix = QStringLiteral("Column.");
inline const QString kGroupPrefix = QStringLiteral("Group.");
// More nesting than any listing needs; a bound keeps a damaged file from
// asking for thousands of levels.
inline constexpr int kMaxGroups = 20;

// One file word and the int it stands for; the first entry of each table is the fallback that
// wordFor uses.
struct Choice
{
    const char* word;
    int value;
};

// Values are kept as int so that one Choice type serves both the engine enums and the Qt alignment
// flags below.
inline constexpr Choice kKinds[] = {{"Text", int(ObjectKind::Text)},
                                    {"Line", int(ObjectKind::Line)},
                                    {"Rectangle", int(ObjectKind::Rect)},
                                    {"Image", int(ObjectKind::Image)},
                                    {"Barcode", int(ObjectKind::Barcode)}};
inline constexpr Choice kAreas[] = {{"Header", int(Area::Header)},
                                    {"Footer", int(Area::Footer)},
                                    {"End", int(Area::ReportEnd)},
                                    {"GroupHeader", int(Area::GroupHeader)},
                                    {"GroupFooter", int(Area::GroupFooter)}};
inline constexpr Choice kTypes[] = {{"List", int(ProjectType::List)},
                                    {"Label", int(ProjectType::Label)}};
inline constexpr Choice kFills[] = {{"Across", int(FillOrder::AcrossThenDown)},
                                    {"Down", int(FillOrder::DownThenAcross)}};
// wordFor compares the whole int, so only a value equal to one of these single flags finds its
// word; any other value gets the first word.
inline constexpr Choice kHAligns[] = {
    {"Left", Qt::AlignLeft}, {"Center", Qt::AlignHCenter}, {"Right", Qt::AlignRight}};
inline constexpr Choice kVAligns[] = {
    {"Top", Qt::AlignTop}, {"Middle", Qt::AlignVCenter}, {"Bottom", Qt::AlignBottom}};
inline constexpr Choice kBarcodes[] = {{"CODE128", 0}, {"CODE39", 1}, {"QR", 2}, {"EAN13", 3}};

// Linear search over the table; a value that no entry has gets the first entry's word, e.g.
// wordFor(kFills, 99) gives "Across".
template <size_t N> QString wordFor(const Choice (&choices)[N], int value)
{
    for (const Choice& c : choices)
        if (c.value == value)
            return QString::fromLatin1(c.word);
    return QString::fromLatin1(choices[0].word);
}

// Words in table order joined by ", ", e.g. kTypes gives "List, Label".
template <size_t N> QString wordList(const Choice (&choices)[N])
{
    QStringList words;
    for (const Choice& c : choices)
        words << QString::fromLatin1(c.word);
    return words.join(QStringLiteral(", "));
}

// A valid colour becomes upper-case #RRGGBB with its alpha dropped, e.g. pure red gives "#FF0000";
// an invalid colour gives "none".
inline QString colorText(const QColor& color)
{
    return color.isValid() ? color.name(QColor::HexRgb).toUpper() : QStringLiteral("none");
}

inline QString flagText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

inline bool isGroupArea(Area area)
{
    return area == Area::GroupHeader || area == Area::GroupFooter;
}

// As few digits as read back to the same number: 2100, 4.5, 0.1 (ten
// significant digits used to cut 1234.56789012 on every save).
inline QString numberText(double value)
{
    // The 'f' format keeps fixed notation, so large or small values are written without an
    // exponent.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Family, then point size, then the set switches in a fixed order, e.g. Arial at 10 points, bold
// and italic, gives "Arial,10,bold,italic".
inline QString fontText(const TextStyle& style)
{
    QString text = style.family + QLatin1Char(',') + numberText(style.pointSize);
    if (style.bold)
        text += QStringLiteral(",bold");
    if (style.italic)
        text += QStringLiteral(",italic");
    if (style.underline)
        text += QStringLiteral(",underline");
    return text;
}

// x, y, width and height joined by commas, e.g. QRectF(0, 50, 2100, 100) gives "0,50,2100,100".
inline QString rectText(const QRectF& r)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(numberText(r.x()), numberText(r.y()), numberText(r.width()), numberText(r.height()));
}

// Matches the prefix in any case and accepts only a positive integer after it: "column.3" with
// kColumnPrefix gives 3, while "Column.0" or "Column.x" gives -1.
inline int sectionNumber(const QString& section, const QString& prefix)
{
    if (!section.startsWith(prefix, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    const int n = section.mid(prefix.size()).toInt(&ok);
    return ok && n > 0 ? n : -1;
}

} // namespace engine::layoutfile::detail
