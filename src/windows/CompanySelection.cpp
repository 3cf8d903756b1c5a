/*
 * Loads the company list from v_resumenemp and enters a chosen company. InitialWnd fills aEmpresas
 * through the shared recordset and formats only the company number. ClickEntrar then checks the
 * chosen row's number, its mask and the mask's number of levels. It reads or creates the company's
 * level names, derives the cost-centre structure and publishes the row and the structure in the
 * shared application data. Each refusal shows a message and returns before anything is published,
 * and the engine set-up marker is handled after publishing.
 */
#include "windows/CompanySelection.h"

#include "report/AppContext.h"
#include "base/Messages.h"
#include "base/XAppData.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/EngineRegistration.h"
#include "windows/LevelNamesTable.h"

namespace windows {

namespace {

const QString kRefusalTitle = QStringLiteral("Empresa no valida");

// Gives an empty string for a null field, so a blank column reads as empty text.
QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

CompanySelection::CompanySelection(report::AppContext& context) : m_context(context) {}

QStringList CompanySelection::headings()
{
    return {QStringLiteral("No."),
            QStringLiteral("Nombre"),
            QStringLiteral("No. Emps"),
            QStringLiteral("Mes op"),
            QStringLiteral("Año op."),
            QStringLiteral("Direccion"),
            QStringLiteral("Población"),
            QStringLiteral("R.F.C."),
            QStringLiteral("Colonia"),
            QStringLiteral("C.P."),
            QStringLiteral("Rep. legal"),
            QStringLiteral("Puesto rep."),
            QStringLiteral("Zona geografica"),
            QStringLiteral("Actividad")};
}

// A numeric value is cut to its integer part before padding, so 12 or 12.0 gives "   12". Any
// other value is trimmed text, and a number longer than five digits is kept whole.
QString CompanySelection::companyNumber(const QVariant& value)
{
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    const QString digits = isNumber ? QString::number(qint64(number)) : text(value).trimmed();
    return digits.rightJustified(5, QLatin1Char(' '));
}

QString CompanySelection::companyListSql()
{
    return QStringLiteral(
        "select empresa,nombre_empresa,Emps,mes_operacion,ayo_operacion,direccion_empresa,"
        "poblacion_empresa,rfc_empresa,colonia_empresa,codigo_postal_empresa,"
        "representante_legal,puesto_representante, zona_geografica,actividad_empresa "
        "from v_resumenemp");
}

// The number goes into the SQL as it is; ClickEntrar calls this only after the number has parsed
// as an integer.
QString CompanySelection::maskSql(const QString& trimmedCompany)
{
    return u"Select rtrim(mascara) as picture from empresas where empresa=" % trimmedCompany;
}

void CompanySelection::InitialWnd()
{
    db::Recordset& recordset = *m_context.appData.oRs;
    recordset.Open(companyListSql());
    m_aEmpresas.clear();
    // MoveFirst runs only on a non-empty result. An empty view leaves aEmpresas empty, and
    // ClickEntrar then refuses every row.
    if (!recordset.Eof())
        recordset.MoveFirst();
    while (!recordset.Eof()) {
        QVariantList row;
        row.reserve(kColumns);
        row.append(companyNumber(recordset.Fields(0)));
        for (int column = 1; column < kColumns; ++column)
            row.append(recordset.Fields(column));
        m_aEmpresas.append(row);
        recordset.MoveNext();
    }
    recordset.Close();
}

// Shows the message under a fixed title and returns false, so each check can end ClickEntrar with
// return refuse(...).
bool CompanySelection::refuse(const QString& message)
{
    m_context.messages.error(message, kRefusalTitle);
    return false;
}

// Reads only the first row, one text per LevelNames slot. With no row, names is left as it was and
// false is returned.
bool CompanySelection::readLevelNames(db::Recordset& recordset, const QString& trimmedCompany,
                                      LevelNames& names)
{
    recordset.Open(levelnames::selectSql(trimmedCompany));
    const bool found = !recordset.Eof();
    if (found) {
        for (int column = 0; column < int(names.size()); ++column)
            names[column] = text(recordset.Fields(column));
    }
    recordset.Close();
    return found;
}

bool CompanySelection::ClickEntrar(int row, const QString& workingFolder)
{
    if (row < 0 || row >= m_aEmpresas.size())
        return refuse(QStringLiteral("No hay ninguna empresa seleccionada: la lista de "
                                     "empresas está vacía."));

    // Taken by value, because this row is later published as aEmpresa.
    const QVariantList company = m_aEmpresas.at(row);
    // The untrimmed, right-aligned number is kept for the level-names insert; the trimmed one
    // serves every lookup and message.
    const QString untrimmed = company.value(0).toString();
    const QString number = untrimmed.trimmed();
    bool numeric = false;
    number.toLongLong(&numeric);
    if (!numeric)
        return refuse(u"El número de empresa \"" % number % u"\" no es válido.");

    db::Recordset recordset(m_context.appData.oOdbc.get());
    recordset.Open(maskSql(number));
    if (recordset.Eof()) {
        recordset.Close();
        return refuse(u"La empresa " % number %
                      u" no está registrada en la tabla de empresas; no se puede entrar.");
    }
    const QVariant picture = recordset.Fields(QStringLiteral("picture"));
    recordset.Close();
    if (picture.isNull())
        return refuse(u"La empresa " % number %
                      u" no tiene capturada la máscara de los centros de costos; "
                      u"no se puede entrar.");
    const QString mask = picture.toString();
    // More than four blanks means more than five segments, which is beyond the five names
    // LevelNames can hold.
    if (maskBlanks(mask) > kMaxMaskBlanks)
        return refuse(u"La máscara de los centros de costos de la empresa " % number % u" (" %
                      mask % u") tiene más de cinco niveles; solo se admiten cinco.");

    // Run before the level names are read, so their table exists by the time it is read.
    recordset.Open(levelnames::createTableSql());
    LevelNames names;
    if (!readLevelNames(recordset, number, names)) {
        const QVariant rfc = company.value(kRfcColumn);
        if (rfc.isNull())
            return refuse(u"La empresa " % number %
                          u" no tiene capturado su R.F.C.; no se pueden preparar los nombres "
                          u"de los niveles de sus centros de costos.");
        // With no level-names row, one is inserted from the company number and R.F.C. and read
        // again. The second read's result is not checked, so the names may stay blank and take
        // their defaults.
        recordset.Open(levelnames::insertSql(untrimmed, rfc.toString()));
        readLevelNames(recordset, number, names);
    }

    const CostCentreStructure structure = costCentreStructure(mask, names);

    // Reached only after every check has passed; each name is added with AddData before it is
    // assigned.
    base::XAppData& data = m_context.appData;
    data.AddData(QStringLiteral("aEmpresa"));
    data.AddData(QStringLiteral("aCentro"));
    data.AddData(QStringLiteral("aNiveles"));
    data.AddData(QStringLiteral("cNiveles"));
    data.AddData(QStringLiteral("cJoinNiveles"));
    data.aEmpresa = company;
    data.aCentro = structure.centro;
    data.aNiveles = structure.niveles;
    data.cNiveles = structure.cNiveles;
    data.cJoinNiveles = structure.cJoinNiveles;

    // A marker that cannot be written is only reported: the company is still entered and true is
    // returned.
    if (!ensureEngineRegistered(m_context.messages, workingFolder))
        m_context.messages.error(u"No se pudo grabar el archivo " %
                                     registrationMarkerPath(workingFolder) %
                                     u"; la configuración se repetirá la próxima vez.",
                                 QStringLiteral("Configuración del sistema"));
    return true;
}

} // namespace windows
