/*
 * Fills the personnel catalogs shared by all companies, with ids starting at 1 in array order.
 * Other rows refer to entries by these numbers: state ids are the birthState index plus 1, and
 * relationship, level, career, school, language, skill, evaluation, rating and discipline ids
 * match the ranges that writePersonnelFile and writeApplication draw. Nothing is drawn from
 * m_random, so the catalogs do not depend on the seed. Reordering an array changes what existing
 * references point to.
 */
#include "DemoGenerator.h"

#include <utility>

#include "db/demo/SqliteBulkWriter.h"

// The catalogs of the personnel files, shared by every company: states,
// relationships, schooling, languages, requirements, skills, evaluations with
// their questions and grades, and disciplinary measures.
namespace db::demo {

void DemoGenerator::writeSharedCatalogs()
{
    // Each state's id is its index plus 1, matching p.birthState + 1 in writePersonnelFile.
    for (int i = 0; i < birthStateCount(); ++i)
        insert(u"rhestados"_qs, {i + 1, QString::fromUtf16(birthState(i).name),
                                 QString::fromUtf16(birthState(i).curpCode)});
    // Order is load-bearing: writePersonnelFile treats 1 as male, 2 as female, 3 as the spouse
    // with a different surname, and 4 as a child born after the employee.
    const char16_t* const relatives[] = {u"PADRE", u"MADRE", u"CÓNYUGE", u"HIJO(A)", u"HERMANO(A)"};
    // Each loop count is written by hand and must match its array length.
    for (int i = 0; i < 5; ++i)
        insert(u"rhparentesco"_qs, {i + 1, QString::fromUtf16(relatives[i])});
    // writeApplication draws levels 2 to 5 and gives only levels 4 and up a career id and a
    // four-year span.
    const char16_t* const levels[] = {u"PRIMARIA",        u"SECUNDARIA",   u"BACHILLERATO",
                                      u"CARRERA TÉCNICA", u"LICENCIATURA", u"MAESTRÍA"};
    for (int i = 0; i < 6; ++i)
        insert(u"rhnivel"_qs, {i + 1, QString::fromUtf16(levels[i])});
    // Careers and schools both need exactly eight entries, since writeApplication draws ids 1 to 8
    // for each.
    const char16_t* const careers[] = {u"CONTADURÍA PÚBLICA",         u"INGENIERÍA INDUSTRIAL",
                                       u"ADMINISTRACIÓN DE EMPRESAS", u"INGENIERÍA MECÁNICA",
                                       u"TÉCNICO EN ELECTRICIDAD",    u"MERCADOTECNIA",
                                       u"PSICOLOGÍA ORGANIZACIONAL",  u"SISTEMAS COMPUTACIONALES"};
    for (int i = 0; i < 8; ++i)
        insert(u"rhcarreras"_qs, {i + 1, QString::fromUtf16(careers[i])});
    const char16_t* const schools[] = {u"UNIVERSIDAD DE GUANAJUATO",
                                       u"UNIVERSIDAD AUTÓNOMA DE NUEVO LEÓN",
                                       u"UNIVERSIDAD DE GUADALAJARA",
                                       u"INSTITUTO TECNOLÓGICO DE LEÓN",
                                       u"CONALEP PLANTEL 1",
                                       u"ESCUELA SECUNDARIA TÉCNICA 12",
                                       u"CBTIS 139",
                                       u"TECNOLÓGICO DE MONTERREY"};
    for (int i = 0; i < 8; ++i)
        insert(u"rhescuelas"_qs, {i + 1, QString::fromUtf16(schools[i])});
    // Language 1 is chosen in 85% of drawn languages, the others 2 to 4 only rarely.
    const char16_t* const languages[] = {u"INGLÉS", u"FRANCÉS", u"ALEMÁN", u"JAPONÉS"};
    for (int i = 0; i < 4; ++i)
        insert(u"rhcat_idio"_qs, {i + 1, QString::fromUtf16(languages[i])});
    // writePersonnelFile references ids 1 to 3, 4 or 5 in order, so the last two entries are never
    // linked.
    const char16_t* const requirements[] = {u"Acta de nacimiento",
                                            u"Comprobante de domicilio",
                                            u"CURP",
                                            u"Identificación oficial (INE)",
                                            u"Constancia de estudios",
                                            u"Cartas de recomendación",
                                            u"Certificado médico"};
    for (int i = 0; i < 7; ++i)
        insert(u"rhrequisitos"_qs, {i + 1, QString::fromUtf16(requirements[i])});
    const char16_t* const skillTypes[] = {u"Técnico", u"Administrativo", u"Seguridad",
                                          u"Informática"};
    for (int i = 0; i < 4; ++i)
        insert(u"Rh_tiposCon"_qs, {i + 1, QString::fromUtf16(skillTypes[i])});
    // The second member is the skill type id from the list above, 1 to 4. writePersonnelFile picks
    // skills 1 to 9 by id.
    const std::pair<const char16_t*, int> skills[] = {
        {u"Manejo de montacargas", 1},    {u"Soldadura MIG", 1},     {u"Lectura de planos", 1},
        {u"Contabilidad electrónica", 2}, {u"Cálculo de nómina", 2}, {u"Primeros auxilios", 3},
        {u"Brigada contra incendios", 3}, {u"Hoja de cálculo", 4},   {u"Manejo de ERP", 4}};
    for (int i = 0; i < 9; ++i)
        insert(u"rh_conocimiento"_qs,
               {i + 1, QString::fromUtf16(skills[i].first), skills[i].second});

    // writePersonnelFile uses ids 1 and 2 for the 30- and 90-day reviews of people hired this
    // year, and id 3 for the annual one.
    const char16_t* const evaluations[][2] = {
        {u"EVALUACIÓN A 30 DÍAS", u"Primera evaluación del periodo de prueba"},
        {u"EVALUACIÓN A 90 DÍAS", u"Evaluación para decidir la planta"},
        {u"EVALUACIÓN ANUAL", u"Evaluación anual de desempeño"}};
    for (int i = 0; i < 3; ++i)
        insert(u"rhevaluaciones"_qs, {i + 1, QString::fromUtf16(evaluations[i][0]),
                                      QString::fromUtf16(evaluations[i][1])});
    const char16_t* const questions[] = {u"Puntualidad y asistencia",
                                         u"Calidad del trabajo",
                                         u"Trabajo en equipo",
                                         u"Iniciativa",
                                         u"Cumplimiento de normas de seguridad",
                                         u"Actitud de servicio"};
    for (int i = 0; i < 6; ++i)
        insert(u"rheva_preguntas"_qs, {i + 1, QString::fromUtf16(questions[i])});
    const char16_t* const ratings[] = {u"DEFICIENTE", u"REGULAR", u"BUENO", u"MUY BUENO",
                                       u"EXCELENTE"};
    // Each rating's id and its value are both i+1, so DEFICIENTE is 1 and EXCELENTE is 5.
    for (int i = 0; i < 5; ++i)
        insert(u"rheva_calificaciones"_qs, {i + 1, i + 1, QString::fromUtf16(ratings[i])});
    // Evaluation 1 asks questions 1-3, evaluation 2 questions 1-4, evaluation 3
    // questions 2-6; each question is graded once per evaluation.
    const int firstQuestion[] = {1, 1, 2};
    const int lastQuestion[] = {3, 4, 6};
    // Every evaluation is linked to all five ratings, then to its own question range.
    for (int evaluation = 1; evaluation <= 3; ++evaluation) {
        for (int rating = 1; rating <= 5; ++rating)
            insert(u"rheva_revacalif"_qs, {evaluation, rating});
        for (int q = firstQuestion[evaluation - 1]; q <= lastQuestion[evaluation - 1]; ++q) {
            insert(u"rheva_revapre"_qs, {evaluation, q});
            // The third value, 1 + (q + evaluation) % 5, stays in 1 to 5; evaluation 2 with
            // question 4 gives 2.
            insert(u"rheval_pregcont"_qs, {evaluation, q, 1 + (q + evaluation) % 5});
        }
    }
    const char16_t* const disciplines[] = {u"RETARDO INJUSTIFICADO", u"FALTA SIN AVISO",
                                           u"AMONESTACIÓN VERBAL", u"ACTA ADMINISTRATIVA",
                                           u"SUSPENSIÓN DE UN DÍA"};
    // Ids 1 to 5 match the between(1, 5) draw for disciplinary records.
    for (int i = 0; i < 5; ++i)
        insert(u"rh_diciplinas"_qs, {i + 1, QString::fromUtf16(disciplines[i])});
}

} // namespace db::demo
