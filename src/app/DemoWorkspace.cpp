/*
 * Sets up a demo workspace step by step and stops at the first failure, with error set and ok
 * still false. An absent Report.ini is created with the embedded-database keys. One that names
 * SQLITE but lacks some keys gets only those keys added. Any other existing file is left as it is,
 * with a warning when it does not point at the demo database. The database is then recreated,
 * Informes and Tmp are ensured, the bundled layouts are copied without overwriting anything, and
 * the demo users and companies are listed.
 */
#include "app/DemoWorkspace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "base/IniDocument.h"
#include "base/Profile.h"
#include "base/WinPath.h"
#include "db/DbError.h"
#include "db/demo/DemoDatabase.h"
#include "windows/ConnectionSettings.h"
#include "windows/SettingsFile.h"

namespace app {
namespace {

// The keys of Report.ini for the embedded database, in the order the settings
// window writes them.
QList<std::pair<QString, QString>> demoReportIniKeys()
{
    return {{QStringLiteral("PROVIDER"), QStringLiteral("SQLITE")},
            {QStringLiteral("SERVER"), QStringLiteral("(local)")},
            {QStringLiteral("DATABASE"), QString::fromLatin1(kDemoDatabaseName)},
            {QStringLiteral("MOTOR"), QStringLiteral("SQLITE")},
            {QStringLiteral("USUARIO"), QStringLiteral("sa")},
            {QStringLiteral("PASSW"), QString()}};
}

// The demo keys missing from a Report.ini of the embedded database: what an
// earlier --demo stopped half way left out. A file of any other provider is a
// clerk's own configuration and gets nothing.
QList<std::pair<QString, QString>> missingDemoKeys(const QString& iniPath)
{
    QList<std::pair<QString, QString>> missing;
    base::IniDocument document;
    // A file that cannot be decoded gets no keys added.
    if (!document.load(iniPath) && document.undecodable())
        return missing;
    const QString section = QLatin1String(windows::kConexionSection);
    // A missing PROVIDER counts as empty, so as not SQLITE. The comparison ignores case, so
    // "sqlite" qualifies.
    if (base::profile::entryIn(document, section, QStringLiteral("PROVIDER"))
            .value_or(QString())
            .compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) != 0)
        return missing;
    // Only entries that are absent are listed; an entry that is present keeps its value.
    for (const auto& key : demoReportIniKeys()) {
        if (!base::profile::entryIn(document, section, key.first))
            missing.append(key);
    }
    return missing;
}

// The folder named the Windows way, created when missing.
QString ensureFolder(const QString& base, const QString& windowsName)
{
    const QString path = base::winpath::resolve(windowsName, base);
    // mkpath also succeeds when the folder already exists, so repeated runs reuse it.
    QDir().mkpath(path);
    return path;
}

bool existsWhateverCase(const QString& folder, const QString& name)
{
    return QFileInfo::exists(base::winpath::resolve(name, folder));
}

} // namespace

