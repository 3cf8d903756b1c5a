/*
 * Holds an INI file as a list of Line records and writes it back. load reads the bytes through
 * wholefile and hands them to parse, which picks the encoding from a byte-order mark, NUL bytes
 * and UTF-8 validity. parseText or parseBytes then splits the lines, and classify tags each one
 * with the section in force. Look-ups go through findSection, whose case-folded header index is
 * built lazily and must be dropped through m_indexed whenever lines move; findKey then scans that
 * section. setValue and removeSection edit the list, and serialize joins it with the stored line
 * break, reusing the raw bytes of unchanged 8-bit lines.
 */
#include "base/IniDocument.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "base/CodePage.h"
#include "base/WholeFile.h"

namespace base {

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");
const QByteArray kUtf16LeByteOrderMark("\xFF\xFE");
const QByteArray kUtf16BeByteOrderMark("\xFE\xFF");

// Whether every surrogate of a text is half of a pair.
bool hasWholeCharacters(const QString& text)
{
    // A high surrogate followed by a low one is skipped as a pair; any other surrogate, such as a
    // low one first or a high one at the end, counts as broken.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    // Key names and removeSection compare this way; findSection instead case-folds names into its
    // index.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString oneLine(QString value)
{
    // A CRLF is replaced first, so it becomes one blank, not two.
    value.replace(QLatin1String("\r\n"), QLatin1String(" "));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// Whether a key and section can be written so that they read back as
// themselves: nothing that a reader would take as another kind of line.
bool isUsableName(const QString& section, const QString& key)
{
    const QString trimmedKey = key.trimmed();
    const auto hasLineBreak = [](const QString& text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    // These are exactly the names that classify would later read as a comment, a section, another
    // key or a malformed line.
    return !trimmedKey.isEmpty() && !trimmedKey.contains(QLatin1Char('=')) &&
           !trimmedKey.startsWith(QLatin1Char('[')) && !trimmedKey.startsWith(QLatin1Char(';')) &&
           !trimmedKey.startsWith(QLatin1Char('#')) && !section.contains(QLatin1Char(']')) &&
           !hasLineBreak(key) && !hasLineBreak(section);
}

// A carriage return belongs to the line break only before a line feed: one
// ending the text stays in its line, or writing the text back would lose it.
template <typename Text>
bool endsInLineBreak(const Text& raw, qsizetype index, qsizetype count, bool finalLineBreak)
{
    // Example: with no final line break, a last piece "a=1\r" keeps its '\r' and serialize writes
    // it back; earlier pieces lose it as part of their CRLF.
    return raw.endsWith('\r') && (finalLineBreak || index + 1 < count);
}

} // namespace

bool IniDocument::load(const QString& path, QString* error)
{
    *this = IniDocument();
    if (!QFileInfo::exists(path))
        return true;
    const std::optional<QByteArray> bytes = wholefile::read(path, kMaxFileBytes, error);
    if (!bytes)
        return false;
    parse(*bytes);
    // An undecodable text is reported before any malformed line.
    if (m_undecodable) {
        if (error)
            *error = undecodableText(path);
        return false;
    }
    // bad is 1-based, hence bad - 1 as the index.
    const int bad = malformedLine();
    if (bad > 0) {
        if (error)
            *error = QStringLiteral("El archivo %1 tiene una línea incorrecta (línea %2): %3")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(bad)
                         .arg(m_lines.at(bad - 1).text.trimmed());
        return false;
    }
    return true;
}

QString IniDocument::undecodableText(const QString& path)
{
    return QStringLiteral("El archivo %1 no se puede leer como texto: no está en UTF-8, "
                          "UTF-16 ni Windows-1252")
        .arg(QDir::toNativeSeparators(path));
}

void IniDocument::parse(const QByteArray& bytes)
{
    // These resets let parse be called by itself on a reused document.
    m_lines.clear();
    m_indexed = false;
    m_undecodable = false;
    const bool littleEndian = bytes.startsWith(kUtf16LeByteOrderMark);
    if (littleEndian || bytes.startsWith(kUtf16BeByteOrderMark)) {
        m_encoding = littleEndian ? Encoding::Utf16LE : Encoding::Utf16BE;
        m_byteOrderMark = true;
        // The mark was taken off above: a second one is a character of the text,
        // which writing keeps.
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless |
                                   QStringDecoder::Flag::ConvertInitialBom);
        // sliced(2) drops the two-byte mark before decoding.
        const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
        // An odd byte at the end or half of a surrogate pair: not a UTF-16 text
        // (the decoder lets both through).
        m_undecodable = decoder.hasError() || bytes.size() % 2 != 0 || !hasWholeCharacters(text);
        // CRLF is chosen when any CRLF appears or there is no '\n' at all, so only an LF-only text
        // keeps "\n".
        m_lineBreak = text.contains(u"\r\n") || !text.contains(u'\n') ? "\r\n" : "\n";
        parseText(text);
        return;
    }

    m_byteOrderMark = bytes.startsWith(kUtf8ByteOrderMark);
    const QByteArray body = m_byteOrderMark ? bytes.sliced(kUtf8ByteOrderMark.size()) : bytes;
    // NUL bytes belong to no 8-bit text: most likely UTF-16 written without its mark.
    m_undecodable = body.contains('\0');
    // A UTF-8 mark forces UTF-8 even over invalid bytes; without one, a pure ASCII body also
    // counts as valid UTF-8.
    m_encoding =
        m_byteOrderMark || codepage::isValidUtf8(body) ? Encoding::Utf8 : Encoding::Windows1252;
    // With no '\n' in the body the line break stays as it was, "\r\n" after load's reset.
    if (body.contains("\r\n"))
        m_lineBreak = "\r\n";
    else if (body.contains('\n'))
        m_lineBreak = "\n";
    parseBytes(body);
}

void IniDocument::parseBytes(const QByteArray& bytes)
{
    // An empty input counts as ending in a break, so split's single empty piece is removed, no
    // lines remain and serialize writes nothing.
    m_finalLineBreak = bytes.isEmpty() || bytes.endsWith('\n');
    QList<QByteArray> rawLines = bytes.split('\n');
    if (m_finalLineBreak)
        rawLines.removeLast(); // the empty piece after the last break
    QString section;
    m_lines.reserve(rawLines.size());
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        QByteArray& raw = rawLines[i];
        if (endsInLineBreak(raw, i, rawLines.size(), m_finalLineBreak))
            raw.chop(1);
        // Behind a UTF-8 mark, a line an older tool wrote in Windows-1252 is read
        // as such and kept byte for byte.
        const QString text = m_encoding == Encoding::Utf8 && codepage::isValidUtf8(raw)
                                 ? QString::fromUtf8(raw)
                                 : codepage::fromWindows1252(raw);
        Line line = classify(text, section);
        // raw is moved only after text has been decoded from it; keepsRaw lets encodeLines write
        // these bytes unchanged until setValue rewrites the line.
        line.raw = std::move(raw);
        line.keepsRaw = true;
        m_lines.append(std::move(line));
    }
}

void IniDocument::parseText(const QString& text)
{
    m_finalLineBreak = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
    QStringList rawLines = text.split(QLatin1Char('\n'));
    if (m_finalLineBreak)
        rawLines.removeLast();
    QString section;
    m_lines.reserve(rawLines.size());
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        QString& raw = rawLines[i];
        if (endsInLineBreak(raw, i, rawLines.size(), m_finalLineBreak))
            raw.chop(1);
        // UTF-16 lines keep no raw bytes, so serialize re-encodes their text.
        m_lines.append(classify(raw, section));
    }
}

