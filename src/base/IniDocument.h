#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace base {

// A whole INI file held in memory, for files read and written as a unit (layout
// files). Keeps every line that it does not change, in order and byte for byte,
// with the file's line ending, byte-order mark and encoding.
//
// Encodings: UTF-16 (little or big endian) when the file begins with its
// byte-order mark, as Windows editors save "Unicode" files; UTF-8 when it begins
// with the UTF-8 mark (a line that is not UTF-8 there is read as Windows-1252
// and written back as it was) or is valid UTF-8 throughout; Windows-1252
// otherwise. A file that none of these can read (UTF-16 with a broken character,
// or NUL bytes without a UTF-16 mark) is undecodable: it is reported, never
// taken as empty nor written over.
//
// A well-formed line is blank, a comment (first non-blank character ';' or '#'),
// a section "[name]" (anything after the closing bracket is ignored, as Windows
// does) or "key=value" with a non-empty key. Anything else is malformed: the
// profile functions skip such lines, load() reports the first one.
class IniDocument final
{
public:
    enum class Encoding
    {
        Utf8,
        Windows1252,
        Utf16LE,
        Utf16BE
    };

    // The largest file read: settings and layouts are far smaller, and a file
    // beyond it is refused rather than read into memory.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    // Reads the file; a missing file gives an empty document. Returns false and
    // sets error (naming file and line) when the file cannot be read (also when
    // it is no regular file or larger than kMaxFileBytes) or decoded, or holds a
    // malformed line; the well-formed lines are loaded all the same.
    bool load(const QString& path, QString* error = nullptr);
    void parse(const QByteArray& bytes);
    // Whether the last parse could not decode the bytes (see above), and the
    // message that says so of a file.
    bool undecodable() const { return m_undecodable; }
    static QString undecodableText(const QString& path);
    // Writes atomically in the document's encoding. A Windows-1252 document that
    // was given text the code page cannot hold is written as UTF-8 instead, so
    // that no character is lost. An undecodable document is not written.
    bool save(const QString& path, QString* error = nullptr) const;
    QByteArray serialize() const;

    // The value trimmed of blanks, as the profile reader returns it (not cut at
    // the profile reader's length limit). Names compare without regard to case;
    // the first section of a name is the one that counts.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the value of an existing key (keeping the key's spelling) or adds
    // the key at the end of its section, adding the section at the end of the
    // file when missing. A value is one line: line breaks become blanks. Returns
    // false, changing nothing, for a name the file could not hold: an empty key,
    // a key with '=' or starting with '[', ';' or '#', a section with ']', or a
    // name with a line break.
    bool setValue(const QString& section, const QString& key, const QString& value);
    void removeSection(const QString& section);
    QStringList sections() const;
    QStringList keys(const QString& section) const;
    // 1-based line number of a key, for error messages; 0 when absent.
    int lineOf(const QString& section, const QString& key) const;
    // 1-based number of the first malformed line; 0 when there is none.
    int malformedLine() const;

    Encoding encoding() const { return m_encoding; }
    void setEncoding(Encoding encoding) { m_encoding = encoding; }

private:
    struct Line
    {
        QString text;          // the raw line as read (or as written by setValue)
        QByteArray raw;        // its bytes as read, without the line break; written back
        bool keepsRaw = false; // while the line is unchanged (8-bit files only)
        QString section;       // section this line belongs to, as spelled in the file
        QString key;           // key of a key=value line, empty otherwise
        bool isSection = false;
        bool malformed = false;
    };
    qsizetype findSection(const QString& section) const; // index of its header, or -1
    qsizetype findKey(const QString& section, const QString& key) const; // -1 when absent

    QList<Line> m_lines;
    // Header line of the first section of each name (case folded), built on
    // the first look-up: a layout of thousands of objects is read and written
    // in linear time. Emptied by any change that moves lines.
    mutable QHash<QString, qsizetype> m_sectionIndex;
    mutable bool m_indexed = false;
    static Line classify(const QString& raw, QString& section);
    void parseText(const QString& text);
    void parseBytes(const QByteArray& bytes);
    QByteArray encodeLines(Encoding encoding, bool keepRaw) const;

    Encoding m_encoding = Encoding::Utf8;
    bool m_byteOrderMark = false;
    bool m_undecodable = false;
    bool m_finalLineBreak = true;
    QByteArray m_lineBreak = "\r\n";
};

} // namespace base
