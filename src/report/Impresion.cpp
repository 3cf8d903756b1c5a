#include "report/Impresion.h"

#include "report/AppContext.h"
#include "base/Messages.h"
#include "base/Profile.h"
#include "base/XAppData.h"
#include "db/Recordset.h"
#include "engine/Result.h"
#include "report/CrearDatos.h"
#include "report/EngineCalls.h"
#include "report/GroupOrder.h"
#include "report/TMotorReportes.h"

namespace report {

namespace {

// A record refused this many times running can never fit: feeding stops
// instead of breaking pages for ever. In a grouped listing a record may be
// refused more than once by right (the footers of the groups it ends, then a
// new page for the group it starts), and the engine places anything on an
// empty page, so a few refusals are ordinary.
constexpr int kMaxRepeats = 4;

// Ends the engine's job however the run leaves (a database error while feeding
// included), so the next run starts clean.
class JobGuard final
{
public:
    explicit JobGuard(EngineCalls& engine) : m_engine(engine) {}
    ~JobGuard()
    {
        if (m_open) {
            try {
                m_engine.PrintEnd(0);
            } catch (...) {
            }
        }
    }
    JobGuard(const JobGuard&) = delete;
    JobGuard& operator=(const JobGuard&) = delete;
    int end()
    {
        m_open = false;
        return m_engine.PrintEnd(0);
    }

private:
    EngineCalls& m_engine;
    bool m_open = true;
};

int numberOf(const QVariant& value)
{
    return value.toString().trimmed().toInt();
}

} // namespace

Impresion::Impresion(report::AppContext& context, EngineCalls* calls)
    : m_context(context), m_calls(calls)
{
}

QString Impresion::CreaOrderBy(const SortRows& order) const
{
    return orderByClause(order);
}

bool Impresion::AbreImpresion(int kind, const QString& file, const SortRows& order,
                              const QString& condition, const QString& payrolls, QObject* parent)
{
    const Outcome outcome = print(kind, file, order, condition, payrolls, parent);
    return outcome != Outcome::NotStarted && outcome != Outcome::Cancelled;
}

Impresion::Outcome Impresion::print(int kind, const QString& file, const SortRows& order,
                                    const QString& condition, const QString& payrolls,
                                    QObject* parent)
{
    base::XAppData& data = m_context.appData;
    // Only the two kinds of layout have a catalog and a project type.
    if (file.isEmpty() || (kind != kListado && kind != kGafette))
        return Outcome::NothingToPrint;

    cRepFile = file;
    const QString used = base::profile::getEntry(cRepFile, QStringLiteral("UsedIdentifiers"),
                                                 QStringLiteral("Fields"), "Hoals");
    const QString base = cRepFile.left(cRepFile.size() - 4).trimmed();
    db::Recordset recordset(data.oOdbc.get());
    recordset.setCursorType(db::Recordset::adOpenKeyset);
    if (kind == kListado) {
        // Only the columns the layout's records read come out of the database.
        recordset.setColumnsUsed(data.oCampos->planListingRun(cRepFile, used));
    }
    recordset.Open(rowsQuery(kind, used, order, condition, payrolls));
    int total = 0;
    if (kind == kListado) {
        total = recordset.RecordCount();
    } else {
        if (recordset.Eof()) {
            recordset.Close();
            m_context.messages.error(
                QStringLiteral("Ninguno de los trabajadores cumple con las condiciones"),
                QStringLiteral("No se encontro ningun registro"));
            return Outcome::NoMatch;
        }
        total = recordset.Fields(QStringLiteral("TotalRecords")).toInt();
    }

    std::unique_ptr<EngineCalls> motorCalls;
    if (!m_calls)
        motorCalls = callsOn(*data.oMotorRep);
    EngineCalls& engine = m_calls ? *m_calls : *motorCalls;

    startJob(engine, kind, parent);
    JobGuard job(engine);
    setOutputs(engine, base);

    int r = engine.PrintOptionsDialog(parent, QStringLiteral("Parámetros de impresion"));
    const int destination = engine.PrintGetOption(kDestinationOption);
    if (r != 0) {
        // End the job and release the rows, so that the next run starts clean. A
        // job the engine could not start (an unreadable layout) ends here too; the
        // engine has said why.
        job.end();
        recordset.Close();
        return r == engine::result::kCancelled ? Outcome::Cancelled : Outcome::NotStarted;
    }
    if (destination == kPreview)
        engine.PreviewSetTempPath(m_folders.tempPath);

    r = feedRecords(engine, kind, recordset, used, total);
    const int ended = job.end();
    recordset.Close();

    if (r == 0 && destination == kPreview) {
        engine.PreviewDisplay(base + QStringLiteral(".PRV"), m_folders.tempPath, parent);
        engine.PreviewDeleteFiles(base, m_folders.tempPath);
    }
    return r == 0 && ended == 0 ? Outcome::Done : Outcome::Stopped;
}

QString Impresion::rowsQuery(int kind, const QString& used, const SortRows& order,
                             const QString& condition, const QString& payrolls) const
{
    // The company number and the fiscal year come from the database and enter
    // the SQL as numbers.
    const base::XAppData& data = m_context.appData;
    if (kind == kListado) {
        ListingQueryInput input{
            used,           data.cNiveles, data.cJoinNiveles, numberOf(data.aEmpresa.value(4)),
            data.lAvi_Imss, condition,     CreaOrderBy(order)};
        // A grouped listing sorts by its groups first, so that each comes whole.
        const QStringList groups = groupSortColumns(cRepFile, int(data.aNiveles.size()));
        if (!groups.isEmpty())
            input.orderBy =
                groupedOrderBy(groupSortTerms(groups, listingQuery(input)), input.orderBy);
        return listingQuery(input);
    }
    return badgeQuery(numberOf(data.aEmpresa.value(0)), payrolls, CreaOrderBy(order));
}

// Empty field and variable lists, the layout's catalog, then the job with its
// progress box. Its result is not examined here: a job the engine could not
// start answers the options dialog with the failure.
void Impresion::startJob(EngineCalls& engine, int kind, QObject* parent)
{
    CrearDatos& campos = *m_context.appData.oCampos;
    setRunOptions(engine);
    if (kind == kListado) {
        campos.CreaVarListado();
        campos.CreaCamposListadoV();
        engine.PrintWithBoxStart(TMotorReportes::kListProject, cRepFile, 512, 2, parent,
                                 QStringLiteral("Previsualizar"));
    } else {
        campos.CreaCamposGafetteV();
        engine.PrintWithBoxStart(TMotorReportes::kLabelProject, cRepFile, 512, 2, parent,
                                 QStringLiteral("Previsualizar"));
    }
}

void Impresion::setOutputs(EngineCalls& engine, const QString& base)
{
    engine.PrintSetOption(kDestinationOption, kPreview);
    engine.SetOptionString(18, QStringLiteral("PRN;PRV;RTF;PDF;XLS;HTML"));
    const QString exportFile = m_folders.exportFile.isEmpty() ? base : m_folders.exportFile;
    engine.XSetParameter(1, QString(), QStringLiteral("Resolution"), QStringLiteral("96"));
    engine.XSetParameter(1, QString(), QStringLiteral("Export.Path"), m_folders.exportPath);
    engine.XSetParameter(1, QString(), QStringLiteral("Export.File"), exportFile);
    engine.XSetParameter(1, QString(), QStringLiteral("Export.ShowResult"),
                         m_folders.showResult ? QStringLiteral("1") : QStringLiteral("0"));
    if (!m_folders.outputFile.isEmpty())
        engine.XSetParameter(1, QString(), QStringLiteral("Export.OutputFile"),
                             m_folders.outputFile);
}

// Feeds every row: a listing's first Print, then the record's fields or
// variables and PrintFields (listing) or Print (badge) per row, the same row
// again after a page break, and a listing's PrintFieldsEnd. Returns the last
// engine result; feeding stops at the first that is neither 0 nor a page break.
int Impresion::feedRecords(EngineCalls& engine, int kind, db::Recordset& rows, const QString& used,
                           int total)
{
    CrearDatos& campos = *m_context.appData.oCampos;
    int r = kind == kListado ? engine.Print() : 0;
    if (!rows.Eof())
        rows.MoveFirst();
    int done = 0;
    int repeats = 0;
    while (r == 0 && !rows.Eof()) {
        if (kind == kListado) {
            campos.CreaCamposListadoLL(rows, used);
            r = engine.PrintFields();
        } else {
            campos.CreaCamposGafetteLL(rows, used);
            r = engine.Print();
        }
        if (r == kRepeatRecord) {
            // The record did not fit: break the page and feed it again.
            if (++repeats > kMaxRepeats)
                break;
            r = engine.Print();
            continue;
        }
        repeats = 0;
        rows.MoveNext();
        ++done;
        engine.PrintSetBoxText(QStringLiteral("Imprimiendo"), total > 0 ? 100 * done / total : 100);
    }
    if (kind == kListado) {
        do {
            r = engine.PrintFieldsEnd();
        } while (r == kRepeatRecord);
    }
    return r;
}

} // namespace report
