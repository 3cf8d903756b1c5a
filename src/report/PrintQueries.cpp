/*
 * Assembles the listing SQL by walking a fixed, ordered table of numbered pieces and appending
 * each piece that is admitted. Some pieces stand for input text (level columns and joins, fiscal
 * year, filter, sort clause) rather than fixed SQL. A piece is admitted when its rule holds
 * against the layout's used names and the insurance-notice flag, or when the sort clause names a
 * table alias whose columns or join the piece carries. When the sort alone admits the notices
 * join, that join is swapped for a form that keeps one row per employee. namesAlias is the scanner
 * that detects those aliases in the text orderByClause builds, and badgeQuery builds the separate
 * procedure call.
 */
#include "report/PrintQueries.h"

#include "db/SqlLiteral.h"

namespace report {

namespace {

// How a piece contributes: Text appends its own text, while every other kind appends a value of
// the input (or the formatted fiscal year) and ignores the piece's text.
enum class Kind
{
    Text,
    Niveles,
    JoinNiveles,
    FiscalYear,
    Condition,
    OrderBy
};

// A rule decides admission on its own; a sort alias can still admit a piece that its rule leaves
// out.
enum class Rule
{
    Always,
    Used,                // the marker occurs in the used text
    UsedOrAvisosImss,    // ... or the application data asks for the insurance notices
    EvaluationQuestions, // one of the three evaluation question fields is used
};

// One fragment of the query. Fragments are joined with nothing between them, so each carries its
// own spaces and commas: the optional select-list pieces after 14 start with a comma because 14
// ends without one, and each FiscalYear piece completes an "ejercicio=" left open by the piece
// before it.
struct Piece
{
    // Equals the piece's position in kPieces (1 to 89); kSortAliases refers to pieces by this
    // number and listingQueryPieces reports it, so renumbering must keep both in step.
    int number;
    Kind kind;
    Rule rule;
    // The substring looked for in the used names under Rule::Used and Rule::UsedOrAvisosImss;
    // "Generales.32" names a single field rather than a whole group.
    const char* marker;
    const char* text;
};

using K = Kind;
using R = Rule;

// clang-format off
constexpr Piece kPieces[] = {
    {1, K::Text, R::Always, "", "Select a.empresa,a.codigo,b.afiliacion,b.digvera,rfcalfa+cast(rfcnum as char(6))+rfchomo as rfc,b.curp,  rtrim(b.nombre)+' '+rtrim(b.ap_paterno)+' '+rtrim(b.ap_materno) as nombrecom,b.fchalta,b.ultfchmov,  b.fchantigua,case when b.sindicato='C' then 'CONFIANZA' when b.sindicato='S' then 'SINDICALIZADO' ELSE 'SIN DEFINICION' END as sindicato,  a.clase,a.horario,b.jornada,b.turno,d.descanso,rtrim(a.centro) as centro, e.nomdepto,a.ocupacion,  f.actividad,b.tiposal,b.sueldo,b.factorsd,b.saldiaint,b.sueldo*30 as sueldomensual,b.saldiaint*30 as sdimensual,  b.sueldo*g.dias as sueldoper,b.saldiaint*g.dias as sdiper,b.ultmov,a.dudivaisor,"},
    {2, K::Text, R::Used, "Generales.32", "h.nombre as nombresuper, "},
    {3, K::Text, R::Always, "", " b.manoobra as tipogasto,b.ap_paterno,b.ap_materno,b.nombre,b.edonac,b.fchnac, "},
    {4, K::Text, R::Always, "", " case when b.sexo='M' then 'MASCULINO' when b.sexo='F' then 'FEMENINO' ELSE 'SIN DEFINICION' END as sexo, "},
    {5, K::Text, R::Always, "", " c.edocivil,c.nacional,c.domicilio,c.colonia,c.poblacion,c.codpostal,c.telefono,c.afore,c.umf, "},
    {6, K::Text, R::Always, "", " a.tiponom,a.banco,b.cta_bco_no,i.diastr_nom,i.aus,i.incap,i.perc_grava,i.perc_exento,i.tot_percep, "},
    {7, K::Text, R::Always, "", " i.dedu_grava,i.dedu_exent,i.tot_deducc,i.tot_sueldo,i.tot_ispt,i.neto, "},
    {8, K::Text, R::Always, "", " j.faltas,j.permisos,j.suspende,j.retardos,j.vaca_disfr,j.incap_eg,j.incap_mat,j.incap_rt,j.paro, "},
    {9, K::Text, R::Always, "", " j.faltas+j.permisos+j.suspende+j.paro+j.incap_eg+j.incap_mat+j.incap_rt as ausentismo,j.ejercicio as acumejercicio,j.dias_labor as acumdias, "},
    {10, K::Text, R::Always, "", " j.acu_sar,j.acu_info,j.acu_cv,j.acu_percep,j.gravable,j.exento,j.ispt,j.cr_sal,j.subsidiof,j.ptu, "},
    {11, K::Text, R::Always, "", " k.imp_acum as fdopatron,l.imp_acum as fdotrab, "},
    {12, K::Text, R::Always, "", " b2.nombres as nombres2, b2.ap_paterno as appat2, b2.ap_materno as apmat2, b2.sexo as sexo2, b2.edo_civil as edocivil2, b2.domicilio as dom2, b2.colonia as col2,  "},
    {13, K::Text, R::Always, "", " b2.poblacion as pob2, b2.cp as cp2, b2.fch_nac as fchnac2, b2.telefono as tel2, b2.nacional as nal2, b2.rfc as rfc2, b2.curp as curp2, b2.afiliacion as afilia2,  "},
    {14, K::Text, R::Always, "", " b2.email as email2, c2.est_curp as edonac2,b2.idpersonales  "},
    {15, K::Niveles, R::Always, "", ""},
    {16, K::Text, R::Used, "Familiares.", ",ISNULL(n.nombre,'') as nombrefam, n.finado as finadofam, n.domicilio as domfam, n.ocupacion as ocupafam, n.fch_nac as nacfam, "},
    {17, K::Text, R::Used, "Familiares.", " n.beneficia as beneficiafam, n.porcentaje as porcentajefam, n.trab_emp as trabempfam, n.sexo as sexofam,ISNULL(o.parentesco,'' ) as parentescofam "},
    {18, K::Text, R::Used, "Escolaridad.", " ,s.escuela,r.carrera,q.anioinicial,t.nivel,q.aniofinal,q.poblacion as posest,q.comprueba "},
    {19, K::Text, R::Used, "Idiomas.", " ,u.intituto, u.per_ini, u.per_Fin, u.habla, u.escribe, u.lee, v.rhidioma "},
    {20, K::Text, R::Used, "Historial laboral.", ",w.fchInicio as fchinilab, w.fchtermino as fchterlab, w.empresa as emplab, w.domicilio as domlab, w.telefono as tellab, w.puesto as puelab, w.ult_sueldo as ultsuelab, w.separacion as seplab, w.jefe as jefelab, w.pto_jefe as ptojeflab, w.informes as inflab, w.pri_sueldo as pri_suelab"},
    {21, K::Text, R::Used, "Requisitos de contratación.", " ,aa.entrego,aa.rutadoc,ab.requisito "},
    {22, K::Text, R::Used, "Conocimientos o Habilidades.", " ,ac.calificacion as calcon,ad.descripcion as descon,ae.tipocon"},
    {23, K::Text, R::Used, "Movimientos IMSS.", " ,avims.mov as avmov,avims.fch_mov as avfch_mov, avims.sueldo as avsueldo,avims.saldiaint as avsaldiaint, avims.diastr as avdiastr, avims.incap as avincap, avims.ausen as avausen, avims.mot_baja as avmotbaja, avims.origen  as avorigen "},
    {24, K::Text, R::Used, "Kardex (Acumulados).", ",kardexa.mes as karames, kardexa.periodo as karaperiodo, kardexa.ayo_operacion as karaayo_operacion, kardexa.tiponom as karatiponom  "},
    {25, K::Text, R::Used, "Kardex (Acumulados).", ",kardexa.nomina as karanomina, kardexa.num_conc as karanum_conc,kardexa.concepto as karaconcepto, kardexa.importe as karaimporte "},
    {26, K::Text, R::Used, "Kardex (Acumulados).", ",kardexa.fch_inicio as karafch_inicio, kardexa.fch_cierre as karafch_cierre, kardexa.fch_pago as karafch_pago "},
    {27, K::Text, R::Used, "Kardex (Acumulados).", ",kardexa.variaimss as karavariaimss,kardexa.igravable as karaigravable, kardexa.iexento as karaiexento,kardexa.credito as karacredito "},
    {28, K::Text, R::Used, "Kardex (Acumulados).", ",kardexa.descuento as karadescuento, kardexa.saldo as karasaldo, kardexa.referencia as karareferencia,kardexa.imss as karaimss "},
    {29, K::Text, R::Used, "Kardex (Acumulados).", ",kardexa.ispt as karaispt, kardexa.ptu as karaptu,kardexa.mca_agui as karamca_agui,kardexa.Horas as karaHoras, kardexa.dias as karadias "},
    {30, K::Text, R::Used, "Evaluaciones de seguimiento.", ",evacat.nombre as evanombre,evacat.descripcion as evadescripcion,evareal.periodo as evaperiodo, evareal.fechaevaluacion as evafechaevaluacion, evareal.induccion as evainduccion, evareal.fechainduccion as evafechainduccion"},
    {31, K::Text, R::Used, "Evaluaciones de seguimiento.", ",evareal.observaciones as evaobservaciones, case  evareal.aptopara when 1 then 'Planta' when 2 then 'Renovar contrato' when 3 then 'Baja' "},
    {32, K::Text, R::Used, "Evaluaciones de seguimiento.", "when 4 then 'Incremento de salario' when 5 then 'Dejarlo intacto' else 'Sin información' end as evaaptopara "},
    {33, K::Text, R::Used, "Evaluaciones de seguimiento.", ",evareal.jefe as evajefe, evareal.gerente as evagerente, evareal.gerenterh as evagerenterh, evareal.proxima as evaproxima, procevacat.nombre as evaproximacual "},
    {34, K::Text, R::EvaluationQuestions, "", ",evacalif.calificacion as evacalificacion,avapreg.pregunta as evapregunta,evacalif.textocalif as evatextocalif"},
    {35, K::Text, R::Used, "Diciplinas.", ",diccat.descripcion as dicdescripcion,dicrel.fecha as dicfecha"},
    {36, K::Text, R::Used, "Campo libres.", ",cla_emp.campo_02,cla_emp.campo_03,cla_emp.campo_04,cla_emp.campo_05,cla_emp.campo_07,cla_emp.campo_08,cla_emp.campo_10,cla_emp.campo_11 "},
    {37, K::Text, R::Always, "", " from rhcatalogo as m "},
    {38, K::Text, R::Always, "", " left join llaves as a on m.codigo=a.codigo and m.empresa=a.empresa "},
    {39, K::JoinNiveles, R::Always, "", ""},
    {40, K::Text, R::Always, "", " left join empleados as b on a.codigo=b.codigo and a.empresa=b.empresa "},
    {41, K::Text, R::Always, "", " left join datosemps as c on a.codigo=c.codigo and a.empresa=c.empresa "},
    {42, K::Text, R::Always, "", " left join horarios_catalogo as d on a.empresa=d.empresa and a.horario=d.horario "},
    {43, K::Text, R::Always, "", " left join centros as e on a.empresa=e.empresa and a.centro=e.centro "},
    {44, K::Text, R::Always, "", " left join tabulador as f on a.empresa=f.empresa and a.ocupacion=f.ocupacion "},
    {45, K::Text, R::Always, "", " left join periodos as g on a.empresa=g.empresa and a.tiponom=g.tiponom and estatus='A' "},
    {46, K::Text, R::Used, "Generales.32", " left join dudivaisores as h on a.empresa=h.empresa and a.dudivaisor=h.dudivaisor "},
    {47, K::Text, R::Always, "", " left join nomina_tot as i on a.codigo=i.codigo and a.empresa=i.empresa and a.tiponom=i.tiponom "},
    {48, K::Text, R::Always, "", " left join acum_emps as j on a.codigo=j.codigo and a.empresa=j.empresa and j.ejercicio="},
    {49, K::FiscalYear, R::Always, "", ""},
    {50, K::Text, R::Always, "", " "},
    {51, K::Text, R::Always, "", " left join acum_conc as k on a.codigo=k.codigo and a.empresa=k.empresa and k.num_conc=127 and j.ejercicio=k.ejercicio and k.ejercicio= "},
    {52, K::FiscalYear, R::Always, "", ""},
    {53, K::Text, R::Always, "", " "},
    {54, K::Text, R::Always, "", " left join acum_conc as l on a.codigo=l.codigo and a.empresa=l.empresa and l.num_conc=126 and j.ejercicio=l.ejercicio and l.ejercicio="},
    {55, K::FiscalYear, R::Always, "", ""},
    {56, K::Text, R::Always, "", " "},
    {57, K::Text, R::Used, "Familiares.", " left join rhfamiliar as n on m.idcatalogo=n.idcatalogo "},
    {58, K::Text, R::Used, "Familiares.", " left join rhparentesco as o on n.idparentesco=o.idparentesco "},
    {59, K::Text, R::Always, "", " left join rhsolicita as p on m.idcatalogo=p.idcatalogo "},
    {60, K::Text, R::Used, "Escolaridad.", " left join rhestudios as q on p.idsolicitudes=q.idsolicitudes "},
    {61, K::Text, R::Used, "Escolaridad.", " left join rhcarreras as r on q.idcarreras=r.idcarreras "},
    {62, K::Text, R::Used, "Escolaridad.", " left join rhescuelas as s on q.idescuela=s.idescuela "},
    {63, K::Text, R::Used, "Escolaridad.", " left join rhnivel    as t on q.idnivel=t.idnivel "},
    {64, K::Text, R::Always, "", " left join rhpersonal as b2 on m.idcatalogo=b2.idcatalogo "},
    {65, K::Text, R::Always, "", " left join rhestados  as c2 on b2.idestados=c2.idestados "},
    {66, K::Text, R::Used, "Idiomas.", " left join rhidioma   as u  on p.idsolicitudes=u.idsolicitudes "},
    {67, K::Text, R::Used, "Idiomas.", " left join rhcat_idio as v  on u.idcat_idio=v.idcat_idio "},
    {68, K::Text, R::Used, "Historial laboral.", " left join rhempleos  as w  on p.idsolicitudes=w.idsolicitudes "},
    {69, K::Text, R::Used, "Requisitos de contratación.", " left join rhrel_requisitos as aa on  m.idcatalogo=aa.idcatalogo "},
    {70, K::Text, R::Used, "Requisitos de contratación.", " left join rhrequisitos as ab on aa.idrequisito=ab.idrequisito "},
    {71, K::Text, R::Used, "Conocimientos o Habilidades.", " left join rh_RelConCat as ac on  m.idcatalogo=ac.idcatalogo  "},
    {72, K::Text, R::Used, "Conocimientos o Habilidades.", " left join rh_conocimiento as ad on ac.id_conocimiento=ad.id_conocimiento "},
    {73, K::Text, R::Used, "Conocimientos o Habilidades.", " left join Rh_tiposCon as ae on ad.idtipo=ae.idtipo "},
    {74, K::Text, R::UsedOrAvisosImss, "Movimientos IMSS.", " left join avisos_imss as avims on a.codigo=avims.codigo and a.empresa=avims.empresa "},
    {75, K::Text, R::Used, "Kardex (Acumulados).", " left join kardex_anual as kardexa on  a.codigo=kardexa.codigo and a.empresa=kardexa.empresa and 200>kardexa.num_conc "},
    {76, K::Text, R::Used, "Evaluaciones de seguimiento.", "left join rheva_rcateva as evareal on m.idcatalogo=evareal.idcatalogo "},
    {77, K::Text, R::Used, "Evaluaciones de seguimiento.", "left join rhevaluaciones as evacat on evareal.idevaluacion=evacat.idevaluacion "},
    {78, K::Text, R::Used, "Evaluaciones de seguimiento.", "left join rhevaluaciones as procevacat on evareal.proximacual=procevacat.idevaluacion "},
    {79, K::Text, R::EvaluationQuestions, "", "left join rheval_pregcont as pregcon on evacat.idevaluacion=pregcon.idevaluacion "},
    {80, K::Text, R::EvaluationQuestions, "", "left join rheva_revacalif as pasocalif on pregcon.idcalificaciones=pasocalif.idcalificaciones and pregcon.idevaluacion=pasocalif.idevaluacion "},
    {81, K::Text, R::EvaluationQuestions, "", "left join rheva_calificaciones as evacalif on pasocalif.idcalificaciones=evacalif.idcalificaciones "},
    {82, K::Text, R::EvaluationQuestions, "", "left join rheva_revapre as pasopreg on pregcon.idpreguntas=pasopreg.idpreguntas and pregcon.idevaluacion=pasopreg.idevaluacion "},
    {83, K::Text, R::EvaluationQuestions, "", "left join rheva_preguntas as avapreg on pasopreg.idpreguntas=avapreg.idpreguntas "},
    {84, K::Text, R::Used, "Diciplinas.", "left join rh_diciplinas_trab as dicrel on m.idcatalogo=dicrel.idcatalogo "},
    {85, K::Text, R::Used, "Diciplinas.", "left join rh_diciplinas as diccat on dicrel.iddiciplina=diccat.iddiciplina "},
    {86, K::Text, R::Used, "Campo libres.", "left join clasificacion_empleados as cla_emp on a.codigo=cla_emp.codigo and a.empresa=cla_emp.empresa "},
    {87, K::Condition, R::Always, "", ""},
    {88, K::Text, R::Always, "", " "},
    {89, K::OrderBy, R::Always, "", ""},
};
// clang-format on

// Optional joins that a sort expression may need whatever the layout uses: the
// sort-field catalogue offers "h.nombre" and "avims.mov". Sorting on them would
// otherwise name a table the query does not join. A join the sort alone pulls in
// must keep one row per employee, or the listing would print an employee once per
// joined row: the supervisor is one row by its key, the insurance notices are
// many, so the sort takes the employee's latest movement.
struct SortAlias
{
    // The table alias looked for in the sort clause; namesAlias matches it case-insensitively when
    // it is followed by a dot.
    const char* alias;
    // Both the columns piece and the join piece are admitted when the sort names the alias.
    int columnsPiece;
    int joinPiece;
    const char* oneRowJoin; // replaces the join piece's text; nullptr: the piece as it is
};
// Example: with a sort on avims.mov, no used name containing "Movimientos IMSS." and lAvi_Imss
// false, piece 23 adds its notice columns as written and piece 74 becomes the text below. That
// text joins only the notice with the latest fch_mov and, among notices of that date, the one with
// the highest mov.
constexpr SortAlias kSortAliases[] = {
    {"h", 2, 46, nullptr},
    {"avims", 23, 74,
     " left join avisos_imss as avims on a.codigo=avims.codigo and a.empresa=avims.empresa"
     " and avims.fch_mov=(select max(x.fch_mov) from avisos_imss as x"
     " where x.codigo=a.codigo and x.empresa=a.empresa)"
     " and avims.mov=(select max(y.mov) from avisos_imss as y"
     " where y.codigo=a.codigo and y.empresa=a.empresa and y.fch_mov=avims.fch_mov) "},
};

// Whether the layout's used fields (or the application data) ask for a piece.
bool includedByRule(const Piece& piece, const ListingQueryInput& input)
{
    // Used and UsedOrAvisosImss fall through to the marker test after the switch; Always and
    // EvaluationQuestions return inside it, so their empty markers are never tested.
    switch (piece.rule) {
    case Rule::Always:
        return true;
    case Rule::Used:
        break;
    case Rule::UsedOrAvisosImss:
        if (input.lAvi_Imss)
            return true;
        break;
    case Rule::EvaluationQuestions:
        // Looks only for the three question fields, not the group marker. The question joins 79 to
        // 83 rely on evacat from join 77, which still comes in because each question name contains
        // "Evaluaciones de seguimiento.".
        return input.used.contains(u"Evaluaciones de seguimiento.12") ||
               input.used.contains(u"Evaluaciones de seguimiento.13") ||
               input.used.contains(u"Evaluaciones de seguimiento.14");
    }
    return input.used.contains(QString::fromUtf8(piece.marker));
}

// The sort alias that pulls a piece in, when the rules alone leave it out.
const SortAlias* includedBySort(const Piece& piece, const ListingQueryInput& input)
{
    // Returns the first alias whose pieces include this one and which the sort names; in this
    // table each piece number belongs to at most one alias.
    for (const SortAlias& sort : kSortAliases) {
        if ((piece.number == sort.columnsPiece || piece.number == sort.joinPiece) &&
            namesAlias(input.orderBy, QString::fromLatin1(sort.alias)))
            return &sort;
    }
    return nullptr;
}

bool included(const Piece& piece, const ListingQueryInput& input)
{
    return includedByRule(piece, input) || includedBySort(piece, input);
}

// The text of a text piece as this input includes it.
QString pieceText(const Piece& piece, const ListingQueryInput& input)
{
    // The swap applies only when the rule leaves the piece out: if the layout uses "Movimientos
    // IMSS." or lAvi_Imss is set, piece 74 keeps its plain join even when the sort names avims,
    // and each matching notice gives its own row.
    if (!includedByRule(piece, input)) {
        const SortAlias* sort = includedBySort(piece, input);
        // Only the join piece is swapped; the columns piece keeps its own text.
        if (sort && sort->oneRowJoin && piece.number == sort->joinPiece)
            return QString::fromUtf8(sort->oneRowJoin);
    }
    return QString::fromUtf8(piece.text);
}

QString fiscalYear(int year)
{
    // Right-aligns the year in a field 10 characters wide, so 2024 becomes six spaces followed by
    // 2024, placed right after an "=" in the SQL.
    return QStringLiteral("%1").arg(year, 10);
}

} // namespace

QString orderByClause(const SortRows& rows)
{
    // With no rows the OrderBy piece appends nothing, and includedBySort finds no alias in the
    // empty text.
    if (rows.isEmpty())
        return {};
    QStringList expressions;
    expressions.reserve(rows.size());
    // Takes the third entry of each row; a row with fewer entries contributes an empty string.
    // Rows ending in "b.nombre" and "a.codigo" give " Order by b.nombre,a.codigo".
    for (const QStringList& row : rows)
        expressions.append(row.value(2));
    return QStringLiteral(" Order by ") + expressions.join(u',');
}

bool namesAlias(const QString& sql, const QString& alias)
{
    // Every quote flips the state, so a doubled quote inside a literal flips it twice and the scan
    // stays inside the literal.
    bool inLiteral = false;
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            inLiteral = !inLiteral;
            continue;
        }
        // A candidate must start a word: a letter, digit, underscore or dot just before it rules
        // the position out, so "h" is not found in "sh.x" or "b.h.x".
        if (inLiteral || (i > 0 && (isWordChar(sql[i - 1]) || sql[i - 1] == u'.')))
            continue;
        // The character right after the alias must be a dot, so "h" matches in "rtrim(h.nombre)"
        // but not in "hora" or "h)".
        if (sql.mid(i, alias.size()).compare(alias, Qt::CaseInsensitive) == 0 &&
            i + alias.size() < sql.size() && sql[i + alias.size()] == u'.')
            return true;
    }
    return false;
}

