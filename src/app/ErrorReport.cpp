/*
 * Builds the text of Error.log as four lines, each ending in CRLF: date, program name and version,
 * place, and error. It then writes that text as a whole file into a folder, replacing any earlier
 * one.
 */
#include "app/ErrorReport.h"

#include <QCoreApplication>
#include <QDir>

#include "base/WholeFile.h"

namespace app {

QString formatErrorLog(const ErrorDetails& details)
{
    QString text;
    text += QStringLiteral("Fecha: ") +
            details.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral("\r\n");
    text += QStringLiteral("Programa: ") + QCoreApplication::applicationName() + QLatin1Char(' ') +
            QCoreApplication::applicationVersion() + QStringLiteral("\r\n");
    text += QStringLiteral("Lugar: ") + details.where + QStringLiteral("\r\n");
    // Line breaks in the message become CRLF. Existing CRLF pairs are first reduced to LF so that
    // they are not doubled when each LF turns into CRLF.
    QString message = details.message;
    message.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    message.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    text += QStringLiteral("Error: ") + message + QStringLiteral("\r\n");
    return text;
}

QString writeErrorLog(const QString& folder, const ErrorDetails& details, QString* error)
{
    const QString path = QDir(folder).absoluteFilePath(QLatin1String(kErrorLogName));
    if (base::wholefile::write(path, formatErrorLog(details).toUtf8(), error))
        return path;
    // An empty path tells the caller that the file could not be written.
    return {};
}

} // namespace app
