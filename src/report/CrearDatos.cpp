#include "report/CrearDatos.h"

#include "base/XAppData.h"
#include "db/Recordset.h"
#include "report/BadgeCatalog.h"
#include "report/CatalogTables.h"
#include "report/EngineValue.h"
#include "report/ListingCatalog.h"
#include "report/TMotorReportes.h"

namespace report {

namespace {

RowFn rowOf(db::Recordset& recordset)
{
    return [&recordset](const QString& column) { return recordset.Fields(column); };
}

// Runs one lookup on a recordset of its own, closed when done.
struct Lookup
{
    explicit Lookup(db::Conexion* connection) : recordset(connection) {}
    ~Lookup()
    {
        if (recordset.isOpen())
            recordset.Close();
    }
    db::Recordset recordset;
};

} // namespace

CrearDatos::CrearDatos(base::XAppData& appData, CatalogTarget* target)
    : m_appData(appData), m_target(target)
{
}

DefineFn CrearDatos::variableSink()
{
    if (m_target) {
        return [this](const QString& name, const QVariant& value, int type) {
            m_target->defineVariable(name, value, type);
        };
    }
    TMotorReportes* engine = m_appData.oMotorRep.get();
    return [engine](const QString& name, const QVariant& value, int type) {
        engine->DefineVariableExt(name, engineText(value), type);
    };
}

DefineFn CrearDatos::fieldSink()
{
    if (m_target) {
        return [this](const QString& name, const QVariant& value, int type) {
            m_target->defineField(name, value, type);
        };
    }
    TMotorReportes* engine = m_appData.oMotorRep.get();
    return [engine](const QString& name, const QVariant& value, int type) {
        engine->DefineFieldExt(name, engineText(value), type);
    };
}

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

FreeLabels CrearDatos::freeFieldLabels() const
{
    Lookup lookup(m_appData.oOdbc.get());
    lookup.recordset.Open(freeLabelTableSql());
    const bool exists = !lookup.recordset.Eof() && lookup.recordset.Fields("mostar").toInt() > 0;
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

bool CrearDatos::CreaCamposListadoV()
{
    m_labels = freeFieldLabels();
    m_labelsRead = true;
    listing::declareFields(listing::levelsOf(m_appData.aCentro, m_appData.aNiveles), m_labels,
                           fieldSink());
    return true;
}

bool CrearDatos::CreaCamposListadoLL(db::Recordset& row, const QString& used)
{
    // The used names are the layout's: they change with the layout, not per record.
    if (!m_usedRead || used != m_used) {
        m_used = used;
        m_usedGroups = listing::usedGroups(used);
        m_usedRead = true;
    }
    const bool freeFieldsUsed = m_usedGroups.freeFields;
    if (freeFieldsUsed && !m_labelsRead) {
        m_labels = freeFieldLabels();
        m_labelsRead = true;
    }
    listing::setRecord(rowOf(row), m_usedGroups,
                       listing::levelsOf(m_appData.aCentro, m_appData.aNiveles),
                       freeFieldsUsed ? m_labels : FreeLabels(), fieldSink());
    return true;
}

bool CrearDatos::CreaCamposGafetteV()
{
    badge::declareVariables(variableSink());
    return true;
}

bool CrearDatos::CreaCamposGafetteLL(db::Recordset& row, const QString& used)
{
    Q_UNUSED(used);
    badge::setRecord(rowOf(row), variableSink());
    return true;
}

} // namespace report
