#include "base/WinPath.h"

#include <QDir>
#include <QFileInfo>

namespace base::winpath {

namespace {

// The name of the entry in folder that matches name: the exact spelling when
// it exists, else the first entry (in name order) equal to it without regard to
// case; empty when there is none.
QString existingSpelling(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString resolve(const QString& windowsPath, const QString& baseDir)
{
    QString path = windowsPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool trailingSeparator = path.endsWith(QLatin1Char('/'));

    QString result;
    if (QDir::isAbsolutePath(path)) {
        // The root ("/" or a drive such as "C:/") is taken as given.
        const qsizetype rootEnd = path.indexOf(QLatin1Char('/')) + 1;
        result = path.left(rootEnd);
        path = path.mid(rootEnd);
    } else {
        result = QDir(baseDir).absolutePath();
    }
    result = QDir::cleanPath(result);

    bool exists = QFileInfo(result).isDir();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == u".")
            continue;
        if (part == u"..") {
            result = QDir::cleanPath(result + QLatin1String("/.."));
            exists = QFileInfo(result).isDir();
            continue;
        }
        QString name = part;
        if (exists) {
            const QString found = existingSpelling(result, part);
            if (found.isEmpty())
                exists = false;
            else
                name = found;
        }
        result += (result.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + name;
    }
    if (trailingSeparator && !result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

} // namespace base::winpath
