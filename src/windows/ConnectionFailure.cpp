/*
 * Maps a connection error's cause to the message and box title shown to the clerk. A configuration
 * error gets its own message plus a request to configure correctly. Embedded database problems
 * show the error's own message, while an unreachable server or a failed statement falls through to
 * serverText under the connection title.
 */
#include "windows/ConnectionFailure.h"

#include "db/DbError.h"

namespace windows {

ConnectionFailure connectionFailure(const db::DbError& error, const QString& serverText)
{
    const QString connectionTitle = QStringLiteral("Error en la conexión");
    switch (error.cause()) {
    case db::DbError::Cause::Configuration:
        return {error.message() + QStringLiteral("\rfavor de configurar correctamente"),
                QStringLiteral("Fallo en de configuración")};
    case db::DbError::Cause::DatabaseMissing:
    case db::DbError::Cause::DatabaseUnavailable:
    case db::DbError::Cause::DatabaseDamaged:
    case db::DbError::Cause::DatabaseLocked:
        return {error.message(), connectionTitle};
    case db::DbError::Cause::ServerUnreachable:
    case db::DbError::Cause::Statement:
        break;
    }
    return {serverText, connectionTitle};
}

} // namespace windows
