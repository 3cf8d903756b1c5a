/*
 * Runs one print or export job from command-line options with no window. run checks the request
 * first (layout file and its kind, target, period, first label, sort fields), so a bad request
 * ends with kBadRequest before any database work. It then signs in, enters the company, builds the
 * payroll selection and filter text, installs a BatchEngineUi as the report engine's interface and
 * prints. The exit code comes from whichever step stopped the job, and an export counts as written
 * only when the engine recorded a file that exists.
 */
#include "app/BatchPrint.h"

#include <QDir>
#include <QFileInfo>

#include "report/AppContext.h"
#include "app/BatchEngineUi.h"
#include "app/Commands.h"
#include "base/Messages.h"
#include "base/WinPath.h"
#include "base/XAppData.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "engine/Layout.h"
#include "engine/LayoutFile.h"
#include "report/CrearDatos.h"
#include "report/Impresion.h"
#include "report/TMotorReportes.h"
#include "windows/CompanySelection.h"
#include "windows/FieldCatalogs.h"
#include "windows/FilterConditions.h"
#include "windows/LoginLogic.h"
#include "windows/PayrollTypes.h"
#include "windows/SortList.h"

namespace app {

namespace {

const QString kTitle = QStringLiteral("Impresión sin ventanas");

} // namespace

int runPrint(const CommandLine& commandLine, report::AppContext& context)
{
    return BatchPrint(context, commandLine.print).run();
}

BatchPrint::BatchPrint(report::AppContext& context, PrintRequest request)
    : m_context(context), m_request(std::move(request))
{
}

bool BatchPrint::fail(const QString& text)
{
    m_context.messages.error(text, kTitle);
    return false;
}

int BatchPrint::layoutKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    // The suffix is compared ignoring case, so "plantilla.gaf" gives kGafette; any other suffix,
    // or none, gives 0, which run refuses.
    if (suffix.compare(u"LST", Qt::CaseInsensitive) == 0)
        return report::Impresion::kListado;
    if (suffix.compare(u"GAF", Qt::CaseInsensitive) == 0)
        return report::Impresion::kGafette;
    return 0;
}

report::SortRows BatchPrint::sortRows(int kind, const QStringList& shownTexts, QString* unknown)
{
    const QList<windows::SortField>& catalog = kind == report::Impresion::kGafette
                                                   ? windows::catalogs::badgeSortFields()
                                                   : windows::catalogs::listingSortFields();
    windows::SortList list;
    for (const QString& text : shownTexts) {
        // Headings are skipped; a text matches a field whose campo equals it once both are
        // trimmed, ignoring case, so " Nombre " matches "NOMBRE".
        const auto found = std::find_if(catalog.begin(), catalog.end(), [&](const auto& field) {
            return !field.isHeading() &&
                   field.campo.trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0;
        });
        // The first unmatched text is handed back through unknown with an empty list; callers must
        // test unknown, because no texts at all also give an empty list.
        if (found == catalog.end()) {
            if (unknown)
                *unknown = text;
            return {};
        }
        list.add(*found);
    }
    report::SortRows rows;
    for (const windows::SortField& field : list.rows())
        rows.append(field.toRow());
    return rows;
}

bool BatchPrint::firstLabelFits(const QString& layoutPath, int kind)
{
    // Labels per sheet belong to badge layouts, so the option is refused for listings.
    if (kind != report::Impresion::kGafette)
        return fail(QStringLiteral("--desde-etiqueta se aplica a los gafetes (*.GAF)"));
    engine::Layout layout;
    QString error;
    if (!engine::layoutfile::load(layoutPath, &layout, &error))
        return fail(QStringLiteral("No se puede leer el formato:\n") + error);
    const int perSheet = layout.labels.perPage();
    // Only the upper bound is checked here, since the caller and the parser already require a
    // positive number; with 12 labels per sheet, 13 is refused with "12 etiquetas", and with one
    // label the text reads "una etiqueta".
    if (m_request.desdeEtiqueta > perSheet)
        return fail(QStringLiteral("--desde-etiqueta debe estar entre 1 y %1: el formato tiene %2 "
                                   "por hoja")
                        .arg(perSheet)
                        .arg(perSheet == 1 ? QStringLiteral("una etiqueta")
                                           : QStringLiteral("%1 etiquetas").arg(perSheet)));
    return true;
}

int BatchPrint::signIn()
{
    // A blank user is refused before the database is touched.
    if (m_request.usuario.trimmed().isEmpty()) {
        fail(QStringLiteral("Indique el usuario con --usuario NOMBRE"));
        return kNotSignedIn;
    }
    base::XAppData& data = m_context.appData;
    // The trimmed name is stored in the application data, and ClickBtnAcceder is then called with
    // that stored name and an empty password.
    data.AddData(QStringLiteral("cUsuNom"), m_request.usuario.trimmed());
    // Every sign-in installs the badge procedure afresh, as the login window does.
    windows::LoginLogic login(m_context, {{}, [&data] { db::Actualizadb(*data.oRs); }, {}});
    login.inicia();
    // The login's own messages already say why a sign-in was refused; one that
    // never reached the users (configuration, server, database) is not a refusal.
    switch (login.ClickBtnAcceder(data.cUsuNom, QString())) {
    case windows::LoginLogic::Outcome::SignedIn:
        return kWritten;
    case windows::LoginLogic::Outcome::NotCounted:
        return kNoDatabase;
    case windows::LoginLogic::Outcome::Refused:
        break;
    }
    return kNotSignedIn;
}

