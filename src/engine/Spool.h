#pragma once

#include <QString>
#include <QStringList>

// Spool files: the pages of a job kept on disk until they reach their output
// (the printer, a file, the preview). They hold employees' names and RFCs, so
// they are readable by their user alone, in a folder only that user can enter,
// and they never outlive their job: the job removes them however it ends, and
// those a killed process left behind go at the next start.
namespace engine::spool {

// The folder of this user's spools, made if needed: <temp>/tabulario-<user>,
// mode 0700. A folder of that name that belongs to someone else, or that others
// may enter, is not used: spools then go to a new private folder of this
// process's own.
QString privateFolder();

// A spool file of this process: created mode 0600 (and its folder made), and
// marked in use for as long as the object lives, so that a cleaning process
// leaves it alone; removed with the object. The file itself is written by its
// owner under its path (or under path + ".part" and renamed: the mark holds).
class SpoolFile final
{
public:
    SpoolFile() = default;
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Makes `path` (and path + ".part" when `partial`) empty and private, and
    // marks it in use. False with the reason when it cannot be made.
    bool create(const QString& path, bool partial, QString* error);
    // Removes the file (and its ".part") and lets the mark go.
    void remove();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_lock = -1; // a descriptor holding the in-use mark
};

// Removes the files of `folder` whose names match `patterns` ("*.spool") and
// that no living process marks as in use; returns how many went.
int removeStale(const QString& folder, const QStringList& patterns);

} // namespace engine::spool
