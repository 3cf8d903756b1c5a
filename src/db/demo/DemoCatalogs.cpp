/*
 * Holds the fixed catalog data of the demo database and writes the per-company catalogs from it.
 * `writeUsers` stores the demo users with scrambled passwords; `writeCompany` writes a company's
 * row and its payrolls, then its cost centres and payroll periods, then classes, schedules, the
 * salary table, supervisors and classification labels, returning a CompanyCatalog with the leaf
 * centres and the number of supervisors. Random values come from a generator seeded from the
 * options' seed and the company number, so the same seed always rebuilds the same data. Every row
 * goes through `insert` as a list of values in the table's column order.
 */
#include "DemoGenerator.h"

#include <QStringList>

#include "base/CodePage.h"
#include "db/UserPassword.h"
#include "db/demo/SqliteBulkWriter.h"

namespace db::demo {
namespace {

// `writeCompany` and `city` index this array directly, so a company's city must lie between 0 and
// 7.
const City kCities[] = {
    {u"LEÓN, GTO.", 0, 37000, u"477"},       {u"SILAO, GTO.", 0, 36100, u"472"},
    {u"MONTERREY, N.L.", 1, 64000, u"81"},   {u"SAN NICOLÁS DE LOS GARZA, N.L.", 1, 66400, u"81"},
    {u"GUADALAJARA, JAL.", 2, 44100, u"33"}, {u"ZAPOPAN, JAL.", 2, 45010, u"33"},
    {u"QUERÉTARO, QRO.", 3, 76000, u"442"},  {u"AGUASCALIENTES, AGS.", 7, 20000, u"449"}};

// Names of the cost centres by depth below the company.
const char16_t* const kTopCentres[] = {u"OPERACIONES", u"ADMINISTRACIÓN Y FINANZAS", u"COMERCIAL"};
// Middle and low centre names are picked by an index modulo 8, so both lists need eight entries.
const char16_t* const kMiddleCentres[] = {u"PRODUCCIÓN",  u"MANTENIMIENTO",    u"CALIDAD",
                                          u"CONTRALORÍA", u"RECURSOS HUMANOS", u"VENTAS",
                                          u"LOGÍSTICA",   u"COMPRAS"};
const char16_t* const kLowCentres[] = {u"LÍNEA",     u"TURNO",     u"ALMACÉN", u"NÓMINAS",
                                       u"TESORERÍA", u"EMBARQUES", u"TALLER",  u"CÉLULA"};

// A salary-table entry; codes run 1 to 14 in array order, so code minus one is the entry's index.
struct Occupation
{
    int ocupacion;
    const char16_t* actividad;
    double sueldo;
};

const Occupation kOccupations[] = {{1, u"DIRECTOR GENERAL", 3500.00},
                                   {2, u"GERENTE DE PLANTA", 1850.00},
                                   {3, u"CONTADOR GENERAL", 950.00},
                                   {4, u"AUXILIAR CONTABLE", 420.00},
                                   {5, u"SUPERVISOR DE PRODUCCIÓN", 650.00},
                                   {6, u"OPERADOR DE MÁQUINA", 315.04},
                                   {7, u"AYUDANTE GENERAL", 278.80},
                                   {8, u"CHOFER REPARTIDOR", 350.00},
                                   {9, u"ALMACENISTA", 330.00},
                                   {10, u"VENDEDOR DE MOSTRADOR", 300.00},
                                   {11, u"INGENIERO DE CALIDAD", 780.00},
                                   {12, u"RECEPCIONISTA", 290.00},
                                   {13, u"TÉCNICO DE MANTENIMIENTO", 450.00},
                                   {14, u"JEFE DE RECURSOS HUMANOS", 900.00}};

} // namespace

// Valid codes for the two lookups below run from 1 to this count: code 6 gives 315.04.
int occupationCount()
{
    return int(std::size(kOccupations));
}

double occupationSalary(int ocupacion)
{
    return kOccupations[ocupacion - 1].sueldo;
}

QString occupationName(int ocupacion)
{
    return QString::fromUtf16(kOccupations[ocupacion - 1].actividad);
}

// Month 1 is ENERO; valid months are 1 to 12.
QString monthName(int month)
{
    static const char16_t* const months[] = {u"ENERO",      u"FEBRERO", u"MARZO",     u"ABRIL",
                                             u"MAYO",       u"JUNIO",   u"JULIO",     u"AGOSTO",
                                             u"SEPTIEMBRE", u"OCTUBRE", u"NOVIEMBRE", u"DICIEMBRE"};
    return QString::fromUtf16(months[month - 1]);
}

// Built once on first call; the companies are numbered 1, 2, 3 and 12, and company 12 has no
// payrolls. CompanyCatalog keeps pointers into this static list.
const std::vector<CompanyDef>& DemoGenerator::companies()
{
    static const std::vector<CompanyDef> list = {{1,
                                                  u"COMERCIALIZADORA DEL BAJÍO, S.A. DE C.V.",
                                                  u"CBA950612K47",
                                                  u"A1012345108",
                                                  u"BLVD. ADOLFO LÓPEZ MATEOS 1520 OTE.",
                                                  u"JARDINES DEL MORAL",
                                                  0,
                                                  37160,
                                                  u"477 718 2200",
                                                  u"COMERCIO AL POR MAYOR DE ABARROTES",
                                                  u"B",
                                                  u"99 99 999",
                                                  11,
                                                  45,
                                                  {{0, u"FINIQUITOS", 0},
                                                   {1, u"SEMANAL", 7},
                                                   {3, u"QUINCENAL", 15},
                                                   {4, u"MENSUAL CONFIANZA", 30}}},
                                                 {2,
                                                  u"VUDÚ SERVICIOS INDUSTRIALES, S.A. DE C.V.",
                                                  u"VUD0004185A0",
                                                  u"C3045678101",
                                                  u"AV. CONSTITUCIÓN 405 PTE.",
                                                  u"CENTRO",
                                                  2,
                                                  64000,
                                                  u"81 8340 1100",
                                                  u"SERVICIOS DE MANTENIMIENTO INDUSTRIAL",
                                                  u"A",
                                                  u"9 99 99 999 99",
                                                  12,
                                                  35,
                                                  {{1, u"SEMANAL OPERATIVOS", 7},
                                                   {2, u"CATORCENAL", 14},
                                                   {5, u"HONORARIOS ASIMILADOS", 15},
                                                   {6, u"EVENTUALES", 7}}},
                                                 {3,
                                                  u"ALIMENTOS PEÑASCO DE OCCIDENTE, S.A. DE C.V.",
                                                  u"APO120301MN2",
                                                  u"B5598765103",
                                                  u"CARRETERA A CHAPALA KM 14.5",
                                                  u"EL CASTILLO",
                                                  4,
                                                  45680,
                                                  u"33 3689 0500",
                                                  u"ELABORACIÓN DE PRODUCTOS DE PANADERÍA",
                                                  u"B",
                                                  u"999",
                                                  11,
                                                  20,
                                                  {{2, u"CATORCENAL", 14},
                                                   {3, u"QUINCENAL", 15},
                                                   {6, u"AGUINALDO Y PTU", 15},
                                                   {7, u"ESPECIAL", 15}}},
                                                 {12,
                                                  u"INMOBILIARIA ÑANDÚ, S.C.",
                                                  u"INA180522QR8",
                                                  u"E1120002105",
                                                  u"AV. CONSTITUYENTES 1000",
                                                  u"EL MARQUÉS",
                                                  6,
                                                  76047,
                                                  u"442 215 3030",
                                                  u"ARRENDAMIENTO DE INMUEBLES",
                                                  u"B",
                                                  u"99 99",
                                                  12,
                                                  0,
                                                  {}}};
    return list;
}

const City& DemoGenerator::city(int index)
{
    return kCities[index];
}

void DemoGenerator::writeUsers()
{
    // A null password stays null in the table; any other is converted to Windows-1252 bytes,
    // scrambled, and converted back to text with the same code page for storage.
    for (const DemoUser& user : demoUsers()) {
        QVariant stored;
        if (!user.password.isNull())
            stored = base::codepage::fromWindows1252(
                db::scramblePassword(base::codepage::toWindows1252(user.password)));
        insert(u"usuarios"_qs, {user.usuario, stored, user.expiracion, user.description});
    }
}

CompanyCatalog DemoGenerator::writeCompany(const CompanyDef& company)
{
    // The company number, multiplied by a constant, is XORed into the seed, so each company gets
    // its own reproducible stream.
    DemoRandom random(m_options.seed ^ (0x51ull * company.empresa));
    const Person representative = randomPerson(random, 1955, 1975);
    const QString repName =
        representative.givenNames + u' ' + representative.paternal + u' ' + representative.maternal;
    const City& where = kCities[company.city];
    // Values follow the columns of `empresas`; the representative's RFC-style key is built from
    // the name letters, the birth-date digits and a random homonymy key, and company 1 alone gets
    // NULL for the representative's title.
    insert(u"empresas"_qs,
           {company.empresa, QString::fromUtf16(company.nombre),
            QString::fromUtf16(company.direccion), QString::fromUtf16(company.colonia),
            QString::fromUtf16(where.poblacion), company.codigoPostal,
            QString::fromUtf16(company.telefono), QString::fromUtf16(company.rfc),
            QString::fromUtf16(company.registroPatronal), QString::fromUtf16(company.actividad),
            repName,
            QString(rfcLetters(representative) + dateDigits(representative.birth) +
                    homonymyKey(random)),
            curp(representative, random),
            company.empresa == 1 ? QVariant() : QVariant(u"REPRESENTANTE LEGAL"_qs),
            QString::fromUtf16(company.zona), QString::fromUtf16(company.mascara),
            company.mesOperacion, m_year});
    for (const PayrollDef& payroll : company.payrolls)
        insert(u"nominas"_qs, {company.empresa, payroll.tiponom, QString::fromUtf16(payroll.nombre),
                               payroll.dias});

    CompanyCatalog catalog;
    // Points into the static company list, so it stays valid after this call.
    catalog.def = &company;
    writeCentres(company, catalog);
    writePeriods(company);

    static const char16_t* const classes[][2] = {
        {u"A", u"ADMINISTRATIVO"}, {u"O", u"OPERATIVO"}, {u"V", u"VENTAS"}, {u"D", u"DIRECTIVO"}};
    for (const auto& clase : classes)
        insert(u"clases"_qs,
               {company.empresa, QString::fromUtf16(clase[0]), QString::fromUtf16(clase[1])});

    static const char16_t* const schedules[][5] = {
        {u"H01", u"MATUTINO", u"07:00", u"15:00", u"DOMINGO"},
        {u"H02", u"VESPERTINO", u"15:00", u"23:00", u"DOMINGO"},
        {u"H03", u"NOCTURNO", u"23:00", u"07:00", u"SÁBADO"},
        {u"H04", u"OFICINA", u"09:00", u"18:00", u"SÁBADO Y DOMINGO"}};
    for (const auto& schedule : schedules)
        insert(u"horarios_catalogo"_qs,
               {company.empresa, QString::fromUtf16(schedule[0]), QString::fromUtf16(schedule[1]),
                QString::fromUtf16(schedule[2]), QString::fromUtf16(schedule[3]),
                QString::fromUtf16(schedule[4])});

    for (const Occupation& occupation : kOccupations)
        insert(u"tabulador"_qs, {company.empresa, occupation.ocupacion,
                                 QString::fromUtf16(occupation.actividad), occupation.sueldo});

    // Companies without payrolls, such as company 12, get no supervisors.
    catalog.supervisors = company.payrolls.empty() ? 0 : 6;
    for (int i = 1; i <= catalog.supervisors; ++i) {
        const Person boss = randomPerson(random, 1960, 1985);
        static const char16_t* const titles[] = {u"ING. ", u"LIC. ", u"C.P. ", u""};
        // Supervisors are numbered 1 to 6, and each name carries a randomly picked title, which
        // may be empty.
        insert(u"dudivaisores"_qs,
               {company.empresa, i,
                QString(QString::fromUtf16(random.pick(titles)) + boss.givenNames + u' ' +
                        boss.paternal + u' ' + boss.maternal)});
    }

    // Free classification labels: complete for the first company, partial for
    // the second, none for the others.
    if (company.empresa == 1) {
        static const char16_t* const labels[][2] = {
            {u"2", u"Tipo de sangre"},       {u"3", u"Talla de uniforme"},
            {u"4", u"Número de hijos"},      {u"5", u"Km a la planta"},
            {u"7", u"Examen médico"},        {u"8", u"Vales de despensa"},
            {u"10", u"Fecha examen médico"}, {u"11", u"Vence licencia"}};
        // The stored label code is the number in the text: "10" is stored as 10.
        for (const auto& label : labels)
            insert(u"clasificacion_etiquetas"_qs,
                   {company.empresa, QString::fromUtf16(label[0]).toInt(),
                    QString::fromUtf16(label[1])});
    } else if (company.empresa == 2) {
        insert(u"clasificacion_etiquetas"_qs, {company.empresa, 2, u"Tipo de sangre"_qs});
        insert(u"clasificacion_etiquetas"_qs, {company.empresa, 4, u"Dependientes"_qs});
        // Company 2 has one label stored as NULL.
        insert(u"clasificacion_etiquetas"_qs, {company.empresa, 5, QVariant()});
        insert(u"clasificacion_etiquetas"_qs, {company.empresa, 6, u"Sin uso"_qs});
        insert(u"clasificacion_etiquetas"_qs, {company.empresa, 10, u"Fecha examen médico"_qs});
    }
    return catalog;
}

// Segment widths come from the company's mask: "99 99 999" gives 2, 2 and 3, total 7, and the root
// row is coded "0000000".
void DemoGenerator::writeCentres(const CompanyDef& company, CompanyCatalog& catalog)
{
    QList<int> widths;
    for (const QString& segment :
         QString::fromUtf16(company.mascara).split(u' ', Qt::SkipEmptyParts))
        widths << int(segment.size());
    int total = 0;
    for (int width : widths)
        total += width;
    insert(u"centros"_qs, {company.empresa, QString(total, u'0'), u"DIRECCIÓN GENERAL"_qs});

    // Depth-first: every level gets its own row, coded by its prefix padded with
    // zeros, which is how the level joins of the listing find it.
    struct Walker
    {
        DemoGenerator& generator;
        const CompanyDef& company;
        CompanyCatalog& catalog;
        const QList<int>& widths;
        int total;
        void walk(int depth, const QString& prefix, int parentIndex)
        {
            const bool last = depth == widths.size() - 1;
            // A one-segment mask gets 6 centres; otherwise the first and last levels get 3
            // children each and middle levels 2. "99 99 999" gives 3 + 6 + 18 rows under the root,
            // 18 of them leaves.
            const int children = widths.size() == 1 ? 6 : (depth == 0 || last ? 3 : 2);
            for (int child = 1; child <= children; ++child) {
                // The child number is zero-padded to its level's width: the second top centre is
                // "02", its first child "0201" and that child's third child "0201003"; each row is
                // stored padded with zeros to the full width, as "0200000".
                const QString code =
                    prefix + QString::number(child).rightJustified(widths[depth], u'0');
                // Only used to vary names: parent index times 3 plus child, taken modulo 8 when a
                // list is indexed.
                const int index = parentIndex * 3 + child;
                QString name;
                if (depth == 0)
                    name = QString::fromUtf16(kTopCentres[(child - 1) % 3]);
                else if (!last)
                    name = QString::fromUtf16(kMiddleCentres[index % 8]);
                else
                    name =
                        QString::fromUtf16(kLowCentres[index % 8]) + u' ' + QString::number(child);
                // With one segment, level 0 is also the last level; the name from the top list is
                // replaced by a middle name, so mask "999" gives codes "001" to "006".
                if (widths.size() == 1)
                    name = QString::fromUtf16(kMiddleCentres[child % 8]);
                generator.insert(u"centros"_qs,
                                 {company.empresa, code.leftJustified(total, u'0'), name});
                if (last)
                    catalog.leafCentres.push_back(code);
                else
                    walk(depth + 1, code, index);
            }
        }
    };
    Walker{*this, company, catalog, widths, total}.walk(0, QString(), 0);
}

// Payrolls with zero days, such as FINIQUITOS, get no periods.
void DemoGenerator::writePeriods(const CompanyDef& company)
{
    for (const PayrollDef& payroll : company.payrolls) {
        if (payroll.dias <= 0)
            continue;
        const QDate yearStart(m_year, 1, 1);
        for (int periodo = 1;; ++periodo) {
            QDate start;
            QDate end;
            if (payroll.dias == 15) {
                // Fifteen-day payrolls follow half months: period 3 runs from 1 to 15 February and
                // period 4 from 16 February to the month's last day; period 25 would fall in month
                // 13 and gives an invalid date.
                start = QDate(m_year, (periodo + 1) / 2, periodo % 2 == 1 ? 1 : 16);
                end = periodo % 2 == 1 ? start.addDays(14)
                                       : QDate(m_year, start.month(), start.daysInMonth());
            } else if (payroll.dias == 30) {
                // Thirty-day payrolls follow calendar months; period 13 gives an invalid date.
                start = QDate(m_year, periodo, 1);
                end = QDate(m_year, periodo, start.daysInMonth());
            } else {
                // Other lengths count from 1 January: a 7-day period 3 runs from 15 to 21 January.
                start = yearStart.addDays((periodo - 1) * payroll.dias);
                end = start.addDays(payroll.dias - 1);
            }
            // Generation stops at an invalid date, at a period starting after today, or at one
            // starting in the next year.
            if (!start.isValid() || start > m_today || start.year() != m_year)
                break;
            // The period that contains today or ends later is stored with "A" and is the last one
            // written; every earlier period is stored with "C".
            const bool current = end >= m_today;
            // The eighth value is the end date moved back one day for 7-day payrolls and equal to
            // it otherwise: 1 to 7 January gives 6 January.
            insert(u"periodos"_qs,
                   {company.empresa, payroll.tiponom, periodo, m_year, start.month(), start, end,
                    end.addDays(payroll.dias == 7 ? -1 : 0), payroll.dias,
                    current ? u"A"_qs : u"C"_qs});
            if (current)
                break;
        }
    }
}

} // namespace db::demo
