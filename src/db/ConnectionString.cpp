/*
 * Turns an ADO connection string into what a back end opens. parseConnectionString splits it into
 * ordered key/value pairs with ODBC-style quoting. mapConnectionString then reads the provider:
 * SQLITE yields an absolute file path, MSDASQL copies the remaining pairs into an ODBC string, and
 * the SQL Server providers get a DSN-less string built by sqlServerString. Keys match without
 * regard to case, and every value written out passes through odbcValue, so separators inside a
 * value stay part of it.
 */
#include "db/ConnectionString.h"

#include "db/DbError.h"

#include <QDir>

namespace db {

namespace {

// Scans the pairs in string order and returns the first one whose key matches any alias, so "data
// source=b;server=a" yields b as the server. An absent key reads as an empty string, the same as
// an empty value.
QString valueOf(const QList<QPair<QString, QString>>& pairs,
                std::initializer_list<const char*> keys)
{
    for (const auto& [key, value] : pairs)
        for (const char* k : keys)
            if (key.compare(QLatin1StringView(k), Qt::CaseInsensitive) == 0)
                return value;
    return QString();
}

// Case is ignored for yes, true and sspi, but "1" must match exactly; anything else, including an
// empty value, counts as false.
bool isTrue(const QString& value)
{
    return value.compare(QLatin1StringView("yes"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1StringView("sspi"), Qt::CaseInsensitive) == 0 ||
           value == QLatin1StringView("1");
}

// SQLOLEDB must match whole or be followed by a dot. SQLNCLI and MSOLEDBSQL match as prefixes, so
// names such as SQLNCLI11 or MSOLEDBSQL19 pass.
bool isSqlServerProvider(const QString& provider)
{
    return provider.compare(QLatin1StringView("SQLOLEDB"), Qt::CaseInsensitive) == 0 ||
           provider.startsWith(QLatin1StringView("SQLOLEDB."), Qt::CaseInsensitive) ||
           provider.startsWith(QLatin1StringView("SQLNCLI"), Qt::CaseInsensitive) ||
           provider.startsWith(QLatin1StringView("MSOLEDBSQL"), Qt::CaseInsensitive);
}

// Matches a substring without regard to case, so a driver given as a path containing tdsodbc also
// counts as FreeTDS.
bool isFreeTds(const QString& driver)
{
    return driver.contains(QLatin1StringView("FreeTDS"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1StringView("tdsodbc"), Qt::CaseInsensitive);
}

// Each attribute ends with its own semicolon, so consecutive calls concatenate straight into a
// connection string.
QString attribute(const QString& key, const QString& value)
{
    return key + QLatin1Char('=') + odbcValue(value) + QLatin1Char(';');
}

QString sqlServerString(const QList<QPair<QString, QString>>& pairs, const ConnectOptions& options)
{
    QString server = valueOf(pairs, {"server", "data source", "address", "addr"});
    const QString database = valueOf(pairs, {"database", "initial catalog"});
    // A missing server is a configuration error; a missing database only leaves out the DATABASE
    // attribute below.
    if (server.isEmpty())
        throw DbError(QStringLiteral("Falta el servidor (server=) en la cadena de conexión."),
                      DbError::Cause::Configuration);
    // A blank or whitespace-only driver option falls back to the platform default; the name is
    // always used trimmed.
    const QString driver =
        options.odbcDriver.trimmed().isEmpty() ? defaultOdbcDriver() : options.odbcDriver.trimmed();
    const bool freeTds = isFreeTds(driver);
    QString port;
    if (freeTds) {
        // FreeTDS takes the port apart; "(local)" and "." mean this machine.
        const qsizetype comma = server.indexOf(QLatin1Char(','));
        // Example: "srv\SQL2019, 1500" splits into port 1500, host srv and instance SQL2019,
        // giving SERVER=srv\SQL2019;PORT=1500;.
        if (comma >= 0) {
            port = server.mid(comma + 1).trimmed();
            server = server.left(comma).trimmed();
        }
        QString host = server.section(QLatin1Char('\\'), 0, 0);
        const QString instance =
            server.contains(QLatin1Char('\\')) ? server.section(QLatin1Char('\\'), 1) : QString();
        if (host.compare(QLatin1StringView("(local)"), Qt::CaseInsensitive) == 0 ||
            host == QLatin1StringView(".") ||
            host.compare(QLatin1StringView("(localdb)"), Qt::CaseInsensitive) == 0)
            host = QStringLiteral("127.0.0.1");
        server = instance.isEmpty() ? host : host + QLatin1Char('\\') + instance;
        if (port.isEmpty() && instance.isEmpty())
            port = QStringLiteral("1433");
    }
    QString out = QStringLiteral("DRIVER={") + driver + QStringLiteral("};") +
                  attribute(QStringLiteral("SERVER"), server);
    // SERVER is always written; PORT and DATABASE appear only when they are non-empty.
    if (!port.isEmpty())
        out += attribute(QStringLiteral("PORT"), port);
    if (!database.isEmpty())
        out += attribute(QStringLiteral("DATABASE"), database);
    const QString trusted = valueOf(pairs, {"trusted_connection", "integrated security"});
    // Integrated security replaces the user and password entirely. Otherwise UID and PWD are
    // always written, even when empty: a string without a uid gives "UID=;".
    if (isTrue(trusted)) {
        out += QStringLiteral("Trusted_Connection=Yes;");
    } else {
        out += attribute(QStringLiteral("UID"), valueOf(pairs, {"uid", "user id", "user"}));
        out += attribute(QStringLiteral("PWD"), valueOf(pairs, {"pwd", "password"}));
    }
    if (freeTds) {
        // Without an explicit protocol version FreeTDS ignores the login time-out
        // and a silent server hangs the open for minutes.
        const QString version = options.tdsVersion.trimmed().isEmpty()
                                    ? QStringLiteral("7.4")
                                    : options.tdsVersion.trimmed();
        out += attribute(QStringLiteral("TDS_Version"), version);
        out += QStringLiteral("ClientCharset=UTF-8;");
    }
    // Either alias is forwarded as APP, and only when it is non-empty.
    const QString application = valueOf(pairs, {"application name", "app"});
    if (!application.isEmpty())
        out += attribute(QStringLiteral("APP"), application);
    return out;
}

} // namespace

// Walks the text one pair at a time. The key runs up to the next '='. The value is either opened
// by a brace, a double quote or a single quote, or it runs to the next ';'. A quoted value ends at
// its first undoubled closing character and keeps its blanks. Example: pwd={a;}}b}x; gives a;}b,
// with the trailing x dropped.
QList<QPair<QString, QString>> parseConnectionString(const QString& text)
{
    QList<QPair<QString, QString>> pairs;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Text after the last '=' that holds no '=' of its own is ignored.
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        if (eq < 0)
            break;
        const QString key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        // Blanks after '=' are skipped, so a quote that follows them still opens a quoted value.
        while (j < n && text[j].isSpace())
            ++j;
        QString value;
        if (j < n && (text[j] == u'{' || text[j] == u'"' || text[j] == u'\'')) {
            // A brace closes with '}'; a quote closes with the same quote character.
            const QChar close = text[j] == u'{' ? u'}' : text[j];
            ++j;
            while (j < n) {
                if (text[j] == close) {
                    if (j + 1 < n && text[j + 1] == close) { // doubled: the character itself
                        value += close;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text[j++];
            }
            // Whatever follows the closing character before the next ';' is discarded.
            const qsizetype semi = text.indexOf(QLatin1Char(';'), j);
            i = semi < 0 ? n : semi + 1;
        } else {
            const qsizetype semi = text.indexOf(QLatin1Char(';'), j);
            value = text.mid(j, (semi < 0 ? n : semi) - j).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        // Pairs with an empty key, such as "=x", are dropped. Duplicate keys are all kept, and
        // valueOf takes the first of them.
        if (!key.isEmpty())
            pairs.append({key, value});
    }
    return pairs;
}

// Leaves a plain value alone; otherwise it wraps the value in braces and doubles each '}'. For
// example "a}b" becomes {a}}b} and " x" becomes { x}. An empty value needs no braces and stays
// empty.
QString odbcValue(const QString& value)
{
    // A value that begins with a quote would be read as a quoted one.
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                             value.contains(QLatin1Char('}')) || value.trimmed() != value ||
                             value.startsWith(QLatin1Char('"')) ||
                             value.startsWith(QLatin1Char('\''));
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1StringView("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString defaultOdbcDriver()
{
#ifdef Q_OS_WIN
    // Chosen when building: Windows builds use the system driver name, and all others use FreeTDS.
    return QStringLiteral("SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

ConnectionTarget mapConnectionString(const QString& adoConnectionString,
                                     const ConnectOptions& options)
{
    const auto pairs = parseConnectionString(adoConnectionString);
    // A missing provider reads as empty. It matches none of the branches below and ends in the
    // unsupported-provider error.
    const QString provider = valueOf(pairs, {"provider"});
    ConnectionTarget target;
    if (provider.compare(QLatin1StringView("SQLITE"), Qt::CaseInsensitive) == 0) {
        // Takes whichever of database= or data source= comes first in the string.
        const QString file = valueOf(pairs, {"database", "data source"});
        if (file.isEmpty())
            throw DbError(QStringLiteral("Falta el archivo de la base de datos (database=) en la "
                                         "cadena de conexión."),
                          DbError::Cause::Configuration);
        QString path = file;
        // Backslashes become slashes, and a relative path joins the program directory. For example
        // "datos\app.db" under /opt/app becomes /opt/app/datos/app.db, with cleanPath removing any
        // . and .. segments.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QDir::isRelativePath(path))
            path = QDir(options.programDirectory.isEmpty() ? QDir::currentPath()
                                                           : options.programDirectory)
                       .filePath(path);
        target.kind = ConnectionTarget::Kind::Sqlite;
        target.sqlitePath = QDir::cleanPath(path);
        return target;
    }
    if (provider.compare(QLatin1StringView("MSDASQL"), Qt::CaseInsensitive) == 0) {
        // The OLE DB provider for ODBC: everything but the provider goes to ODBC.
        QString out;
        // Each pair except provider and OLE DB Services is copied in order with its key as
        // written. The driver value is put in braces as it stands, while every other value goes
        // through odbcValue. For example "provider=MSDASQL;driver=FreeTDS;server=db" gives
        // "driver={FreeTDS};server=db;".
        for (const auto& [key, value] : pairs)
            if (key.compare(QLatin1StringView("provider"), Qt::CaseInsensitive) != 0 &&
                key.compare(QLatin1StringView("OLE DB Services"), Qt::CaseInsensitive) != 0)
                out += key.compare(QLatin1StringView("driver"), Qt::CaseInsensitive) == 0
                           ? key + QStringLiteral("={") + value + QStringLiteral("};")
                           : attribute(key, value);
        target.kind = ConnectionTarget::Kind::Odbc;
        target.odbcConnectionString = out;
        return target;
    }
    // Only the SQLOLEDB, SQLNCLI and MSOLEDBSQL names get this far without throwing.
    if (!isSqlServerProvider(provider))
        throw DbError(
            QStringLiteral("Proveedor de base de datos no soportado: \"%1\".").arg(provider),
            DbError::Cause::Configuration);
    target.kind = ConnectionTarget::Kind::SqlServer;
    target.odbcConnectionString = sqlServerString(pairs, options);
    return target;
}

} // namespace db
