/*
 * Edits the five cost-centre level names of the current company over a connection the editor opens
 * for itself. Conectarse must succeed first: it checks Report.ini in the working folder, opens the
 * connection, and only then stores it in m_oOdbc, which the recordsets of load and Grabarcambios
 * use. load reads the company's row into LevelNames. Grabarcambios vets each name, asks the clerk,
 * cuts the names to twenty characters and writes them through levelnames::updateSql.
 */
#include "windows/LevelNamesEditor.h"

#include <QFileInfo>

#include <exception>
#include <utility>

#include "report/AppContext.h"
#include "base/Characters.h"
#include "base/Messages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "windows/ConnectionFailure.h"
#include "windows/ConnectionSettings.h"
#include "windows/DatabaseText.h"
#include "windows/LevelNamesTable.h"

namespace windows {

LevelNamesEditor::LevelNamesEditor(report::AppContext& context, QString workingFolder)
    : m_context(context), m_workingFolder(std::move(workingFolder))
{
}

LevelNamesEditor::~LevelNamesEditor() = default;

// Three configuration checks come before any attempt, each showing its own message. A database
// error is turned into a text and title by connectionFailure; any other exception gets a generic
// message. m_oOdbc is assigned only after Open returns, so a failed attempt leaves an earlier
// connection in place.
bool LevelNamesEditor::Conectarse()
{
    base::Messages& messages = m_context.messages;
    const QString iniPath = reportIniPath(m_workingFolder);
    if (!QFileInfo::exists(iniPath)) {
        messages.error(QStringLiteral("Favor de revisar la configuración"));
        return false;
    }
    const ConnectionSettings settings = ConnectionSettings::read(iniPath);
    if (!settings.problem.isEmpty()) {
        messages.error(settings.problem, QStringLiteral("Fallo en de configuración"));
        return false;
    }
    if (!settings.isCorrectForLevelNames()) {
        messages.error(QStringLiteral("La configuración grabada es incorrecta, \r"
                                      "favor de configurar correctamente"),
                       QStringLiteral("Fallo en de configuración"));
        return false;
    }
    auto connection = std::make_unique<db::Conexion>();
    try {
        connection->Open(settings.levelNamesConnectionString(),
                         settings.connectOptions(m_context.cDirectory));
    } catch (const db::DbError& error) {
        const ConnectionFailure failure = connectionFailure(
            error, QStringLiteral("No se pudo establecer la conexión con el servidor"));
        messages.error(failure.text, failure.title);
        return false;
    } catch (const std::exception&) {
        messages.error(QStringLiteral("No se pudo establecer la conexión con el servidor"),
                       QStringLiteral("Error en la conexión"));
        return false;
    }
    m_oOdbc = std::move(connection);
    return true;
}

bool LevelNamesEditor::isConnected() const
{
    return m_oOdbc != nullptr;
}

QString LevelNamesEditor::companyNumber() const
{
    // The first element of aEmpresa as text. load trims it, while the update passes it as held.
    return m_context.appData.aEmpresa.value(0).toString();
}

QString LevelNamesEditor::confirmationText()
{
    return QStringLiteral("Tenga en cuenta que si cambia los nombres tendra que \r"
                          "corregir los reportes que hizo con anterioridad que usan \r"
                          "los centros de costos.\r\r"
                          "¿ Deseas grabar los cambios ?");
}

// Only the first row is read, and fields are taken by position in the column order of selectSql.
LevelNames LevelNamesEditor::load()
{
    LevelNames names;
    db::Recordset recordset(m_oOdbc.get());
    recordset.Open(levelnames::selectSql(companyNumber().trimmed()));
    if (!recordset.Eof()) {
        for (int column = 0; column < int(names.size()); ++column) {
            const QVariant value = recordset.Fields(column);
            names[column] = value.isNull() ? QString() : value.toString();
        }
    }
    recordset.Close();
    return names;
}

bool LevelNamesEditor::Grabarcambios(const LevelNames& names)
{
    // Indexed by level, so LevelNames must hold no more than these five entries.
    static const char* const ordinals[] = {"primer", "segundo", "tercer", "cuarto", "quinto"};
    // Every name is vetted before the question; the first refused name shows its message, and
    // nothing is asked or written.
    for (int level = 0; level < int(names.size()); ++level) {
        const std::optional<QString> refusal = refusedByDatabase(
            QStringLiteral("El nombre del %1 nivel").arg(QLatin1String(ordinals[level])),
            names[level]);
        if (refusal) {
            m_context.messages.error(*refusal, refusedByDatabaseTitle());
            return false;
        }
    }
    if (!m_context.messages.question(confirmationText(), QStringLiteral("Grabar cambios")))
        return false;
    // Cutting happens only after vetting and confirmation, so a longer name is saved truncated to
    // kMaxNameLength.
    LevelNames limited = names;
    for (QString& name : limited)
        name = base::characters::left(name, kMaxNameLength);
    db::Recordset recordset(m_oOdbc.get());
    recordset.Open(levelnames::updateSql(limited, companyNumber()));
    return true;
}

} // namespace windows
