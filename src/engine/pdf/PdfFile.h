#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <memory>

// The file level of PDF: numbered objects written one after the other, the
// cross-reference table of their offsets and the trailer. Objects are written
// whole, as soon as they are known; a number can be taken before its object is
// written (a page names the shared resources that are written at the end).
namespace engine::pdf {

class PdfFile final
{
public:
    explicit PdfFile(QIODevice& device);
    ~PdfFile();

    int reserve(); // a new object number
    // Writes object `number`: its dictionary (or other value) text.
    void object(int number, const QByteArray& value);
    // Writes object `number` as a stream, deflated unless `compress` is false;
    // `dictionary` holds the entries besides /Length and /Filter.
    void stream(int number, const QByteArray& dictionary, const QByteArray& data,
                bool compress = true);
    // Cross-reference table and trailer; `root` and `info` are object numbers.
    void finish(int root, int info);
    bool failed() const { return m_failed; }

private:
    void write(const QByteArray& bytes);
    void write(const char* data, qsizetype size);
    // Deflates `data` into m_deflated; false when zlib fails.
    bool deflate(const QByteArray& data);

    QIODevice& m_device;
    // One deflate stream for the whole document, reset for each object: zlib's
    // state is a quarter of a megabyte, too much to make again for every page.
    struct Deflater;
    std::unique_ptr<Deflater> m_deflater;
    QByteArray m_deflated;
    QList<qint64> m_offsets; // by object number - 1; -1 until written
    qint64 m_position = 0;
    bool m_failed = false;
};

// Appends a number in the fewest characters that keep a hundredth.
void appendNumber(QByteArray& out, double value);
// A PDF literal string of raw bytes: ( ) \ escaped.
void appendLiteral(QByteArray& out, const char* data, qsizetype size);
// A text string for the document information: UTF-16 with a byte-order mark.
QByteArray textString(const QString& text);

} // namespace engine::pdf
