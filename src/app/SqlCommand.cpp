// tabulario --sql "TEXT": one statement on the connection that Report.ini in the
// program's folder describes, opened as the login opens it; rows are printed as
// tab-separated values under a header line of column names.
#include "app/Commands.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>

#include <cstdio>

#include "report/AppContext.h"
#include "app/CommandLine.h"
#include "base/Messages.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "windows/ConnectionSettings.h"

namespace app {
namespace {

// One value as a cell of the output: NULL empty, dates as T-SQL writes them, and
// no tab or line break that would split the row.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        text = moment.time() == QTime(0, 0)
                   ? moment.date().toString(Qt::ISODate)
                   : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'g', 15);
        break;
    default:
        text = value.toString();
    }
    text.replace(u'\t', u' ');
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

void printLine(const QStringList& cells)
{
    const QByteArray line = cells.join(u'\t').toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

} // namespace

int runSql(const CommandLine& commandLine, report::AppContext& context)
{
    const QString title = QStringLiteral("Error en la sentencia SQL");
    const QString iniPath = windows::reportIniPath(context.cDirectory);
    if (!QFileInfo::exists(iniPath)) {
        context.messages.error(QStringLiteral("No existe Report.ini en ") + context.cDirectory +
                                   QStringLiteral(" (tabulario --demo prepara uno)"),
                               title);
        return 2;
    }
    const windows::ConnectionSettings settings = windows::ConnectionSettings::read(iniPath);
    if (!settings.problem.isEmpty()) {
        context.messages.error(settings.problem, QStringLiteral("Fallo en de configuración"));
        return 2;
    }
    db::Conexion connection;
    try {
        connection.Open(settings.loginConnectionString(),
                        settings.connectOptions(context.cDirectory));
    } catch (const db::DbError& error) {
        context.messages.error(error.message(), QStringLiteral("Error en la conexión"));
        return 1;
    }
    try {
        db::Recordset recordset(&connection);
        recordset.setTimeout(settings.timeout);
        recordset.Open(commandLine.sqlText);
        if (recordset.isOpen() && recordset.fieldCount() > 0) {
            printLine(recordset.fieldNames());
            while (!recordset.Eof()) {
                QStringList cells;
                for (int i = 0; i < recordset.fieldCount(); ++i)
                    cells << cellText(recordset.Fields(i));
                printLine(cells);
                recordset.MoveNext();
            }
            recordset.Close();
        }
        std::fflush(stdout);
    } catch (const db::DbError& error) {
        std::fflush(stdout);
        context.messages.error(error.message(), title);
        return 1;
    }
    return 0;
}

} // namespace app