IniDocument::Line IniDocument::classify(const QString& raw, QString& section)
{
    // section carries over between calls: each line gets the name of the last well-formed header
    // before it, and a header without ']' leaves that name unchanged.
    Line line;
    line.text = raw;
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('#'))) {
        // blank or comment
    } else if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close < 0) {
            line.malformed = true;
        } else {
            // "[ Main ] x" gives "Main": the text after ']' is dropped and the blanks inside are
            // trimmed.
            section = trimmed.mid(1, close - 1).trimmed();
            line.isSection = true;
        }
    } else {
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // "=5" and a line without '=' both give an empty key, and so a malformed line.
        const QString key = equals < 0 ? QString() : trimmed.left(equals).trimmed();
        if (key.isEmpty())
            line.malformed = true;
        else
            line.key = key;
    }
    line.section = section;
    return line;
}

QByteArray IniDocument::encodeLines(Encoding encoding, bool keepRaw) const
{
    QByteArray bytes;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        // A break goes between lines, and one more after the last line only when the file ended
        // with a break.
        if (i > 0)
            bytes += m_lineBreak;
        if (keepRaw && line.keepsRaw)
            bytes += line.raw;
        else
            bytes += encoding == Encoding::Windows1252 ? codepage::toWindows1252(line.text)
                                                       : line.text.toUtf8();
    }
    // An empty document writes no break at all.
    if (m_finalLineBreak && !m_lines.isEmpty())
        bytes += m_lineBreak;
    return bytes;
}

