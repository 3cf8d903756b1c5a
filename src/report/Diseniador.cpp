/*
 * Opens the engine's layout designer for a listing (kind 1) or a badge (kind 2). It builds the
 * layout path and uses the injected calls, or, when there are none, a wrapper over oMotorRep that
 * lives only for this call. It then sets the run options, declares the catalog through oCampos,
 * and opens the designer. For any other kind the options are still set, but nothing is declared
 * and no designer opens; the result is true either way.
 */
#include "report/Diseniador.h"

#include "report/AppContext.h"
#include "base/XAppData.h"
#include "report/CrearDatos.h"
#include "report/EngineCalls.h"
#include "report/TMotorReportes.h"

namespace report {

Diseniador::Diseniador(report::AppContext& context, EngineCalls* calls)
    : m_context(context), m_calls(calls)
{
}

// For example, "alta.rep" gives "alta.LST" for kind 1 and "alta.GAF" for kind 2. A name shorter
// than four characters is dropped entirely, so "abc" gives ".LST".
QString Diseniador::layoutFileName(int kind, const QString& chosen)
{
    return chosen.left(std::max<qsizetype>(0, chosen.size() - 4)) +
           (kind == 1 ? QStringLiteral(".LST") : QStringLiteral(".GAF"));
}

bool Diseniador::AbreDiseyador(int kind, const QString& file, QObject* parent)
{
    // With no chosen file nothing happens, and cRepFile keeps its previous value.
    if (file.isEmpty())
        return true;
    cRepFile = layoutFileName(kind, file);

    base::XAppData& data = m_context.appData;
    std::unique_ptr<EngineCalls> motorCalls;
    if (!m_calls)
        motorCalls = callsOn(*data.oMotorRep);
    EngineCalls& engine = m_calls ? *m_calls : *motorCalls;

    setRunOptions(engine);
    engine.SetPrinterDefaultsDir(QStringLiteral(".\\tmp"));

    // The catalog is declared after setRunOptions has emptied the lists and before DefineLayout,
    // so the designer opens with the catalog already declared.
    if (kind == 1) {
        data.oCampos->CreaVarListado();
        data.oCampos->CreaCamposListadoV();
        engine.DefineLayout(parent, QStringLiteral("Diseñador de reportes"),
                            TMotorReportes::kListProject, cRepFile);
    } else if (kind == 2) {
        data.oCampos->CreaCamposGafetteV();
        engine.DefineLayout(parent, QStringLiteral("Diseñador gafetes"),
                            TMotorReportes::kLabelProject, cRepFile);
    }
    return true;
}

} // namespace report
