/*
 * Writes a PDF file front to back on a QIODevice, counting bytes so each object's offset is known
 * for the cross-reference table. Object numbers are handed out by reserve, starting at 1, and the
 * objects can then be written in any order. finish must come last, once, with the numbers of the
 * catalog and info objects. Streams are compressed by a single zlib stream that is reset for each
 * one. The free functions format numbers, byte strings and text strings in PDF syntax.
 */
#include "engine/pdf/PdfFile.h"

#include <QString>

#include <cmath>
#include <cstdio>

#include <zlib.h>

namespace engine::pdf {

namespace {

// zlib's quickest kind of search: half the time of its middle level, and
// under a tenth bigger on report pages (few distinct bytes: one-byte glyph codes).
constexpr int kDeflateLevel = 3;

} // namespace

// One zlib stream kept for the whole file. When deflateInit fails, ready stays false, and every
// stream is written uncompressed.
struct PdfFile::Deflater
{
    z_stream stream{};
    bool ready = false;

    Deflater() { ready = deflateInit(&stream, kDeflateLevel) == Z_OK; }
    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
};

PdfFile::~PdfFile() = default;

PdfFile::PdfFile(QIODevice& device) : m_device(device), m_deflater(std::make_unique<Deflater>())
{
    // A binary comment after the header tells transfer programs the file is binary.
    write("%PDF-1.6\n%\xE2\xE3\xCF\xD3\n");
}

void PdfFile::write(const QByteArray& bytes)
{
    write(bytes.constData(), bytes.size());
}

void PdfFile::write(const char* data, qsizetype size)
{
    // A short write only sets m_failed. The position still counts every byte asked for.
    if (m_device.write(data, size) != size)
        m_failed = true;
    m_position += size;
}

bool PdfFile::deflate(const QByteArray& data)
{
    Deflater& d = *m_deflater;
    if (!d.ready || deflateReset(&d.stream) != Z_OK)
        return false;
    // deflateBound gives the worst-case output size, so a single Z_FINISH call must finish the
    // stream. Any other result makes the caller write the data uncompressed.
    m_deflated.resize(qsizetype(deflateBound(&d.stream, uLong(data.size()))));
    d.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    d.stream.avail_in = uInt(data.size());
    d.stream.next_out = reinterpret_cast<Bytef*>(m_deflated.data());
    d.stream.avail_out = uInt(m_deflated.size());
    if (::deflate(&d.stream, Z_FINISH) != Z_STREAM_END)
        return false;
    m_deflated.truncate(qsizetype(d.stream.total_out));
    return true;
}

int PdfFile::reserve()
{
    m_offsets.append(-1);
    // Numbers start at 1, and offsets are stored at number - 1. An offset of -1 marks an object
    // not yet written.
    return int(m_offsets.size());
}

void PdfFile::object(int number, const QByteArray& value)
{
    m_offsets[number - 1] = m_position;
    write(QByteArray::number(number) + " 0 obj\n" + value + "\nendobj\n");
}

void PdfFile::stream(int number, const QByteArray& dictionary, const QByteArray& data,
                     bool compress)
{
    const bool deflated = compress && deflate(data);
    // /Length is the size of the bytes actually written, compressed or not. m_deflated is reused
    // and is only valid until the next deflate.
    const QByteArray& body = deflated ? m_deflated : data;
    m_offsets[number - 1] = m_position;
    write(QByteArray::number(number) + " 0 obj\n<<" + dictionary +
          (deflated ? "/Filter/FlateDecode" : "") + "/Length " +
          QByteArray::number(body.size()) + ">>\nstream\n");
    write(body);
    write("\nendstream\nendobj\n");
}

void PdfFile::finish(int root, int info)
{
    const qint64 xref = m_position;
    // Entry 0 heads the free list, so /Size counts the reserved objects plus one.
    QByteArray table = "xref\n0 " + QByteArray::number(m_offsets.size() + 1) +
                       "\n0000000000 65535 f \n";
    char entry[24];
    for (qint64 offset : m_offsets) {
        // An object never written (nothing needed it) is a free entry.
        std::snprintf(entry, sizeof entry, offset < 0 ? "%010lld 65535 f \n" : "%010lld 00000 n \n",
                      offset < 0 ? 0LL : static_cast<long long>(offset));
        table += entry;
    }
    table += "trailer\n<</Size " + QByteArray::number(m_offsets.size() + 1) + "/Root " +
             QByteArray::number(root) + " 0 R/Info " + QByteArray::number(info) +
             " 0 R>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    write(table);
}

void appendNumber(QByteArray& out, double value)
{
    // Two decimals at most, with trailing zeros dropped: 12.5 gives "12.5", 3.0 gives "3", -1.25
    // gives "-1.25". -0.004 rounds to zero and gives "0" with no sign.
    long long hundredths = std::llround(value * 100.0);
    if (hundredths < 0) {
        out += '-';
        hundredths = -hundredths;
    }
    char digits[24];
    int n = 0;
    const long long whole = hundredths / 100;
    const int fraction = int(hundredths % 100);
    long long w = whole;
    do {
        // Digits are collected lowest first and written out in reverse.
        digits[n++] = char('0' + w % 10);
        w /= 10;
    } while (w > 0);
    while (n > 0)
        out += digits[--n];
    if (fraction != 0) {
        out += '.';
        out += char('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += char('0' + fraction % 10);
    }
}

void appendLiteral(QByteArray& out, const char* data, qsizetype size)
{
    // Written straight into the buffer: at most two bytes for each one, and the
    // parentheses (a page holds thousands of these strings).
    const qsizetype start = out.size();
    out.resize(start + 2 * size + 2);
    char* to = out.data() + start;
    *to++ = '(';
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        // Parentheses and backslashes get a backslash in front. This, like the \r case, is why
        // twice the size plus two always fits.
        if (c == '(' || c == ')' || c == '\\') {
            *to++ = '\\';
        } else if (c == '\r') { // a bare carriage return would read as a line end
            *to++ = '\\';
            *to++ = 'r';
            continue;
        }
        *to++ = c;
    }
    *to++ = ')';
    out.truncate(to - out.constData());
}

QByteArray textString(const QString& text)
{
    // PDF's Unicode text string form: the byte-order mark, then each UTF-16 code unit with its
    // high byte first. A surrogate pair passes as two units.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    QByteArray out;
    appendLiteral(out, bytes.constData(), bytes.size());
    return out;
}

} // namespace engine::pdf
