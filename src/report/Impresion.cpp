#include "report/Impresion.h"

#include "report/AppContext.h"
#include "base/Messages.h"
#include "base/Profile.h"
#include "base/XAppData.h"
#include "db/Recordset.h"
#include "report/CrearDatos.h"
#include "report/EngineCalls.h"
#include "report/TMotorReportes.h"

namespace report {

namespace {

// A record refused this many times running (each time after a fresh page) can
// never fit: feeding stops instead of breaking pages for ever.
constexpr int kMaxRepeats = 2;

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
    base::XAppData& data = m_context.appData;
    db::Recordset recordset(data.oOdbc.get());
    // Only the two kinds of layout have a catalog and a project type.
    if (file.isEmpty() || (kind != kListado && kind != kGafette))
        return true;

    cRepFile = file;
    const QString used = base::profile::getEntry(cRepFile, QStringLiteral("UsedIdentifiers"),
                                                 QStringLiteral("Fields"), "Hoals");
    const QString base = cRepFile.left(cRepFile.size() - 4).trimmed();
    const QString orderBy = CreaOrderBy(order);
    recordset.setCursorType(db::Recordset::adOpenKeyset);

    // The company number and the fiscal year come from the database and enter
    // the SQL as numbers.
    const int empresa = numberOf(data.aEmpresa.value(0));
    int total = 0;
    if (kind == kListado) {
        recordset.Open(
            listingQuery({used, data.cNiveles, data.cJoinNiveles, numberOf(data.aEmpresa.value(4)),
                          data.lAvi_Imss, condition, orderBy}));
        total = recordset.RecordCount();
    } else {
        recordset.Open(badgeQuery(empresa, payrolls, orderBy));
        if (recordset.Eof()) {
            recordset.Close();
            m_context.messages.error(
                QStringLiteral("Ninguno de los trabajadores cumple con las condiciones"),
                QStringLiteral("No se encontro ningun registro"));
            return true;
        }
        total = recordset.Fields(QStringLiteral("TotalRecords")).toInt();
    }

    std::unique_ptr<EngineCalls> motorCalls;
    if (!m_calls)
        motorCalls = callsOn(*data.oMotorRep);
    EngineCalls& engine = m_calls ? *m_calls : *motorCalls;
    CrearDatos& campos = *data.oCampos;

    setRunOptions(engine);
    int done = 0;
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
    JobGuard job(engine);

    engine.PrintSetOption(kDestinationOption, kPreview);
    engine.SetOptionString(18, QStringLiteral("PRN;PRV;RTF;PDF;XLS;HTML"));
    const QString exportFile = m_folders.exportFile.isEmpty() ? base : m_folders.exportFile;
    engine.XSetParameter(1, QString(), QStringLiteral("Resolution"), QStringLiteral("96"));
    engine.XSetParameter(1, QString(), QStringLiteral("Export.Path"), m_folders.exportPath);
    engine.XSetParameter(1, QString(), QStringLiteral("Export.File"), exportFile);
    engine.XSetParameter(1, QString(), QStringLiteral("Export.ShowResult"),
                         m_folders.showResult ? QStringLiteral("1") : QStringLiteral("0"));

    int r = engine.PrintOptionsDialog(parent, QStringLiteral("Parámetros de impresion"));
    const int destination = engine.PrintGetOption(kDestinationOption);
    if (r != 0) {
        // Cancelled: end the job and release the rows (the guard and the
        // recordset's scope), so that the next run starts clean.
        job.end();
        recordset.Close();
        return false;
    }
    if (destination == kPreview)
        engine.PreviewSetTempPath(m_folders.tempPath);

    if (kind == kListado)
        r = engine.Print();

    if (!recordset.Eof())
        recordset.MoveFirst();
    int repeats = 0;
    while (r == 0 && !recordset.Eof()) {
        if (kind == kListado) {
            campos.CreaCamposListadoLL(recordset, used);
            r = engine.PrintFields();
        } else {
            campos.CreaCamposGafetteLL(recordset, used);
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
        recordset.MoveNext();
        ++done;
        engine.PrintSetBoxText(QStringLiteral("Imprimiendo"), total > 0 ? 100 * done / total : 100);
    }

    if (kind == kListado) {
        do {
            r = engine.PrintFieldsEnd();
        } while (r == kRepeatRecord);
    }
    job.end();
    recordset.Close();

    if (r == 0 && destination == kPreview) {
        engine.PreviewDisplay(base + QStringLiteral(".PRV"), m_folders.tempPath, parent);
        engine.PreviewDeleteFiles(base, m_folders.tempPath);
    }
    return true;
}

} // namespace report
