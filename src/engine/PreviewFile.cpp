/*
 * Writes and reads the engine's preview file. PreviewWriter streams tagged entries into a ".part"
 * file as the engine produces them and keeps only page offsets in memory. At end it appends the
 * index and trailer and moves the file to its final name. PreviewReader either opens a finished
 * file through its trailer and index, or follows a writer still at work, borrowing the writer's
 * live offset list. page() seeks straight to one page, while replay reads every entry in order
 * into another sink, putting the page count in place of kPageCountMark.
 */
#include "engine/PreviewFile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "base/WholeFile.h"

// Layout of a preview file:
//   header   magic "TABPRV01", format version, report info
//   entries  tag byte + payload, in the order the engine produced them
//            (the heading, rows and labels of a page come before that page)
//   end tag, then the page index (offset of every page entry)
//   trailer  offset of the index, magic "TABPRVIX"
// Texts may hold kPageCountMark; the reader replaces it with the page count.
// Pages go to disk as they are finished; only the index (8 bytes a page) stays
// in memory. The file is written under a ".part" name and renamed when
// complete, so that nobody reads half a report.
namespace engine {

namespace {

// Both magics are written and compared as exactly 8 raw bytes, without the array's terminating
// zero.
constexpr char kMagic[] = "TABPRV01";
constexpr char kTrailerMagic[] = "TABPRVIX";
// 2: rows carry group levels and cell places; 3: the report's columns, the
// heading, band captions and the values labels show; 4: the table's fonts.
constexpr quint32 kFormatVersion = 4;
// Pinning the stream version keeps the encoding of strings and numbers identical between writer
// and reader.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

enum Tag : quint8
{
    EndTag = 0,
    PageTag = 1,
    RowTag = 2,
    LabelTag = 3,
    HeadingTag = 4
};

// The size is stored as a float. An invalid colour is stored as opaque black, so a style always
// reads back with a valid colour.
void writeFont(QDataStream& out, const TextStyle& style)
{
    out << style.family << float(style.pointSize) << style.bold << style.italic << style.underline
        << quint32(style.color.isValid() ? style.color.rgba() : qRgb(0, 0, 0));
}

void readFont(QDataStream& in, TextStyle& style)
{
    float size = 0;
    quint32 colour = 0;
    in >> style.family >> size >> style.bold >> style.italic >> style.underline >> colour;
    style.pointSize = size;
    style.color = QColor::fromRgba(colour);
}

// Field order must match readInfo exactly. The header fill is written as a validity flag plus its
// value, so readInfo can restore an invalid colour for no fill.
void writeInfo(QDataStream& out, const ReportInfo& info)
{
    out << qint32(info.projectType) << info.title << double(info.pageSize.width())
        << double(info.pageSize.height()) << quint32(info.columns.size());
    for (const ColumnInfo& column : info.columns)
        out << column.title << float(column.left) << float(column.width)
            << quint16(column.alignment) << column.format;
    writeFont(out, info.headerStyle);
    writeFont(out, info.rowStyle);
    out << info.headerFill.isValid() << quint32(info.headerFill.rgba());
}

void readInfo(QDataStream& in, ReportInfo& info)
{
    qint32 type = 0;
    double w = 0, h = 0;
    quint32 columns = 0;
    in >> type >> info.title >> w >> h >> columns;
    // Any stored type other than Label reads back as List.
    info.projectType = type == int(ProjectType::Label) ? ProjectType::Label : ProjectType::List;
    info.pageSize = QSizeF(w, h);
    info.columns.clear();
    // The loop stops at the first stream error, so a damaged column count in a truncated file ends
    // the reading instead of adding empty columns.
    for (quint32 i = 0; i < columns && in.status() == QDataStream::Ok; ++i) {
        ColumnInfo column;
        float left = 0, width = 0;
        quint16 alignment = 0;
        in >> column.title >> left >> width >> alignment >> column.format;
        column.left = left;
        column.width = width;
        column.alignment = alignment;
        info.columns.append(std::move(column));
    }
    readFont(in, info.headerStyle);
    readFont(in, info.rowStyle);
    bool filled = false;
    quint32 fill = 0;
    in >> filled >> fill;
    info.headerFill = filled ? QColor::fromRgba(fill) : QColor();
}

QString damaged(const QString& path)
{
    return QStringLiteral("El archivo de vista previa \"%1\" está dañado o incompleto.").arg(path);
}

} // namespace

struct PreviewWriter::Impl
{
    QString path;
    QFile file;
    QDataStream out;
    QList<quint64> pageOffsets;
    // Set once any page write leaves the stream in error, and never cleared until the next begin.
    bool failed = false;
    std::function<void()> pageWritten;
};

PreviewWriter::PreviewWriter(QString path) : d(std::make_unique<Impl>())
{
    d->path = std::move(path);
}

PreviewWriter::~PreviewWriter()
{
    // An unfinished file (job cancelled, error) is not left behind.
    if (d->file.isOpen()) {
        d->file.close();
        d->file.remove();
    }
}

bool PreviewWriter::begin(const ReportInfo& info, QString* error)
{
    // Everything goes to the ".part" name. The final path is touched only by the rename in end.
    d->file.setFileName(d->path + QStringLiteral(".part"));
    if (!d->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("No se puede crear el archivo de vista previa \"%1\": %2")
                         .arg(d->path, d->file.errorString());
        return false;
    }
    d->out.setDevice(&d->file);
    d->out.setVersion(kStreamVersion);
    d->out.writeRawData(kMagic, 8);
    d->out << kFormatVersion;
    writeInfo(d->out, info);
    d->pageOffsets.clear();
    d->failed = false;
    return true;
}

void PreviewWriter::page(const Page& page)
{
    if (!d->file.isOpen())
        return;
    // The offset is taken before the tag byte, so the index points at the tag that
    // PreviewReader::page reads first.
    d->pageOffsets.append(quint64(d->file.pos()));
    d->out << quint8(PageTag) << page;
    d->failed = d->failed || d->out.status() != QDataStream::Ok;
    if (d->pageWritten) {
        // A reader follows the file: the page must be on disk, not in a buffer.
        d->file.flush();
        d->pageWritten();
    }
}

void PreviewWriter::setPageWritten(std::function<void()> written)
{
    d->pageWritten = std::move(written);
}

QString PreviewWriter::partPath() const
{
    // This is the ".part" name, set by begin.
    return d->file.fileName();
}

const QList<quint64>& PreviewWriter::pageOffsets() const
{
    return d->pageOffsets;
}

void PreviewWriter::heading(const Heading& heading)
{
    if (!d->file.isOpen())
        return;
    d->out << quint8(HeadingTag) << heading;
}

void PreviewWriter::row(const Row& row)
{
    if (!d->file.isOpen())
        return;
    d->out << quint8(RowTag) << row;
}

void PreviewWriter::label(const Label& label)
{
    if (!d->file.isOpen())
        return;
    d->out << quint8(LabelTag) << label;
}

bool PreviewWriter::end(QString* error)
{
    if (!d->file.isOpen()) {
        if (error)
            *error = QStringLiteral("La vista previa no se inició.");
        return false;
    }
    // The end tag closes the entries. The index that follows is a 32-bit count and one 64-bit
    // offset per page. The trailer is the index offset plus the magic, so it is always the file's
    // last 16 bytes.
    d->out << quint8(EndTag);
    const quint64 indexOffset = quint64(d->file.pos());
    d->out << quint32(d->pageOffsets.size());
    for (quint64 offset : d->pageOffsets)
        d->out << offset;
    d->out << indexOffset;
    d->out.writeRawData(kTrailerMagic, 8);
    const bool ok = !d->failed && d->out.status() == QDataStream::Ok && d->file.flush();
    // The error text is taken before close, which could otherwise lose it.
    QString reason = d->file.errorString();
    d->file.close();
    if (ok && base::wholefile::replace(d->file.fileName(), d->path, &reason))
        return true;
    // Reached when writing or the rename failed. The ".part" file is removed, and because the file
    // is closed, the destructor does nothing more.
    d->file.remove();
    if (error)
        *error = QStringLiteral("No se puede escribir el archivo de vista previa \"%1\": %2")
                     .arg(d->path, reason);
    return false;
}

struct PreviewReader::Impl
{
    QString path;
    mutable QFile file;
    ReportInfo info;
    QList<quint64> pageOffsets;
    quint64 indexOffset = 0;
    // Must stay alive for as long as it is followed: offsets() reads its list directly.
    const PreviewWriter* writer = nullptr; // followed while it writes

