/*
 * Builds the T-SQL text of the badge procedure from two tables: kJoins gives the FROM clause with
 * its aliases, and kColumns gives the select list. createStatement uses the FROM clause twice,
 * once in a count query and once in the row query, so each matching active employee comes back
 * with the 44 columns plus TotalRecords, the number of matching rows, repeated on every row.
 * Actualizadb sends the drop text and then the create text through a Recordset.
 */
#include "db/RhGafette.h"

#include "db/Recordset.h"
#include "db/SqlLiteral.h"

namespace db {

namespace rhgafette {

namespace {

// A null condition marks the first table, which is not joined; every other table is LEFT JOINed on
// its condition.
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

// expression is the SQL read for the column, and name is the result column name that callers read
// by.
struct Column
{
    const char* expression;
    const char* name;
};

// The order here is the order of the result columns.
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
// This keeps the table in step with the 44 columns that selectList's declaration promises.
static_assert(std::size(kColumns) == 44);

// The procedure's parameters, as declared in its text.
const char kParameters[] =
    "@empresa INTEGER = 0, @nominas VARCHAR (50) ='', @orderBy VARCHAR (3000) =''";

// The trailing blank lets @orderBy follow the term directly, as in "a.activo='S' ORDER BY
// a.ap_paterno".
const char kActiveTerm[] = "a.activo='S' ";
const char kEmpresaTerm[] = "a.empresa= ";

} // namespace

// The first table is written without a join, so the text reads "empleados as a LEFT JOIN Llaves as
// b ON a.empresa=b.empresa AND a.codigo=b.codigo LEFT JOIN ...".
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
        // section('.', 1) takes everything after the first dot. "a.fchalta" gives "fchalta", which
        // equals the column name, so it stays bare. "a.afiliacion+a.digvera" gives
        // "afiliacion+a.digvera" and gets " as afiliacion".
        const QString expression = QLatin1StringView(c.expression);
        // A plain column keeps its own name; an expression is named.
        if (expression.section(QLatin1Char('.'), 1) == QLatin1StringView(c.name))
            items << expression;
        else
            items << expression + QStringLiteral(" as ") + QLatin1StringView(c.name);
    }
    return items.join(QLatin1Char(','));
}

QString dropStatement()
{
    // OBJECT_ID with type 'P' finds only a procedure, so the drop runs only when the procedure
    // exists.
    return QStringLiteral(" IF OBJECT_ID('dbo.%1', 'P') IS NOT NULL  DROP procedure dbo.%1 ")
        .arg(QLatin1StringView(kName));
}

QString createStatement()
{
    // Each term of @Where is preceded by " WHERE " when @Where is still empty,
    // else by " AND ".
    const QString joiner = QStringLiteral(
        "  IF @Where = '' SET @Where = ' WHERE ' ELSE SET @Where = @Where + ' AND '\n");
    // The procedure builds @Where from its parameters and runs its selects as dynamic SQL. With
    // @nominas "b.tiponom=1" and @empresa 2, @Where becomes " WHERE b.tiponom=1 AND a.empresa=
    // <STR(2)> AND a.activo='S' ". With both parameters empty it is just " WHERE a.activo='S' ",
    // because the active term is always added.
    QString text = QStringLiteral("CREATE PROCEDURE dbo.") + QLatin1StringView(kName) +
                   QLatin1Char(' ') + QLatin1StringView(kParameters);
    // Every generated fragment goes through sqlLiteral, so its own quotes, such as the '-' of the
    // rfc expression and the 'S' of the active term, are doubled inside the procedure's string
    // literals. joiner.mid(2) only drops the indentation of the joiner for the term that stands
    // outside BEGIN...END.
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

// The drop goes first so the create never meets a procedure of the same name. Neither statement
// returns rows, so the recordset is left closed.
void Actualizadb(Recordset& recordset)
{
    recordset.Open(rhgafette::dropStatement());
    recordset.Open(rhgafette::createStatement());
}

} // namespace db
