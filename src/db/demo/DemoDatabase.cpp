/*
 * Builds the demo payroll database file and supplies the fixed demo sign-ins and company numbers.
 * createDemoDatabase first deletes any old file and its journal, WAL and SHM companions. It then
 * runs the T-SQL schema, split at GO lines, through Conexion, and closes that connection.
 * DemoGenerator then writes every row through SqliteBulkWriter, and the rows are committed before
 * any queued photo is drawn. asStoredByOem gives the text that results when a string is encoded as
 * CP850 and those bytes are read back as Windows-1252.
 */
#include "DemoDatabase.h"

#include <iconv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/CodePage.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/demo/DemoGenerator.h"
#include "db/demo/DemoPhotos.h"
#include "db/demo/SqliteBulkWriter.h"

namespace db::demo {

QList<DemoUser> demoUsers()
{
    // The CADUCO entry's expiry lies before the generator's fixed today, so that sign-in is
    // already expired. SINCLAVE's null QString means its stored password is NULL.
    const QDate forever(2099, 12, 31);
    return {{u"DEMO"_qs, u"demo"_qs, forever, u"Usuario de demostración"_qs},
            {u"NOMINAS"_qs, u"Año2026"_qs, forever, u"Auxiliar de nóminas"_qs},
            {u"CADUCO"_qs, u"caduco"_qs, QDate(2020, 1, 31), u"Vigencia vencida"_qs},
            {u"SINCLAVE"_qs, QString(), forever, u"Sin contraseña grabada"_qs}};
}

// The numbers follow the order of DemoGenerator::companies().
QList<int> demoCompanies()
{
    QList<int> numbers;
    for (const CompanyDef& company : DemoGenerator::companies())
        numbers << company.empresa;
    return numbers;
}

// A batch ends at a line holding only GO, in any case. Batches are trimmed, and a batch that is
// empty or holds only whitespace is dropped, so "GO\nGO" yields nothing. Text after the last GO is
// still kept as a batch. Only whole-line "--" comments are removed; a comment after code on the
// same line is sent with the code.
QStringList splitBatches(const QString& script)
{
    QStringList batches;
    QString current;
    static const QRegularExpression go(u"^\\s*GO\\s*$"_qs,
                                       QRegularExpression::CaseInsensitiveOption);
    // After splitting on '\n', CRLF lines keep a trailing '\r'. The \s* in the pattern absorbs it,
    // so "GO\r" still ends a batch.
    for (const QString& line : script.split(u'\n')) {
        if (go.match(line).hasMatch()) {
            if (!current.trimmed().isEmpty())
                batches << current.trimmed();
            current.clear();
            continue;
        }
        // Whole-line comments stay out of the statements sent.
        if (line.trimmed().startsWith(u"--"))
            continue;
        current += line + u'\n';
    }
    if (!current.trimmed().isEmpty())
        batches << current.trimmed();
    return batches;
}

QStringList schemaStatements()
{
    QFile file(u":/demo/schema.sql"_qs);
    // The schema comes from a Qt resource. If the resource is missing, a DbError is thrown before
    // the database is touched.
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(u"No se encontró el esquema de la base de datos de demostración"_qs);
    return splitBatches(QString::fromUtf8(file.readAll()));
}

QString asStoredByOem(const QString& text)
{
    bool plain = true;
    for (QChar c : text)
        plain = plain && c.unicode() < 128;
    // Pure ASCII text is identical in both code pages, so it skips iconv.
    if (plain)
        return text;
    iconv_t cd = iconv_open("CP850", "UTF-8");
    // If the converter cannot be opened or the conversion fails, the text is returned unchanged
    // rather than throwing.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return text;
    QByteArray in = text.toUtf8();
    // CP850 needs at most one byte per UTF-8 input byte, so this buffer is always large enough.
    QByteArray out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == size_t(-1))
        return text;
    // Only the bytes iconv actually wrote are kept; outLeft is the unused tail.
    out.truncate(out.size() - qsizetype(outLeft));
    return base::codepage::fromWindows1252(out);
}