    // While following, this is the writer's live list, so the page count grows as pages are
    // written.
    const QList<quint64>& offsets() const { return writer ? writer->pageOffsets() : pageOffsets; }
};

PreviewReader::PreviewReader() : d(std::make_unique<Impl>()) {}
PreviewReader::~PreviewReader() = default;

bool PreviewReader::open(const QString& path, QString* error)
{
    // Every failure closes the file and drops the offsets, so a failed open leaves no half-loaded
    // state.
    auto fail = [&](const QString& message) {
        d->file.close();
        d->pageOffsets.clear();
        if (error)
            *error = message;
        return false;
    };
    d->file.close();
    d->writer = nullptr;
    d->path = path;
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No se puede abrir el archivo de vista previa \"%1\": %2")
                        .arg(path, d->file.errorString()));
    QDataStream in(&d->file);
    in.setVersion(kStreamVersion);
    char magic[8] = {};
    quint32 version = 0;
    if (in.readRawData(magic, 8) != 8 || memcmp(magic, kMagic, 8) != 0)
        return fail(damaged(path));
    in >> version;
    // Only the exact current version is accepted; any other is reported as damaged.
    if (version != kFormatVersion)
        return fail(damaged(path));
    readInfo(in, d->info);

    const qint64 size = d->file.size();
    // The trailer is read from the last 16 bytes: the index offset, then the trailer magic.
    if (size < 16 || !d->file.seek(size - 16))
        return fail(damaged(path));
    quint64 indexOffset = 0;
    in >> indexOffset;
    if (in.readRawData(magic, 8) != 8 || memcmp(magic, kTrailerMagic, 8) != 0 ||
        indexOffset >= quint64(size) || !d->file.seek(qint64(indexOffset)))
        return fail(damaged(path));
    quint32 count = 0;
    in >> count;
    // A damaged count is rejected before resizing: a count of 1,000,000 needs 8,000,000 bytes,
    // more than a small file has.
    if (quint64(count) * 8 > quint64(size))
        return fail(damaged(path));
    d->pageOffsets.resize(count);
    for (quint32 i = 0; i < count; ++i)
        in >> d->pageOffsets[i];
    if (in.status() != QDataStream::Ok)
        return fail(damaged(path));
    d->indexOffset = indexOffset;
    return true;
}

