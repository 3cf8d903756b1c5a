#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QVariant>

#include "db/demo/DemoDatabase.h"
#include "db/demo/DemoRandom.h"
#include "db/demo/MexicanIdentity.h"

namespace db::demo {

class SqliteBulkWriter;

// One payroll type of a company.
struct PayrollDef
{
    int tiponom;
    const char16_t* nombre;
    int dias;
};

struct CompanyDef
{
    int empresa;
    const char16_t* nombre;
    const char16_t* rfc;
    const char16_t* registroPatronal;
    const char16_t* direccion;
    const char16_t* colonia;
    int city;
    int codigoPostal;
    const char16_t* telefono;
    const char16_t* actividad;
    const char16_t* zona;
    const char16_t* mascara;
    int mesOperacion;
    int sharePercent; // of the demo's employees
    std::vector<PayrollDef> payrolls;
};

struct City
{
    const char16_t* poblacion;
    int state; // index of birthState()
    int postalBase;
    const char16_t* lada;
};

// Everything the employee rows draw on for one company.
struct CompanyCatalog
{
    const CompanyDef* def = nullptr;
    std::vector<QString> leafCentres;
    int supervisors = 0;
};

// An employee's identity as the generator decided it, shared by the payroll and
// personnel-file writers.
struct EmployeeFacts
{
    int empresa = 0;
    int codigo = 0;
    int idcatalogo = 0;
    Person person;
    QString curp;
    QString nss;
    QString homonymy;
    QDate fchalta;
    bool active = true;
    bool hasPersonnelFile = false;
    bool applicant = false; // in the personnel catalog only, not on the payroll
    int city = 0;
    QString domicilio;
    QString colonia;
    int codpostal = 0;
    QString telefono;
    QString edocivil;
    double sueldo = 0;
    QString puesto;
};

// A photo to draw once the rows are written.
struct PhotoJob
{
    QString fileName; // inside the photo folder
    QString initials;
    bool male = true;
    int tint = 0;
};

// Writes the demo rows; the parts live in DemoCatalogs.cpp (users, companies and
// their catalogs), DemoPersonnelCatalogs.cpp, DemoEmployees.cpp (the employee's
// payroll rows), DemoPayrollRows.cpp (amounts) and DemoPersonnelFile.cpp.
class DemoGenerator final
{
public:
    DemoGenerator(SqliteBulkWriter& out, const DemoOptions& options);
    DemoSummary run();

    const std::vector<PhotoJob>& photos() const { return m_photos; }

    static const std::vector<CompanyDef>& companies();
    static const City& city(int index);

private:
    SqliteBulkWriter& m_out;
    const DemoOptions& m_options;
    DemoRandom m_random;
    DemoSummary m_summary;
    std::vector<PhotoJob> m_photos;
    QDate m_today;
    int m_year;
    int m_nextCatalogo = 1;
    int m_nextPersonal = 1;
    int m_nextSolicitud = 1;
    int m_nextFamiliar = 1;
    int m_nextEstudio = 1;
    int m_nextIdioma = 1;
    int m_nextEmpleo = 1;
    int m_nextRequisito = 1;
    int m_nextConocimiento = 1;
    int m_nextEvaluacion = 1;
    int m_nextDisciplina = 1;

    void insert(const QString& table, const std::vector<QVariant>& values);

    // DemoCatalogs.cpp
    void writeUsers();
    CompanyCatalog writeCompany(const CompanyDef& company);
    void writeCentres(const CompanyDef& company, CompanyCatalog& catalog);
    void writePeriods(const CompanyDef& company);
    void writeSharedCatalogs();

    // DemoEmployees.cpp
    void writeEmployees(const CompanyCatalog& catalog, int count);
    void writeEmployee(const CompanyCatalog& catalog, int codigo);
    void writePayrollTotals(const EmployeeFacts& facts, int tiponom, int dias);
    void writeAccumulated(const EmployeeFacts& facts, bool currentYear);
    void writeLedger(const EmployeeFacts& facts, int tiponom, const QString& nomina, int dias);
    void writeImssNotices(const EmployeeFacts& facts, char ultmov, const QDate& ultfchmov,
                          const QDate& fchbaja, double saldiaint);
    void writeClassification(const EmployeeFacts& facts);
    QString photoReference(int empresa, int codigo) const;

    // DemoPersonnelFile.cpp
    void writePersonnelFile(const EmployeeFacts& facts);
    void writeApplicant(const CompanyDef& company, int codigo);
    void writeApplication(const EmployeeFacts& facts, int idsolicitudes);

    QDate dateBetween(const QDate& from, const QDate& to);
    QString supervisorName();
};

// The occupations of the salary tabulator, numbered from 1.
int occupationCount();
double occupationSalary(int ocupacion);
QString occupationName(int ocupacion);
QString monthName(int month);
QString photoFileName(int empresa, int codigo);
double round2Amount(double value);

// Text of the payroll system's OEM (CP850) bytes read as Windows-1252, the way
// the old payroll programs left names in the database.
QString asStoredByOem(const QString& text);

} // namespace db::demo
