// The demo payroll database: built at test scale, then queried with the SQL texts
// that the program sends (the sign-in, the company list, the payroll list, the
// free-field labels, the listing query with every group joined), through the
// program's own connection and T-SQL translator.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#include "base/CodePage.h"
#include "db/Conexion.h"
#include "db/DbError.h"
#include "db/Recordset.h"
#include "db/RhGafette.h"
#include "db/demo/DemoDatabase.h"
#include "db/UserPassword.h"
#include "db/demo/MexicanIdentity.h"
#include "report/PrintQueries.h"
#include "windows/FieldCatalogs.h"

using namespace db::demo;

namespace {

using Rows = QList<QVariantList>;

// The listing query's fixed and optional pieces, numbered as the print job
// numbers them; the placeholders are filled per query.
const QString levelColumns = QStringLiteral("{levelColumns}");
const QString levelJoins = QStringLiteral("{levelJoins}");
const QString year = QStringLiteral("{year}");
const QString condition = QStringLiteral("{condition}");
const QString orderBy = QStringLiteral("{orderBy}");

struct Piece
{
    int number;
    QString text;
};

const QList<Piece>& listingPieces()
{
    static const QList<Piece> pieces =
        {
            {1,
             u"Select a.empresa,a.codigo,b.afiliacion,b.digvera,rfcalfa+cast(rfcnum as char(6))+rfchomo as rfc,b.curp,  rtrim(b.nombre)+' '+rtrim(b.ap_paterno)+' '+rtrim(b.ap_materno) as nombrecom,b.fchalta,b.ultfchmov,  b.fchantigua,case when b.sindicato='C' then 'CONFIANZA' when b.sindicato='S' then 'SINDICALIZADO' ELSE 'SIN DEFINICION' END as sindicato,  a.clase,a.horario,b.jornada,b.turno,d.descanso,rtrim(a.centro) as centro, e.nomdepto,a.ocupacion,  f.actividad,b.tiposal,b.sueldo,b.factorsd,b.saldiaint,b.sueldo*30 as sueldomensual,b.saldiaint*30 as sdimensual,  b.sueldo*g.dias as sueldoper,b.saldiaint*g.dias as sdiper,b.ultmov,a.dudivaisor,"_qs},
            {2, u"h.nombre as nombresuper, "_qs},
            {3,
             u" b.manoobra as tipogasto,b.ap_paterno,b.ap_materno,b.nombre,b.edonac,b.fchnac, "_qs},
            {4,
             u" case when b.sexo='M' then 'MASCULINO' when b.sexo='F' then 'FEMENINO' ELSE 'SIN DEFINICION' END as sexo, "_qs},
            {5,
             u" c.edocivil,c.nacional,c.domicilio,c.colonia,c.poblacion,c.codpostal,c.telefono,c.afore,c.umf, "_qs},
            {6,
             u" a.tiponom,a.banco,b.cta_bco_no,i.diastr_nom,i.aus,i.incap,i.perc_grava,i.perc_exento,i.tot_percep, "_qs},
            {7, u" i.dedu_grava,i.dedu_exent,i.tot_deducc,i.tot_sueldo,i.tot_ispt,i.neto, "_qs},
            {8,
             u" j.faltas,j.permisos,j.suspende,j.retardos,j.vaca_disfr,j.incap_eg,j.incap_mat,j.incap_rt,j.paro, "_qs},
            {9,
             u" j.faltas+j.permisos+j.suspende+j.paro+j.incap_eg+j.incap_mat+j.incap_rt as ausentismo,j.ejercicio as acumejercicio,j.dias_labor as acumdias, "_qs},
            {10,
             u" j.acu_sar,j.acu_info,j.acu_cv,j.acu_percep,j.gravable,j.exento,j.ispt,j.cr_sal,j.subsidiof,j.ptu, "_qs},
            {11, u" k.imp_acum as fdopatron,l.imp_acum as fdotrab, "_qs},
            {12,
             u" b2.nombres as nombres2, b2.ap_paterno as appat2, b2.ap_materno as apmat2, b2.sexo as sexo2, b2.edo_civil as edocivil2, b2.domicilio as dom2, b2.colonia as col2,  "_qs},
            {13,
             u" b2.poblacion as pob2, b2.cp as cp2, b2.fch_nac as fchnac2, b2.telefono as tel2, b2.nacional as nal2, b2.rfc as rfc2, b2.curp as curp2, b2.afiliacion as afilia2,  "_qs},
            {14, u" b2.email as email2, c2.est_curp as edonac2,b2.idpersonales  "_qs},
            {15, levelColumns},
            {16,
             u",ISNULL(n.nombre,'') as nombrefam, n.finado as finadofam, n.domicilio as domfam, n.ocupacion as ocupafam, n.fch_nac as nacfam, "_qs},
            {17,
             u" n.beneficia as beneficiafam, n.porcentaje as porcentajefam, n.trab_emp as trabempfam, n.sexo as sexofam,ISNULL(o.parentesco,'' ) as parentescofam "_qs},
            {18,
             u" ,s.escuela,r.carrera,q.anioinicial,t.nivel,q.aniofinal,q.poblacion as posest,q.comprueba "_qs},
            {19, u" ,u.intituto, u.per_ini, u.per_Fin, u.habla, u.escribe, u.lee, v.rhidioma "_qs},
            {20,
             u",w.fchInicio as fchinilab, w.fchtermino as fchterlab, w.empresa as emplab, w.domicilio as domlab, w.telefono as tellab, w.puesto as puelab, w.ult_sueldo as ultsuelab, w.separacion as seplab, w.jefe as jefelab, w.pto_jefe as ptojeflab, w.informes as inflab, w.pri_sueldo as pri_suelab"_qs},
            {21, u" ,aa.entrego,aa.rutadoc,ab.requisito "_qs},
            {22, u" ,ac.calificacion as calcon,ad.descripcion as descon,ae.tipocon"_qs},
            {23,
             u" ,avims.mov as avmov,avims.fch_mov as avfch_mov, avims.sueldo as avsueldo,avims.saldiaint as avsaldiaint, avims.diastr as avdiastr, avims.incap as avincap, avims.ausen as avausen, avims.mot_baja as avmotbaja, avims.origen  as avorigen "_qs},
            {24,
             u",kardexa.mes as karames, kardexa.periodo as karaperiodo, kardexa.ayo_operacion as karaayo_operacion, kardexa.tiponom as karatiponom  "_qs},
            {25,
             u",kardexa.nomina as karanomina, kardexa.num_conc as karanum_conc,kardexa.concepto as karaconcepto, kardexa.importe as karaimporte "_qs},
            {26,
             u",kardexa.fch_inicio as karafch_inicio, kardexa.fch_cierre as karafch_cierre, kardexa.fch_pago as karafch_pago "_qs},
            {27,
             u",kardexa.variaimss as karavariaimss,kardexa.igravable as karaigravable, kardexa.iexento as karaiexento,kardexa.credito as karacredito "_qs},
            {28,
             u",kardexa.descuento as karadescuento, kardexa.saldo as karasaldo, kardexa.referencia as karareferencia,kardexa.imss as karaimss "_qs},
            {29,
             u",kardexa.ispt as karaispt, kardexa.ptu as karaptu,kardexa.mca_agui as karamca_agui,kardexa.Horas as karaHoras, kardexa.dias as karadias "_qs},
            {30,
             u",evacat.nombre as evanombre,evacat.descripcion as evadescripcion,evareal.periodo as evaperiodo, evareal.fechaevaluacion as evafechaevaluacion, evareal.induccion as evainduccion, evareal.fechainduccion as evafechainduccion"_qs},
            {31,
             u",evareal.observaciones as evaobservaciones, case  evareal.aptopara when 1 then 'Planta' when 2 then 'Renovar contrato' when 3 then 'Baja' "_qs},
            {32,
             u"when 4 then 'Incremento de salario' when 5 then 'Dejarlo intacto' else 'Sin información' end as evaaptopara "_qs},
            {33,
             u",evareal.jefe as evajefe, evareal.gerente as evagerente, evareal.gerenterh as evagerenterh, evareal.proxima as evaproxima, procevacat.nombre as evaproximacual "_qs},
            {34,
             u",evacalif.calificacion as evacalificacion,avapreg.pregunta as evapregunta,evacalif.textocalif as evatextocalif"_qs},
            {35, u",diccat.descripcion as dicdescripcion,dicrel.fecha as dicfecha"_qs},
            {36,
             u",cla_emp.campo_02,cla_emp.campo_03,cla_emp.campo_04,cla_emp.campo_05,cla_emp.campo_07,cla_emp.campo_08,cla_emp.campo_10,cla_emp.campo_11 "_qs},
            {37, u" from rhcatalogo as m "_qs},
            {38, u" left join llaves as a on m.codigo=a.codigo and m.empresa=a.empresa "_qs},
            {39, levelJoins},
            {40, u" left join empleados as b on a.codigo=b.codigo and a.empresa=b.empresa "_qs},
            {41, u" left join datosemps as c on a.codigo=c.codigo and a.empresa=c.empresa "_qs},
            {42,
             u" left join horarios_catalogo as d on a.empresa=d.empresa and a.horario=d.horario "_qs},
            {43, u" left join centros as e on a.empresa=e.empresa and a.centro=e.centro "_qs},
            {44,
             u" left join tabulador as f on a.empresa=f.empresa and a.ocupacion=f.ocupacion "_qs},
            {45,
             u" left join periodos as g on a.empresa=g.empresa and a.tiponom=g.tiponom and estatus='A' "_qs},
            {46,
             u" left join dudivaisores as h on a.empresa=h.empresa and a.dudivaisor=h.dudivaisor "_qs},
            {47,
             u" left join nomina_tot as i on a.codigo=i.codigo and a.empresa=i.empresa and a.tiponom=i.tiponom "_qs},
            {48,
             u" left join acum_emps as j on a.codigo=j.codigo and a.empresa=j.empresa and j.ejercicio="_qs},
            {49, year},
            {50, u" "_qs},
            {51,
             u" left join acum_conc as k on a.codigo=k.codigo and a.empresa=k.empresa and k.num_conc=127 and j.ejercicio=k.ejercicio and k.ejercicio= "_qs},
            {52, year},
            {53, u" "_qs},
            {54,
             u" left join acum_conc as l on a.codigo=l.codigo and a.empresa=l.empresa and l.num_conc=126 and j.ejercicio=l.ejercicio and l.ejercicio="_qs},
            {55, year},
            {56, u" "_qs},
            {57, u" left join rhfamiliar as n on m.idcatalogo=n.idcatalogo "_qs},
            {58, u" left join rhparentesco as o on n.idparentesco=o.idparentesco "_qs},
            {59, u" left join rhsolicita as p on m.idcatalogo=p.idcatalogo "_qs},
            {60, u" left join rhestudios as q on p.idsolicitudes=q.idsolicitudes "_qs},
            {61, u" left join rhcarreras as r on q.idcarreras=r.idcarreras "_qs},
            {62, u" left join rhescuelas as s on q.idescuela=s.idescuela "_qs},
            {63, u" left join rhnivel    as t on q.idnivel=t.idnivel "_qs},
            {64, u" left join rhpersonal as b2 on m.idcatalogo=b2.idcatalogo "_qs},
            {65, u" left join rhestados  as c2 on b2.idestados=c2.idestados "_qs},
            {66, u" left join rhidioma   as u  on p.idsolicitudes=u.idsolicitudes "_qs},
            {67, u" left join rhcat_idio as v  on u.idcat_idio=v.idcat_idio "_qs},
            {68, u" left join rhempleos  as w  on p.idsolicitudes=w.idsolicitudes "_qs},
            {69, u" left join rhrel_requisitos as aa on  m.idcatalogo=aa.idcatalogo "_qs},
            {70, u" left join rhrequisitos as ab on aa.idrequisito=ab.idrequisito "_qs},
            {71, u" left join rh_RelConCat as ac on  m.idcatalogo=ac.idcatalogo  "_qs},
            {72, u" left join rh_conocimiento as ad on ac.id_conocimiento=ad.id_conocimiento "_qs},
            {73, u" left join Rh_tiposCon as ae on ad.idtipo=ae.idtipo "_qs},
            {74,
             u" left join avisos_imss as avims on a.codigo=avims.codigo and a.empresa=avims.empresa "_qs},
            {75,
             u" left join kardex_anual as kardexa on  a.codigo=kardexa.codigo and a.empresa=kardexa.empresa and 200>kardexa.num_conc "_qs},
            {76, u"left join rheva_rcateva as evareal on m.idcatalogo=evareal.idcatalogo "_qs},
            {77,
             u"left join rhevaluaciones as evacat on evareal.idevaluacion=evacat.idevaluacion "_qs},
            {78,
             u"left join rhevaluaciones as procevacat on evareal.proximacual=procevacat.idevaluacion "_qs},
            {79,
             u"left join rheval_pregcont as pregcon on evacat.idevaluacion=pregcon.idevaluacion "_qs},
            {80,
             u"left join rheva_revacalif as pasocalif on pregcon.idcalificaciones=pasocalif.idcalificaciones and pregcon.idevaluacion=pasocalif.idevaluacion "_qs},
            {81,
             u"left join rheva_calificaciones as evacalif on pasocalif.idcalificaciones=evacalif.idcalificaciones "_qs},
            {82,
             u"left join rheva_revapre as pasopreg on pregcon.idpreguntas=pasopreg.idpreguntas and pregcon.idevaluacion=pasopreg.idevaluacion "_qs},
            {83,
             u"left join rheva_preguntas as avapreg on pasopreg.idpreguntas=avapreg.idpreguntas "_qs},
            {84, u"left join rh_diciplinas_trab as dicrel on m.idcatalogo=dicrel.idcatalogo "_qs},
            {85, u"left join rh_diciplinas as diccat on dicrel.iddiciplina=diccat.iddiciplina "_qs},
            {86,
             u"left join clasificacion_empleados as cla_emp on a.codigo=cla_emp.codigo and a.empresa=cla_emp.empresa "_qs},
            {87, condition},
            {88, u" "_qs},
            {89, orderBy},
        };
    return pieces;
}

// Pieces that every listing carries, whatever fields the layout uses.
const QSet<int> alwaysIncluded = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                  15, 37, 38, 39, 40, 41, 42, 43, 44, 45, 47, 48, 49,
                                  50, 51, 52, 53, 54, 55, 56, 59, 64, 65, 87, 88, 89};

