#pragma once

#include <cstdint>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db::demo {

struct DemoOptions
{
    int employees = 200;           // payroll employees over all companies
    std::uint64_t seed = 20261130; // same seed, same database
    // Folder where the photo files are drawn; empty: no file is written (the
    // foto column is filled all the same).
    QString photoDirectory;
    // Folder that the foto column names; empty: photoDirectory.
    QString photoReference;
};

struct DemoUser
{
    QString usuario;
    QString password; // as typed at the login; null: the stored password is NULL
    QDate expiracion;
    QString description;
};

struct DemoSummary
{
    int employees = 0;
    int applicants = 0;
    int photos = 0;
    int rows = 0; // every row written
};

// The demo sign-ins, in the order they are stored.
QList<DemoUser> demoUsers();
// Company numbers of the demo, in the order of table empresas.
QList<int> demoCompanies();

// The T-SQL schema of the demo payroll database, one statement per element.
QStringList schemaStatements();
// Splits a script into its batches at the lines that hold only GO.
QStringList splitBatches(const QString& script);

// Builds the demo payroll database in databaseFile, replacing any file of that
// name: the schema through db::Conexion (provider SQLITE), then the generated
// rows, then the photos. Throws db::DbError.
DemoSummary createDemoDatabase(const QString& databaseFile, const DemoOptions& options = {});

} // namespace db::demo