DemoGenerator::DemoGenerator(SqliteBulkWriter& out, const DemoOptions& options)
    : m_out(out), m_options(options), m_random(options.seed), m_today(2026, 11, 30), m_year(2026)
{
}

void DemoGenerator::insert(const QString& table, const std::vector<QVariant>& values)
{
    m_out.insert(table, values);
    // Every row passes through here, so the summary's row count covers all tables.
    ++m_summary.rows;
}

QDate DemoGenerator::dateBetween(const QDate& from, const QDate& to)
{
    // An empty or reversed range returns from without drawing, so the random stream is not
    // advanced.
    if (to <= from)
        return from;
    return from.addDays(m_random.between(0, int(from.daysTo(to))));
}

DemoSummary DemoGenerator::run()
{
    writeUsers();
    writeSharedCatalogs();
    // A negative employee count is treated as zero.
    const int total = std::max(0, m_options.employees);
    int remaining = total;
    int lastWithStaff = 0;
    // The last company with a nonzero share later receives whatever is left, so integer rounding
    // never loses employees.
    for (const CompanyDef& company : companies()) {
        if (company.sharePercent > 0)
            lastWithStaff = company.empresa;
    }
    for (const CompanyDef& company : companies()) {
        // Catalogs are written even for companies with no share of employees.
        const CompanyCatalog catalog = writeCompany(company);
        if (company.sharePercent == 0)
            continue;
        // With 200 employees and shares 50/30/20, the counts are 100, 60 and the remaining 40.
        // With 7 employees and shares 50/50, the counts are 3 and then 4.
        const int count = company.empresa == lastWithStaff
                              ? remaining
                              : std::min(remaining, total * company.sharePercent / 100);
        remaining -= count;
        writeEmployees(catalog, count);
    }
    return m_summary;
}

DemoSummary createDemoDatabase(const QString& databaseFile, const DemoOptions& options)
{
    const QFileInfo info(databaseFile);
    QDir().mkpath(info.absolutePath());
    // The old database and its SQLite companion files are removed first. Any file that exists but
    // cannot be deleted aborts with a DbError.
    for (const QString& suffix : {u""_qs, u"-journal"_qs, u"-wal"_qs, u"-shm"_qs}) {
        QFile stale(info.absoluteFilePath() + suffix);
        if (stale.exists() && !stale.remove())
            throw DbError(u"No se pudo reemplazar la base de datos "_qs + databaseFile + u": "_qs +
                          stale.errorString());
    }
    // The schema goes through the program's own connection and T-SQL translator,
    // so the demo proves the same script would load into SQL Server.
    {
        // This scope closes the schema connection before SqliteBulkWriter opens the same file.
        Conexion connection;
        ConnectOptions connect;
        connect.programDirectory = info.absolutePath();
        connect.createDatabase = true;
        connection.Open(u"provider=SQLITE;server=(local);database="_qs + info.absoluteFilePath(),
                        connect);
        for (const QString& sql : schemaStatements())
            connection.Execute(sql);
        connection.Close();
    }

    SqliteBulkWriter writer(info.absoluteFilePath());
    DemoGenerator generator(writer, options);
    DemoSummary summary = generator.run();
    // Rows are committed before photos are drawn, so a photo failure cannot affect the database.
    writer.commit();

    if (!options.photoDirectory.isEmpty()) {
        QDir folder(options.photoDirectory);
        folder.mkpath(u"."_qs);
        // Only photos that drawPhoto reports as drawn are counted in the summary.
        for (const PhotoJob& job : generator.photos()) {
            if (drawPhoto(folder.filePath(job.fileName), job.initials, job.male, job.tint))
                ++summary.photos;
        }
    }
    return summary;
}

} // namespace db::demo
