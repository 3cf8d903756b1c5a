#pragma once

#include <QString>

namespace windows {

// The four values the connection settings window lets the user change.
struct ConnectionFields
{
    QString server;
    QString database;
    QString usuario;
    QString passw;
    bool operator==(const ConnectionFields&) const = default;
};

// Report.ini as the connection settings window sees it: created with defaults
// when missing, read with the reading defaults, saved key by key. Provider and
// engine have no field: they are written back as they were read.
class SettingsFile final
{
public:
    explicit SettingsFile(QString iniPath);

    const QString& path() const { return m_path; }

    // Writes the defaults (PROVIDER, SERVER, DATABASE, MOTOR, USUARIO, PASSW in
    // this order) when the file does not exist. False when it cannot be written.
    bool createIfMissing();
    // Fills cProvaider and cMotor and returns the shown values.
    ConnectionFields load();
    // Writes in the order PROVIDER, SERVER, DATABASE, MOTOR, USUARIO, PASSW.
    // Stops and returns false at the first key that cannot be written.
    bool save(const ConnectionFields& fields);

    QString cProvaider;
    QString cMotor;

private:
    QString m_path;
};

} // namespace windows
