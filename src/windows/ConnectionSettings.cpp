#include "windows/ConnectionSettings.h"

#include "base/Profile.h"
#include "base/WinPath.h"

namespace windows {

namespace {

QString entry(const QString& path, const char* key, const char* defaultValue)
{
    return base::profile::getEntry(path, QLatin1String(kConexionSection), QLatin1String(key),
                                   defaultValue);
}

} // namespace

ConnectionSettings ConnectionSettings::read(const QString& iniPath)
{
    namespace profile = base::profile;
    const QString section = QLatin1String(kConexionSection);
    ConnectionSettings settings;
    settings.provider = entry(iniPath, "PROVIDER", "SQLOLEDB");
    settings.motor = entry(iniPath, "MOTOR", "SQLSERVER");
    settings.server = entry(iniPath, "SERVER", "(local)");
    settings.database = entry(iniPath, "DATABASE", "reradozavudo");
    settings.usuario = entry(iniPath, "Usuario", "sa");
    settings.passw = entry(iniPath, "Passw", "vrem");
    settings.autoWin = profile::getEntry(iniPath, section, QStringLiteral("AutoWin"), false);
    const double timeout = profile::getEntry(iniPath, section, QStringLiteral("Timeout"), 30.0);
    // A negative or absurd value would wrap; 0 keeps its meaning of no limit.
    settings.timeout = timeout <= 0 ? 0 : timeout >= 86400 ? 86400 : int(timeout);
    settings.odbcDriver = entry(iniPath, "ODBCDRIVER", "");
    return settings;
}

bool ConnectionSettings::isCorrectForLogin() const
{
    return !provider.isEmpty() && !motor.isEmpty() && !server.isEmpty() && !database.isEmpty() &&
           (!usuario.isEmpty() || autoWin);
}

bool ConnectionSettings::isCorrectForLevelNames() const
{
    return !provider.isEmpty() && !motor.isEmpty() && !server.isEmpty() && !database.isEmpty() &&
           !usuario.isEmpty();
}

QString ConnectionSettings::loginConnectionString() const
{
    const QString head = u"provider=" % provider % u"; OLE DB Services = -2; server=" %
                         server.trimmed() % u";database=" % database.trimmed();
    if (autoWin)
        return head % u"; Trusted_Connection=yes";
    return head % u";uid=" % usuario.trimmed() % u";pwd=" % passw.trimmed();
}

QString ConnectionSettings::levelNamesConnectionString() const
{
    return u"provider=" % provider % u";server=" % server.trimmed() % u";database=" %
           database.trimmed() % u";uid=" % usuario.trimmed() % u";pwd=" % passw.trimmed();
}

db::ConnectOptions ConnectionSettings::connectOptions(const QString& programDirectory) const
{
    db::ConnectOptions options;
    options.odbcDriver = odbcDriver;
    options.programDirectory = programDirectory;
    return options;
}

QString reportIniPath(const QString& folder)
{
    return base::winpath::resolve(QStringLiteral("Report.ini"), folder);
}

} // namespace windows