struct Levels
{
    QString columns;
    QString joins;
};

// The level fragments of a company, written out from the prefix length of each
// level entry and the full code length.
Levels levelFragments(const QList<int>& prefixLengths, int codeLength)
{
    Levels levels;
    levels.columns = QStringLiteral(",");
    for (int k = 1; k <= prefixLengths.size(); ++k) {
        const QString alias = QStringLiteral("Nivel%1").arg(k);
        const int p = prefixLengths.at(k - 1);
        levels.columns +=
            alias + ".centro as " + alias + "," + alias + ".nomdepto as nom" + alias + ",";
        QString zeros;
        if (codeLength - p > 0)
            zeros = "+'" + QString(codeLength - p, u'0') + "'";
        levels.joins += "Left join centros as " + alias + " on a.empresa=" + alias +
                        ".empresa and Substring(a.centro,1," + QStringLiteral("%1").arg(p, 10) +
                        ")" + zeros + "=" + alias + ".centro ";
    }
    levels.columns.chop(1);
    return levels;
}

// Prefix lengths of the level entries of the demo companies' masks:
// "99 99 999", "9 99 99 999 99" and "999" (one segment: an empty first level).
Levels companyLevels(int empresa)
{
    switch (empresa) {
    case 1:
        return levelFragments({2, 4, 7}, 7);
    case 2:
        return levelFragments({1, 3, 5, 8, 10}, 10);
    case 3:
        return levelFragments({0, 3}, 3);
    default:
        return levelFragments({2, 4}, 4);
    }
}

