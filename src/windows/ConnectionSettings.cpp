#include "windows/ConnectionSettings.h"

#include <QFileInfo>

#include "base/IniDocument.h"
#include "base/Profile.h"
#include "base/WholeFile.h"
#include "base/WinPath.h"
#include "db/ConnectionString.h"

namespace windows {

ConnectionSettings ConnectionSettings::read(const QString& iniPath)
{
    // One read for every key: the file may change between reads, and a large one
    // would be read once per key.
    // Only a regular file of bounded size is read: a FIFO would keep the
    // sign-in waiting, and a huge file would be held in memory for nothing.
    base::IniDocument document;
    QString problem;
    if (QFileInfo::exists(iniPath)) {
        const std::optional<QByteArray> bytes =
            base::wholefile::read(iniPath, base::IniDocument::kMaxFileBytes, &problem);
        if (bytes) {
            document.parse(*bytes);
            if (document.undecodable()) {
                problem = base::IniDocument::undecodableText(iniPath);
                document = base::IniDocument();
            }
        }
    }
    const QString section = QLatin1String(kConexionSection);
    const auto entry = [&](const char* key, const char* defaultValue) {
        return base::profile::entryIn(document, section, QLatin1String(key))
            .value_or(QString::fromUtf8(defaultValue));
    };
    const auto present = [&](const char* key) {
        return base::profile::entryIn(document, section, QLatin1String(key));
    };

    ConnectionSettings settings;
    settings.problem = problem;
    settings.provider = entry("PROVIDER", "SQLOLEDB");
    settings.motor = entry("MOTOR", "SQLSERVER");
    settings.server = entry("SERVER", "(local)");
    settings.database = entry("DATABASE", "reradozavudo");
    settings.usuario = entry("Usuario", "sa");
    settings.passw = entry("Passw", "vrem");
    const std::optional<QString> autoWin = present("AutoWin");
    settings.autoWin = autoWin && base::profile::toLogical(*autoWin);
    const std::optional<QString> timeoutText = present("Timeout");
    const double timeout = timeoutText ? base::profile::toNumber(*timeoutText) : 30.0;
    // A negative or absurd value would wrap; 0 keeps its meaning of no limit.
    settings.timeout = timeout <= 0 ? 0 : timeout >= 86400 ? 86400 : int(timeout);
    settings.odbcDriver = entry("ODBCDRIVER", "");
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
    // Values go braced where the connection string's syntax needs it (a ';' in a
    // password, a '}' or a leading quote), so that each reaches the server whole.
    const QString head = u"provider=" % db::odbcValue(provider) %
                         u"; OLE DB Services = -2; server=" % db::odbcValue(server.trimmed()) %
                         u";database=" % db::odbcValue(database.trimmed());
    if (autoWin)
        return head % u"; Trusted_Connection=yes";
    return head % u";uid=" % db::odbcValue(usuario.trimmed()) % u";pwd=" %
           db::odbcValue(passw.trimmed());
}

QString ConnectionSettings::levelNamesConnectionString() const
{
    return u"provider=" % db::odbcValue(provider) % u";server=" % db::odbcValue(server.trimmed()) %
           u";database=" % db::odbcValue(database.trimmed()) % u";uid=" %
           db::odbcValue(usuario.trimmed()) % u";pwd=" % db::odbcValue(passw.trimmed());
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
