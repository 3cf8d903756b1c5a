/*
 * Reads and writes the CONEXION section of the settings file. writeConexionKeys merges keys into
 * the existing document and saves it once. SettingsFile uses it to write the defaults and to save
 * the four shown fields. save writes back the provider and engine that load stored, so load must
 * run first, or PROVIDER and MOTOR are written empty.
 */
#include "windows/SettingsFile.h"

#include <utility>

#include <QFileInfo>

#include "base/IniDocument.h"
#include "base/WholeFile.h"
#include "windows/ConnectionSettings.h"

namespace windows {

namespace {

bool writeAll(const QString& path, std::initializer_list<std::pair<const char*, QString>> values)
{
    QList<std::pair<QString, QString>> list;
    // Turns the literal key names into QString pairs, keeping the order given.
    for (const auto& [key, value] : values)
        list.append({QLatin1String(key), value});
    return writeConexionKeys(path, list);
}

} // namespace

bool writeConexionKeys(const QString& path, const QList<std::pair<QString, QString>>& values)
{
    base::IniDocument document;
    // A missing file starts from an empty document, so only the given keys end up in it.
    if (QFileInfo::exists(path)) {
        // A file that exists but cannot be read or decoded must not be replaced
        // by one that holds only these keys.
        const std::optional<QByteArray> bytes =
            base::wholefile::read(path, base::IniDocument::kMaxFileBytes);
        // When the read yields nothing, false is returned before any write.
        if (!bytes)
            return false;
        document.parse(*bytes);
        if (document.undecodable())
            return false;
    }
    for (const auto& [key, value] : values) {
        // The first key that cannot be set returns false before save, so the file on disk is
        // untouched.
        if (!document.setValue(QLatin1String(kConexionSection), key, value.trimmed()))
            return false;
    }
    // The only write; every key above goes out in this one save.
    return document.save(path);
}

SettingsFile::SettingsFile(QString iniPath) : m_path(std::move(iniPath)) {}

bool SettingsFile::createIfMissing()
{
    // An existing file is left as it is, whatever keys it holds.
    if (QFileInfo::exists(m_path))
        return true;
    // The password goes as a single blank, which the writer trims to an empty value.
    return writeAll(m_path, {{"PROVIDER", QStringLiteral("SQLOLEDB")},
                             {"SERVER", QStringLiteral("(local)")},
                             {"DATABASE", QStringLiteral("reradozavudo")},
                             {"MOTOR", QStringLiteral("SQLSERVER")},
                             {"USUARIO", QStringLiteral("sa")},
                             {"PASSW", QStringLiteral(" ")}});
}

ConnectionFields SettingsFile::load()
{
    const ConnectionSettings settings = ConnectionSettings::read(m_path);
    // Provider and engine have no field in the window, so they are kept here for save to write
    // back unchanged.
    cProvaider = settings.provider;
    cMotor = settings.motor;
    return {settings.server, settings.database, settings.usuario, settings.passw};
}

bool SettingsFile::save(const ConnectionFields& fields)
{
    // The four fields come from the caller; PROVIDER and MOTOR come from the members that load
    // filled.
    return writeAll(m_path, {{"PROVIDER", cProvaider},
                             {"SERVER", fields.server},
                             {"DATABASE", fields.database},
                             {"MOTOR", cMotor},
                             {"USUARIO", fields.usuario},
                             {"PASSW", fields.passw}});
}

} // namespace windows