QString fiveCharacters(int empresa)
{
    return QStringLiteral("%1").arg(empresa, 5);
}

QString listingQuery(int empresa, bool allGroups, const QString& filter, const QString& sort)
{
    const Levels levels = companyLevels(empresa);
    QString sql;
    for (const Piece& piece : listingPieces()) {
        if (!allGroups && !alwaysIncluded.contains(piece.number))
            continue;
        if (piece.text == levelColumns)
            sql += levels.columns;
        else if (piece.text == levelJoins)
            sql += levels.joins;
        else if (piece.text == year)
            sql += QStringLiteral("%1").arg(2026, 10);
        else if (piece.text == condition)
            sql += filter;
        else if (piece.text == orderBy)
            sql += sort;
        else
            sql += piece.text;
    }
    return sql;
}

QString filterText(int empresa, const QString& payrolls, const QString& statusClause,
                   const QString& conditions = {})
{
    QString text = " Where m.empresa=" + fiveCharacters(empresa) + " and (a.tiponom in (" +
                   payrolls + "))" + statusClause;
    if (!conditions.isEmpty())
        text += " And (" + conditions + ")";
    return text;
}

} // namespace

class DemoTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_file;
    DemoSummary m_summary;
    db::Conexion m_connection;

    Rows rows(const QString& sql)
    {
        db::Recordset recordset(&m_connection);
        recordset.Open(sql);
        Rows result;
        if (!recordset.isOpen())
            return result; // a statement without rows
        while (!recordset.Eof()) {
            QVariantList row;
            for (int i = 0; i < recordset.fieldCount(); ++i)
                row << recordset.Fields(i);
            result << row;
            recordset.MoveNext();
        }
        recordset.Close();
        return result;
    }
    QVariant scalar(const QString& sql)
    {
        const Rows result = rows(sql);
        return result.isEmpty() ? QVariant() : result.first().value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        m_file = m_folder.filePath("demo.sqlite");
        DemoOptions options;
        options.photoDirectory = m_folder.filePath("Fotos");
        m_summary = createDemoDatabase(m_file, options);
        QCOMPARE(m_summary.employees, 200);
        db::ConnectOptions connect;
        connect.programDirectory = m_folder.path();
        m_connection.Open("provider=SQLITE; OLE DB Services = -2; "
                          "server=(local);database=demo.sqlite;uid=sa;pwd=",
                          connect);
    }

    void identityRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A published CURP, a Luhn test number and the scrambling example.
        QTest::newRow("curp check digit") << "curp"
                                          << "HEGG560427MVZRRL0"
                                          << "4";
        QTest::newRow("imss check digit") << "imss"
                                          << "7992739871"
                                          << "3";
        QTest::newRow("scramble abc") << "scramble"
                                      << "abc"
                                      << "jjm";
        QTest::newRow("scramble empty") << "scramble"
                                        << ""
                                        << "";
        QTest::newRow("scramble wraps") << "scramble" << QString(QChar(0xFF)) << "\b";
        QTest::newRow("rfc of compound surname") << "rfc"
                                                 << "JUAN CARLOS|DE LA CRUZ|PEÑA"
                                                 << "CUPJ";
        QTest::newRow("rfc skips MARÍA") << "rfc"
                                         << "MARÍA JOSÉ|ÁLVAREZ|NÚÑEZ"
                                         << "AANJ";
    }
    void identityRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        if (kind == "curp") {
            QCOMPARE(QString(curpCheckDigit(input)), expected);
        } else if (kind == "imss") {
            QCOMPARE(QString(imssCheckDigit(input)), expected);
        } else if (kind == "scramble") {
            QCOMPARE(db::scramblePassword(base::codepage::toWindows1252(input)),
                     base::codepage::toWindows1252(expected));
        } else {
            const QStringList parts = input.split(u'|');
            Person person;
            person.givenNames = parts.at(0);
            person.paternal = parts.at(1);
            person.maternal = parts.at(2);
            QCOMPARE(rfcLetters(person), expected);
        }
    }

    // Every stored CURP and IMSS number carries a valid check digit, the RFC
    // letters agree with the CURP, and the names (converted from the OEM code
    // page where the listing converts them) give those letters back.
    void identityCodesOfEveryEmployee()
    {
        const Rows employees = rows(
            "select e.curp, e.afiliacion, e.digvera, e.rfcalfa, e.ap_paterno, e.ap_materno, "
            "e.nombre, p.idpersonales, p.rfc, "
            "e.rfcalfa+cast(e.rfcnum as char(6))+e.rfchomo "
            "from empleados e left join rhcatalogo m on m.empresa=e.empresa and m.codigo=e.codigo "
            "left join rhpersonal p on p.idcatalogo=m.idcatalogo");
        QCOMPARE(employees.size(), 200);
        int converted = 0;
        for (const QVariantList& e : employees) {
            const QString curp = e[0].toString();
            QCOMPARE(curp.size(), 18);
            QCOMPARE(curp.at(17), curpCheckDigit(curp.left(17)));
            const QString nss = e[1].toString() + e[2].toString();
            QCOMPARE(nss.size(), 11);
            QCOMPARE(nss.at(10), imssCheckDigit(nss.left(10)));
            QCOMPARE(e[3].toString(), curp.left(4));
            const bool personnelFile = !e[7].isNull();
            Person person;
            person.paternal =
                personnelFile ? e[4].toString() : base::codepage::oemToAnsi(e[4].toString());
            person.maternal =
                personnelFile ? e[5].toString() : base::codepage::oemToAnsi(e[5].toString());
            person.givenNames =
                personnelFile ? e[6].toString() : base::codepage::oemToAnsi(e[6].toString());
            QCOMPARE(rfcLetters(person), curp.left(4));
            if (personnelFile)
                QCOMPARE(e[9].toString(), e[8].toString());
            else if (person.paternal != e[4].toString())
                ++converted;
        }
        QVERIFY2(converted > 0, "some payroll names are stored in the OEM code page");
    }

    void companiesThroughSummaryView()
    {
        const Rows companies =
            rows("select empresa,nombre_empresa,Emps,mes_operacion,ayo_operacion,direccion_empresa,"
                 "poblacion_empresa,rfc_empresa,colonia_empresa,codigo_postal_empresa,"
                 "representante_legal,puesto_representante, zona_geografica,actividad_empresa from "
                 "v_resumenemp");
        QCOMPARE(companies.size(), demoCompanies().size());
        QSet<QString> masks;
        bool vudu = false;
        for (const QVariantList& company : companies) {
            const int empresa = company[0].toInt();
            QVERIFY(demoCompanies().contains(empresa));
            QVERIFY(!company[1].toString().isEmpty());
            QCOMPARE(company[2].toInt(),
                     scalar(QStringLiteral("select count(*) from empleados where activo='S' and "
                                           "empresa=%1")
                                .arg(empresa))
                         .toInt());
            QCOMPARE(company[4].toInt(), 2026);
            vudu = vudu || company[7].toString().startsWith("VUD0004185A0");
            masks << scalar("Select rtrim(mascara) as picture from empresas where empresa=" +
                            QString::number(empresa))
                         .toString();
        }
        QVERIFY(vudu);
        QVERIFY(masks.contains("99 99 999"));
        QVERIFY(masks.contains("999"));
        QVERIFY(masks.contains("9 99 99 999 99"));
    }

    void payrollTypes_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QList<int>>("types");
        QTest::newRow("company 1, with a type 0 payroll") << 1 << QList<int>{1, 3, 4};
        QTest::newRow("company 2") << 2 << QList<int>{1, 2, 5, 6};
        QTest::newRow("company 3, with a type 7 payroll") << 3 << QList<int>{2, 3, 6, 7};
        QTest::newRow("company without payrolls") << 12 << QList<int>{};
    }
    void payrollTypes()
    {
        QFETCH(int, empresa);
        QFETCH(QList<int>, types);
        QList<int> found;
        for (const QVariantList& row :
             rows("select nomina,tiponom from nominas where tiponom>0 and empresa =" +
                  fiveCharacters(empresa))) {
            QVERIFY(!row[0].toString().isEmpty());
            found << row[1].toInt();
        }
        std::sort(found.begin(), found.end());
        QCOMPARE(found, types);
    }

    void signIn_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("found");
        for (const DemoUser& user : demoUsers())
            QTest::newRow(qPrintable(user.usuario))
                << user.usuario << (user.expiracion >= QDate::currentDate());
        QTest::newRow("pattern") << "NOMIN%" << true;
    }
    void signIn()
    {
        QFETCH(QString, usuario);
        QFETCH(bool, found);
        const Rows users =
            rows("Select usuario,password from usuarios where expiracion>='" +
                 QDate::currentDate().toString("yyyyMMdd") + "' and usuario like'" + usuario + "'");
        QCOMPARE(!users.isEmpty(), found);
        if (!found)
            return;
        const QString name = users.first()[0].toString();
        for (const DemoUser& user : demoUsers()) {
            if (user.usuario != name)
                continue;
            if (user.password.isNull()) {
                QVERIFY(users.first()[1].isNull());
            } else {
                QCOMPARE(base::codepage::toWindows1252(users.first()[1].toString()),
                         db::scramblePassword(base::codepage::toWindows1252(user.password)));
            }
        }
    }

    void levelNamesTable()
    {
        rows("IF not EXISTS(SELECT name  FROM \t sysobjects  WHERE  name = N'Tabulario'  AND \t "
             "type = 'U')  CREATE TABLE [Tabulario] (  [Empresa] [numeric](3, 0) NOT NULL,  "
             "[Nivel01] [varchar](20) NULL ,  [Nivel02] [varchar](20) NULL ,  [Nivel03] "
             "[varchar](20) NULL ,  [Nivel04] [varchar](20) NULL ,  [Nivel05] [varchar](20) NULL "
             ") ");
        rows("insert into [Tabulario] values(" + fiveCharacters(2) +
             ",'Cta. Mayor','Gerencia','Departamento','Area','Head Count')");
        const Rows names =
            rows("Select Nivel01,Nivel02,Nivel03,Nivel04,Nivel05 from Tabulario where empresa=2");
        QCOMPARE(names.size(), 1);
        QCOMPARE(names.first()[4].toString(), QString("Head Count"));
    }

    void freeFieldLabels_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<int>("labels");
        QTest::newRow("all labels") << 1 << 8;
        QTest::newRow("some labels, a null one, an unused field") << 2 << 3;
        QTest::newRow("no labels") << 3 << 0;
    }
    void freeFieldLabels()
    {
        QFETCH(int, empresa);
        QFETCH(int, labels);
        QVERIFY(scalar("SELECT count(name) as mostar FROM sysobjects  WHERE  name = "
                       "N'clasificacion_etiquetas' AND type = 'U'")
                    .toInt() > 0);
        const QSet<int> used = {2, 3, 4, 5, 7, 8, 10, 11};
        int named = 0;
        for (const QVariantList& row :
             rows("Select campo,etiqueta from clasificacion_etiquetas where empresa=" +
                  fiveCharacters(empresa))) {
            if (used.contains(row[0].toInt()) && !row[1].toString().trimmed().isEmpty())
                ++named;
        }
        QCOMPARE(named, labels);
    }

    void companyVariables_data()
    {
        QTest::addColumn<int>("empresa");
        for (int empresa : demoCompanies())
            QTest::newRow(qPrintable(QString::number(empresa))) << empresa;
    }
    void companyVariables()
    {
        QFETCH(int, empresa);
        const Rows company =
            rows("Select nombre_empresa,direccion_empresa,rfc_empresa,registro_patronal,"
                 "telefono_empresa, colonia_empresa,poblacion_empresa,codigo_postal_empresa,"
                 "representante_legal,puesto_representante,rfc_representante,curp_representante,"
                 "actividad_empresa from empresas where empresa=" +
                 QString::number(empresa));
        QCOMPARE(company.size(), 1);
        QVERIFY(!company.first()[0].toString().isEmpty());
        QVERIFY(company.first()[7].toInt() >= 20000);
        QCOMPARE(company.first()[11].toString().size(), 18);
    }

    // The base listing of every company: the status clauses select employees of
    // each kind, and every row finds its cost-centre levels.
    void listingByStatus_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("payrolls");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("levels");
        const QString vigentes = " and (b.ultmov<>'B' and b.activo='S')";
        const QString historico = " and (b.ultmov='B' or b.activo='N')";
        const QString altas = " and (b.ultmov='A' and b.activo='S')";
        QTest::newRow("1 vigentes") << 1 << "1,0,3,4,0,0" << vigentes << 3;
        QTest::newRow("1 historico") << 1 << "1,0,3,4,0,0" << historico << 3;
        QTest::newRow("1 altas") << 1 << "1,0,3,4,0,0" << altas << 3;
        QTest::newRow("1 todos") << 1 << "1,0,3,4,0,0" << QString() << 3;
        QTest::newRow("2 vigentes") << 2 << "1,2,0,0,5,6" << vigentes << 5;
        QTest::newRow("2 historico") << 2 << "1,2,0,0,5,6" << historico << 5;
        QTest::newRow("3 vigentes") << 3 << "0,2,3,0,0,6" << vigentes << 2;
        QTest::newRow("3 altas") << 3 << "0,2,3,0,0,6" << altas << 2;
    }
    void listingByStatus()
    {
        QFETCH(int, empresa);
        QFETCH(QString, payrolls);
        QFETCH(QString, status);
        QFETCH(int, levels);
        const QString sql = listingQuery(empresa, false, filterText(empresa, payrolls, status),
                                         " Order by b.ap_paterno,b.nombre");
        db::Recordset listing(&m_connection);
        listing.setCursorType(db::Recordset::adOpenKeyset);
        listing.Open(sql);
        QVERIFY2(listing.RecordCount() > 0, qPrintable(sql));
        int count = 0;
        while (!listing.Eof()) {
            ++count;
            QCOMPARE(listing.Fields("empresa").toInt(), empresa);
            const QString ultmov = listing.Fields("ultmov").toString();
            if (status.contains("<>'B'"))
                QVERIFY(ultmov != "B");
            if (status.contains("='A'"))
                QCOMPARE(ultmov, QString("A"));
            for (int level = 1; level <= levels; ++level)
                QVERIFY2(
                    !listing.Fields(QStringLiteral("nomNivel%1").arg(level)).toString().isEmpty(),
                    qPrintable(listing.Fields("centro").toString()));
            QVERIFY(!listing.Fields("nombrecom").toString().trimmed().isEmpty());
            QVERIFY(listing.Fields("sueldomensual").toDouble() > 0);
            listing.MoveNext();
        }
        QCOMPARE(count, listing.RecordCount());
    }

    // Every sort expression the main window offers runs on the demo data.
    void sortExpressions_data()
    {
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("expression");
        for (const windows::SortField& field : windows::catalogs::listingSortFields()) {
            if (!field.isHeading())
                QTest::newRow(qPrintable("listing " + field.campo)) << false << field.nombreDb;
        }
        for (const windows::SortField& field : windows::catalogs::badgeSortFields())
            QTest::newRow(qPrintable("badge " + field.campo)) << true << field.nombreDb;
    }
    void sortExpressions()
    {
        QFETCH(bool, badge);
        QFETCH(QString, expression);
        if (badge) {
            {
                db::Recordset installer(&m_connection);
                db::Actualizadb(installer);
            }
            QVERIFY(!rows("Exec RhGafetteV11 " + fiveCharacters(3) +
                          ",' b.tiponom in (0,2,3,0,0,6)',' Order by " + expression + "'")
                         .isEmpty());
        } else {
            QVERIFY(!rows(listingQuery(1, true,
                                       filterText(1, "1,0,3,4,0,0", QString(), "a.Codigo=1.0000"),
                                       " Order by " + expression))
                         .isEmpty());
        }
    }

    // The filter fields of listings name columns of the employee keys (alias a).
    void listingFilterFields_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("code") << "a.Codigo>=50.0000"
                              << "codigo"
                              << ">=" << QVariant(50);
        QTest::newRow("centre") << "a.centro='0101001'"
                                << "centro"
                                << "=" << QVariant("0101001");
        QTest::newRow("dudivaisor") << "a.dudivaisor=2.0000"
                                    << "dudivaisor"
                                    << "=" << QVariant(2);
        QTest::newRow("date of entry") << "b.fchalta<'20200101'"
                                       << "fchalta"
                                       << "<" << QVariant(QDate(2020, 1, 1));
    }
    void listingFilterFields()
    {
        QFETCH(QString, condition);
        QFETCH(QString, column);
        QFETCH(QString, op);
        QFETCH(QVariant, value);
        db::Recordset listing(&m_connection);
        listing.Open(
            listingQuery(1, false, filterText(1, "1,0,3,4,0,0", QString(), condition), QString()));
        int count = 0;
        for (; !listing.Eof(); listing.MoveNext()) {
            ++count;
            const QVariant found = listing.Fields(column);
            if (op == "=")
                QCOMPARE(found.toString(), value.toString());
            else if (value.typeId() == QMetaType::QDate)
                QVERIFY(found.toDate() < value.toDate());
            else
                QVERIFY(found.toInt() >= value.toInt());
        }
        QVERIFY2(count > 0, qPrintable(condition));
    }

    // One listing with every optional group joined: each employee yields one row
    // per combination of its one-to-many rows.
    void listingWithEveryGroup()
    {
        const Rows people =
            rows("select a.codigo, m.idcatalogo from llaves a join rhcatalogo m on "
                 "m.empresa=a.empresa and m.codigo=a.codigo join rhpersonal p on "
                 "p.idcatalogo=m.idcatalogo join empleados b on b.empresa=a.empresa and "
                 "b.codigo=a.codigo where a.empresa=1 and b.activo='S' and b.ultmov<>'B' "
                 "order by a.codigo");
        QVERIFY(people.size() >= 5);
        int evaluated = 0;
        for (const QVariantList& person : people.mid(0, 12)) {
            const QString codigo = person[0].toString();
            const QString idcatalogo = person[1].toString();
            auto count = [&](const QString& sql) {
                return std::max(
                    1,
                    scalar(QString(sql).replace("{c}", codigo).replace("{i}", idcatalogo)).toInt());
            };
            const int evaluations =
                count("select count(*) from rheva_rcateva r join rheval_pregcont q on "
                      "q.idevaluacion=r.idevaluacion where r.idcatalogo={i}");
            evaluated += evaluations > 1 ? 1 : 0;
            const int expected =
                count("select count(*) from rhfamiliar where idcatalogo={i}") *
                count("select count(*) from rhestudios q join rhsolicita p on "
                      "p.idsolicitudes=q.idsolicitudes where p.idcatalogo={i}") *
                count("select count(*) from rhidioma q join rhsolicita p on "
                      "p.idsolicitudes=q.idsolicitudes where p.idcatalogo={i}") *
                count("select count(*) from rhempleos q join rhsolicita p on "
                      "p.idsolicitudes=q.idsolicitudes where p.idcatalogo={i}") *
                count("select count(*) from rhrel_requisitos where idcatalogo={i}") *
                count("select count(*) from rh_RelConCat where idcatalogo={i}") *
                count("select count(*) from avisos_imss where empresa=1 and codigo={c}") *
                count("select count(*) from kardex_anual where empresa=1 and codigo={c} and "
                      "num_conc<200") *
                evaluations * count("select count(*) from rh_diciplinas_trab where idcatalogo={i}");
            const QString sql =
                listingQuery(1, true,
                             filterText(1, "1,0,3,4,0,0", " and (b.ultmov<>'B' and b.activo='S')",
                                        "a.Codigo=" + codigo + ".0000"),
                             " Order by b.ap_paterno,b.nombre");
            db::Recordset listing(&m_connection);
            listing.Open(sql);
            int found = 0;
            while (!listing.Eof()) {
                ++found;
                QCOMPARE(listing.Fields("codigo").toString(), codigo);
                QVERIFY(!listing.Fields("idpersonales").toString().isEmpty());
                QCOMPARE(listing.Fields("rfc").toString(), listing.Fields("rfc2").toString());
                QVERIFY(!listing.Fields("requisito").toString().isEmpty());
                QVERIFY(!listing.Fields("nomNivel3").toString().isEmpty());
                if (!listing.Fields("evanombre").toString().isEmpty())
                    QVERIFY(!listing.Fields("evapregunta").toString().isEmpty());
                if (!listing.Fields("karaconcepto").toString().isEmpty())
                    QVERIFY(listing.Fields("karanum_conc").toInt() < 200);
                listing.MoveNext();
            }
            QCOMPARE(found, expected);
        }
        QVERIFY2(evaluated > 0, "some employees have evaluations with questions");
    }

    // The print job's own assembly of the listing query gives the same text.
    void printJobAssemblesTheSameQuery()
    {
        const Levels levels = companyLevels(1);
        report::ListingQueryInput input;
        input.used = "[Generales.32 Nombre del dudivaisor];[Personales.01 Apellido paterno];"
                     "[Familiares.01 Nombre];[Escolaridad.01 Escuela];[Idiomas.01 Idioma];"
                     "[Historial laboral.01 Empresa];[Requisitos de contratación.01 Nombre del "
                     "requisito];[Conocimientos o Habilidades.01 Conocimiento];[Movimientos "
                     "IMSS.01 Tipo movimiento];[Kardex (Acumulados).01 Tipo de nómina];"
                     "[Evaluaciones de seguimiento.12 Pregunta de evaluación];[Diciplinas.01 "
                     "Nombre de la diciplina];[Campo libres.Campo 02 Tipo de sangre]";
        input.cNiveles = levels.columns;
        input.cJoinNiveles = levels.joins;
        input.ejercicio = 2026;
        input.condition = filterText(1, "1,0,3,4,0,0", " and (b.ultmov<>'B' and b.activo='S')");
        input.orderBy = " Order by b.ap_paterno,b.nombre";
        QCOMPARE(report::listingQuery(input),
                 listingQuery(1, true, input.condition, input.orderBy));
    }

    // The badge procedure, installed as the login installs it, finds the active
    // employees with their photos.
    void badgeProcedure_data()
    {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("payrolls");
        QTest::newRow("company 1") << 1 << " b.tiponom in (1,0,3,4,0,0)";
        QTest::newRow("company 2") << 2 << " b.tiponom in (1,2,0,0,5,6)";
        QTest::newRow("company 3") << 3 << " b.tiponom in (0,2,3,0,0,6)";
    }
    void badgeProcedure()
    {
        QFETCH(int, empresa);
        QFETCH(QString, payrolls);
        {
            db::Recordset installer(&m_connection);
            db::Actualizadb(installer);
        }
        const Rows badges = rows("Exec RhGafetteV11 " + fiveCharacters(empresa) + ",'" + payrolls +
                                 "',' Order by a.ap_paterno,a.nombre'");
        QVERIFY(!badges.isEmpty());
        const int active = scalar(QStringLiteral("select count(*) from empleados a join llaves b "
                                                 "on a.empresa=b.empresa and a.codigo=b.codigo "
                                                 "where a.activo='S' and a.empresa=%1")
                                      .arg(empresa))
                               .toInt();
        QCOMPARE(badges.size(), active);
        int photos = 0;
        for (const QVariantList& badge : badges) {
            QCOMPARE(badge.value(0).toInt(), empresa);
            QCOMPARE(badge.value(44).toInt(), badges.size()); // TotalRecords
            QCOMPARE(badge.value(5).toString().size(), 11);   // affiliation and check digit
            if (QFileInfo::exists(badge.value(43).toString()))
                ++photos;
        }
        QVERIFY(photos > badges.size() / 2);
    }

    void photosOfBadges()
    {
        const Rows photos = rows("select c.foto from empleados a left join datosemps c on "
                                 "a.empresa=c.empresa and a.codigo=c.codigo where a.activo='S'");
        int present = 0;
        for (const QVariantList& photo : photos) {
            if (!photo[0].isNull() && QFileInfo::exists(photo[0].toString()))
                ++present;
        }
        QVERIFY2(present > photos.size() * 3 / 4, qPrintable(QString::number(present)));
        QCOMPARE(int(QDir(m_folder.filePath("Fotos")).entryList(QDir::Files).size()),
                 m_summary.photos);
    }

    void sameSeedSameDatabase()
    {
        QTemporaryDir other;
        DemoOptions options;
        options.employees = 40;
        const QString first = other.filePath("a.sqlite");
        const QString second = other.filePath("b.sqlite");
        const DemoSummary a = createDemoDatabase(first, options);
        const DemoSummary b = createDemoDatabase(second, options);
        QCOMPARE(a.rows, b.rows);
        QCOMPARE(a.employees, 40);
        auto digest = [](const QString& file) {
            db::Conexion connection;
            connection.Open("provider=SQLITE;server=(local);database=" + file);
            db::Recordset recordset(&connection);
            recordset.Open("select empresa, codigo, curp, ap_paterno, sueldo, fchalta from "
                           "empleados order by empresa, codigo");
            QStringList text;
            while (!recordset.Eof()) {
                for (int i = 0; i < recordset.fieldCount(); ++i)
                    text << recordset.Fields(i).toString();
                recordset.MoveNext();
            }
            return text.join(u'|');
        };
        QCOMPARE(digest(first), digest(second));
    }

    // The executable alone, copied into an empty folder, prepares the workspace and
    // answers a query on it; a second run keeps what a user may have changed.
    void commandLineInEmptyFolder()
    {
        QTemporaryDir folder;
        const QString program = folder.filePath(QFileInfo(TABULARIO_EXECUTABLE).fileName());
        QVERIFY(QFile::copy(TABULARIO_EXECUTABLE, program));
        auto run = [&](const QStringList& arguments, QString* out, QString* err) {
            QProcess process;
            process.setWorkingDirectory(folder.path());
            process.start(program, arguments);
            if (!process.waitForFinished(120000))
                return -1;
            *out = QString::fromUtf8(process.readAllStandardOutput());
            *err = QString::fromUtf8(process.readAllStandardError());
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        QString out;
        QString err;
        QCOMPARE(run({"--demo"}, &out, &err), 0);
        QVERIFY2(out.contains("DEMO"), qPrintable(out + err));
        QVERIFY(QFileInfo::exists(folder.filePath("Report.ini")));
        QVERIFY(QFileInfo(folder.filePath("Informes")).isDir());
        QVERIFY(QFileInfo(folder.filePath("Tmp")).isDir());

        QCOMPARE(run({"--sql", "select count(*) as total from empleados"}, &out, &err), 0);
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts), QStringList({"total", "200"}));

        QCOMPARE(
            run({"--sql", "select usuario, expiracion from usuarios where usuario like 'CAD%'"},
                &out, &err),
            0);
        QCOMPARE(out.split(u'\n', Qt::SkipEmptyParts),
                 QStringList({"usuario\texpiracion", "CADUCO\t2020-01-31"}));

        QVERIFY(run({"--sql", "select nada from ninguna_tabla"}, &out, &err) != 0);
        QVERIFY2(!err.trimmed().isEmpty(), "the driver's message is shown");

        // A clerk's own Report.ini is left alone.
        QFile ini(folder.filePath("Report.ini"));
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("; propio\n");
        ini.close();
        const QByteArray before = [&] {
            QFile file(folder.filePath("Report.ini"));
            file.open(QIODevice::ReadOnly);
            return file.readAll();
        }();
        QCOMPARE(run({"--demo"}, &out, &err), 0);
        QVERIFY2(out.contains("Report.ini"), qPrintable(out));
        QFile after(folder.filePath("Report.ini"));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), before);
    }

    void schemaScript()
    {
        const QStringList statements = schemaStatements();
        QVERIFY(statements.size() > 40);
        for (const QString& statement : statements) {
            QVERIFY(!statement.contains(
                QRegularExpression("^\\s*GO\\s*$", QRegularExpression::MultilineOption)));
            QVERIFY(statement.startsWith("CREATE "));
        }
        QCOMPARE(splitBatches("a\nGO\n\n go \nb\n-- note\nGO"), QStringList({"a", "b"}));
    }
};

QTEST_MAIN(DemoTest)
#include "tst_demo.moc"
