#include "engine/export/CompanionFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>

#include "engine/export/BarcodeSvg.h"

namespace engine::exporting {

namespace {

// A short digest that tells files of the same name from different folders
// (two "foto.jpg") apart.
QString digest(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
}

// Letters, digits and a few marks are kept; the rest become '_', so that the
// name is safe in a link and on any file system.
QString safeName(const QString& name)
{
    QString safe;
    for (const QChar c : name)
        safe += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'-' || c == u'_' ? c : u'_';
    return safe.left(60);
}

} // namespace

CompanionFolder::CompanionFolder(const QString& pagePath)
{
    const QFileInfo page(pagePath);
    m_name = page.completeBaseName() + QStringLiteral("_archivos");
    m_final = page.absoluteDir().filePath(m_name);
}

CompanionFolder::~CompanionFolder()
{
    discard();
}

bool CompanionFolder::ensureStaging()
{
    if (!m_staging.isEmpty())
        return true;
    if (m_failed)
        return false;
    QTemporaryDir staging(m_final + QStringLiteral(".XXXXXX"));
    if (!staging.isValid()) {
        m_failed = true;
        return false;
    }
    staging.setAutoRemove(false);
    m_staging = staging.path();
    // A temporary folder is private; the finished one reads like any other.
    QFile::setPermissions(m_staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
    return true;
}

QString CompanionFolder::link(const QString& fileName) const
{
    return QUrl(m_name + QLatin1Char('/') + fileName).toString(QUrl::FullyEncoded);
}

QString CompanionFolder::picture(const QString& path)
{
    const QFileInfo source(path);
    // Only a readable picture is copied: a missing photograph leaves its
    // frame empty, as on the printed page.
    if (path.isEmpty() || !source.isFile() || QImageReader::imageFormat(path).isEmpty())
        return {};
    if (!ensureStaging())
        return {};
    const QString fileName = safeName(source.completeBaseName()) + QLatin1Char('-') +
                             digest(source.absoluteFilePath()) + QLatin1Char('.') +
                             safeName(source.suffix().toLower());
    const QString target = QDir(m_staging).filePath(fileName);
    if (!QFileInfo::exists(target) && !QFile::copy(path, target))
        return {};
    return link(fileName);
}

QString CompanionFolder::barcode(const QString& data, const QString& type)
{
    if (data.isEmpty() || !ensureStaging())
        return {};
    const QString fileName = QStringLiteral("codigo-") + safeName(type.toLower()) +
                             QLatin1Char('-') + digest(data) + QStringLiteral(".svg");
    const QString target = QDir(m_staging).filePath(fileName);
    if (!QFileInfo::exists(target) && !writeBarcodeSvg(target, data, type, nullptr))
        return {};
    return link(fileName);
}

bool CompanionFolder::commit(QString* reason)
{
    if (m_staging.isEmpty())
        return true;
    QDir parent = QFileInfo(m_final).absoluteDir();
    QString previous;
    if (QFileInfo::exists(m_final)) {
        // The earlier folder steps aside until the new one is in place.
        previous = m_final + QStringLiteral(".anterior-") + digest(m_staging);
        if (!parent.rename(m_final, previous)) {
            if (reason)
                *reason = QStringLiteral("No se pudo reemplazar la carpeta \"%1\".")
                              .arg(QDir::toNativeSeparators(m_final));
            return false;
        }
    }
    if (!parent.rename(m_staging, m_final)) {
        if (!previous.isEmpty())
            parent.rename(previous, m_final);
        if (reason)
            *reason = QStringLiteral("No se pudo crear la carpeta \"%1\".")
                          .arg(QDir::toNativeSeparators(m_final));
        return false;
    }
    m_staging.clear();
    if (!previous.isEmpty())
        QDir(previous).removeRecursively();
    return true;
}

void CompanionFolder::discard()
{
    if (!m_staging.isEmpty())
        QDir(m_staging).removeRecursively();
    m_staging.clear();
}

} // namespace engine::exporting