QByteArray IniDocument::serialize() const
{
    // UTF-16 output re-encodes every line from its text and always begins with the mark of its
    // byte order.
    if (m_encoding == Encoding::Utf16LE || m_encoding == Encoding::Utf16BE) {
        const bool littleEndian = m_encoding == Encoding::Utf16LE;
        QString text;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (i > 0)
                text += QString::fromLatin1(m_lineBreak);
            text += m_lines.at(i).text;
        }
        if (m_finalLineBreak && !m_lines.isEmpty())
            text += QString::fromLatin1(m_lineBreak);
        QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        const QByteArray body = encoder.encode(text);
        return (littleEndian ? kUtf16LeByteOrderMark : kUtf16BeByteOrderMark) + body;
    }
    if (m_encoding == Encoding::Windows1252) {
        // A line fits when its text survives a round trip through Windows-1252; text given an
        // emoji turns into '?' and fails, and then the whole file is re-encoded from its text as
        // UTF-8, raw bytes included.
        const bool fits = std::all_of(m_lines.cbegin(), m_lines.cend(), [](const Line& line) {
            return line.keepsRaw ||
                   codepage::fromWindows1252(codepage::toWindows1252(line.text)) == line.text;
        });
        if (fits)
            return encodeLines(Encoding::Windows1252, true);
        return encodeLines(Encoding::Utf8, false);
    }
    // UTF-8 output keeps the raw bytes of unchanged lines, so Windows-1252 lines found behind a
    // UTF-8 mark go back as they were.
    const QByteArray utf8 = encodeLines(Encoding::Utf8, true);
    return m_byteOrderMark ? kUtf8ByteOrderMark + utf8 : utf8;
}

bool IniDocument::save(const QString& path, QString* error) const
{
    // The refusal keeps a file that could not be decoded from being overwritten with what little
    // was read of it.
    if (m_undecodable) {
        if (error)
            *error = undecodableText(path);
        return false;
    }
    return wholefile::write(path, serialize(), error);
}

qsizetype IniDocument::findSection(const QString& section) const
{
    // The index spans every header but keeps only the first of each case-folded name, as the first
    // section of a name is the one that counts.
    if (!m_indexed) {
        m_sectionIndex.clear();
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (!m_lines.at(i).isSection)
                continue;
            const QString name = m_lines.at(i).section.toCaseFolded();
            if (!m_sectionIndex.contains(name))
                m_sectionIndex.insert(name, i);
        }
        m_indexed = true;
    }
    return m_sectionIndex.value(section.toCaseFolded(), -1);
}