// Only the header is read here. There is no index yet, so indexOffset stays 0 and page offsets
// come from the writer.
bool PreviewReader::follow(const PreviewWriter& writer, QString* error)
{
    d->file.close();
    d->pageOffsets.clear();
    d->writer = nullptr;
    d->indexOffset = 0;
    d->path = writer.partPath();
    d->file.setFileName(d->path);
    if (!d->file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede abrir el archivo de vista previa \"%1\": %2")
                         .arg(d->path, d->file.errorString());
        return false;
    }
    QDataStream in(&d->file);
    in.setVersion(kStreamVersion);
    char magic[8] = {};
    quint32 version = 0;
    if (in.readRawData(magic, 8) != 8 || memcmp(magic, kMagic, 8) != 0 ||
        (in >> version, version != kFormatVersion)) {
        d->file.close();
        if (error)
            *error = damaged(d->path);
        return false;
    }
    readInfo(in, d->info);
    d->writer = &writer;
    return true;
}

bool PreviewReader::growing() const
{
    // Stays true until open is called again, which clears the writer.
    return d->writer != nullptr;
}

void PreviewReader::close()
{
    d->file.close();
}

const ReportInfo& PreviewReader::info() const
{
    return d->info;
}

int PreviewReader::pageCount() const
{
    return int(d->offsets().size());
}

Page PreviewReader::page(int index) const
{
    Page page;
    const QList<quint64>& offsets = d->offsets();
    // A bad index, or no open file, gives a default Page: number 1, A4, and no items.
    if (index < 0 || index >= offsets.size() || !d->file.isOpen())
        return page;
    if (!d->file.seek(qint64(offsets[index])))
        return page;
    QDataStream in(&d->file);
    in.setVersion(kStreamVersion);
    quint8 tag = 0;
    in >> tag;
    if (tag == PageTag)
        in >> page;
    if (d->writer)
        fillPageCount(page.items, QStringLiteral("…"));
    else
        fillPageCount(page.items, pageCount());
    return page;
}

bool PreviewReader::replay(OutputSink& sink, QString* error) const
{
    if (!d->file.isOpen()) {
        if (error)
            *error = QStringLiteral("No hay vista previa abierta.");
        return false;
    }
    // A file still being written has no index or end tag yet, so it cannot be replayed.
    if (d->writer) {
        if (error)
            *error = QStringLiteral("El informe aún se está generando; espere a que termine.");
        return false;
    }
    if (!sink.begin(d->info, error))
        return false;
    QDataStream in(&d->file);
    in.setVersion(kStreamVersion);
    // page() may have moved the file position, and the stream reads from wherever the device is,
    // so reading restarts from the header.
    d->file.seek(0);
    char magic[8] = {};
    in.readRawData(magic, 8);
    quint32 version = 0;
    ReportInfo skipped;
    in >> version;
    // The header is read again only to skip it; the info the sink received comes from open or
    // follow.
    readInfo(in, skipped);
    for (;;) {
        quint8 tag = EndTag;
        in >> tag;
        // A position past the index offset means the tag was read from inside the index, so the
        // entries ran on without their end tag.
        if (in.status() != QDataStream::Ok || tag == EndTag ||
            quint64(d->file.pos()) > d->indexOffset)
            break;
        if (tag == PageTag) {
            Page page;
            in >> page;
            fillPageCount(page.items, pageCount());
            sink.page(page);
        } else if (tag == RowTag) {
            Row row;
            in >> row;
            // Rows, labels and headings get the final page count just as pages do, so every output
            // sees the same number.
            fillPageCount(row, pageCount());
            sink.row(row);
        } else if (tag == LabelTag) {
            Label label;
            in >> label;
            fillPageCount(label, pageCount());
            sink.label(label);
        } else if (tag == HeadingTag) {
            Heading heading;
            in >> heading;
            fillPageCount(heading.items, pageCount());
            sink.heading(heading);
        } else {
            in.setStatus(QDataStream::ReadCorruptData); // an unknown entry: damaged
            break;
        }
    }
    if (in.status() != QDataStream::Ok) {
        // The sink is left unfinished: a file output then drops what it wrote
        // instead of putting a truncated report in place.
        if (error)
            *error = damaged(d->path);
        return false;
    }
    // end is reached only after the end tag was read with no stream error; the sink's own result
    // is then returned.
    return sink.end(error);
}

} // namespace engine
