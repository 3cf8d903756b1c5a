#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What preparing the demo workspace did, for the console.
struct DemoWorkspaceReport
{
    bool ok = false;
    QString error;     // when not ok: what failed, in Spanish
    QStringList lines; // what was done, one line each
    QString databaseFile;
    bool reportIniCreated = false;
    int layoutsCopied = 0;
    int layoutsKept = 0; // already there: a user's file is never overwritten
    int employees = 0;
    int photos = 0;
};

inline constexpr auto kDemoDatabaseName = "demo.sqlite";
inline constexpr auto kDemoPhotoFolder = "Fotos";

// Prepares the demo workspace in a folder (the program's folder): Report.ini for
// the embedded database when there is none (an existing one is left alone), the
// demo payroll database recreated, the folders "Informes" and "Tmp", the sample
// layouts (never overwriting a file of the same name) and the photos.
DemoWorkspaceReport prepareDemoWorkspace(const QString& folder, int employees = 200);

} // namespace app
