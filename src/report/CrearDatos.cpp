/*
 * Builds the data catalog that listing and badge layouts use and sends it to a CatalogTarget:
 * company variables from the company's empresas row, listing fields declared by
 * listing::declareFields with the free-field labels, and badge variables. For records, a listing
 * run first gets a RecordPlan, worked out once per layout and used-name list. At the first record
 * after a plan or a declaration, the plan is bound: each plan column is mapped to its position in
 * the query row, and each plan field to a handle from the target. Every later record then reads
 * those positions and writes through those handles. m_planned, m_bound and m_labelsRead decide
 * when planning, binding and label reading happen again.
 */
#include "report/CrearDatos.h"

#include "base/XAppData.h"
#include "db/Recordset.h"
#include "report/BadgeCatalog.h"
#include "db/DbError.h"
#include "report/CatalogTables.h"
#include "report/EngineCalls.h"
#include "report/EngineValue.h"
#include "report/ListingCatalog.h"
#include "report/TMotorReportes.h"

namespace report {

namespace {

// The function captures the recordset by reference, so the recordset must outlive it; badge
// records read their columns by name through it.
RowFn rowOf(db::Recordset& recordset)
{
    return [&recordset](const QString& column) { return recordset.Fields(column); };
}

// Runs one lookup on a recordset of its own, closed when done.
struct Lookup
{
    explicit Lookup(db::Conexion* connection) : recordset(connection) {}
    // The recordset is closed only if it is open, so a lookup that returns early or throws leaves
    // no open recordset behind.
    ~Lookup()
    {
        if (recordset.isOpen())
            recordset.Close();
    }
    db::Recordset recordset;
};

} // namespace

// A null function means every field counts as printed; the base class does not look at the layout
// file.
CatalogTarget::PrintedFn CatalogTarget::printedNames(const QString& layoutFile)
{
    Q_UNUSED(layoutFile);
    return {};
}

// Each call appends the name, so handles are 0, 1, 2 in the order asked, and asking for the same
// name twice gives two handles.
int CatalogTarget::fieldHandle(const QString& name)
{
    m_handleNames.append(name);
    return int(m_handleNames.size() - 1);
}

void CatalogTarget::setField(int handle, const QVariant& value, int type)
{
    // QList::value gives an empty name for a handle that was never issued.
    defineField(m_handleNames.value(handle), value, type);
}

CrearDatos::CrearDatos(base::XAppData& appData, CatalogTarget* target)
    : m_appData(appData), m_target(target)
{
}

// An explicit target always wins. Otherwise calls go to oMotorRep, which must then be non-null.
// The wrapper is rebuilt when that control's address changes, so calls never go through a wrapper
// made for an older control.
CatalogTarget& CrearDatos::target()
{
    if (m_target)
        return *m_target;
    TMotorReportes* motor = m_appData.oMotorRep.get();
    if (!m_motorTarget || m_motorOf != motor) {
        m_motorTarget = callsOn(*motor);
        m_motorOf = motor;
    }
    return *m_motorTarget;
}

DefineFn CrearDatos::variableSink()
{
    // target() is resolved on each call, not when the sink is made, so a replaced engine control
    // is picked up.
    return [this](const QString& name, const QVariant& value, int type) {
        target().defineVariable(name, value, type);
    };
}

DefineFn CrearDatos::fieldSink()
{
    return [this](const QString& name, const QVariant& value, int type) {
        target().defineField(name, value, type);
    };
}

// For example, "   12" gives 12; a text that is not a number gives 0.
int CrearDatos::companyNumber() const
{
    // Element 1 is the number right-aligned in five characters; it comes from the
    // database and enters SQL as a number.
    return m_appData.aEmpresa.value(0).toString().trimmed().toInt();
}

QString CrearDatos::companySql(int empresa)
{
    return QStringLiteral("Select nombre_empresa,direccion_empresa,rfc_empresa,registro_patronal,"
                          "telefono_empresa, colonia_empresa,poblacion_empresa,"
                          "codigo_postal_empresa,representante_legal,puesto_representante,"
                          "rfc_representante,curp_representante,actividad_empresa from empresas "
                          "where empresa=") +
           QString::number(empresa);
}

// Counts user tables named clasificacion_etiquetas; a count above 0 means the table exists.
QString CrearDatos::freeLabelTableSql()
{
    return QStringLiteral("SELECT count(name) as mostar FROM sysobjects  WHERE  name = "
                          "N'clasificacion_etiquetas' AND type = 'U'");
}

QString CrearDatos::freeLabelsSql(int empresa)
{
    return QStringLiteral("Select campo,etiqueta from clasificacion_etiquetas where empresa=") +
           QString::number(empresa);
}

// The engine types come from the catalog's declared types. If the company has no row, every
// company variable is still declared, with a null value, which engineText turns into empty text.
bool CrearDatos::CreaVarListado()
{
    Lookup lookup(m_appData.oOdbc.get());
    lookup.recordset.Open(companySql(companyNumber()));
    const bool hasRow = !lookup.recordset.Eof();
    const DefineFn define = variableSink();
    for (const catalog::CompanyVariable& variable : catalog::companyVariables()) {
        const QVariant value =
            hasRow ? lookup.recordset.Fields(QString::fromLatin1(variable.column)) : QVariant();
        define(QString::fromUtf8(variable.name), value, catalog::declaredType(variable.type));
    }
    return true;
}

// The result is nullopt when the label table is missing. Otherwise every catalog free-field number
// is present, with an empty label by default. Rows whose campo is not in the catalog are ignored,
// and a repeated campo keeps its last label. For example, campo 2 with "  Talla " gives labels[2]
// = "Talla".
FreeLabels CrearDatos::freeFieldLabels() const
{
    Lookup lookup(m_appData.oOdbc.get());
    lookup.recordset.Open(freeLabelTableSql());
    const bool exists = !lookup.recordset.Eof() && lookup.recordset.Fields("mostar").toInt() > 0;
    // The same recordset is opened again for the labels, so it is closed first.
    lookup.recordset.Close();
    if (!exists)
        return std::nullopt;

    QMap<int, QString> labels;
    for (const catalog::FreeField& free : catalog::freeFields())
        labels.insert(free.number, QString());
    lookup.recordset.Open(freeLabelsSql(companyNumber()));
    for (; !lookup.recordset.Eof(); lookup.recordset.MoveNext()) {
        const int campo = lookup.recordset.Fields("campo").toInt();
        if (labels.contains(campo))
            labels[campo] = lookup.recordset.Fields("etiqueta").toString().trimmed();
    }
    return labels;
}

QStringList CrearDatos::planListingRun(const QString& layoutFile, const QString& used)
{
    plan(layoutFile, used);
    return m_plan.columns();
}

// Without a layout file there is no printed filter, so the plan covers every field. The plan is
// new, so the next record must bind again.
void CrearDatos::plan(const QString& layoutFile, const QString& used)
{
    const CatalogTarget::PrintedFn printed =
        layoutFile.isEmpty() ? CatalogTarget::PrintedFn() : target().printedNames(layoutFile);
    // Free fields are planned until their labels tell whether their table exists.
    m_plan = listing::RecordPlan(listing::usedGroups(used),
                                 listing::levelsOf(m_appData.aCentro, m_appData.aNiveles), true,
                                 printed);
    m_used = used;
    m_planned = true;
    m_bound = false;
}

bool CrearDatos::CreaCamposListadoV()
{
    m_labels = freeFieldLabels();
    m_labelsRead = true;
    // Handles resolved before this declaration may not match the new one.
    m_bound = false; // the fields are declared anew
    listing::declareFields(listing::levelsOf(m_appData.aCentro, m_appData.aNiveles), m_labels,
                           fieldSink());
    return true;
}

// Columns absent from the row presumably get a negative position, which is only an error if a
// record actually reads that column. Handles are pushed in plan-field order, so m_handles[i]
// belongs to fields()[i].
void CrearDatos::bind(const db::Recordset& row)
{
    if (m_plan.hasFreeFields()) {
        // Labels read when the fields were declared; looked up here only when
        // records come without a declaration.
        if (!m_labelsRead) {
            m_labels = freeFieldLabels();
            m_labelsRead = true;
        }
        m_plan.setLabels(m_labels);
    }
    const QStringList& columns = m_plan.columns();
    m_columnAt.assign(size_t(columns.size()), -1);
    for (qsizetype i = 0; i < columns.size(); ++i)
        m_columnAt[size_t(i)] = row.columnIndex(columns[i]);
    CatalogTarget& sink = target();
    m_handles.clear();
    for (const listing::RecordPlan::Field& field : m_plan.fields())
        m_handles.push_back(sink.fieldHandle(field.name));
    m_bound = true;
}

// The plan is built without a layout file, so every field counts, and only when no plan exists yet
// or the used names changed.
bool CrearDatos::CreaCamposListadoLL(db::Recordset& row, const QString& used)
{
    // The used names are the layout's: they change with the layout, not per record.
    if (!m_planned || used != m_used)
        plan(QString(), used);
    if (!m_bound)
        bind(row);
    CatalogTarget& sink = target();
    const auto& fields = m_plan.fields();
    const QStringList& columns = m_plan.columns();
    m_plan.setRecord(
        [&](int column, bool date) {
            const int at = m_columnAt[size_t(column)];
            // A column that the plan reads but the query lacks stops the run with a DbError naming
            // it.
            if (at < 0)
                throw db::DbError(QStringLiteral("No existe el campo \"%1\" en el resultado.")
                                      .arg(columns[column]));
            return date ? row.FieldDate(at) : row.Fields(at);
        },
        [&](int field, const QVariant& value) {
            // The handle and the type come from the same plan field index.
            sink.setField(m_handles[size_t(field)], value, fields[size_t(field)].type);
        });
    return true;
}

// Badge variables go through defineVariable both when declared and for each record; they use no
// plan and no handles.
bool CrearDatos::CreaCamposGafetteV()
{
    badge::declareVariables(variableSink());
    return true;
}

bool CrearDatos::CreaCamposGafetteLL(db::Recordset& row, const QString& used)
{
    Q_UNUSED(used);
    // Every badge variable is set from the row by column name on each record.
    badge::setRecord(rowOf(row), variableSink());
    return true;
}

} // namespace report
