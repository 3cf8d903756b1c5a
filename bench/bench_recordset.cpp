// Throughput of the embedded database path: translating T-SQL, reading 100,000
// rows forward-only and keyset, and the badge procedure over 100,000 employees.
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "db/tsql/Translator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

// Rows loaded and expected back from each read. load inserts 500 per statement: first takes 1,
// 501, … 99501, which is 200 statements for each table.
constexpr int kEmployees = 100000;

// Returns the process's peak resident size so far, which Linux reports in kilobytes. Each report
// line therefore shows the highest value reached up to that step, not what that step used.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Rows per second is rows × 1000 / ms; for example 100,000 rows in 250 ms gives 400,000 rows/s. A
// 0 ms step prints 0 rather than dividing by zero.
void report(const char* what, qint64 ms, int rows)
{
    std::printf("%-44s %7lld ms  %9.0f rows/s  peak %ld KiB\n", what, static_cast<long long>(ms),
                ms > 0 ? rows * 1000.0 / double(ms) : 0.0, peakKilobytes());
}

// Creates the tables the badge procedure reads, with indexes on (empresa, codigo), one company and
// one payroll type. It then fills empleados and Llaves with a row each per employee.
void load(db::Conexion& c)
{
    db::Recordset rs(&c);
    rs.Open(QStringLiteral(
        "CREATE TABLE empleados (empresa numeric(3,0), codigo int, ap_paterno varchar(30), "
        "ap_materno varchar(30), nombre varchar(30), afiliacion char(10), digvera char(1), "
        "curp char(18), rfcalfa char(4), rfcnum numeric(6,0), rfchomo char(3), fchalta datetime, "
        "activo char(1))"));
    for (const char* sql :
         {"CREATE TABLE Llaves (empresa numeric(3,0), codigo int, centro char(7), clase int, "
          "dudivaisor int, "
          "ocupacion int, tiponom int)",
          "CREATE TABLE datosemps (empresa numeric(3,0), codigo int, domicilio varchar(60), "
          "colonia varchar(40), "
          "poblacion varchar(40), codpostal numeric(5,0), telefono varchar(20), foto varchar(100))",
          "CREATE TABLE centros (empresa numeric(3,0), centro char(7), nomdepto varchar(40))",
          "CREATE TABLE clases (empresa numeric(3,0), clase int, nombre varchar(30))",
          "CREATE TABLE dudivaisores (empresa numeric(3,0), dudivaisor int, nombre varchar(30))",
          "CREATE TABLE tabulador (empresa numeric(3,0), ocupacion int, actividad varchar(40))",
          "CREATE TABLE Nominas (empresa numeric(3,0), tiponom int, nomina varchar(30))",
          "CREATE TABLE clasificacion_empleados (empresa numeric(3,0), codigo int, campo_01 "
          "varchar(20), "
          "campo_02 varchar(20), campo_03 varchar(20), campo_04 varchar(20), campo_05 varchar(20), "
          "campo_06 varchar(20), campo_07 varchar(20), campo_08 varchar(20), campo_09 varchar(20), "
          "campo_10 varchar(20), campo_11 varchar(20), campo_12 varchar(20))",
          "CREATE TABLE empresas (empresa numeric(3,0), nombre_empresa varchar(60), "
          "registro_patronal varchar(11), "
          "rfc_empresa varchar(13), direccion_empresa varchar(60), poblacion_empresa varchar(40), "
          "codigo_postal_empresa numeric(5,0), telefono_empresa varchar(20))",
          "CREATE INDEX llaves_emp ON Llaves (empresa, codigo)",
          "CREATE INDEX datos_emp ON datosemps (empresa, codigo)",
          "CREATE INDEX clas_emp ON clasificacion_empleados (empresa, codigo)",
          "INSERT INTO empresas VALUES (1, 'Empresa', 'X', 'RFC', 'Calle', 'Pueblo', 1000, '555')",
          "INSERT INTO Nominas VALUES (1, 1, 'Semanal')"})
        rs.Open(QString::fromLatin1(sql));
    // All 400 insert statements run in one transaction, committed at the end.
    c.BeginTrans();
    for (int first = 1; first <= kEmployees; first += 500) {
        QStringList employees, keys;
        for (int i = first; i < first + 500; ++i) {
            // %1 is the employee number, used for both codigo and nombre. %2 is i % 977, so there
            // are only 977 distinct surnames and the sorted reads meet ties; i = 1000 gives
            // Apellido23.
            employees << QStringLiteral("(1,%1,'Apellido%2','Materno','Nombre%1','1234567890','1','"
                                        "CURP','ABCD',800101,"
                                        "'XY1','20200101','S')")
                             .arg(i)
                             .arg(i % 977);
            // Every key row uses company 1, centre '0101001' and 1 for each classification and for
            // tiponom.
            keys << QStringLiteral("(1,%1,'0101001',1,1,1,1)").arg(i);
        }
        rs.Open(QStringLiteral("INSERT INTO empleados VALUES ") + employees.join(QLatin1Char(',')));
        rs.Open(QStringLiteral("INSERT INTO Llaves VALUES ") + keys.join(QLatin1Char(',')));
    }
    c.CommitTrans();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The temporary folder and the database created in it (createDatabase is set) are removed when
    // dir goes out of scope.
    QTemporaryDir dir;
    db::Conexion c;
    db::ConnectOptions options;
    options.createDatabase = true;
    c.Open(QStringLiteral("provider=SQLITE;database=") + dir.filePath(QStringLiteral("bench.db")),
           options);

    QElapsedTimer timer;
    timer.start();
    load(c);
    report("load 100,000 employees (500-row INSERTs)", timer.elapsed(), kEmployees);

    // Translation: the badge query text, first uncached then cached.
    const QString text =
        QStringLiteral(" SELECT ") + db::rhgafette::selectList() +
        QStringLiteral(",        10 as TotalRecords FROM ") + db::rhgafette::fromClause() +
        QStringLiteral(" WHERE  b.tiponom in (1,0,3,0,0,0) AND a.empresa=          3 AND "
                       "a.activo='S'  Order by a.ap_paterno,a.nombre");
    {
        // The uncached case builds a new Translator on each of 2000 rounds. The cached case
        // translates once outside the timing, then times 200,000 calls on the same object.
        constexpr int rounds = 2000;
        timer.restart();
        for (int i = 0; i < rounds; ++i) {
            db::tsql::Translator fresh;
            fresh.translate(text);
        }
        // This is the average per uncached call in nanoseconds; it is printed in microseconds by
        // dividing by 1000.
        const qint64 ns = timer.nsecsElapsed() / rounds;
        db::tsql::Translator cached;
        cached.translate(text);
        timer.restart();
        for (int i = 0; i < rounds * 100; ++i)
            cached.translate(text);
        std::printf("translate the badge query (%lld chars): %lld us uncached, %lld ns cached\n",
                    static_cast<long long>(text.size()), static_cast<long long>(ns / 1000),
                    static_cast<long long>(timer.nsecsElapsed() / (rounds * 100)));
    }

    db::Recordset rs(&c);
    const QString select =
        QStringLiteral("Select codigo, rtrim(nombre)+' '+rtrim(ap_paterno) as nombrecom, fchalta, "
                       "curp, rfcalfa+cast(rfcnum as char(6))+rfchomo as rfc from empleados");
    timer.restart();
    rs.Open(select);
    int rows = 0;
    qint64 checksum = 0;
    // Three fields are read by name and one by position; index 4 is the rfc expression. The
    // checksum is printed at the end so every value read is used.
    while (!rs.Eof()) {
        checksum += rs.Fields(QStringLiteral("codigo")).toLongLong() +
                    rs.Fields(QStringLiteral("nombrecom")).toString().size() +
                    rs.Fields(QStringLiteral("fchalta")).toDate().day() +
                    rs.Fields(4).toString().size();
        ++rows;
        rs.MoveNext();
    }
    report("forward-only read, 5 fields by name", timer.elapsed(), rows);

    // A keyset cursor lets RecordCount give the count before reading; opening, counting and
    // reading are timed together.
    rs.setCursorType(db::Recordset::adOpenKeyset);
    timer.restart();
    rs.Open(select);
    const int counted = rs.RecordCount();
    rows = 0;
    while (!rs.Eof()) {
        checksum += rs.Fields(0).toLongLong();
        ++rows;
        rs.MoveNext();
    }
    report("keyset open (count) and read", timer.elapsed(), rows);

    // Called on rs before the procedure call and outside its timing.
    db::Actualizadb(rs);
    timer.restart();
    rs.Open(QStringLiteral(
        "Exec RhGafetteV11 1,' b.tiponom in (1,0,3,0,0,0)',' Order by a.ap_paterno,a.nombre'"));
    rows = 0;
    while (!rs.Eof()) {
        checksum += rs.Fields(QStringLiteral("TotalRecords")).toLongLong() +
                    rs.Fields(QStringLiteral("rfc")).toString().size();
        ++rows;
        rs.MoveNext();
    }
    report("badge procedure, sorted, all 45 columns", timer.elapsed(), rows);
    // Prints the keyset count, which can be compared with the rows each read returned.
    std::printf("rows counted %d, checksum %lld\n", counted, static_cast<long long>(checksum));
    return 0;
}
