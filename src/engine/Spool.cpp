#include "engine/Spool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::spool {

namespace {

#ifdef Q_OS_UNIX
// A folder that this user owns and no one else may enter.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat st
    {
    };
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}
#endif

} // namespace

QString privateFolder()
{
#ifdef Q_OS_UNIX
    static QString fallback;
    if (!fallback.isEmpty())
        return fallback;
    const QString path = QDir(QDir::tempPath()).filePath(
        QStringLiteral("tabulario-%1").arg(qulonglong(getuid())));
    const QByteArray local = QFile::encodeName(path);
    mkdir(local.constData(), 0700);
    if (isPrivateFolder(local))
        return path;
    // Someone else's folder under our name: one of our own for this run.
    QByteArray pattern = QFile::encodeName(QDir(QDir::tempPath()).filePath("tabulario-XXXXXX"));
    if (mkdtemp(pattern.data()))
        fallback = QFile::decodeName(pattern);
    return fallback;
#else
    // The temporary folder of a Windows account is the user's own.
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("tabulario"));
    QDir().mkpath(path);
    return path;
#endif
}

SpoolFile::~SpoolFile()
{
    remove();
}

bool SpoolFile::create(const QString& path, bool partial, QString* error)
{
    remove();
    const QString file = partial ? path + QStringLiteral(".part") : path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("No se puede crear el archivo temporal \"%1\": %2").arg(file, why);
        return false;
    };
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    // A file of that name made before keeps its mode: it is made private here.
    if (fchmod(fd, 0600) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const QString why = errno == EWOULDBLOCK
                                ? QStringLiteral("otro trabajo de impresión lo está usando")
                                : QString::fromLocal8Bit(strerror(errno));
        ::close(fd);
        return fail(why);
    }
    m_lock = fd;
#else
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(created.errorString());
    created.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    m_path = path;
    return true;
}

void SpoolFile::remove()
{
    if (m_path.isEmpty())
        return;
    QFile::remove(m_path + QStringLiteral(".part"));
    QFile::remove(m_path);
#ifdef Q_OS_UNIX
    if (m_lock >= 0)
        ::close(m_lock);
#endif
    m_lock = -1;
    m_path.clear();
}

int removeStale(const QString& folder, const QStringList& patterns)
{
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden)) {
        const QString path = dir.filePath(name);
#ifdef Q_OS_UNIX
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        // Only this user's regular files that no living job marks as in use.
        const bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
                           flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (stale && QFile::remove(path))
            ++removed;
        ::close(fd);
#else
        // Windows refuses to remove a file another process holds open.
        if (QFile::remove(path))
            ++removed;
#endif
    }
    return removed;
}

} // namespace engine::spool
