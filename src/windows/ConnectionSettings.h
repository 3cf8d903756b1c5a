#pragma once

#include <QString>

#include "db/Conexion.h"

namespace windows {

inline constexpr auto kConexionSection = "CONEXION";

// Section CONEXION of Report.ini, read afresh for every use: the login reads it
// before each attempt, the level names window for its own connection.
struct ConnectionSettings
{
    QString provider;     // PROVIDER
    QString motor;        // MOTOR: must not be empty, otherwise unused
    QString server;       // SERVER
    QString database;     // DATABASE
    QString usuario;      // Usuario
    QString passw;        // Passw, plain text
    bool autoWin = false; // AutoWin: Windows authentication
    int timeout = 30;     // Timeout: statement time-out in seconds
    QString odbcDriver;   // ODBCDRIVER: ODBC driver name for SQL Server, optional
    // Why an existing file could not be read (no permission, not a text in any
    // encoding it may be in); empty when it was read or does not exist.
    QString problem;

    // Missing keys take the reading defaults; a file that cannot be read gives
    // every default and says why in `problem`.
    static ConnectionSettings read(const QString& iniPath);

    // The login accepts an empty user when Windows authentication is on.
    bool isCorrectForLogin() const;
    // The level names window always signs in with user and password.
    bool isCorrectForLevelNames() const;

    QString loginConnectionString() const;
    QString levelNamesConnectionString() const;
    db::ConnectOptions connectOptions(const QString& programDirectory) const;
};

// The full path of Report.ini in a folder, matching an existing file whatever the
// letter case of its name.
QString reportIniPath(const QString& folder);

} // namespace windows
