#pragma once

#include <QList>
#include <QString>

#include <utility>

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

// Writes keys of section CONEXION (values trimmed), in the order given, with one
// replacement of the file: a write cut short leaves the old file or the new one,
// never a mix. False, changing nothing, when the file cannot be read, decoded or
// written.
bool writeConexionKeys(const QString& iniPath, const QList<std::pair<QString, QString>>& values);

// Report.ini as the connection settings window sees it: created with defaults
// when missing, read with the reading defaults, saved with all its keys in one
// replacement of the file. Provider and engine have no field: they are written
// back as they were read.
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
    // Writes in the order PROVIDER, SERVER, DATABASE, MOTOR, USUARIO, PASSW, all
    // in one replacement of the file. False, changing nothing, when the file
    // cannot be read or written.
    bool save(const ConnectionFields& fields);

    QString cProvaider;
    QString cMotor;

private:
    QString m_path;
};

} // namespace windows