bool BatchPrint::enterCompany()
{
    windows::CompanySelection selection(m_context);
    selection.InitialWnd();
    const QList<QVariantList>& companies = selection.aEmpresas();
    for (qsizetype row = 0; row < companies.size(); ++row) {
        // The first column holds the company number as text, so " 7" matches --empresa 7; text
        // that does not convert gives 0 and matches no positive company number.
        if (companies[row].value(0).toString().trimmed().toInt() == m_request.empresa)
            return selection.ClickEntrar(int(row), QDir::currentPath());
    }
    return fail(
        QStringLiteral("La empresa %1 no existe o no tiene empleados").arg(m_request.empresa));
}

int BatchPrint::run()
{
    // What to print and where, before anything is opened.
    const QString layout =
        QFileInfo(base::winpath::resolve(m_request.layout, QDir::currentPath())).absoluteFilePath();
    const int kind = layoutKind(layout);
    if (!QFileInfo(layout).isFile()) {
        fail(QStringLiteral("No se encontro el archivo del formato: %1").arg(layout));
        return kBadRequest;
    }
    if (kind == 0) {
        fail(QStringLiteral("El formato debe ser un listado (*.LST) o un gafette (*.GAF): %1")
                 .arg(layout));
        return kBadRequest;
    }
    engine::Target target = engine::Target::Pdf;
    // Codes that targetFromCode does not know are refused, and so is Preview, which has no window
    // to show in.
    if (!engine::targetFromCode(m_request.destino, &target) || target == engine::Target::Preview) {
        fail(QStringLiteral("Destino no válido: %1").arg(m_request.destino));
        return kBadRequest;
    }
    const windows::Period period{m_request.desde, m_request.hasta};
    // A period with either date set differs from the empty one and is refused for badges.
    if (kind == report::Impresion::kGafette && period != windows::Period{}) {
        // The badge procedure selects by payroll type only.
        fail(QStringLiteral("El periodo (--desde, --hasta) no se aplica a los gafetes"));
        return kBadRequest;
    }
    // The first label is checked only when given, which means reading the layout file.
    if (m_request.desdeEtiqueta > 0 && !firstLabelFits(layout, kind))
        return kBadRequest;
    QString unknown;
    const report::SortRows order = sortRows(kind, m_request.orden, &unknown);
    if (!unknown.isEmpty()) {
        fail(QStringLiteral("No hay ningún campo de orden \"%1\" para este formato").arg(unknown));
        return kBadRequest;
    }

    // Any code other than kWritten is a refusal and becomes the exit code.
    if (const int refused = signIn(); refused != kWritten)
        return refused;
    if (!enterCompany())
        return kNotSignedIn;

    // Payroll types: those given, else every type the company has (as the main
    // window starts); the status as given, else "Vigentes".
    base::XAppData& data = m_context.appData;
    // The company code is taken from aEmpresa, which is filled once the company has been entered.
    const QString empresa = data.aEmpresa.value(0).toString();
    windows::PayrollTypes payrolls;
    payrolls.CargaNominas(*data.oRs, empresa);
    // With types given, every type from 1 to kCount is checked or unchecked to match the list, and
    // each given type must be visible for the company; without them, the types that CargaNominas
    // loaded stay as they are.
    if (!m_request.nominas.isEmpty()) {
        for (int tipo = 1; tipo <= windows::PayrollTypes::kCount; ++tipo)
            payrolls.setChecked(tipo, m_request.nominas.contains(tipo));
        for (int tipo : m_request.nominas) {
            if (!payrolls.type(tipo).visible) {
                fail(QStringLiteral("La empresa no tiene nómina del tipo %1").arg(tipo));
                return kBadRequest;
            }
        }
    }
    // A status of 0 (not given) becomes kVigentes.
    const int status = m_request.estatus > 0 ? m_request.estatus : windows::kVigentes;
    data.lAvi_Imss = false;
    const QString condition = windows::filterText(empresa, payrolls.lista(), status, {}, period);

    // The engine is built on this local ui, and the ui is queried after print for the printed flag
    // and the exported path.
    BatchEngineUi ui(target, m_context.engineUi, m_context.messages);
    ui.setFirstLabel(m_request.desdeEtiqueta);
    data.oMotorRep = base::makeOwned<report::TMotorReportes>(&ui);
    data.oCampos = base::makeOwned<report::CrearDatos>(data);
    report::Impresion job(m_context);
    report::Impresion::Folders folders;
    // Without --salida the output file stays empty, and the job chooses the name.
    if (!m_request.salida.isEmpty())
        folders.outputFile =
            QFileInfo(base::winpath::resolve(m_request.salida, QDir::currentPath()))
                .absoluteFilePath();
    job.setFolders(folders);

    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("Imprimiendo %1").arg(layout)));
    // Badge jobs also get the payroll condition of the chosen types; listings get an empty text.
    const report::Impresion::Outcome outcome =
        job.print(kind, layout, order, condition,
                  kind == report::Impresion::kGafette ? payrolls.condicion() : QString());
    // The job and the engine have said what went wrong; an export also needs the
    // file the engine finished in this run.
    if (target == engine::Target::Printer)
        return outcome == report::Impresion::Outcome::Done && ui.printed() ? kWritten : kNotWritten;
    if (outcome != report::Impresion::Outcome::Done) {
        // NoMatch gets no further message here; any other failure does, and both end with
        // kNotWritten.
        if (outcome != report::Impresion::Outcome::NoMatch)
            fail(QStringLiteral("No se generó el archivo de salida"));
        return kNotWritten;
    }
    const QFileInfo file(ui.exportedFile());
    // An export must have recorded a path during this run, and a file must exist at that path.
    if (ui.exportedFile().isEmpty() || !file.isFile()) {
        fail(QStringLiteral("No se generó el archivo de salida"));
        return kNotWritten;
    }
    std::fprintf(stderr, "%s\n", qPrintable(file.absoluteFilePath()));
    return kWritten;
}

} // namespace app