DemoWorkspaceReport prepareDemoWorkspace(const QString& folder, int employees)
{
    DemoWorkspaceReport report;
    const QDir base(folder);
    // The folder is created when missing; only a failure to create it stops the job, before
    // anything is written.
    if (!base.exists() && !QDir().mkpath(folder)) {
        report.error = QStringLiteral("No existe la carpeta ") + folder;
        return report;
    }
    report.lines << QStringLiteral("Espacio de trabajo de demostración: ") +
                        QDir::toNativeSeparators(base.absolutePath());

    // Report.ini: a clerk's own configuration is never touched.
    const QString iniPath = windows::reportIniPath(base.absolutePath());
    // The database path is set before the Report.ini step, because the check of an existing file
    // compares against it.
    report.databaseFile = base.absoluteFilePath(QString::fromLatin1(kDemoDatabaseName));
    // missing is empty both when there is no file and when an existing file needs nothing, so the
    // branches below test existence again.
    const QList<std::pair<QString, QString>> missing = QFileInfo::exists(iniPath)
                                                           ? missingDemoKeys(iniPath)
                                                           : QList<std::pair<QString, QString>>();
    if (!missing.isEmpty()) {
        if (!windows::writeConexionKeys(iniPath, missing)) {
            report.error =
                QStringLiteral("No se pudo escribir ") + QDir::toNativeSeparators(iniPath);
            return report;
        }
        QStringList keys;
        for (const auto& key : missing)
            keys << key.first;
        report.lines << QStringLiteral("Report.ini estaba incompleto; se agregó: ") +
                            keys.join(QStringLiteral(", "));
    } else if (QFileInfo::exists(iniPath)) {
        report.lines << QStringLiteral("Report.ini ya existe y no se modificó: ") +
                            QDir::toNativeSeparators(iniPath);
        const windows::ConnectionSettings settings = windows::ConnectionSettings::read(iniPath);
        // DATABASE=DEMO.SQLITE resolves under the folder to the same path as demo.sqlite when case
        // is ignored, so there is no warning. PROVIDER=SQLSERVER does warn.
        const bool usesDemo =
            settings.provider.compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) == 0 &&
            QFileInfo(base, settings.database)
                    .absoluteFilePath()
                    .compare(report.databaseFile, Qt::CaseInsensitive) == 0;
        if (!usesDemo)
            report.lines << QStringLiteral("Aviso: Report.ini no apunta a la base de "
                                           "demostración (PROVIDER=SQLITE, DATABASE=") +
                                QString::fromLatin1(kDemoDatabaseName) + u')';
    } else {
        // The new file is named Report.ini inside the folder itself.
        const QString newIni = base.absoluteFilePath(QStringLiteral("Report.ini"));
        if (!windows::writeConexionKeys(newIni, demoReportIniKeys())) {
            report.error =
                QStringLiteral("No se pudo escribir ") + QDir::toNativeSeparators(newIni);
            return report;
        }
        report.reportIniCreated = true;
        report.lines << QStringLiteral("Report.ini creado para la base de datos integrada");
    }

    // createDemoDatabase reports failure by throwing DbError. Its message becomes the report's
    // error and the later steps are skipped, even though Report.ini has already been written.
    try {
        db::demo::DemoOptions options;
        options.employees = employees;
        // The photo folder is made before the database, because its path is one of the options
        // passed to the database creation.
        options.photoDirectory =
            ensureFolder(base.absolutePath(), QString::fromLatin1(kDemoPhotoFolder));
        const db::demo::DemoSummary summary =
            db::demo::createDemoDatabase(report.databaseFile, options);
        report.employees = summary.employees;
        report.photos = summary.photos;
        report.lines << QStringLiteral("Base de datos de demostración: %1 (%2 empleados, %3 "
                                       "solicitantes, %4 fotos)")
                            .arg(QDir::toNativeSeparators(report.databaseFile))
                            .arg(summary.employees)
                            .arg(summary.applicants)
                            .arg(summary.photos);
    } catch (const db::DbError& error) {
        report.error = error.message();
        return report;
    }

    const QString informes = ensureFolder(base.absolutePath(), QStringLiteral("Informes"));
    ensureFolder(base.absolutePath(), QStringLiteral("Tmp"));
    // Each file bundled in the program's Qt resources under :/demo/layouts is offered to Informes.
    QDirIterator layouts(QStringLiteral(":/demo/layouts"), QDir::Files);
    while (layouts.hasNext()) {
        const QFileInfo layout(layouts.next());
        // A layout already in Informes under that name, as resolve finds it, is kept and counted
        // instead of being replaced.
        if (existsWhateverCase(informes, layout.fileName())) {
            ++report.layoutsKept;
            continue;
        }
        const QString target = QDir(informes).filePath(layout.fileName());
        // QFile::copy does not overwrite an existing target, so the check above is what lets
        // same-name files be kept rather than fail.
        if (!QFile::copy(layout.filePath(), target)) {
            report.error = QStringLiteral("No se pudo copiar el formato ") + layout.fileName();
            return report;
        }
        // Files copied out of the program are read-only; the designer must save them.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
        ++report.layoutsCopied;
    }
    report.lines << QStringLiteral("Formatos de ejemplo en Informes: %1 copiados, %2 ya "
                                   "existían y se conservaron")
                        .arg(report.layoutsCopied)
                        .arg(report.layoutsKept);

    QStringList users;
    for (const db::demo::DemoUser& user : db::demo::demoUsers())
        users << user.usuario + QStringLiteral(" / ") +
                     (user.password.isNull() ? QStringLiteral("(sin contraseña)") : user.password) +
                     QStringLiteral(" (") + user.description + u')';
    report.lines << QStringLiteral("Usuarios: ") + users.join(QStringLiteral(", "));
    QStringList companies;
    for (int empresa : db::demo::demoCompanies())
        companies << QString::number(empresa);
    report.lines << QStringLiteral("Empresas: ") + companies.join(QStringLiteral(", "));
    // ok is set only here, after every step has succeeded.
    report.ok = true;
    return report;
}

} // namespace app
