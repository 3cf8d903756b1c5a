#include "db/RhGafette.h"

#include "db/Recordset.h"
#include "db/SqlLiteral.h"

namespace db {

namespace rhgafette {

namespace {

struct Join
{
    const char* table;
    const char* alias;
    const char* condition;
};

// Written in this order and with exactly these aliases: callers' payroll
// conditions and sort clauses refer to them (b.tiponom, a.ap_paterno, g.actividad...).
const Join kJoins[] = {
    {"empleados", "a", nullptr},
    {"Llaves", "b", "a.empresa=b.empresa AND a.codigo=b.codigo"},
    {"datosemps", "c", "a.empresa=c.empresa AND a.codigo=c.codigo"},
    {"centros", "d", "b.empresa=d.empresa AND b.centro=d.centro"},
    {"dbo.clases", "e", "b.empresa=e.empresa AND b.clase=e.clase"},
    {"dbo.dudivaisores", "f", "b.empresa=f.empresa AND b.dudivaisor=f.dudivaisor"},
    {"dbo.tabulador", "g", "b.empresa=g.empresa AND b.ocupacion=g.ocupacion"},
    {"dbo.Nominas", "h", "b.empresa=h.empresa AND b.tiponom=h.tiponom"},
    {"dbo.clasificacion_empleados", "i", "a.empresa=i.empresa AND a.codigo=i.codigo"},
    {"empresas", "j", "a.empresa=j.empresa"},
};

struct Column
{
    const char* expression;
    const char* name;
};

const Column kColumns[] = {
    {"a.empresa", "empresa"},
    {"a.codigo", "codigo"},
    {"a.ap_paterno", "ap_paterno"},
    {"a.ap_materno", "ap_materno"},
    {"a.nombre", "nombre"},
    {"a.afiliacion+a.digvera", "afiliacion"},
    {"a.curp", "curp"},
    {"a.rfcalfa+'-'+CAST(a.rfcnum AS CHAR(6))+'-'+a.rfchomo", "rfc"},
    {"a.fchalta", "fchalta"},
    {"c.domicilio", "domicilio"},
    {"c.colonia", "colonia"},
    {"c.poblacion", "poblacion"},
    {"c.codpostal", "codpostal"},
    {"c.telefono", "telefono"},
    {"b.centro", "centro"},
    {"d.nomdepto", "nomdepto"},
    {"b.clase", "clase"},
    {"e.nombre", "nombre_clase"},
    {"b.dudivaisor", "dudivaisor"},
    {"f.nombre", "nombre_dudivaisor"},
    {"b.ocupacion", "ocupacion"},
    {"g.actividad", "actividad"},
    {"b.tiponom", "tiponom"},
    {"h.nomina", "nomina"},
    {"i.campo_01", "campo_01"},
    {"i.campo_02", "campo_02"},
    {"i.campo_03", "campo_03"},
    {"i.campo_04", "campo_04"},
    {"i.campo_05", "campo_05"},
    {"i.campo_06", "campo_06"},
    {"i.campo_07", "campo_07"},
    {"i.campo_08", "campo_08"},
    {"i.campo_09", "campo_09"},
    {"i.campo_10", "campo_10"},
    {"i.campo_11", "campo_11"},
    {"i.campo_12", "campo_12"},
    {"j.registro_patronal", "registro_patronal"},
    {"j.rfc_empresa", "rfc_empresa"},
    {"j.nombre_empresa", "nombre_empresa"},
    {"j.direccion_empresa", "direccion_empresa"},
    {"j.poblacion_empresa", "poblacion_empresa"},
    {"j.codigo_postal_empresa", "codigo_postal_empresa"},
    {"j.telefono_empresa", "telefono_empresa"},
    {"c.foto", "foto"},
};
static_assert(std::size(kColumns) == 44);

// The procedure's parameters, in order, as declared in its text.
const ProcedureParameter& parameter(int i)
{
    static const ProcedureParameter params[] = {
        {QStringLiteral("@empresa"), QStringLiteral("INTEGER"), 0, qlonglong(0)},
        {QStringLiteral("@nominas"), QStringLiteral("VARCHAR"), 50, QString()},
        {QStringLiteral("@orderBy"), QStringLiteral("VARCHAR"), 3000, QString()},
    };
    return params[i];
}

const char kActiveTerm[] = "a.activo='S' ";
const char kEmpresaTerm[] = "a.empresa= ";

// T-SQL's STR(n): right-aligned in ten characters.
QString str10(qlonglong n)
{
    const QString digits = QString::number(n);
    return digits.size() > 10 ? QString(10, u'*') : digits.rightJustified(10, u' ');
}

} // namespace

QString fromClause()
{
    QString out;
    for (const Join& j : kJoins) {
        if (j.condition)
            out += QStringLiteral(" LEFT JOIN ");
        out += QLatin1StringView(j.table) + QStringLiteral(" as ") + QLatin1StringView(j.alias);
        if (j.condition)
            out += QStringLiteral(" ON ") + QLatin1StringView(j.condition);
    }
    return out;
}

QString selectList()
{
    QStringList items;
    for (const Column& c : kColumns) {
        const QString expression = QLatin1StringView(c.expression);
        // A plain column keeps its own name; an expression is named.
        if (expression.section(QLatin1Char('.'), 1) == QLatin1StringView(c.name))
            items << expression;
        else
            items << expression + QStringLiteral(" as ") + QLatin1StringView(c.name);
    }
    return items.join(QLatin1Char(','));
}

QString whereClause(qlonglong empresa, const QString& nominas)
{
    QString where;
    auto add = [&where](const QString& term) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += term;
    };
    if (!nominas.trimmed().isEmpty()) // LEN ignores trailing blanks
        add(nominas);
    if (empresa > 0)
        add(QLatin1StringView(kEmpresaTerm) + str10(empresa));
    add(QLatin1StringView(kActiveTerm));
    return where;
}

QString countQuery(const QString& where)
{
    return QStringLiteral("Select count(*) FROM ") + fromClause() + where;
}

QString rowsQuery(qlonglong totalRecords, const QString& where, const QString& orderBy)
{
    return QStringLiteral(" SELECT ") + selectList() + QLatin1Char(',') + str10(totalRecords) +
           QStringLiteral(" as TotalRecords") + QStringLiteral(" FROM ") + fromClause() + where +
           orderBy;
}

QString dropStatement()
{
    return QStringLiteral(" IF OBJECT_ID('dbo.%1', 'P') IS NOT NULL  DROP procedure dbo.%1 ")
        .arg(QLatin1StringView(kName));
}

QString createStatement()
{
    // Each term of @Where is preceded by " WHERE " when @Where is still empty,
    // else by " AND ".
    const QString joiner = QStringLiteral(
        "  IF @Where = '' SET @Where = ' WHERE ' ELSE SET @Where = @Where + ' AND '\n");
    QString text =
        QStringLiteral("CREATE PROCEDURE dbo.") + QLatin1StringView(kName) + QLatin1Char(' ');
    QStringList params;
    for (int i = 0; i < 3; ++i) {
        const ProcedureParameter& p = parameter(i);
        QString declaration = p.name + QLatin1Char(' ') + p.type;
        if (p.length > 0)
            declaration += QStringLiteral(" (%1) =''").arg(p.length);
        else
            declaration += QStringLiteral(" = ") + p.defaultValue.toString();
        params << declaration;
    }
    text += params.join(QStringLiteral(", "));
    text += QStringLiteral(" AS \n"
                           "SET NOCOUNT ON\n"
                           "DECLARE @Select VARCHAR(8000)\n"
                           "DECLARE @Where VARCHAR(3000)\n"
                           "DECLARE @TotalRecords INTEGER\n"
                           "SET @Where = ''\n"
                           "IF LEN(@nominas) > 0\n"
                           "BEGIN\n") +
            joiner +
            QStringLiteral("  SET @Where = @Where + @nominas\n"
                           "END\n"
                           "IF @empresa > 0\n"
                           "BEGIN\n") +
            joiner + QStringLiteral("  SET @Where = @Where + ") +
            sqlLiteral(QLatin1StringView(kEmpresaTerm)) +
            QStringLiteral(" + STR(@empresa)\n"
                           "END\n") +
            joiner.mid(2) + QStringLiteral("SET @Where = @Where + ") +
            sqlLiteral(QLatin1StringView(kActiveTerm)) +
            QStringLiteral("\n"
                           "SET @Select = ") +
            sqlLiteral(QStringLiteral("Select count(*) FROM ") + fromClause()) +
            QStringLiteral("\n"
                           "CREATE TABLE #RecorsdFound (TotalRecords INTEGER)\n"
                           "INSERT INTO #RecorsdFound EXECUTE (@Select + @Where)\n"
                           "SELECT TOP 1 @TotalRecords = TotalRecords FROM #RecorsdFound\n"
                           "SET @TotalRecords = ISNULL(@TotalRecords, 0)\n"
                           "DROP TABLE #RecorsdFound\n"
                           "SET @Select = ") +
            sqlLiteral(QStringLiteral(" SELECT ") + selectList() + QLatin1Char(',')) +
            QStringLiteral(" + STR(@TotalRecords) + ' as TotalRecords' + ") +
            sqlLiteral(QStringLiteral(" FROM ") + fromClause()) +
            QStringLiteral("\n"
                           "EXEC (@Select + @Where + @orderBy)\n");
    return text;
}

} // namespace rhgafette

EmulatedProcedure rhGafetteEmulation()
{
    EmulatedProcedure procedure;
    procedure.name = QLatin1StringView(rhgafette::kName);
    for (int i = 0; i < 3; ++i)
        procedure.parameters.push_back(rhgafette::parameter(i));
    procedure.run = [](ProcedureHost& host, const QVariantList& args,
                       const StatementOptions& options) {
        const qlonglong empresa = args.value(0).isNull() ? 0 : args.value(0).toLongLong();
        const QString where = rhgafette::whereClause(empresa, args.value(1).toString());
        const qlonglong total = host.scalar(rhgafette::countQuery(where), options).toLongLong();
        return host.open(rhgafette::rowsQuery(total, where, args.value(2).toString()), options,
                         int(total));
    };
    return procedure;
}

void Actualizadb(Recordset& recordset)
{
    recordset.Open(rhgafette::dropStatement());
    recordset.Open(rhgafette::createStatement());
}

} // namespace db
