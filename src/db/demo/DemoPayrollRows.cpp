/*
 * Builds one demo employee's payroll rows from the daily salary in EmployeeFacts and from draws on
 * the shared m_random. The rows are a totals row for the current period, accumulations for last
 * year and optionally this year, ledger lines for the last two closed periods, and IMSS notice
 * rows. Most amounts pass through round2, so they keep two decimals. Each method draws in a fixed
 * order, so adding, removing or reordering a draw shifts every later value produced from the same
 * seed.
 */
#include "DemoGenerator.h"

#include <algorithm>

#include "db/demo/SqliteBulkWriter.h"

// The amounts of the payroll: current totals, yearly accumulations, the yearly
// ledger and the IMSS notices, worked out from the employee's salary.
namespace db::demo {
namespace {

// Forwards to round2Amount, keeping the formulas below short.
double round2(double value)
{
    return round2Amount(value);
}

} // namespace

// Worked days are dias minus absence and incapacity days, floored at zero. Example: sueldo 300,
// dias 15, aus 1, incap 0 gives worked 14 and salary 4200. With 4 overtime hours, overtime is
// 300/8*2*4 = 300 and its exempt half is 150. Exempt is then 150+250 = 400, taxable is
// 4200+300-150 = 4350 and perceptions 4750. ispt is 4350*0.11-40 = 438.50, imss is 300*15*0.0275 =
// 123.75 and savings 210. Deductions total 772.25, leaving a net of 3977.75.
void DemoGenerator::writePayrollTotals(const EmployeeFacts& facts, int tiponom, int dias)
{
    DemoRandom& r = m_random;
    // chance(85) means between(0,99) < 85, so 15% of periods get one or two absence days.
    const double aus = r.chance(85) ? 0 : r.between(1, 2);
    const double incap = r.chance(93) ? 0 : r.between(1, 3);
    const double worked = std::max(0.0, dias - aus - incap);
    const double salary = round2(facts.sueldo * worked);
    // Hourly rate is sueldo/8, paid double, for 1 to 9 hours, in 30% of periods.
    const double overtime = r.chance(70) ? 0 : round2(facts.sueldo / 8 * 2 * r.between(1, 9));
    // Half the overtime is exempt, capped at 5*113.14 = 565.70. A fixed 250 (periods of 14 or more
    // days) or 125 is added here only, so it reaches perceptions but never taxable.
    const double exempt = round2(std::min(overtime / 2, 5 * 113.14) + (dias >= 14 ? 250 : 125));
    // Subtracts the same capped half, so taxable plus the exempt overtime part equals salary plus
    // overtime.
    const double taxable = round2(salary + overtime - std::min(overtime / 2, 5 * 113.14));
    const double perceptions = round2(taxable + exempt);
    // The floor at zero keeps small taxable amounts from producing a negative tax. Any taxable
    // below about 363.64 gives 0.
    const double ispt = round2(std::max(0.0, taxable * 0.11 - 40));
    // Charged on the full period days dias, not on the worked days.
    const double imss = round2(facts.sueldo * dias * 0.0275);
    const double savings = round2(salary * 0.05);
    const double deductions = round2(ispt + imss + savings);
    // After perceptions come the withheld sum ispt+imss, savings, total deductions, salary, ispt
    // alone, and finally net pay (perceptions minus deductions).
    insert(u"nomina_tot"_qs, {facts.empresa, facts.codigo, tiponom, worked, aus, incap, taxable,
                              exempt, perceptions, round2(ispt + imss), savings, deductions, salary,
                              ispt, round2(perceptions - deductions)});
}

// Visits last year and then this year. This year is included only when currentYear is set, and
// years before the hire year are skipped.
void DemoGenerator::writeAccumulated(const EmployeeFacts& facts, bool currentYear)
{
    DemoRandom& r = m_random;
    for (int year = m_year - 1; year <= m_year; ++year) {
        // A break is enough because this year is the last one the loop visits.
        if (year == m_year && !currentYear)
            break;
        if (facts.fchalta.year() > year)
            continue;
        // The span starts at the later of the hire date and 1 January and ends on 31 December, or
        // on m_today for the current year.
        const QDate from = std::max(facts.fchalta, QDate(year, 1, 1));
        const QDate to = year == m_year ? m_today : QDate(year, 12, 31);
        // Counts both ends, and never goes below 1 even when the hire date falls after the end
        // date. A full closed year with hire before it gives 365 or 366.
        const double days = std::max<qint64>(1, from.daysTo(to) + 1);
        const double faltas = r.chance(70) ? 0 : r.between(1, 6);
        // Example: sueldo 300 over 365 days gives percep 122640, gravable 110376, exempt remainder
        // 12264 and the 10% figure 11037.60.
        const double percep = round2(facts.sueldo * days * 1.12);
        const double gravable = round2(percep * 0.9);
        // Braced lists evaluate left to right, so the draws inside run in the written order.
        // Months are days/30 capped at 12 (365 days gives 12). The 84 appears only for women, in
        // 4% of years. The last amount, 1.8% of percep, is filled only for closed years.
        insert(u"acum_emps"_qs, {facts.empresa,
                                 facts.codigo,
                                 year,
                                 days - faltas,
                                 faltas,
                                 double(r.chance(80) ? 0 : r.between(1, 3)),
                                 double(r.chance(95) ? 0 : 1),
                                 double(r.chance(97) ? 0 : r.between(1, 2)),
                                 double(r.between(0, 9)),
                                 double(std::min(12, int(days / 30))),
                                 double(r.chance(85) ? 0 : r.between(1, 7)),
                                 double(facts.person.sex == u'F' && r.chance(4) ? 84 : 0),
                                 double(r.chance(97) ? 0 : r.between(1, 20)),
                                 round2(percep * 0.02),
                                 round2(percep * 0.05),
                                 round2(percep * 0.03150),
                                 percep,
                                 gravable,
                                 round2(percep - gravable),
                                 round2(gravable * 0.1),
                                 0.0,
                                 round2(r.chance(50) ? 0 : days * 2.1),
                                 round2(year < m_year ? percep * 0.018 : 0)});
        // In 75% of years concepts 126 and 127 both receive the same 5% fund amount.
        if (r.chance(75)) {
            const double fund = round2(facts.sueldo * days * 0.05);
            insert(u"acum_conc"_qs, {facts.empresa, facts.codigo, year, 126, fund});
            insert(u"acum_conc"_qs, {facts.empresa, facts.codigo, year, 127, fund});
        }
        // Concept 1 is written for every visited year, as sueldo times days without the 1.12
        // factor.
        insert(u"acum_conc"_qs,
               {facts.empresa, facts.codigo, year, 1, round2(facts.sueldo * days)});
    }
}

// Writes ledger lines for up to two closed periods before the current one.
void DemoGenerator::writeLedger(const EmployeeFacts& facts, int tiponom, const QString& nomina,
                                int dias)
{
    DemoRandom& r = m_random;
    struct Concept
    {
        int number;
        const char16_t* name;
        // Fraction of the period salary sueldo*dias that this concept carries.
        double share; // of the period's salary
        bool taxable;
    };
    // Numbers below 200 count as perceptions and the rest as deductions (see perception below).
    // Only concepts 1 and 5 are taxable.
    static const Concept concepts[] = {{1, u"SUELDO", 1.0, true},
                                       {5, u"HORAS EXTRA DOBLES", 0.08, true},
                                       {127, u"FONDO DE AHORRO EMPRESA", 0.05, false},
                                       {201, u"I.S.P.T.", 0.09, false},
                                       {202, u"CUOTA OBRERA IMSS", 0.0275, false},
                                       {226, u"FONDO DE AHORRO TRABAJADOR", 0.05, false}};
    // The last two closed periods of the employee's payroll.
    const int dayOfYear = m_today.dayOfYear();
    // The period length in days equals dias in every branch.
    const int step = dias == 15 ? 15 : dias == 30 ? 30 : dias;
    // Example: dias 15 on day of year 100 gives current 6, so periods 4 and 5 are written. When
    // current is 1 nothing is written; when it is 2 only period 1 is written.
    const int current = std::max(1, dayOfYear / step);
    for (int periodo = std::max(1, current - 2); periodo < current; ++periodo) {
        // Period 4 of 15 days starts 45 days after 1 January and ends 14 days later.
        const QDate start = QDate(m_year, 1, 1).addDays((periodo - 1) * step);
        // Periods that start before the hire date are left out.
        if (start < facts.fchalta)
            continue;
        const QDate end = start.addDays(step - 1);
        // The full-period salary is used here, independent of the absences drawn in
        // writePayrollTotals.
        const double salary = round2(facts.sueldo * dias);
        for (const Concept& entry : concepts) {
            // The overtime line appears in only 40% of periods.
            if (entry.number == 5 && r.chance(60))
                continue;
            const double amount = round2(salary * entry.share);
            const bool perception = entry.number < 200;
            // The key text is the zero-padded period and the year, such as P04- followed by
            // m_year. The hours draw in the next-to-last value runs only for concept 5, because a
            // conditional evaluates only its chosen branch.
            insert(u"kardex_anual"_qs,
                   {facts.empresa,
                    facts.codigo,
                    m_year,
                    tiponom,
                    periodo,
                    entry.number,
                    monthName(start.month()),
                    nomina,
                    QString::fromUtf16(entry.name),
                    amount,
                    start,
                    end,
                    end.addDays(1),
                    perception ? amount : 0.0,
                    entry.taxable ? amount : 0.0,
                    entry.taxable ? 0.0 : amount,
                    0.0,
                    perception ? 0.0 : amount,
                    0.0,
                    QStringLiteral("P%1-%2").arg(periodo, 2, 10, QChar(u'0')).arg(m_year),
                    entry.taxable ? u"S"_qs : u"N"_qs,
                    entry.taxable ? u"S"_qs : u"N"_qs,
                    perception ? u"S"_qs : u"N"_qs,
                    entry.number == 1 ? u"S"_qs : u"N"_qs,
                    entry.number == 5 ? QVariant(double(r.between(2, 9))) : QVariant(),
                    entry.number == 1 ? QVariant(double(dias)) : QVariant()});
        }
    }
}

// Always writes the "08" row at the hire date, with salary and integrated wage scaled by 0.92. It
// adds a "07" row when ultmov is 'M' with a date after hire, and a "02" row with a random reason
// when fchbaja is valid.
void DemoGenerator::writeImssNotices(const EmployeeFacts& facts, char ultmov,
                                     const QDate& ultfchmov, const QDate& fchbaja, double saldiaint)
{
    DemoRandom& r = m_random;
    const double firstWage = round2(saldiaint * 0.92);
    insert(u"avisos_imss"_qs,
           {facts.empresa, facts.codigo, facts.fchalta, u"08"_qs, round2(facts.sueldo * 0.92),
            firstWage, 0, 0, 0, QVariant(), u"N"_qs});
    // A movement dated on or before the hire date is dropped, so it never precedes the first
    // notice.
    if (ultmov == 'M' && ultfchmov > facts.fchalta)
        insert(u"avisos_imss"_qs, {facts.empresa, facts.codigo, ultfchmov, u"07"_qs, facts.sueldo,
                                   saldiaint, r.between(15, 60), r.chance(90) ? 0 : r.between(1, 3),
                                   r.chance(85) ? 0 : r.between(1, 2), QVariant(), u"N"_qs});
    if (fchbaja.isValid()) {
        static const char16_t* const reasons[] = {u"TÉRMINO DE CONTRATO", u"SEPARACIÓN VOLUNTARIA",
                                                  u"ABANDONO DE EMPLEO", u"RESCISIÓN",
                                                  u"JUBILACIÓN"};
        insert(u"avisos_imss"_qs,
               {facts.empresa, facts.codigo, fchbaja, u"02"_qs, facts.sueldo, saldiaint, 0, 0, 0,
                QString::fromUtf16(r.pick(reasons)), u"N"_qs});
    }
}

} // namespace db::demo
