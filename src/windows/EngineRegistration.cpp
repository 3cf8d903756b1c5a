#include "windows/EngineRegistration.h"

#include <QFileInfo>

#include "base/Messages.h"
#include "base/Profile.h"
#include "base/WinPath.h"

namespace windows {

QString registrationMarkerPath(const QString& folder)
{
    return base::winpath::resolve(QStringLiteral("Return.DLL"), folder);
}

bool ensureEngineRegistered(base::Messages& messages, const QString& workingFolder)
{
    const QString marker = registrationMarkerPath(workingFolder);
    if (QFileInfo::exists(marker))
        return true;
    messages.error(QStringLiteral("Se procedera a configurar el tabulario, despues de esto "
                                  "usted ya podra trabajar normalmente"),
                   QStringLiteral("Configuración del sistema"));
    // The report engine is built into the program: there are no control files
    // to register with the system, so the set-up consists of the marker alone.
    // It is kept so that the notice above is shown once per working folder, as
    // clerks are used to.
    return base::profile::setEntry(marker, QStringLiteral("OCX"), QStringLiteral("YA"),
                                   QStringLiteral("YA"));
}

} // namespace windows
