#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "windows/CostCentreLevels.h"

namespace report {
struct AppContext;
}
namespace db {
class Conexion;
}

namespace windows {

// What the level names window does, without the window: its own connection
// from the Report.ini of the working folder, reading and updating the current
// company's row of [Tabulario].
class LevelNamesEditor final
{
public:
    static constexpr int kMaxNameLength = 20; // varchar(20)

    LevelNamesEditor(report::AppContext& context, QString workingFolder);
    ~LevelNamesEditor();
    LevelNamesEditor(const LevelNamesEditor&) = delete;
    LevelNamesEditor& operator=(const LevelNamesEditor&) = delete;

    // Opens the window's own connection; on failure shows why and returns false.
    bool Conectarse();
    bool isConnected() const;

    // The five names of the current company (a NULL name reads as empty); no row
    // gives five empty names. Needs a connection.
    LevelNames load();
    // Asks, and on yes updates the company's row. Returns true when saved.
    bool Grabarcambios(const LevelNames& names);

    static QString confirmationText();

private:
    QString companyNumber() const;

    report::AppContext& m_context;
    QString m_workingFolder;
    std::unique_ptr<db::Conexion> m_oOdbc;
};

} // namespace windows
