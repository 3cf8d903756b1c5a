// The program's fixed SQL texts on a small embedded payroll database: sign-in,
// company selection, level names, payroll types, company variables, free-field
// labels, and the badge procedure installed and run.
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "report/CrearDatos.h"
#include "windows/CompanySelection.h"
#include "windows/LevelNamesTable.h"
#include "windows/LoginLogic.h"
#include "windows/PayrollTypes.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using db::Conexion;
using db::DbError;
using db::Recordset;

namespace {

// Tables and one view that the tested SQL texts read, run in array order by initTestCase before
// kRows. v_resumenemp counts each company's employees with a correlated subquery on empleados.
// Several names carry the dbo. prefix that the procedure's FROM clause also uses.
const char* const kSchema[] = {
    "CREATE TABLE usuarios (usuario varchar(20) NOT NULL, password varchar(20) NULL, expiracion "
    "datetime NULL)",
    "CREATE TABLE empresas ( [empresa] [numeric](3, 0) NOT NULL, nombre_empresa varchar(60), "
    "direccion_empresa varchar(60), colonia_empresa varchar(40), poblacion_empresa varchar(40), "
    "codigo_postal_empresa numeric(5,0), telefono_empresa varchar(20), rfc_empresa varchar(13), "
    "registro_patronal varchar(11), actividad_empresa varchar(60), representante_legal "
    "varchar(60), "
    "rfc_representante varchar(13), curp_representante char(18), puesto_representante varchar(40), "
    "zona_geografica char(1), mascara varchar(20), mes_operacion int, ayo_operacion int)",
    "CREATE VIEW v_resumenemp AS SELECT e.empresa, e.nombre_empresa, "
    "(SELECT count(*) FROM empleados AS x WHERE x.empresa = e.empresa) AS Emps, e.mes_operacion, "
    "e.ayo_operacion, "
    "e.direccion_empresa, e.poblacion_empresa, e.rfc_empresa, e.colonia_empresa, "
    "e.codigo_postal_empresa, "
    "e.representante_legal, e.puesto_representante, e.zona_geografica, e.actividad_empresa FROM "
    "empresas AS e",
    "CREATE TABLE nominas (empresa numeric(3,0) NOT NULL, tiponom int NOT NULL, nomina varchar(30) "
    "NULL)",
    "CREATE TABLE empleados (empresa numeric(3,0) NOT NULL, codigo int NOT NULL, ap_paterno "
    "varchar(30), "
    "ap_materno varchar(30), nombre varchar(30), afiliacion char(10), digvera char(1), curp "
    "char(18), "
    "rfcalfa char(4), rfcnum numeric(6,0), rfchomo char(3), fchalta datetime, activo char(1))",
    "CREATE TABLE Llaves (empresa numeric(3,0), codigo int, centro char(7), clase int, dudivaisor "
    "int, "
    "ocupacion int, tiponom int)",
    "CREATE TABLE datosemps (empresa numeric(3,0), codigo int, domicilio varchar(60), colonia "
    "varchar(40), "
    "poblacion varchar(40), codpostal numeric(5,0), telefono varchar(20), foto varchar(100))",
    "CREATE TABLE centros (empresa numeric(3,0), centro char(7), nomdepto varchar(40))",
    "CREATE TABLE dbo.clases (empresa numeric(3,0), clase int, nombre varchar(30))",
    "CREATE TABLE dbo.dudivaisores (empresa numeric(3,0), dudivaisor int, nombre varchar(30))",
    "CREATE TABLE dbo.tabulador (empresa numeric(3,0), ocupacion int, actividad varchar(40))",
    "CREATE TABLE dbo.clasificacion_empleados (empresa numeric(3,0), codigo int, campo_01 "
    "varchar(20), "
    "campo_02 varchar(20), campo_03 varchar(20), campo_04 varchar(20), campo_05 varchar(20), "
    "campo_06 varchar(20), "
    "campo_07 varchar(20), campo_08 varchar(20), campo_09 varchar(20), campo_10 varchar(20), "
    "campo_11 varchar(20), "
    "campo_12 varchar(20))",
};

// Fixture rows chosen for edge cases. Company 3 has five employees: employee 3 is inactive ('N'),
// employee 4 has no Llaves row, and employee 5 has tiponom 2, which has no nominas row. Company
// 3's mascara keeps trailing blanks, and its nominas include tiponom 0 ('Especial').
const char* const kRows[] = {
    "INSERT INTO empresas (empresa, nombre_empresa, direccion_empresa, rfc_empresa, "
    "registro_patronal, "
    "telefono_empresa, colonia_empresa, poblacion_empresa, codigo_postal_empresa, "
    "representante_legal, "
    "puesto_representante, rfc_representante, curp_representante, actividad_empresa, "
    "zona_geografica, mascara, "
    "mes_operacion, ayo_operacion) VALUES "
    "(3, N'Vudú Textil', 'Av. Juárez 10', 'VUD0004185A0X', 'Y1234567890', '5551234', 'Centro', "
    "'Puebla', 72000, "
    "'Rosa Díaz', 'Directora', 'DIRR700101AB1', 'DIRR700101MPLZSS01', 'Textil', 'A', '99 99 999   "
    "', 12, 2026), "
    "(1, 'Aceros del Norte', 'Calle 1', 'ANO990101AA1', 'X0000000001', '8180000', 'Obrera', "
    "'Monterrey', 64000, "
    "'Juan Pérez', 'Gerente', 'PEPJ600101AA1', 'PEPJ600101HNLRRN01', 'Acero', 'B', '9999', 11, "
    "2026)",
    "INSERT INTO nominas VALUES (3, 1, 'Semanal'), (3, 3, 'Quincenal'), (3, 0, 'Especial'), (1, 1, "
    "'Semanal')",
    "INSERT INTO empleados VALUES "
    "(3, 1, 'Zamora', 'Ruiz', 'José', '1234567890', '1', 'ZARJ800101HPLMZS01', 'ZARJ', 800101, "
    "'AB1', '20200115', 'S'),"
    "(3, 2, N'Álvarez', 'Soto', 'María', '2234567890', '2', 'AASM900202MPLLTR02', 'AASM', 900202, "
    "'CD2', '20210301', 'S'),"
    "(3, 3, 'Méndez', 'Paz', 'Luis', '3234567890', '3', NULL, 'MEPL', 850303, 'EF3', '20190101', "
    "'N'),"
    "(3, 4, 'Ortiz', 'Luna', 'Ana', '4234567890', '4', NULL, 'OILA', 950404, 'GH4', '20220505', "
    "'S'),"
    "(3, 5, 'Báez', 'Cruz', 'Eva', '5234567890', '5', NULL, 'BACE', 970505, 'IJ5', '20230606', "
    "'S'),"
    "(1, 1, 'López', 'Gil', 'Raúl', '6234567890', '6', NULL, 'LOGR', 880808, 'KL6', '20180808', "
    "'S')",
    "INSERT INTO Llaves VALUES (3, 1, '0101001', 1, 10, 100, 1), (3, 2, '0102001', 2, 10, 101, 3), "
    "(3, 3, '0101001', 1, 10, 100, 1), (3, 5, '0101001', 1, 10, 100, 2), (1, 1, '0101001', 1, 20, "
    "100, 1)",
    "INSERT INTO datosemps (empresa, codigo, domicilio, colonia, poblacion, codpostal, telefono, "
    "foto) VALUES "
    "(3, 1, 'Calle 5 de Mayo 3', 'Centro', 'Puebla', 72000, '2221', 'fotos\\3-1.jpg'), "
    "(3, 2, 'Reforma 8', 'La Paz', 'Puebla', 72160, NULL, NULL)",
    "INSERT INTO centros VALUES (3, '0101001', 'Corte'), (3, '0102001', 'Costura'), (1, '0101001', "
    "'Hornos')",
    "INSERT INTO clases VALUES (3, 1, 'Operario'), (3, 2, 'Supervisor')",
    "INSERT INTO dudivaisores VALUES (3, 10, 'Planta Norte')",
    "INSERT INTO tabulador VALUES (3, 100, 'Cortador'), (3, 101, 'Costurera')",
    "INSERT INTO clasificacion_empleados (empresa, codigo, campo_01, campo_12) VALUES (3, 1, "
    "'uno', 'doce')",
};

// Formats the current date as yyyyMMdd, the same text form as the expiry values inserted into
// usuarios and the date handed to LoginLogic::userQuery.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// The date offset days from today, in the same yyyyMMdd form. For example, -1 gives yesterday's
// expiry and 30 gives one a month ahead.
QString dayText(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

// All slots share one database that initTestCase fills. QtTest runs private slots in declaration
// order, so later slots rely on earlier ones. For example, procedureRows needs the procedure that
// installingTwiceLeavesOneProcedure installed, and freeFieldLabels leaves behind
// clasificacion_etiquetas.
class TestGafette : public QObject
{
    Q_OBJECT

private:
    // Declared before m_db, so the connection is destroyed before the temporary directory is
    // removed. Its path is passed as the connection's programDirectory.
    QTemporaryDir m_dir;
    Conexion m_db;

    // Executes a statement and discards any result. It is used for DDL and inserts, and a DbError
    // from Open propagates to the caller, as creatingAnExistingProcedureFails relies on.
    void run(const QString& sql)
    {
        Recordset rs(&m_db);
        rs.Open(sql);
    }

    // Reads every row into strings, writing SQL NULL as the literal text "NULL" so that NULL and
    // an empty string stay distinct in comparisons. For example, freeFieldLabels expects "NULL"
    // for a label that is NULL but " Talla " as stored.
    QList<QStringList> texts(const QString& sql,
                             Recordset::CursorType type = Recordset::adOpenForwardOnly)
    {
        Recordset rs(&m_db);
        rs.setCursorType(type);
        rs.Open(sql);
        QList<QStringList> out;
        rs.MoveFirst();
        while (!rs.Eof()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << (rs.Fields(i).isNull() ? QStringLiteral("NULL") : rs.Fields(i).toString());
            out << row;
            rs.MoveNext();
        }
        return out;
    }

    // Builds the sign-in query against today's date, so the expiry rows made relative to today in
    // initTestCase decide which users match.
    QString loginQuery(const QString& user) const
    {
        return windows::LoginLogic::userQuery(today(), user);
    }

    // Counts procedures named RhGafetteV11 in sysobjects. A count(*) always returns one row, so
    // [0][0] is always present.
    int procedureCount()
    {
        return texts(QStringLiteral(
            "select count(*) from sysobjects where name = 'RhGafetteV11' and type = 'P'"))[0][0]
            .toInt();
    }

private Q_SLOTS:
    // Creates the database file, then the schema, then the fixture rows, then users. %1 is used
    // three times for a 30-day expiry. 'Hoy' expires today and 'caduco' expired yesterday. o''neil
    // stores a quote and has a NULL password, and a_b holds a LIKE wildcard character.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        db::ConnectOptions options;
        options.programDirectory = m_dir.path();
        options.createDatabase = true;
        m_db.Open(QStringLiteral(
                      "provider=SQLITE; OLE DB Services = -2; server=(local);database=nomina.db"),
                  options);
        for (const char* sql : kSchema)
            run(QString::fromUtf8(sql));
        for (const char* sql : kRows)
            run(QString::fromUtf8(sql));
        run(QStringLiteral("INSERT INTO usuarios VALUES ('ana', 'jjm', '%1'), ('Hoy', 'x', '%2'), "
                           "('caduco', 'x', '%3'), "
                           "('nulo', 'x', NULL), ('o''neil', NULL, '%1'), ('a_b', 'z', '%1')")
                .arg(dayText(30), today(), dayText(-1)));
    }

    // The expected list holds the stored spelling, so matching ignores case ("ANA" finds "ana").
    // Expiry is inclusive of today but not of yesterday, and a NULL expiry never matches. A
    // trailing blank in the typed name prevents a match.
    void loginQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("users");
        QTest::newRow("valid user") << "ana" << QStringList{"ana"};
        QTest::newRow("other case") << "ANA" << QStringList{"ana"};
        QTest::newRow("expires today") << "hoy" << QStringList{"Hoy"};
        QTest::newRow("expired yesterday") << "caduco" << QStringList{};
        QTest::newRow("NULL expiry") << "nulo" << QStringList{};
        QTest::newRow("unknown") << "pedro" << QStringList{};
        QTest::newRow("trailing blank of the pattern counts") << "ana " << QStringList{};
        QTest::newRow("quote in the name") << "o'neil" << QStringList{"o'neil"};
        // LIKE's pattern characters in a name stand for themselves.
        QTest::newRow("percent") << "a%" << QStringList{};
        QTest::newRow("underscore") << "a_a" << QStringList{};
        QTest::newRow("underscore of the name itself") << "A_B" << QStringList{"a_b"};
    }

