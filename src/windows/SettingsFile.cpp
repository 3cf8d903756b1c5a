#include "windows/SettingsFile.h"

#include <QFileInfo>

#include <utility>

#include "base/Profile.h"
#include "windows/ConnectionSettings.h"

namespace windows {

namespace {

bool writeAll(const QString& path, std::initializer_list<std::pair<const char*, QString>> values)
{
    for (const auto& [key, value] : values) {
        if (!base::profile::setEntry(path, QLatin1String(kConexionSection), QLatin1String(key),
                                     value))
            return false;
    }
    return true;
}

} // namespace

SettingsFile::SettingsFile(QString iniPath) : m_path(std::move(iniPath)) {}

bool SettingsFile::createIfMissing()
{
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
    cProvaider = settings.provider;
    cMotor = settings.motor;
    return {settings.server, settings.database, settings.usuario, settings.passw};
}

bool SettingsFile::save(const ConnectionFields& fields)
{
    return writeAll(m_path, {{"PROVIDER", cProvaider},
                             {"SERVER", fields.server},
                             {"DATABASE", fields.database},
                             {"MOTOR", cMotor},
                             {"USUARIO", fields.usuario},
                             {"PASSW", fields.passw}});
}

} // namespace windows