// Uses the same table and the same admission test as listingQuery, so the numbers are the pieces
// that listingQuery concatenates, in that order.
QList<int> listingQueryPieces(const ListingQueryInput& input)
{
    QList<int> numbers;
    for (const Piece& piece : kPieces) {
        if (included(piece, input))
            numbers.append(piece.number);
    }
    return numbers;
}

QString listingQuery(const ListingQueryInput& input)
{
    QString sql;
    sql.reserve(8192);
    for (const Piece& piece : kPieces) {
        if (!included(piece, input))
            continue;
        // A non-text piece appends its input value whatever the piece's text holds; an empty input
        // value adds nothing.
        switch (piece.kind) {
        case Kind::Text:
            sql += pieceText(piece, input);
            break;
        case Kind::Niveles:
            sql += input.cNiveles;
            break;
        case Kind::JoinNiveles:
            sql += input.cJoinNiveles;
            break;
        case Kind::FiscalYear:
            sql += fiscalYear(input.ejercicio);
            break;
        case Kind::Condition:
            sql += input.condition;
            break;
        case Kind::OrderBy:
            sql += input.orderBy;
            break;
        }
    }
    return sql;
}

// The company number goes in as bare digits; only the payroll and sort texts pass through
// db::sqlLiteral.
QString badgeQuery(int empresa, const QString& payrolls, const QString& orderBy)
{
    // The two texts travel as literals: a quote inside them (a listing sort
    // expression such as rtrim(b.nombre)+' '+...) is doubled so it cannot end one.
    return QStringLiteral("Exec RhGafetteV11 ") + QString::number(empresa) + u',' +
           db::sqlLiteral(payrolls) + u',' + db::sqlLiteral(orderBy);
}

} // namespace report
