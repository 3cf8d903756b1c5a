#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Files read and written in one piece. Every file the program writes whole
// (settings, layouts, exports, preview pages, error report) goes through here,
// so that a crash or a full disk leaves either the old file or the new one,
// never a mix and never neither.
namespace base::wholefile {

// Writes `bytes` as the new content of `path`: into a temporary file in the
// same folder, flushed to disk, then renamed over the target. The old file
// stays until the rename. On failure `reason` says why and the target is
// untouched.
bool write(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Puts the finished file `written` in place of `target` in one step: its data
// are flushed to disk, then it is renamed over the target (never deleting the
// target first). Both must lie on the same disk; the same folder is safest.
// On failure `written` is left where it is and `reason` says why.
bool replace(const QString& written, const QString& target, QString* reason = nullptr);

// Reads a regular file of at most `limit` bytes. A FIFO, a device or a folder
// is refused without being opened for reading (reading one could wait for
// ever or never end), and so is a larger file. On failure `reason` says why
// in Spanish.
std::optional<QByteArray> read(const QString& path, qint64 limit, QString* reason = nullptr);

} // namespace base::wholefile
