/*
 * Turns the layout's number and date patterns into Excel number-format codes, guesses a format
 * from an already formatted number, and cleans a title into a sheet name Excel accepts.
 * numberFormat splits a pattern into a prefix, digits and a suffix, and wraps the prefix and
 * suffix in quotes with literal. numberFormatLike rebuilds a digit pattern from the matched text
 * and then hands it to numberFormat.
 */
#include "engine/export/XlsxFormats.h"

#include <QRegularExpression>

namespace engine::xlsxformats {

namespace {

// Text that Excel shows as it is, whatever it holds.
QString literal(const QString& text)
{
    // An empty part gives an empty string, not a pair of quotes, so a pattern with no prefix
    // returns only the positive section.
    if (text.isEmpty())
        return {};
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isDigitMark(QChar c)
{
    return c == u'#' || c == u'0';
}

} // namespace

QString numberFormat(const QString& pattern)
{
    // The same split as the layout's own formatting: prefix, digits (#, 0,
    // thousands commas and one decimal point), suffix.
    int start = 0;
    // The prefix runs up to the first # or 0. A pattern with no digit mark at all has no number
    // format.
    while (start < pattern.size() && !isDigitMark(pattern[start]))
        ++start;
    if (pattern.trimmed().isEmpty() || start == pattern.size())
        return {};
    int end = start;
    bool seenPoint = false;
    while (end < pattern.size()) {
        const QChar c = pattern[end];
        // Commas count as thousands marks only before the point. A comma after it ends the digits.
        if (isDigitMark(c) || (c == u',' && !seenPoint)) {
            ++end;
        } else if (c == u'.' && !seenPoint && end + 1 < pattern.size() &&
                   isDigitMark(pattern[end + 1])) {
            seenPoint = true;
            ++end;
        } else {
            break;
        }
    }
    const QString digits = pattern.mid(start, end - start);
    const QString prefix = literal(pattern.left(start));
    const QString suffix = literal(pattern.mid(end));
    const QString positive = prefix + digits + suffix;
    // Example "0.0 %": start 0, digits "0.0", suffix becomes a quoted " %", so the percent sign is
    // shown as text. With "$#,##0.00" the prefix is a quoted "$", and a second section for
    // negatives is added.
    if (prefix.isEmpty())
        return positive;
    // The layout writes the minus sign after the prefix ("$-5.00").
    return positive + QLatin1Char(';') + prefix + QLatin1Char('-') + digits + suffix;
}

QString dateFormat(const QString& pattern)
{
    if (pattern.trimmed().isEmpty())
        return QStringLiteral("dd/mm/yyyy");
    QString format;
    QString plain; // text between date parts, quoted when it holds letters
    auto flush = [&] {
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
        format += plain.contains(letters) ? literal(plain) : plain;
        plain.clear();
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        // d, m and y of either case become Excel's lowercase codes, so "dd-MM-yy" gives
        // "dd-mm-yy".
        if (lower == u'd' || lower == u'm' || lower == u'y') {
            flush();
            format += lower;
        } else if (c == u'\'') { // a quoted part, as the layout's own patterns allow
            const int close = int(pattern.indexOf(u'\'', i + 1));
            // An apostrophe with no closing one takes the rest of the pattern as quoted text.
            plain += pattern.mid(i + 1, (close < 0 ? pattern.size() : close) - i - 1);
            i = close < 0 ? int(pattern.size()) : close;
        } else {
            plain += c;
        }
    }
    flush();
    return format;
}

QString numberFormatLike(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*[-+(]?\s*(?<currency>\$?)\s*(\d{1,3}(?<groups>(,\d{3})+)|\d+)(\.(?<decimals>\d+))?\s*\)?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const bool thousands = !match.captured(u"groups").isEmpty();
    // Example "$44,904.24": currency "$", groups ",904", two decimals, giving "#,##0.00" behind
    // the "$". The decimals are capped at ten.
    const qsizetype decimals = std::min<qsizetype>(match.captured(u"decimals").size(), 10);
    QString digits = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        digits += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    // A plain integer such as "42" gets no format, so its cell keeps the general one.
    if (!thousands && decimals == 0 && match.captured(u"currency").isEmpty())
        return {};
    return numberFormat(match.captured(u"currency") + digits);
}

QString sheetName(const QString& title)
{
    static const QRegularExpression forbidden(QStringLiteral(R"([\[\]:*?/\\])"));
    QString name = title;
    name.replace(forbidden, QStringLiteral(" "));
    // Forbidden characters become spaces, runs of whitespace shrink to one, and the name is cut to
    // 31 characters. Stripping apostrophes afterwards can only shorten it.
    name = name.simplified().left(31).trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Hoja") : name;
}

} // namespace engine::xlsxformats