qsizetype IniDocument::findKey(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return -1;
    // The scan stops at the next header, so a later section with the same name is never searched.
    for (qsizetype i = header + 1; i < m_lines.size() && !m_lines.at(i).isSection; ++i) {
        if (!m_lines.at(i).key.isEmpty() && sameName(m_lines.at(i).key, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const qsizetype index = findKey(section, key);
    if (index < 0)
        return std::nullopt;
    const QString& text = m_lines.at(index).text;
    // A carriage return inside the line reads as the blank it is written as.
    return oneLine(text.mid(text.indexOf(QLatin1Char('=')) + 1)).trimmed();
}

bool IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    if (!isUsableName(section, key))
        return false;
    const QString cleanValue = oneLine(value);
    const qsizetype existing = findKey(section, key);
    if (existing >= 0) {
        Line& line = m_lines[existing];
        // The stored spelling of the key is kept: setValue on "KEY" over the line "Key = old"
        // writes "Key=1", dropping the blanks around '='.
        line.text = line.key + QLatin1Char('=') + cleanValue;
        line.keepsRaw = false;
        return true;
    }

    Line line;
    line.key = key.trimmed();
    line.text = line.key + QLatin1Char('=') + cleanValue;

    const qsizetype header = findSection(section);
    if (header >= 0) {
        // After the last non-blank line of the section, so that the blank line
        // that separates it from the next section stays where it is.
        qsizetype insertAt = header + 1;
        // Example: with the header at 0, then "a=1", a blank line and the next header, insertAt
        // ends at 2, so the new key goes before the blank line.
        for (qsizetype i = header + 1; i < m_lines.size() && !m_lines.at(i).isSection; ++i) {
            if (!m_lines.at(i).text.trimmed().isEmpty())
                insertAt = i + 1;
        }
        line.section = m_lines.at(header).section;
        // Only a line added at the very end leaves every header where it was.
        m_indexed = m_indexed && insertAt == m_lines.size();
        m_lines.insert(insertAt, std::move(line));
        // The added line is always followed by a break, even when the file ended without one.
        m_finalLineBreak = true;
        return true;
    }

    // A blank line is added to separate the new section from a non-blank last line.
    if (!m_lines.isEmpty() && !m_lines.constLast().text.trimmed().isEmpty())
        m_lines.append(Line{});
    Line sectionLine;
    sectionLine.section = section.trimmed();
    sectionLine.text = QLatin1Char('[') + sectionLine.section + QLatin1Char(']');
    sectionLine.isSection = true;
    line.section = sectionLine.section;
    // The header goes at index m_lines.size(), which appending keeps valid, so a built index can
    // be updated instead of dropped.
    if (m_indexed)
        m_sectionIndex.insert(sectionLine.section.toCaseFolded(), m_lines.size());
    m_lines.append(std::move(sectionLine));
    m_lines.append(std::move(line));
    m_finalLineBreak = true;
    return true;
}

void IniDocument::removeSection(const QString& section)
{
    // Every section of that name is removed, not only the first; lines before the first header are
    // always kept.
    bool removing = false;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
        if (line.isSection)
            removing = sameName(line.section, section);
        if (!removing)
            kept.append(std::move(line));
    }
    m_lines = std::move(kept);
    m_indexed = false;
}

QStringList IniDocument::sections() const
{
    // Every header is listed in file order, duplicate names included.
    QStringList names;
    for (const Line& line : m_lines) {
        if (line.isSection)
            names.append(line.section);
    }
    return names;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0)
        return names;
    for (qsizetype i = header + 1; i < m_lines.size() && !m_lines.at(i).isSection; ++i) {
        if (!m_lines.at(i).key.isEmpty())
            names.append(m_lines.at(i).key);
    }
    return names;
}

int IniDocument::lineOf(const QString& section, const QString& key) const
{
    // findKey's -1 turns into 0, and index i turns into line number i + 1.
    return static_cast<int>(findKey(section, key) + 1);
}

int IniDocument::malformedLine() const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).malformed)
            return static_cast<int>(i + 1);
    }
    return 0;
}

} // namespace base
