/*
 * Generates each employee's payroll rows for one company. writeEmployees numbers the employees and
 * adds a few applicants. writeEmployee draws status, dates, class, occupation, salary, payroll
 * type, schedule and addresses. It writes the empleados, llaves, datosemps and rhcatalogo rows
 * itself and passes an EmployeeFacts to the writers for totals, ledger, IMSS notices,
 * classification and personnel file. Every value comes from the single m_random stream in a fixed
 * order, so one seed reproduces the same database. Adding, removing or reordering any draw changes
 * every later row. Photos are queued in m_photos rather than drawn here.
 */
#include "DemoGenerator.h"

#include <cmath>

#include <QDir>

#include "db/demo/SqliteBulkWriter.h"

namespace db::demo {
namespace {

double round2(double value)
{
    return round2Amount(value);
}

// The name tables are chosen from uniformly with pick. A value listed twice is drawn twice as
// often, as with CASADO(A) and O+.
const char16_t* const kStreets[] = {
    u"AV. JUÁREZ",     u"CALLE HIDALGO",      u"BLVD. LÓPEZ MATEOS",    u"CALLE MORELOS",
    u"AV. MADERO",     u"CALLE 5 DE MAYO",    u"PRIV. LOS PINOS",       u"CALLE ALDAMA",
    u"AV. REVOLUCIÓN", u"CALLE NIÑOS HÉROES", u"CALLE ZARAGOZA",        u"AV. VALLARTA",
    u"CALLE PEÑÓN",    u"CALLE ÁLAMO",        u"CALLE IGNACIO ALLENDE", u"AV. DE LAS TORRES"};
const char16_t* const kDistricts[] = {
    u"CENTRO",    u"LAS ÁGUILAS",   u"SAN JUAN DE DIOS", u"LOMAS DEL CAMPESTRE",
    u"OBREGÓN",   u"LA MARTINICA",  u"DEL VALLE",        u"MITRAS CENTRO",
    u"CUMBRES",   u"SANTA TERE",    u"PROVIDENCIA",      u"EL CARMEN",
    u"LA PEÑITA", u"INDEPENDENCIA", u"LOS ÁNGELES",      u"VALLE DEL SOL"};
const char16_t* const kCivil[] = {u"SOLTERO(A)",  u"CASADO(A)",     u"CASADO(A)",
                                  u"UNIÓN LIBRE", u"DIVORCIADO(A)", u"VIUDO(A)"};
const char16_t* const kAfores[] = {u"XXI BANORTE", u"PROFUTURO",    u"SURA",      u"CITIBANAMEX",
                                   u"COPPEL",      u"INBURSA",      u"PRINCIPAL", u"AZTECA",
                                   u"INVERCAP",    u"PENSIONISSSTE"};
const char16_t* const kBanks[] = {u"BBVA",    u"BANORTE", u"SANTANDER",
                                  u"BANAMEX", u"HSBC",    u"SCOTIABANK"};
const char16_t* const kBloodTypes[] = {u"O+", u"O+", u"A+", u"B+", u"AB+", u"O-", u"A-"};
const char16_t* const kSizes[] = {u"CH", u"M", u"G", u"EG"};

// Occupations by the class of the employee.
const int kOperative[] = {6, 6, 6, 7, 7, 8, 9, 13, 5};
// Occupation numbers per class; kOperative is used for class O, kOffice for class A and kSales for
// class V.
const int kOffice[] = {3, 4, 4, 12, 14, 11, 2};
const int kSales[] = {10, 10, 8};

// The meaning of each status is given by the dates and last move that writeEmployee assigns in its
// switch.
enum class Status
{
    Established,
    NewHire,
    Rehired,
    Leaver,
    InactiveRecord,
    PendingLeave
};

Status randomStatus(DemoRandom& random)
{
    // Draws below 60 give Established, 60–73 NewHire, 74–77 Rehired, 78–93 Leaver, 94–97
    // InactiveRecord, and anything higher PendingLeave.
    const int draw = random.between(0, 99);
    if (draw < 60)
        return Status::Established;
    if (draw < 74)
        return Status::NewHire;
    if (draw < 78)
        return Status::Rehired;
    if (draw < 94)
        return Status::Leaver;
    if (draw < 98)
        return Status::InactiveRecord;
    return Status::PendingLeave;
}

} // namespace

double round2Amount(double value)
{
    // The value is scaled to cents, rounded half away from zero and scaled back, so 123.456
    // becomes 123.46.
    return std::round(value * 100.0) / 100.0;
}

QString photoFileName(int empresa, int codigo)
{
    // The company number is padded to three digits and the employee number to six, so (1, 42)
    // gives "001-000042.jpg". Longer numbers are not cut.
    return QStringLiteral("%1-%2.jpg")
        .arg(empresa, 3, 10, QChar(u'0'))
        .arg(codigo, 6, 10, QChar(u'0'));
}

QString DemoGenerator::photoReference(int empresa, int codigo) const
{
    const QString fileName = photoFileName(empresa, codigo);
    // photoReference wins over photoDirectory. With neither set, the reference is relative and
    // always uses a forward slash; otherwise it uses native separators.
    const QString folder =
        m_options.photoReference.isEmpty() ? m_options.photoDirectory : m_options.photoReference;
    if (folder.isEmpty())
        return QStringLiteral("Fotos/") + fileName;
    return QDir::toNativeSeparators(QDir(folder).filePath(fileName));
}

void DemoGenerator::writeEmployees(const CompanyCatalog& catalog, int count)
{
    // Numbers start at 1, and a chance step skips one number. The applicants use 90001 upward, one
    // per twenty employees, so 200 employees give 10 applicants and fewer than 20 give none.
    int codigo = 0;
    for (int i = 0; i < count; ++i) {
        // Numbers of people who never started leave gaps, as in real payrolls.
        codigo += m_random.chance(4) ? 2 : 1;
        writeEmployee(catalog, codigo);
    }
    for (int i = 1; i <= count / 20; ++i)
        writeApplicant(*catalog.def, 90000 + i);
}

void DemoGenerator::writeEmployee(const CompanyCatalog& catalog, int codigo)
{
    const CompanyDef& company = *catalog.def;
    DemoRandom& r = m_random;
    EmployeeFacts facts;
    facts.empresa = company.empresa;
    facts.codigo = codigo;
    // Birth years fall between 1962 and 1999.
    facts.person = randomPerson(r, 1962, 1999);
    const Person& p = facts.person;
    facts.curp = curp(p, r);
    facts.homonymy = homonymyKey(r);

    const Status status = randomStatus(r);
    const QDate yearStart(m_year, 1, 1);
    // Hire dates never precede the eighteenth birthday unless the floor date is later.
    const QDate adult = p.birth.addYears(18);
    QDate fchalta;
    QDate fchantigua;
    QDate ultfchmov;
    QDate fchbaja;
    char ultmov = 'M';
    bool active = true;
    // Established and InactiveRecord keep the default move 'M' with no leave date. NewHire is
    // hired this year with move 'A'. Rehired gets an older seniority date than its hire date, with
    // move 'R'. Leaver and PendingLeave get a leave date and move 'B'.
    switch (status) {
    case Status::Established:
    case Status::InactiveRecord:
        fchalta = dateBetween(std::max(adult, QDate(1998, 1, 1)), yearStart.addDays(-30));
        fchantigua = fchalta;
        ultfchmov = dateBetween(fchalta, m_today.addDays(-3));
        active = status == Status::Established;
        break;
    case Status::NewHire:
        fchalta = dateBetween(yearStart, m_today.addDays(-2));
        fchantigua = fchalta;
        ultfchmov = fchalta;
        ultmov = 'A';
        break;
    case Status::Rehired:
        fchantigua = dateBetween(std::max(adult, QDate(2000, 1, 1)), QDate(2018, 12, 31));
        fchalta = dateBetween(QDate(2020, 1, 1), m_today.addDays(-10));
        ultfchmov = fchalta;
        ultmov = 'R';
        break;
    case Status::Leaver:
    case Status::PendingLeave:
        fchalta = dateBetween(std::max(adult, QDate(2003, 1, 1)), m_today.addDays(-120));
        fchantigua = fchalta;
        // Because the hire date is at least 120 days before today, the leave date falls 60 days or
        // more after hire.
        fchbaja = dateBetween(fchalta.addDays(60), m_today.addDays(-1));
        ultfchmov = fchbaja;
        ultmov = 'B';
        active = status == Status::PendingLeave;
        break;
    }
    facts.fchalta = fchalta;
    // Any employee whose last move is 'B' counts as inactive for the later writers. PendingLeave
    // therefore shows 'S' in empleados but gets no totals or ledger.
    facts.active = active && ultmov != 'B';
    // The IMSS year is the year before seniority starts, but no earlier than 16 years after birth.
    // Born 1980 with seniority in 2005 gives max(2004, 1996) = 2004.
    facts.nss = imssNumber(p, std::max(fchantigua.year() - 1, p.birth.year() + 16), r);
    facts.hasPersonnelFile = r.chance(60);

    // Class, occupation and salary.
    const int classDraw = r.between(0, 99);
    // Draws below 60 give class O, 60–84 give A, 85–96 give V, and the rest give D. Class D draws
    // no occupation and keeps occupation 1.
    const QString clase = classDraw < 60   ? u"O"_qs
                          : classDraw < 85 ? u"A"_qs
                          : classDraw < 97 ? u"V"_qs
                                           : u"D"_qs;
    int ocupacion = 1;
    if (clase == u"O")
        ocupacion = r.pick(kOperative);
    else if (clase == u"A")
        ocupacion = r.pick(kOffice);
    else if (clase == u"V")
        ocupacion = r.pick(kSales);
    // The occupation's salary is scaled by 0.97 plus a draw of 0 to 18 hundredths. For example,
    // 300 with a draw of 8 gives 315.00.
    const double sueldo = round2(occupationSalary(ocupacion) * (0.97 + r.between(0, 18) / 100.0));
    const int years = std::max(0, m_today.year() - fchantigua.year());
    // Each year of seniority adds 0.0019 to the base factor. Ten years give 1.0642, so 315 ×
    // 1.0642 = 335.223, which is stored as 335.22.
    const double factorsd = std::round((1.0452 + years * 0.0019) * 10000.0) / 10000.0;
    const double saldiaint = round2(sueldo * factorsd);
    facts.sueldo = sueldo;
    facts.puesto = occupationName(ocupacion);

    // Payroll type: the company's first regular payroll for most people.
    std::vector<const PayrollDef*> regular;
    // Only payroll types 1 to 6 count as regular. front() needs every company with staff to have
    // at least one.
    for (const PayrollDef& payroll : company.payrolls) {
        if (payroll.tiponom >= 1 && payroll.tiponom <= 6)
            regular.push_back(&payroll);
    }
    const PayrollDef* payroll = regular.front();
    if (regular.size() > 1 && !r.chance(55))
        payroll = regular[size_t(r.between(1, int(regular.size()) - 1))];
    // Class A and D employees end on the last regular payroll of 15 or more days whose type is not
    // 5. If there is none, the earlier pick stands.
    if (clase == u"A" || clase == u"D") {
        for (const PayrollDef* candidate : regular) {
            if (candidate->dias >= 15 && candidate->tiponom != 5)
                payroll = candidate;
        }
    }

    static const char16_t* const schedules[] = {u"H01", u"H01", u"H02", u"H03", u"H04"};
    // Only class O draws a schedule, with H01 twice as likely as the others. The working-day type
    // and shift follow from the schedule: H02 is MIXTA, shift 2; H03 is NOCTURNA, shift 3;
    // anything else is DIURNA, shift 1.
    const QString horario = clase == u"O" ? QString::fromUtf16(r.pick(schedules)) : u"H04"_qs;
    const QString jornada = horario == u"H02"   ? u"MIXTA"_qs
                            : horario == u"H03" ? u"NOCTURNA"_qs
                                                : u"DIURNA"_qs;
    const QString turno = horario == u"H02" ? u"2"_qs : horario == u"H03" ? u"3"_qs : u"1"_qs;

    // Names and addresses as the payroll programs store them: in the OEM code
    // page, for everybody (the personnel file keeps its own copy in Windows-1252).
    const auto payrollText = [](const QString& text) { return asStoredByOem(text); };
    // The union draw is made for every class so that the random stream stays aligned. Class O gets
    // S or C; the other classes get null or C.
    const int sindicatoDraw = r.between(0, 99);
    const QVariant sindicato = clase == u"O" ? QVariant(sindicatoDraw < 92 ? u"S"_qs : u"C"_qs)
                               : sindicatoDraw < 6 ? QVariant()
                                                   : QVariant(u"C"_qs);
    const QVariant banco = r.chance(6) ? QVariant() : QVariant(QString::fromUtf16(r.pick(kBanks)));
    // The account digits are drawn even for people with no bank, keeping later draws aligned, but
    // they are stored only when a bank was picked.
    QString cuenta;
    for (int i = 0; i < 11; ++i)
        cuenta += r.digit();
    // The draws inside this braced list run left to right, so moving an element changes the random
    // values. The NSS is split into its first ten characters and its eleventh, and the birth date
    // goes in as an integer built from its digits.
    insert(u"empleados"_qs, {company.empresa,
                             codigo,
                             payrollText(p.paternal),
                             payrollText(p.maternal),
                             payrollText(p.givenNames),
                             facts.nss.left(10),
                             facts.nss.mid(10, 1),
                             rfcLetters(p),
                             dateDigits(p.birth).toInt(),
                             facts.homonymy,
                             facts.curp,
                             fchalta,
                             ultfchmov,
                             fchantigua,
                             fchbaja.isValid() ? QVariant(fchbaja) : QVariant(),
                             QString(QChar(ultmov)),
                             active ? u"S"_qs : u"N"_qs,
                             sindicato,
                             jornada,
                             turno,
                             QString(QChar(r.chance(88)   ? u'F'
                                           : r.chance(70) ? u'V'
                                                          : u'M')),
                             sueldo,
                             factorsd,
                             saldiaint,
                             clase == u"O"   ? u"D"_qs
                             : clase == u"A" ? u"I"_qs
                                             : u"A"_qs,
                             QString::fromUtf16(birthState(p.birthState).name),
                             p.birth,
                             QString(p.sex),
                             banco.isNull() ? QVariant() : QVariant(cuenta)});

    // A few people were captured in the payroll but never got their keys.
    if (!r.chance(3)) {
        const QString centro =
            catalog.leafCentres[size_t(r.between(0, int(catalog.leafCentres.size()) - 1))];
        insert(u"llaves"_qs,
               {company.empresa, codigo, payroll->tiponom, centro, clase, horario, ocupacion,
                r.chance(4) ? QVariant() : QVariant(r.between(1, catalog.supervisors)), banco});
    }

    // Personal data kept by the payroll.
    const City& where = city(r.chance(85) ? company.city : r.between(0, 7));
    // The city index is recovered by pointer difference, which relies on city() returning elements
    // of one array.
    facts.city = &where - &city(0);
    facts.domicilio = QString::fromUtf16(r.pick(kStreets)) + u' ' +
                      QString::number(r.between(1, 2999)) +
                      (r.chance(20) ? QStringLiteral(" INT. %1").arg(r.between(1, 12)) : QString());
    facts.colonia = QString::fromUtf16(r.pick(kDistricts));
    // The postal code is the city's base plus a multiple of ten.
    facts.codpostal = where.postalBase + r.between(0, 98) * 10;
    facts.telefono = QString::fromUtf16(where.lada) + u' ' + QString::number(r.between(200, 899)) +
                     u' ' + QString::number(r.between(1000, 9999));
    facts.edocivil = QString::fromUtf16(r.pick(kCivil));
    const bool hasPhoto = r.chance(90);
    QVariant foto;
    if (hasPhoto) {
        // The foto column is filled even when no photo folder is set and when the file will never
        // be drawn.
        foto = photoReference(company.empresa, codigo);
        // One reference in fifty points at a photo that was never scanned.
        if (!r.chance(2)) {
            PhotoJob job;
            job.fileName = photoFileName(company.empresa, codigo);
            // The initials are the first given-name letter followed by the paternal initial, so
            // both names must be non-empty.
            job.initials = QString(p.givenNames.at(0)) + p.paternal.at(0);
            job.male = p.sex == u'M';
            job.tint = r.between(0, 5);
            m_photos.push_back(job);
        }
    }
    insert(u"datosemps"_qs,
           {company.empresa, codigo, facts.edocivil,
            r.chance(97) ? u"MEXICANA"_qs : u"GUATEMALTECA"_qs, payrollText(facts.domicilio),
            payrollText(facts.colonia), QString::fromUtf16(where.poblacion), facts.codpostal,
            r.chance(8) ? QVariant() : QVariant(facts.telefono),
            r.chance(5) ? QVariant() : QVariant(QString::fromUtf16(r.pick(kAfores))),
            QString::number(r.between(1, 90)).rightJustified(3, u'0'), foto});

    if (r.chance(85))
        writeClassification(facts);
    if (facts.active)
        writePayrollTotals(facts, payroll->tiponom, payroll->dias);
    // Accumulated rows count as the current year when there is no leave date or the leave fell in
    // this year.
    writeAccumulated(facts, fchbaja.isValid() ? fchbaja.year() == m_year : true);
    if (facts.active)
        writeLedger(facts, payroll->tiponom, QString::fromUtf16(payroll->nombre), payroll->dias);
    writeImssNotices(facts, ultmov, ultfchmov, fchbaja, saldiaint);

    // Catalog ids are handed out in sequence from 1 across all companies.
    facts.idcatalogo = m_nextCatalogo++;
    insert(u"rhcatalogo"_qs, {facts.idcatalogo, company.empresa, codigo, fchalta});
    if (facts.hasPersonnelFile)
        writePersonnelFile(facts);
    ++m_summary.employees;
}

void DemoGenerator::writeClassification(const EmployeeFacts& facts)
{
    DemoRandom& r = m_random;
    static const char16_t* const licences[] = {u"LICENCIA TIPO A", u"LICENCIA TIPO B",
                                               u"LICENCIA TIPO C", u"SIN LICENCIA"};
    // The monthly figure is sueldo × 0.1 × 30, so a salary of 315 gives 945.00. The review date
    // falls between the start of last year and today. The optional expiry falls in the next three
    // years, and the optional last date falls between hire and today.
    insert(u"clasificacion_empleados"_qs,
           {facts.empresa, facts.codigo, QString::fromUtf16(r.pick(licences)),
            QString::fromUtf16(r.pick(kBloodTypes)), QString::fromUtf16(r.pick(kSizes)),
            r.between(0, 4), r.between(1, 45),
            r.chance(30) ? QVariant() : QVariant(r.between(0, 3)), r.between(60, 100),
            round2(facts.sueldo * 0.1 * 30), r.between(0, 5),
            dateBetween(QDate(m_year - 1, 1, 1), m_today),
            r.chance(40) ? QVariant() : QVariant(dateBetween(m_today, m_today.addYears(3))),
            r.chance(70) ? QVariant() : QVariant(dateBetween(facts.fchalta, m_today))});
}

} // namespace db::demo
