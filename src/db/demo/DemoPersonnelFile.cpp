/*
 * Writes the personnel file of one employee or applicant. First come the main record and an
 * application with schooling, language and former jobs, then relatives, hiring requirements and
 * skills. For non-applicants it adds evaluations and sometimes a disciplinary record. Row ids come
 * from the DemoGenerator counters m_next…, each taken with post-increment, and catalog ids refer
 * to the numbering in writeSharedCatalogs. writeApplicant builds facts for a recent applicant and
 * inserts its rhcatalogo row before calling writePersonnelFile, which relies on facts.idcatalogo
 * being set.
 */
#include "DemoGenerator.h"

#include <cmath>

#include "db/demo/SqliteBulkWriter.h"

namespace db::demo {
namespace {

const char16_t* const kFormerEmployers[] = {u"GRUPO INDUSTRIAL DEL CENTRO, S.A.",
                                            u"TRANSPORTES MONTAÑA, S.A. DE C.V.",
                                            u"TIENDAS LA NORTEÑA",
                                            u"MAQUILADORA SAN JOSÉ",
                                            u"DISTRIBUIDORA PEÑA HERMANOS",
                                            u"CONSTRUCTORA DEL BAJÍO",
                                            u"AUTOPARTES ÁGUILA, S.A."};
const char16_t* const kLeavingReasons[] = {u"MEJOR OFERTA", u"CAMBIO DE DOMICILIO",
                                           u"TÉRMINO DE CONTRATO", u"ESTUDIOS",
                                           u"CIERRE DE LA EMPRESA"};
const char16_t* const kOccupationsOfRelatives[] = {u"HOGAR",       u"ESTUDIANTE",  u"COMERCIANTE",
                                                   u"JUBILADO(A)", u"EMPLEADO(A)", u"OBRERO(A)"};

QString emailOf(const Person& person, int number)
{
    QString user = identityLetters(person.givenNames.section(u' ', 0, 0)).toLower() + u'.' +
                   identityLetters(person.paternal).toLower().remove(u' ');
    if (number % 3 == 0)
        user += QString::number(number % 100);
    return user + QStringLiteral("@correo.com.mx");
}

} // namespace

void DemoGenerator::writePersonnelFile(const EmployeeFacts& facts)
{
    DemoRandom& r = m_random;
    const Person& p = facts.person;
    const City& where = city(facts.city);
    // The RFC is rfcLetters, then the yyMMdd birth date, then the homonymy key. The phone is empty
    // in 10% of files and the email in 25%. The last value is the state catalog id.
    insert(u"rhpersonal"_qs,
           {m_nextPersonal++, facts.idcatalogo, p.givenNames, p.paternal, p.maternal,
            p.sex == u'M' ? u"MASCULINO"_qs : u"FEMENINO"_qs, facts.edocivil, facts.domicilio,
            facts.colonia, QString::fromUtf16(where.poblacion), facts.codpostal, p.birth,
            r.chance(10) ? QVariant() : QVariant(facts.telefono), u"MEXICANA"_qs,
            QString(rfcLetters(p) + dateDigits(p.birth) + facts.homonymy), facts.curp, facts.nss,
            r.chance(25) ? QVariant() : QVariant(emailOf(p, facts.codigo)), p.birthState + 1});
    const int solicitud = m_nextSolicitud++;
    // The application is dated 5 to 40 days before hire and asks for a monthly salary of
    // sueldo*30*1.1.
    insert(u"rhsolicita"_qs, {solicitud, facts.idcatalogo, facts.fchalta.addDays(-r.between(5, 40)),
                              facts.puesto, round2Amount(facts.sueldo * 30 * 1.1)});
    writeApplication(facts, solicitud);

    // Relatives.
    const int relatives = r.between(0, 4);
    for (int i = 0; i < relatives; ++i) {
        // A married employee's first relative is always the spouse (id 3). Other relatives are any
        // of the five types, duplicates included.
        const int parentesco = i == 0 && facts.edocivil.startsWith(u"CASADO") ? 3 : r.between(1, 5);
        const QChar sex = parentesco == 1   ? u'M'
                          : parentesco == 2 ? u'F'
                                            : (r.chance(50) ? u'M' : u'F');
        const QString given = randomGivenName(r, sex);
        const QString surname = parentesco == 3 ? randomSurname(r) : p.paternal;
        // Parents are born 20 to 35 years earlier and children 20 to 35 years later, capped at
        // last year. Siblings and others fall within 8 years either way. Example: an employee born
        // 1990 has a child born between 2010 and m_year-1.
        const int birthYear = parentesco <= 2 ? p.birth.year() - r.between(20, 35)
                              : parentesco == 4
                                  ? std::min(m_year - 1, p.birth.year() + r.between(20, 35))
                                  : p.birth.year() + r.between(-8, 8);
        // Only parents can be deceased. A deceased relative gets no address and is never a
        // beneficiary.
        const bool deceased = parentesco <= 2 && r.chance(20);
        // Days 1 to 28 keep every drawn month valid. The first two living relatives are
        // beneficiaries with a 100% share when there is only one relative, otherwise 50% each.
        insert(u"rhfamiliar"_qs,
               {m_nextFamiliar++, facts.idcatalogo, parentesco,
                QString(given + u' ' + surname + u' ' + randomSurname(r)),
                deceased ? u"S"_qs : u"N"_qs, deceased ? QVariant() : QVariant(facts.domicilio),
                QString::fromUtf16(r.pick(kOccupationsOfRelatives)),
                QDate(birthYear, r.between(1, 12), r.between(1, 28)),
                (!deceased && i < 2) ? u"S"_qs : u"N"_qs,
                (!deceased && i < 2) ? QVariant(relatives == 1 ? 100.0 : 50.0) : QVariant(0.0),
                r.chance(5) ? u"S"_qs : u"N"_qs, QString(sex)});
    }

    // Hiring requirements.
    const int requirements = r.between(3, 5);
    // Requirement ids run from 1, so only the first three to five catalog entries are ever used. A
    // file path is set for about 48% of requirements (80% delivered times 60%).
    for (int i = 1; i <= requirements; ++i) {
        const bool delivered = r.chance(80);
        insert(u"rhrel_requisitos"_qs,
               {m_nextRequisito++, facts.idcatalogo, i, delivered ? u"SI"_qs : u"PENDIENTE"_qs,
                delivered && r.chance(60) ? QVariant(QStringLiteral("Expedientes/%1-%2-%3.pdf")
                                                         .arg(facts.empresa)
                                                         .arg(facts.codigo)
                                                         .arg(i))
                                          : QVariant()});
    }

    // Skills.
    const int skills = r.between(0, 3);
    // Skill ids step by 4 modulo 9, giving distinct ids for up to three skills. Example: codigo 7
    // gives 8, 3 and 7. Each grade is 6 to 10.
    for (int i = 0; i < skills; ++i)
        insert(u"rh_RelConCat"_qs, {m_nextConocimiento++, facts.idcatalogo,
                                    1 + (facts.codigo + i * 4) % 9, r.between(6, 10)});

    // Applicants get no evaluations or disciplinary records.
    if (facts.applicant)
        return;

    // Follow-up evaluations: new people get the 30 and 90 day ones.
    const int evaluations = facts.fchalta.year() == m_year ? r.between(0, 2) : r.between(0, 1);
    for (int i = 0; i < evaluations; ++i) {
        const int evaluacion = facts.fchalta.year() == m_year ? i + 1 : 3;
        // Due 30, 90 or 365 days after hire, but never after m_today.
        const QDate when = std::min(m_today, facts.fchalta.addDays(evaluacion == 1   ? 30
                                                                   : evaluacion == 2 ? 90
                                                                                     : 365));
        const bool induction = r.chance(85);
        // The follow-up is 60 days later for trial reviews and one year later for the annual one.
        // The next id is the following trial review, or 3 again. The three supervisorName calls
        // draw separately, so the names usually differ.
        insert(u"rheva_rcateva"_qs,
               {m_nextEvaluacion++, facts.idcatalogo, evaluacion,
                QStringLiteral("%1-%2")
                    .arg(when.year())
                    .arg(evaluacion == 3 ? u"ANUAL"_qs : u"PRUEBA"_qs),
                when, induction ? u"SI"_qs : u"NO"_qs,
                induction ? QVariant(facts.fchalta.addDays(1)) : QVariant(),
                r.chance(50) ? QVariant() : QVariant(u"Cumple con lo esperado para el puesto."_qs),
                r.between(1, 6), supervisorName(), supervisorName(), supervisorName(),
                evaluacion < 3 ? QVariant(when.addDays(60)) : QVariant(when.addYears(1)),
                evaluacion < 3 ? evaluacion + 1 : 3});
    }

    // Disciplinary records.
    if (r.chance(15))
        insert(u"rh_diciplinas_trab"_qs, {m_nextDisciplina++, facts.idcatalogo, r.between(1, 5),
                                          dateBetween(facts.fchalta, m_today)});
}

// Writes the schooling, optional language and former-job rows tied to application id
// idsolicitudes.
void DemoGenerator::writeApplication(const EmployeeFacts& facts, int idsolicitudes)
{
    DemoRandom& r = m_random;
    const Person& p = facts.person;
    // Schooling: the last level reached, and sometimes the one before.
    const int level = r.between(2, 5);
    // Level 2 always yields a single row. Higher levels add the level below in 40% of
    // applications.
    const int studies = level > 2 && r.chance(40) ? 2 : 1;
    for (int i = 0; i < studies; ++i) {
        const int nivel = level - i;
        // Start year is birth year + 6 + 3*nivel, lasting 4 years from level 4 and 3 years below.
        // Example: born 1990 at level 5 gives 2011 to 2015, and level 3 gives 2005 to 2008.
        const int start = p.birth.year() + 6 + nivel * 3;
        insert(u"rhestudios"_qs,
               {m_nextEstudio++, idsolicitudes, nivel,
                nivel >= 4 ? QVariant(r.between(1, 8)) : QVariant(), r.between(1, 8), start,
                start + (nivel >= 4 ? 4 : 3), QString::fromUtf16(city(facts.city).poblacion),
                r.chance(75) ? u"SI"_qs : u"NO"_qs});
    }
    if (r.chance(40)) {
        const int from = p.birth.year() + r.between(14, 25);
        // The language starts at age 14 to 25 and lasts 1 to 4 years. The three scores are
        // multiples of 10, the first two from 30 and the last from 20, each up to 100.
        insert(u"rhidioma"_qs,
               {m_nextIdioma++, idsolicitudes, r.chance(85) ? 1 : r.between(2, 4),
                r.chance(50) ? u"INSTITUTO ANGLO MEXICANO"_qs : u"ESCUELA DE IDIOMAS DEL BAJÍO"_qs,
                QString::number(from), QString::number(from + r.between(1, 4)),
                r.between(3, 10) * 10, r.between(3, 10) * 10, r.between(2, 10) * 10});
    }
    const int jobs = r.between(0, 2);
    // Former jobs walk backward from 10 to 200 days before hire.
    QDate end = facts.fchalta.addDays(-r.between(10, 200));
    for (int i = 0; i < jobs; ++i) {
        const QDate start = end.addDays(-r.between(200, 1500));
        // Stops before recording a job that would start before the applicant turned 16, so fewer
        // jobs than drawn can appear.
        if (start < p.birth.addYears(16))
            break;
        // The last monthly salary is 70% to 100% of sueldo*30, and the starting salary is 85% of
        // that.
        const double last = round2Amount(facts.sueldo * 30 * (0.7 + r.between(0, 30) / 100.0));
        insert(u"rhempleos"_qs,
               {m_nextEmpleo++, idsolicitudes, QString::fromUtf16(r.pick(kFormerEmployers)),
                QString::fromUtf16(city(r.between(0, 7)).poblacion),
                QStringLiteral("%1 %2").arg(r.between(200, 899)).arg(r.between(1000, 9999)),
                facts.puesto, start, end, round2Amount(last * 0.85), last,
                QString::fromUtf16(r.pick(kLeavingReasons)), supervisorName(), u"JEFE DE ÁREA"_qs,
                r.chance(80) ? u"SI"_qs : u"NO"_qs});
        // Leaves a 15- to 300-day gap before the next, older job.
        end = start.addDays(-r.between(15, 300));
    }
}

// Builds an applicant born 1985 to 2004, with the IMSS registration year at age 18. The reference
// date falls in the last 60 days, and the applicant lives in the company's city with the salary of
// occupation 7. The catalog row goes in before writePersonnelFile, and the applicant count grows
// by one.
void DemoGenerator::writeApplicant(const CompanyDef& company, int codigo)
{
    DemoRandom& r = m_random;
    EmployeeFacts facts;
    facts.empresa = company.empresa;
    facts.codigo = codigo;
    facts.person = randomPerson(r, 1985, 2004);
    facts.curp = curp(facts.person, r);
    facts.nss = imssNumber(facts.person, facts.person.birth.year() + 18, r);
    facts.homonymy = homonymyKey(r);
    facts.fchalta = dateBetween(m_today.addDays(-60), m_today);
    facts.active = false;
    facts.hasPersonnelFile = true;
    facts.applicant = true;
    facts.city = company.city;
    facts.domicilio = QStringLiteral("CALLE HIDALGO %1").arg(r.between(1, 999));
    facts.colonia = u"CENTRO"_qs;
    facts.codpostal = city(company.city).postalBase;
    facts.telefono = QString::fromUtf16(city(company.city).lada) + u" 555 " +
                     QString::number(r.between(1000, 9999));
    facts.edocivil = u"SOLTERO(A)"_qs;
    facts.sueldo = occupationSalary(7);
    facts.puesto = occupationName(r.chance(50) ? 7 : 6);
    facts.idcatalogo = m_nextCatalogo++;
    insert(u"rhcatalogo"_qs, {facts.idcatalogo, company.empresa, codigo, facts.fchalta});
    writePersonnelFile(facts);
    ++m_summary.applicants;
}

// Men are drawn in 60% of cases, followed by two independent surnames.
QString DemoGenerator::supervisorName()
{
    return randomGivenName(m_random, m_random.chance(60) ? u'M' : u'F') + u' ' +
           randomSurname(m_random) + u' ' + randomSurname(m_random);
}

} // namespace db::demo