    // Sorting makes the comparison independent of the order in which the query returns users.
    void loginQuery()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, users);
        QStringList found;
        for (const QStringList& row : texts(loginQuery(typed)))
            found << row[0];
        found.sort();
        QCOMPARE(found, users);
    }

    // A NULL password is reported as null by isNull yet reads as an empty QString through
    // toString, so callers comparing text see "".
    void loginPasswordNullReadsEmpty()
    {
        Recordset rs(&m_db);
        rs.Open(loginQuery(QStringLiteral("o'neil")));
        QVERIFY(!rs.Eof());
        QVERIFY(rs.Fields(QStringLiteral("password")).isNull());
        QCOMPARE(rs.Fields(1).toString(), QString());
    }

    // Row order is not assumed, so company 3 is picked out by its first column. Emps is 5 because
    // the view counts inactive employee 3 as well. mascara, registro_patronal and the
    // representative's RFC and CURP are not among the 14 columns.
    void companyList()
    {
        const auto rows = texts(windows::CompanySelection::companyListSql());
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].size(), 14);
        QStringList vudu;
        for (const QStringList& row : rows)
            if (row[0] == QLatin1StringView("3"))
                vudu = row;
        QCOMPARE(vudu, (QStringList{"3", "Vudú Textil", "5", "12", "2026", "Av. Juárez 10",
                                    "Puebla", "VUD0004185A0X", "Centro", "72000", "Rosa Díaz",
                                    "Directora", "A", "Textil"}));
    }

    // The stored '99 99 999   ' comes back with its trailing blanks removed but its inner blanks
    // kept.
    void maskIsRightTrimmed()
    {
        QCOMPARE(texts(windows::CompanySelection::maskSql(QStringLiteral("3"))),
                 (QList<QStringList>{{"99 99 999"}}));
    }

    // The level-name table: created when missing, one row per company, updated.
    void levelNamesTable()
    {
        namespace levelnames = windows::levelnames;
        // The select uses "3" while insertSql and updateSql receive "    3", so the padded company
        // text must still reach the same row.
        const QString select = levelnames::selectSql(QStringLiteral("3"));
        run(levelnames::createTableSql());
        // A freshly created table has no row for the company until insertSql runs.
        QVERIFY(texts(select).isEmpty());
        // Inserting fills the five default level names shown in the comparison below.
        run(levelnames::insertSql(QStringLiteral("    3"), QStringLiteral("VUD0004185A0X")));
        run(levelnames::createTableSql()); // a second entry finds the table and keeps its rows
        QCOMPARE(texts(select), (QList<QStringList>{{"Cta. Mayor", "Gerencia", "Departamento",
                                                     "Area", "Head Count"}}));
        // Updating with an apostrophe and empty strings stores them exactly, so updateSql must
        // quote the values it embeds.
        run(levelnames::updateSql({"Dirección", "O'Hara", "", "", ""}, QStringLiteral("    3")));
        QCOMPARE(texts(select), (QList<QStringList>{{"Dirección", "O'Hara", "", "", ""}}));
        // The padded company "    3" is stored as the number 3 in Tabulario.Empresa.
        QCOMPARE(texts(QStringLiteral("select Empresa from Tabulario")),
                 (QList<QStringList>{{"3"}}));
    }

    // Company 3 has three nominas rows, but the 'Especial' row with tiponom 0 is left out, as is
    // company 1's row. The two that remain come back in tiponom order, 1 then 3.
    void payrollTypes()
    {
        QCOMPARE(texts(windows::PayrollTypes::query(QStringLiteral("    3"))),
                 (QList<QStringList>{{"Semanal", "1"}, {"Quincenal", "3"}}));
    }

    // companySql(1) selects company 1 only, returning 13 columns in this fixed order, with the
    // postal code read back as text.
    void companyVariables()
    {
        const auto rows = texts(report::CrearDatos::companySql(1));
        QCOMPARE(rows,
                 (QList<QStringList>{{"Aceros del Norte", "Calle 1", "ANO990101AA1", "X0000000001",
                                      "8180000", "Obrera", "Monterrey", "64000", "Juan Pérez",
                                      "Gerente", "PEPJ600101AA1", "PEPJ600101HNLRRN01", "Acero"}}));
    }

    // The existence check returns column mostar as 0 before clasificacion_etiquetas exists and 1
    // after. Reopening the same Recordset reruns it.
    void freeFieldLabels()
    {
        const QString exists = report::CrearDatos::freeLabelTableSql();
        Recordset rs(&m_db);
        rs.Open(exists);
        QCOMPARE(rs.Fields(QStringLiteral("mostar")).toInt(), 0);
        run(QStringLiteral("CREATE TABLE clasificacion_etiquetas (empresa numeric(3,0), campo int, "
                           "etiqueta varchar(30))"));
        run(QStringLiteral("INSERT INTO clasificacion_etiquetas VALUES (3, 2, ' Talla '), (3, 5, "
                           "NULL), (1, 2, 'Otra')"));
        rs.Open(exists);
        QCOMPARE(rs.Fields(QStringLiteral("mostar")).toInt(), 1);
        // Only company 3's labels come back. ' Talla ' keeps its blanks, and the row with a NULL
        // label is still returned.
        QCOMPARE(texts(report::CrearDatos::freeLabelsSql(3)),
                 (QList<QStringList>{{"2", " Talla "}, {"5", "NULL"}}));
    }

    // --- the badge procedure ---

    void procedureTexts()
    {
        // The drop is guarded by OBJECT_ID, so the text only drops the procedure when one exists.
        QCOMPARE(db::rhgafette::dropStatement(),
                 QStringLiteral(" IF OBJECT_ID('dbo.RhGafetteV11', 'P') IS NOT NULL  DROP "
                                "procedure dbo.RhGafetteV11 "));
        // Checks fragments of the procedure text. It has three defaulted parameters, concatenates
        // a WHERE that always requires a.activo='S', and adds the company condition built with
        // STR. It builds the RFC from three columns and runs the assembled SELECT with EXEC.
        const QString create = db::rhgafette::createStatement();
        QVERIFY(create.startsWith(QStringLiteral("CREATE PROCEDURE dbo.RhGafetteV11 ")));
        for (const char* part :
             {"@empresa INTEGER = 0", "@nominas VARCHAR (50) =''", "@orderBy VARCHAR (3000) =''",
              " AS ", "SET NOCOUNT ON", "DECLARE @Select VARCHAR(8000)",
              "DECLARE @Where VARCHAR(3000)", "'a.activo=''S'' '", "'a.empresa= ' + STR(@empresa)",
              "#RecorsdFound", "SELECT TOP 1", "ISNULL(", "STR(@TotalRecords) + ' as TotalRecords'",
              "EXEC (@Select + @Where + @orderBy)", "a.rfcalfa+''-''+CAST(a.rfcnum AS CHAR(6))"})
            QVERIFY2(create.contains(QLatin1StringView(part)), part);
        // Every join is a LEFT JOIN, so an employee without a Llaves row still appears. Tables d
        // through h join on b's columns, so their fields become NULL when b is missing, as
        // employeeWithoutKeys checks.
        QCOMPARE(
            db::rhgafette::fromClause(),
            QStringLiteral(
                "empleados as a LEFT JOIN Llaves as b ON a.empresa=b.empresa AND a.codigo=b.codigo "
                "LEFT JOIN datosemps as c ON a.empresa=c.empresa AND a.codigo=c.codigo "
                "LEFT JOIN centros as d ON b.empresa=d.empresa AND b.centro=d.centro "
                "LEFT JOIN dbo.clases as e ON b.empresa=e.empresa AND b.clase=e.clase "
                "LEFT JOIN dbo.dudivaisores as f ON b.empresa=f.empresa AND "
                "b.dudivaisor=f.dudivaisor "
                "LEFT JOIN dbo.tabulador as g ON b.empresa=g.empresa AND b.ocupacion=g.ocupacion "
                "LEFT JOIN dbo.Nominas as h ON b.empresa=h.empresa AND b.tiponom=h.tiponom "
                "LEFT JOIN dbo.clasificacion_empleados as i ON a.empresa=i.empresa AND "
                "a.codigo=i.codigo "
                "LEFT JOIN empresas as j ON a.empresa=j.empresa"));
    }

    // If no exception is thrown, the lambda returns an empty string, which fails the contains
    // check. The test therefore requires a DbError that names the procedure.
    void procedureMissingBeforeInstallation()
    {
        const QString message = [&] {
            try {
                texts(QStringLiteral("Exec RhGafetteV11 3,'',''"));
            } catch (const DbError& e) {
                return e.message();
            }
            return QString();
        }();
        QVERIFY2(message.contains(QStringLiteral("RhGafetteV11")), qPrintable(message));
    }

    // Installing through Actualizadb a second time still leaves exactly one procedure, confirmed
    // both by sysobjects and by OBJECT_ID.
    void installingTwiceLeavesOneProcedure()
    {
        Recordset oRs(&m_db);
        db::Actualizadb(oRs);
        QCOMPARE(procedureCount(), 1);
        db::Actualizadb(oRs);
        QCOMPARE(procedureCount(), 1);
        QCOMPARE(texts(QStringLiteral("select case when OBJECT_ID('dbo.RhGafetteV11', 'P') IS NOT "
                                      "NULL then 1 else 0 end")),
                 (QList<QStringList>{{"1"}}));
    }

    // Inactive employee 3-3 never appears. A company of 0 or any negative number adds no company
    // condition. In the payroll case, 3-4 (no keys, so tiponom is NULL) and 3-5 (tiponom 2) drop
    // out, and ordering by ap_paterno puts Álvarez (3-2) before Zamora (3-1).
    void procedureRows_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("keys"); // empresa-codigo in result order
        QTest::newRow("WHERE with nothing")
            << "Exec RhGafetteV11 0,'',' Order by a.empresa,a.codigo'"
            << QStringList{"1-1", "3-1", "3-2", "3-4", "3-5"};
        QTest::newRow("payroll condition and company 3")
            << "Exec RhGafetteV11 3,' b.tiponom in (1,0,3,0,0,0)',' Order by a.ap_paterno'"
            << QStringList{"3-2", "3-1"};
        QTest::newRow("company 3, employee without keys included")
            << "Exec RhGafetteV11 3,'',' Order by a.codigo'"
            << QStringList{"3-1", "3-2", "3-4", "3-5"};
        // 3-4 has no tabulador row, so its NULL actividad sorts first. 3-5 and 3-1 are both
        // Cortador in Planta Norte, and nombre puts Eva before José. 3-2's Costurera comes last.
        QTest::newRow("sort on joined columns")
            << "Exec RhGafetteV11 3,'',' Order by g.actividad,f.nombre,a.nombre'"
            << QStringList{"3-4", "3-5", "3-1", "3-2"};
        QTest::newRow("negative company: no company condition")
            << "Exec RhGafetteV11 -1,'   ',' Order by a.empresa,a.codigo'"
            << QStringList{"1-1", "3-1", "3-2", "3-4", "3-5"};
        QTest::newRow("no matching employee") << "Exec RhGafetteV11 7,'',''" << QStringList{};
        // Only @empresa is given, and the other parameters take their '' defaults.
        QTest::newRow("named argument")
            << "EXEC dbo.RhGafetteV11 @empresa = 1" << QStringList{"1-1"};
        // @nominas is VARCHAR(50), so the "and a.codigo=0" past the 50th character is discarded.
        // Without the cut, no employee would match.
        QTest::newRow("payroll condition cut at 50 characters")
            << "Exec RhGafetteV11 3,' b.tiponom in (1,0,3,0,0,0)                        and "
               "a.codigo=0',"
               "' Order by a.codigo'"
            << QStringList{"3-1", "3-2"};
    }

    // The keyset cursor lets RecordCount report the row total. Every row's TotalRecords must equal
    // the number of rows returned.
    void procedureRows()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, keys);
        Recordset rs(&m_db);
        rs.setCursorType(Recordset::adOpenKeyset);
        rs.Open(exec);
        QStringList found;
        while (!rs.Eof()) {
            found << rs.Fields(QStringLiteral("empresa")).toString() + QLatin1Char('-') +
                         rs.Fields(QStringLiteral("codigo")).toString();
            QCOMPARE(rs.Fields(QStringLiteral("TotalRecords")).toInt(), int(keys.size()));
            rs.MoveNext();
        }
        QCOMPARE(found, keys);
        QCOMPARE(rs.RecordCount(), int(keys.size()));
    }

    // Ordered by codigo with the payroll condition, so the current row is employee 3-1 and
    // TotalRecords is 2.
    void procedureColumns()
    {
        Recordset rs(&m_db);
        rs.Open(QStringLiteral(
            "Exec RhGafetteV11 3,' b.tiponom in (1,0,3,0,0,0)',' Order by a.codigo'"));
        QStringList expected{"empresa",   "codigo",       "ap_paterno", "ap_materno",
                             "nombre",    "afiliacion",   "curp",       "rfc",
                             "fchalta",   "domicilio",    "colonia",    "poblacion",
                             "codpostal", "telefono",     "centro",     "nomdepto",
                             "clase",     "nombre_clase", "dudivaisor", "nombre_dudivaisor",
                             "ocupacion", "actividad",    "tiponom",    "nomina"};
        // Zero-padded to two digits, so i = 1 gives "campo_01" and i = 12 gives "campo_12".
        for (int i = 1; i <= 12; ++i)
            expected << QStringLiteral("campo_%1").arg(i, 2, 10, QLatin1Char('0'));
        expected << QStringList{
            "registro_patronal", "rfc_empresa",           "nombre_empresa",   "direccion_empresa",
            "poblacion_empresa", "codigo_postal_empresa", "telefono_empresa", "foto",
            "TotalRecords"};
        QCOMPARE(rs.fieldNames(), expected);
        // afiliacion '1234567890' and digvera '1' are joined into the 11-character "12345678901".
        QCOMPARE(rs.Fields(QStringLiteral("afiliacion")).toString(), QStringLiteral("12345678901"));
        // rfcalfa ZARJ, rfcnum 800101 and rfchomo AB1 are joined with dashes.
        QCOMPARE(rs.Fields(QStringLiteral("rfc")).toString(), QStringLiteral("ZARJ-800101-AB1"));
        QCOMPARE(rs.Fields(QStringLiteral("fchalta")).toDate(), QDate(2020, 1, 15));
        QCOMPARE(rs.Fields(QStringLiteral("nomdepto")).toString(), QStringLiteral("Corte"));
        QCOMPARE(rs.Fields(QStringLiteral("nombre_clase")).toString(), QStringLiteral("Operario"));
        QCOMPARE(rs.Fields(QStringLiteral("nombre_dudivaisor")).toString(),
                 QStringLiteral("Planta Norte"));
        QCOMPARE(rs.Fields(QStringLiteral("actividad")).toString(), QStringLiteral("Cortador"));
        QCOMPARE(rs.Fields(QStringLiteral("nomina")).toString(), QStringLiteral("Semanal"));
        QCOMPARE(rs.Fields(QStringLiteral("campo_12")).toString(), QStringLiteral("doce"));
        QCOMPARE(rs.Fields(QStringLiteral("nombre_empresa")).toString(),
                 QStringLiteral("Vudú Textil"));
        QCOMPARE(rs.Fields(QStringLiteral("foto")).toString(), QStringLiteral("fotos\\3-1.jpg"));
        QCOMPARE(rs.Fields(QStringLiteral("TotalRecords")).toInt(), 2);
    }

    // An employee without a Llaves row has empty key columns.
    void employeeWithoutKeys()
    {
        // Scans for employee 4, who has no Llaves row. The check below fails if the scan runs off
        // the end.
        Recordset rs(&m_db);
        rs.Open(QStringLiteral("Exec RhGafetteV11 3,'',' Order by a.codigo'"));
        while (!rs.Eof() && rs.Fields(QStringLiteral("codigo")).toInt() != 4)
            rs.MoveNext();
        QVERIFY(!rs.Eof());
        for (const char* column :
             {"centro", "clase", "dudivaisor", "ocupacion", "tiponom", "nomina", "nomdepto"})
            QVERIFY2(rs.Fields(QLatin1StringView(column)).isNull(), column);
        QCOMPARE(rs.Fields(QStringLiteral("ap_paterno")).toString(), QStringLiteral("Ortiz"));
    }

    // The orderBy text is concatenated into the executed SELECT, so an unknown column surfaces as
    // a DbError naming it.
    void unknownSortColumnFails()
    {
        Recordset rs(&m_db);
        try {
            rs.Open(QStringLiteral("Exec RhGafetteV11 3,'',' Order by a.no_existe'"));
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("no_existe")), qPrintable(e.message()));
        }
    }

    // The create text has no existence guard, so running it while the procedure exists raises an
    // error and leaves the single procedure in place.
    void creatingAnExistingProcedureFails()
    {
        try {
            run(db::rhgafette::createStatement());
            QFAIL("no error");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("RhGafetteV11")), qPrintable(e.message()));
        }
        QCOMPARE(procedureCount(), 1);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestGafette)
#include "tst_gafette.moc"
