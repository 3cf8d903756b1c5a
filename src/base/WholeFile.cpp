/*
 * Reads and writes files in one piece. write hands the bytes to QSaveFile, which writes a
 * temporary file and commits it. replace flushes an already finished file with syncToDisk and then
 * renames it over the target. read checks existence, type and size through QFileInfo, opens with
 * openRegular and reads at most one byte past the limit. Failures store a Spanish message in the
 * optional reason through say, and the Unix and other builds sync and open in different ways.
 */
#include "base/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <io.h>
#endif

namespace base::wholefile {

namespace {

QString shown(const QString& path)
{
    // Messages show the path with the platform's own separators.
    return QDir::toNativeSeparators(path);
}

void say(QString* reason, const QString& text)
{
    // A null reason means the caller wants no message.
    if (reason)
        *reason = text;
}

QString notAFile(const QString& path)
{
    return QStringLiteral("\"%1\" no es un archivo (es una carpeta, una tubería o un dispositivo).")
        .arg(shown(path));
}

QString tooLarge(const QString& path, qint64 limit)
{
    // Integer division: a limit of 100,000 bytes is shown as 97 KB.
    return QStringLiteral("El archivo \"%1\" es demasiado grande (el máximo es %2 KB).")
        .arg(shown(path))
        .arg(limit / 1024);
}

// Flushes what the system still holds of `path` to the disk, so that a rename
// that survives a power cut never points at a file whose data did not.
bool syncToDisk(const QString& path, QString* reason)
{
#ifdef Q_OS_UNIX
    // A read-only descriptor is enough to fsync the file's data; O_CLOEXEC keeps it from passing
    // to child processes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // When the open fails, fsync is never attempted and the result is false.
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        say(reason,
            QStringLiteral("No se pudo asentar en el disco el archivo \"%1\".").arg(shown(path)));
    return synced;
#else
    QFile file(path);
    // ExistingOnly keeps the flush from creating an empty file when the path is gone.
    const bool synced =
        file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && ::_commit(file.handle()) == 0;
    if (!synced)
        say(reason,
            QStringLiteral("No se pudo asentar en el disco el archivo \"%1\".").arg(shown(path)));
    return synced;
#endif
}

// Opens a regular file for reading without waiting on a FIFO or a device: the
// type is checked on the opened handle, so nothing can be swapped in between.
bool openRegular(QFile& file, const QString& path, QString* reason)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer, and O_NOCTTY
    // keeps a terminal from becoming the controlling terminal.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        say(reason, QStringLiteral("No se puede leer el archivo \"%1\": %2")
                        .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    struct stat status;
    // The type is taken from the opened descriptor, so it describes the object actually opened.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        say(reason, notAFile(path));
        return false;
    }
    // AutoCloseHandle hands the descriptor to QFile, which closes it when the file is closed.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        say(reason, QStringLiteral("No se puede leer el archivo \"%1\": %2")
                        .arg(shown(path), file.errorString()));
        return false;
    }
    return true;
#else
    // Here the type is checked by path before opening, not on the handle.
    file.setFileName(path);
    if (!QFileInfo(path).isFile()) {
        say(reason, notAFile(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        say(reason, QStringLiteral("No se puede leer el archivo \"%1\": %2")
                        .arg(shown(path), file.errorString()));
        return false;
    }
    return true;
#endif
}

} // namespace

bool write(const QString& path, const QByteArray& bytes, QString* reason)
{
    QSaveFile file(path);
    // A short write leaves commit uncalled, so the temporary file is discarded and the target
    // keeps its content.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    say(reason, QStringLiteral("No se puede escribir el archivo \"%1\": %2")
                    .arg(shown(path), file.errorString()));
    return false;
}

bool replace(const QString& written, const QString& target, QString* reason)
{
    if (!syncToDisk(written, reason))
        return false;
    std::error_code failure;
    // UTF-16 paths carry non-ASCII names without going through the local 8-bit encoding.
    std::filesystem::rename(std::filesystem::path(written.toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), failure);
    // The error_code overload reports failure here instead of throwing.
    if (!failure)
        return true;
    say(reason, QStringLiteral("No se puede grabar el archivo \"%1\": %2")
                    .arg(shown(target), QString::fromLocal8Bit(failure.message())));
    return false;
}

std::optional<QByteArray> read(const QString& path, qint64 limit, QString* reason)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        say(reason, QStringLiteral("No existe el archivo \"%1\".").arg(shown(path)));
        return std::nullopt;
    }
    // Refused before opening: opening a FIFO for reading waits for a writer.
    if (!info.isFile()) {
        say(reason, notAFile(path));
        return std::nullopt;
    }
    // Checked before opening, so an oversized file is never read.
    if (info.size() > limit) {
        say(reason, tooLarge(path, limit));
        return std::nullopt;
    }
    QFile file;
    if (!openRegular(file, path, reason))
        return std::nullopt;
    // The file may have grown since it was measured: one byte past what is
    // allowed is enough to tell.
    QByteArray bytes = file.read(std::min(file.size(), limit) + 1);
    if (file.error() != QFileDevice::NoError) {
        say(reason, QStringLiteral("No se puede leer el archivo \"%1\": %2")
                        .arg(shown(path), file.errorString()));
        return std::nullopt;
    }
    // With a limit of 1,000 and a file measured at 1,000 bytes, 1,001 bytes are asked for; getting
    // them all means the file grew past the limit.
    if (bytes.size() > limit) {
        say(reason, tooLarge(path, limit));
        return std::nullopt;
    }
    return bytes;
}

} // namespace base::wholefile
