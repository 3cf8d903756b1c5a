/*
 * Holds the fixed field catalogs for the report layouts as constant tables, and turns their
 * entries into the names and engine type codes the catalog readers hand on. The tables are listing
 * fields grouped under headings, company variables, badge variables, and a set of numbered free
 * fields. Each table is exposed as a read-only span over a namespace-scope constexpr array, so
 * callers iterate them without copying and the views stay valid for the whole run. A field's
 * declared type and its record type come from the same FieldType. The two differ only for
 * TextSetAsNumber, which the badge code relies on by calling declaredType when declaring and
 * recordType when setting row values. The name builders share one two-digit padding rule, so
 * entries sort by number inside their group.
 */
#include "report/CatalogTables.h"

#include "report/TMotorReportes.h"

namespace report::catalog {

namespace {

using T = FieldType;
using S = Source;
using I = Identity;

// clang-format off
constexpr ListingField kListingFields[] = {
    {"Generales", 1, "Numero de empresa", T::Number, "Número de empresa", S::Column, "empresa", I::None},
    {"Generales", 2, "Numero de empleado", T::Number, "Número de empleado", S::Column, "codigo", I::None},
    {"Generales", 3, "Nombre completo", T::Text, "Nombre completo", S::Identity, "", I::FullName},
    {"Generales", 4, "Número de afiliación", T::Text, "Número de afiliación", S::Identity, "", I::Afiliacion10},
    {"Generales", 5, "Digito verificador", T::Text, "Digito verificador", S::Identity, "", I::DigitoVerificador},
    {"Generales", 6, "RFC", T::Text, "R. F. C. ", S::Identity, "", I::Rfc},
    {"Generales", 7, "CURP", T::Text, "C. U. R. P.", S::Identity, "", I::Curp},
    {"Generales", 8, "Fecha de alta", T::Date, "Fecha de alta", S::Column, "fchalta", I::None},
    {"Generales", 9, "Fecha movimiento", T::Date, "Fecha movimiento", S::Column, "ultfchmov", I::None},
    {"Generales", 10, "Fecha de antiguedad", T::Date, "Fecha de antigüedad", S::Column, "fchantigua", I::None},
    {"Generales", 11, "Sindicato", T::Text, "Sindicato", S::Column, "sindicato", I::None},
    {"Generales", 12, "Clase", T::Text, "Clase", S::Column, "clase", I::None},
    {"Generales", 13, "Horario", T::Text, "Horario", S::Column, "horario", I::None},
    {"Generales", 14, "Jornada", T::Text, "Jornada", S::Column, "jornada", I::None},
    {"Generales", 15, "Turno", T::Text, "Turno", S::Column, "turno", I::None},
    {"Generales", 16, "Descanso", T::Text, "Descanso", S::Column, "descanso", I::None},
    {"Generales", 17, "Centro de costos completo", T::Text, "Centro de costos", S::Column, "centro", I::None},
    {"Generales", 18, "Nombre del centro", T::Text, "Nombre del centro", S::Column, "nomdepto", I::None},
    {"Generales", 19, "Ocupacion", T::Text, "Ocupacion", S::Column, "ocupacion", I::None},
    {"Generales", 20, "Categoría", T::Text, "Categoría", S::Column, "actividad", I::None},
    {"Generales", 21, "Tipo de salario", T::Text, "Tipo de salario", S::Column, "tiposal", I::None},
    {"Generales", 22, "Cuota diaria", T::Number, "Cuota diaria", S::Column, "sueldo", I::None},
    {"Generales", 23, "Factor de intagración", T::Number, "Factor de intagración", S::Column, "factorsd", I::None},
    {"Generales", 24, "Salario diario int", T::Number, "Salario diario int", S::Column, "saldiaint", I::None},
    {"Generales", 25, "Sueldo mensual", T::Number, "Sueldo mensual", S::Column, "sueldomensual", I::None},
    {"Generales", 26, "Salario int mensual", T::Number, "Salario int mensual", S::Column, "sdimensual", I::None},
    {"Generales", 27, "Sueldo periodico", T::Number, "Sueldo periodico", S::Column, "sueldoper", I::None},
    {"Generales", 28, "Salario diario int per", T::Number, "Salario diario int per", S::Column, "sdiper", I::None},
    {"Generales", 29, "Movimiento", T::Text, "Movimiento", S::Column, "ultmov", I::None},
    {"Generales", 30, "Tipo de gasto", T::Text, "Tipo de gasto", S::Column, "tipogasto", I::None},
    {"Generales", 31, "Cve del dudivaisor", T::Number, "Cve del dudivaisor", S::Column, "dudivaisor", I::None},
    {"Generales", 32, "Nombre del dudivaisor", T::Text, "Nombre del dudivaisor", S::Column, "nombresuper", I::None},
    {"Personales", 1, "Apellido paterno", T::Text, "Apellido paterno", S::Identity, "", I::ApPaterno},
    {"Personales", 2, "Apellido materno", T::Text, "Apellido materno", S::Identity, "", I::ApMaterno},
    {"Personales", 3, "Nombre(s)", T::Text, "Nombre (s)", S::Identity, "", I::Nombres},
    {"Personales", 4, "Estado de nacimiento", T::Text, "Estado de nacimiento", S::Identity, "", I::EdoNac},
    {"Personales", 5, "Fecha de nac", T::Date, "Fecha de nac.", S::Identity, "", I::FchNac},
    {"Personales", 6, "Sexo", T::Text, "Sexo", S::Identity, "", I::Sexo},
    {"Personales", 7, "Estado civil", T::Text, "Estado civil", S::Identity, "", I::EdoCivil},
    {"Personales", 8, "Nacionalidad", T::Text, "Nacionalidad", S::Identity, "", I::Nacional},
    {"Personales", 9, "Domicilio", T::Text, "Domicilio", S::Identity, "", I::Domicilio},
    {"Personales", 10, "Colonia", T::Text, "Colonia", S::Identity, "", I::Colonia},
    {"Personales", 11, "Población", T::Text, "Población", S::Identity, "", I::Poblacion},
    {"Personales", 12, "Codigo postal", T::Number, "Codigo postal", S::Identity, "", I::CodPostal},
    {"Personales", 13, "Teléfono", T::Text, "Teléfono", S::Identity, "", I::Telefono},
    {"Personales", 14, "Afore", T::Text, "Afore", S::Column, "afore", I::None},
    {"Personales", 15, "UMF", T::Text, "U.M.F.", S::Column, "umf", I::None},
    {"Nomina(s) calculada(s)", 1, "Tipo de nómina", T::Text, "Tipo de nómina", S::Column, "tiponom", I::None},
    {"Nomina(s) calculada(s)", 2, "Banco", T::Text, "Banco", S::Column, "banco", I::None},
    {"Nomina(s) calculada(s)", 3, "No cuenta de banco", T::Text, "No cuenta de banco", S::Column, "cta_bco_no", I::None},
    {"Nomina(s) calculada(s)", 4, "Días trabajados", T::Number, "Días trabajados", S::Column, "diastr_nom", I::None},
    {"Nomina(s) calculada(s)", 5, "Ausencias", T::Number, "Ausencias", S::Column, "aus", I::None},
    {"Nomina(s) calculada(s)", 6, "Incapacidades", T::Number, "Incapacidades", S::Column, "incap", I::None},
    {"Nomina(s) calculada(s)", 7, "Percepción gravable", T::Number, "Percepción gravable", S::Column, "perc_grava", I::None},
    {"Nomina(s) calculada(s)", 8, "Percepción exenta", T::Number, "Percepción exenta", S::Column, "perc_exento", I::None},
    {"Nomina(s) calculada(s)", 9, "Percepción tatal", T::Number, "Percepción total", S::Column, "tot_percep", I::None},
    {"Nomina(s) calculada(s)", 10, "Deducción gravable", T::Number, "Deducción gravable", S::Column, "dedu_grava", I::None},
    {"Nomina(s) calculada(s)", 11, "Deducción exenta", T::Number, "Deducción exenta", S::Column, "dedu_exent", I::None},
    {"Nomina(s) calculada(s)", 12, "Deducción total", T::Number, "Deducción total", S::Column, "tot_deducc", I::None},
    {"Nomina(s) calculada(s)", 13, "Total sueldo", T::Number, "Total sueldo", S::Column, "tot_sueldo", I::None},
    {"Nomina(s) calculada(s)", 14, "Total ISPT", T::Number, "Total ISPT", S::Column, "tot_ispt", I::None},
    {"Nomina(s) calculada(s)", 15, "Neto", T::Number, "Neto", S::Column, "neto", I::None},
    {"Acumulados", 1, "Acum 2 porciento Retiro", T::Number, "Acum 2% Retiro", S::Column, "acu_sar", I::None},
    {"Acumulados", 2, "Acum 5 porciento INFONAVIT", T::Number, "Acum 5% INFONAVIT", S::Column, "acu_info", I::None},
    {"Acumulados", 3, "Acum C y vejez", T::Number, "Acum C y vejez", S::Column, "acu_cv", I::None},
    {"Acumulados", 4, "Total percepciones", T::Number, "Total percepciones", S::Column, "acu_percep", I::None},
    {"Acumulados", 5, "Percepciones gravables", T::Number, "Percepciones gravables", S::Column, "gravable", I::None},
    {"Acumulados", 6, "Percepciones exentas", T::Number, "Percepciones exentas", S::Column, "exento", I::None},
    {"Acumulados", 7, "ISPT acumulado", T::Number, "ISPT acumulado", S::Column, "ispt", I::None},
    {"Acumulados", 8, "Credito al salario acumulado", T::Number, "Credito al salario acumulado", S::Column, "cr_sal", I::None},
    {"Acumulados", 9, "Subsidio acumulado", T::Number, "Subsidio acumulado", S::Column, "subsidiof", I::None},
    {"Acumulados", 10, "Percepción acumulada/PTU", T::Number, "Percepción acumulada/PTU", S::Column, "ptu", I::None},
    {"Acumulados", 11, "Fondo de ahorro patron", T::Number, "Fondo de ahorro patron", S::Column, "fdopatron", I::None},
    {"Acumulados", 12, "Fondo de ahorro trabajador", T::Number, "Fondo de ahorro trabajador", S::Column, "fdotrab", I::None},
    {"Acumulados", 13, "Faltas", T::Number, "Faltas", S::Column, "faltas", I::None},
    {"Acumulados", 14, "Permisos", T::Number, "Permisos", S::Column, "permisos", I::None},
    {"Acumulados", 15, "Suspenciones", T::Number, "Suspenciones", S::Column, "suspende", I::None},
    {"Acumulados", 16, "Paro tecnico", T::Number, "Paro técnico", S::Column, "paro", I::None},
    {"Acumulados", 17, "Retardos", T::Number, "Retardos", S::Column, "retardos", I::None},
    {"Acumulados", 18, "Vacaciones disfrutadas", T::Number, "Vacaciones disfrutadas", S::Column, "vaca_disfr", I::None},
    {"Acumulados", 19, "Incapacidades EG", T::Number, "Incapacidades EG", S::Column, "incap_eg", I::None},
    {"Acumulados", 20, "Incapacidades Maternidad", T::Number, "Incapacidades Maternidad", S::Column, "incap_mat", I::None},
    {"Acumulados", 21, "Incapacidades RT", T::Number, "Incapacidades RT", S::Column, "incap_rt", I::None},
    {"Acumulados", 22, "Ausentismo", T::Number, "Ausentismo", S::Column, "ausentismo", I::None},
    {"Acumulados", 23, "Dias laborados", T::Number, "Días laborados", S::Column, "acumdias", I::None},
    {"Acumulados", 24, "Ejercicio", T::Number, "Ejercicio", S::Column, "acumejercicio", I::None},
    {"Familiares", 1, "Nombre", T::Text, "Nombre del familiar", S::Column, "nombrefam", I::None},
    {"Familiares", 2, "Parentesco", T::Text, "Parentesco", S::Column, "parentescofam", I::None},
    {"Familiares", 3, "Domicilio", T::Text, "Domicilio del pariente", S::Column, "domfam", I::None},
    {"Familiares", 4, "Ocupación", T::Text, "Ocupación del pariente", S::Column, "ocupafam", I::None},
    {"Familiares", 5, "Fecha de nacimiento", T::Date, "Fch nac del pariente", S::Column, "nacfam", I::None},
    {"Familiares", 6, "Edad", T::Number, "Edad del pariente", S::Declared, "", I::None},
    {"Familiares", 7, "Sexo", T::Text, "Sexo del pariente", S::Column, "sexofam", I::None},
    {"Familiares", 8, "Finado", T::Text, "Finado", S::Column, "finadofam", I::None},
    {"Familiares", 9, "Trabaja en la empresa", T::Text, "Trabaja en la empresa", S::Column, "trabempfam", I::None},
    {"Familiares", 10, "Beneficiario", T::Text, "Beneficiario", S::Column, "beneficiafam", I::None},
    {"Familiares", 11, "Porcentaje", T::Number, "Porcentaje", S::Column, "porcentajefam", I::None},
    {"Escolaridad", 1, "Escuela", T::Text, "Nombre de la escuela donde curso", S::Column, "escuela", I::None},
    {"Escolaridad", 2, "Nivel", T::Text, "Nivel de estudios", S::Column, "nivel", I::None},
    {"Escolaridad", 3, "Especialidad", T::Text, "Especialidad", S::Column, "carrera", I::None},
    {"Escolaridad", 4, "Población", T::Text, "Población", S::Column, "posest", I::None},
    {"Escolaridad", 5, "Año inicial", T::TextSetAsNumber, "Año inicial", S::Column, "anioinicial", I::None},
    {"Escolaridad", 6, "Año final", T::TextSetAsNumber, "Año final", S::Column, "aniofinal", I::None},
    {"Escolaridad", 7, "Comprobante recibido", T::Text, "Comprobante recibido", S::Column, "comprueba", I::None},
    {"Idiomas", 1, "Idioma", T::Text, "Idioma", S::Column, "rhidioma", I::None},
    {"Idiomas", 2, "Habla", T::Number, "% Habla", S::Column, "habla", I::None},
    {"Idiomas", 3, "Lee", T::Number, "% Lee", S::Column, "lee", I::None},
    {"Idiomas", 4, "Escribe", T::Number, "% Escribe", S::Column, "escribe", I::None},
    {"Idiomas", 5, "Institución", T::Text, "Institución", S::Column, "intituto", I::None},
    {"Idiomas", 6, "Año inicial", T::Text, "Año Inicial", S::Column, "per_ini", I::None},
    {"Idiomas", 7, "Año final", T::Text, "Año Final", S::Column, "per_Fin", I::None},
    {"Historial laboral", 1, "Empresa", T::Text, "Empresa", S::Column, "emplab", I::None},
    {"Historial laboral", 2, "Dirección", T::Text, "Dirección de la empresa", S::Column, "domlab", I::None},
    {"Historial laboral", 3, "Teléfono", T::Text, "Teléfono de la empresa", S::Column, "tellab", I::None},
    {"Historial laboral", 4, "Puesto", T::Text, "Puesto que desempeño", S::Column, "puelab", I::None},
    {"Historial laboral", 5, "Fecha inicio", T::Date, "Fecha de inicio", S::Column, "fchinilab", I::None},
    {"Historial laboral", 6, "Fecha termino", T::Date, "Fecha de termino", S::Column, "fchterlab", I::None},
    {"Historial laboral", 7, "Ultimo sueldo", T::Number, "Ultimo sueldo", S::Column, "ultsuelab", I::None},
    {"Historial laboral", 8, "Pedir informes", T::Text, "Se puede pedir informes", S::Column, "inflab", I::None},
    {"Historial laboral", 9, "Jefe inmediato", T::Text, "Nombre del jefe inmediato", S::Column, "jefelab", I::None},
    {"Historial laboral", 10, "Puesto del jefe", T::Text, "Puesto del jefe inmediato", S::Column, "ptojeflab", I::None},
    {"Historial laboral", 11, "Motivo de separación", T::Text, "Motivo de separación", S::Column, "seplab", I::None},
    {"Requisitos de contratación", 1, "Nombre del requisito", T::Text, "Nombre del requisito", S::Column, "requisito", I::None},
    {"Requisitos de contratación", 2, "Estatus de entrega", T::Text, "Estatus de entrega", S::Column, "entrego", I::None},
    {"Requisitos de contratación", 3, "Documento digitalizado", T::Text, "Documento digitalizado", S::Column, "rutadoc", I::None},
    {"Conocimientos o Habilidades", 1, "Conocimiento", T::Text, "Conocimiento", S::Column, "descon", I::None},
    {"Conocimientos o Habilidades", 2, "Tipo del conocimiento", T::Text, "Tipo de conocimiento", S::Column, "tipocon", I::None},
    {"Conocimientos o Habilidades", 3, "Calificación", T::Number, "Calificación", S::Column, "calcon", I::None},
    {"Movimientos IMSS", 1, "Tipo movimiento", T::Text, "Tipo Mov.", S::Column, "avmov", I::None},
    {"Movimientos IMSS", 2, "Fecha del movimiento", T::Date, "Fch. Mov.", S::Column, "avfch_mov", I::None},
    {"Movimientos IMSS", 3, "Sueldo", T::Number, "Sueldo", S::Column, "avsueldo", I::None},
    {"Movimientos IMSS", 4, "Salario diario integrado", T::Number, "S.B.C.", S::Column, "avsaldiaint", I::None},
    {"Movimientos IMSS", 5, "Dias trabajados", T::Number, "Dias tr", S::Column, "avdiastr", I::None},
    {"Movimientos IMSS", 6, "Dias incapacidades", T::Number, "Dias incap.", S::Column, "avincap", I::None},
    {"Movimientos IMSS", 7, "Dias de ausentismo", T::Number, "Dias aus.", S::Column, "avausen", I::None},
    {"Movimientos IMSS", 8, "Motivo de baja", T::Text, "Mot. de baja", S::Column, "avmotbaja", I::None},
    {"Kardex (Acumulados)", 1, "Tipo de nómina", T::Number, "Tipo de nómina", S::Column, "karatiponom", I::None},
    {"Kardex (Acumulados)", 2, "Periodo", T::Number, "Periodo", S::Column, "karaperiodo", I::None},
    {"Kardex (Acumulados)", 3, "Mes", T::Text, "Mes", S::Column, "karames", I::None},
    {"Kardex (Acumulados)", 4, "Año de operacion", T::Number, "Año operacion", S::Column, "karaayo_operacion", I::None},
    {"Kardex (Acumulados)", 5, "Nómina", T::Text, "Nómina", S::Column, "karanomina", I::None},
    {"Kardex (Acumulados)", 6, "Número de concepto", T::Number, "No. conc.", S::Column, "karanum_conc", I::None},
    {"Kardex (Acumulados)", 7, "Nombre del concepto", T::Text, "Nombre del concepto", S::Column, "karaconcepto", I::None},
    {"Kardex (Acumulados)", 8, "Importe", T::Number, "Importe", S::Column, "karaimporte", I::None},
    {"Kardex (Acumulados)", 9, "Fecha de inicio", T::Date, "Fch. inicio", S::Column, "karafch_inicio", I::None},
    {"Kardex (Acumulados)", 10, "Fecha de cierre", T::Date, "Fch. Termino", S::Column, "karafch_cierre", I::None},
    {"Kardex (Acumulados)", 11, "Fecha de pago", T::Date, "Fch. pago", S::Column, "karafch_pago", I::None},
    {"Kardex (Acumulados)", 12, "Horas", T::Number, "Horas del concepto", S::Column, "karaHoras", I::None},
    {"Kardex (Acumulados)", 13, "Dias", T::Number, "Días del concepto", S::Column, "karadias", I::None},
    {"Kardex (Acumulados)", 14, "Variable IMSS", T::Number, "Importe variable", S::Column, "karavariaimss", I::None},
    {"Kardex (Acumulados)", 15, "Importe grabado", T::Number, "Importe grabado", S::Column, "karaigravable", I::None},
    {"Kardex (Acumulados)", 16, "importe exento", T::Number, "Importe exento", S::Column, "karaiexento", I::None},
    {"Kardex (Acumulados)", 17, "Credito", T::Number, "Credito", S::Column, "karacredito", I::None},
    {"Kardex (Acumulados)", 18, "Descuento", T::Number, "Descuento", S::Column, "karadescuento", I::None},
    {"Kardex (Acumulados)", 19, "Saldo", T::Number, "Saldo", S::Column, "karasaldo", I::None},
    {"Kardex (Acumulados)", 20, "Referencia", T::Text, "Referencia", S::Column, "karareferencia", I::None},
    {"Kardex (Acumulados)", 21, "Integra IMSS", T::Text, "Integra IMSS", S::Column, "karaimss", I::None},
    {"Kardex (Acumulados)", 22, "Graba ISPT", T::Text, "Graba ISPT", S::Column, "karaispt", I::None},
    {"Kardex (Acumulados)", 23, "Afecta PTU", T::Text, "Afecta PTU", S::Column, "karaptu", I::None},
    {"Kardex (Acumulados)", 24, "Afecta aguinaldo", T::Text, "Afecta aguinaldo", S::Column, "karamca_agui", I::None},
    {"Evaluaciones de seguimiento", 1, "Nombre de la evaluación", T::Text, "Nombre", S::Column, "evanombre", I::None},
    {"Evaluaciones de seguimiento", 2, "Descripción de la evaluación", T::Text, "Descripción", S::Column, "evadescripcion", I::None},
    {"Evaluaciones de seguimiento", 3, "Periodo de evaluación", T::Text, "Periodo", S::Column, "evaperiodo", I::None},
    {"Evaluaciones de seguimiento", 4, "Fecha de evaluación", T::Date, "Fecha evaluacion", S::Column, "evafechaevaluacion", I::None},
    {"Evaluaciones de seguimiento", 5, "Recibió inducción", T::Text, "Inducción", S::Column, "evainduccion", I::None},
    {"Evaluaciones de seguimiento", 6, "Fecha de inducción", T::Date, "Fecha induccion", S::Column, "evafechainduccion", I::None},
    {"Evaluaciones de seguimiento", 7, "Observaciones", T::Text, "Observaciones", S::Column, "evaobservaciones", I::None},
    {"Evaluaciones de seguimiento", 8, "Apto para", T::Text, "Apto para", S::Column, "evaaptopara", I::None},
    {"Evaluaciones de seguimiento", 9, "Jefe inmediato", T::Text, "Nombre jefe inmediato", S::Column, "evajefe", I::None},
    {"Evaluaciones de seguimiento", 10, "Gerente de área", T::Text, "Gerente de área", S::Column, "evagerente", I::None},
    {"Evaluaciones de seguimiento", 11, "Gerente de recursos humanos", T::Text, "Gerente de recursos humanos", S::Column, "evagerenterh", I::None},
    {"Evaluaciones de seguimiento", 12, "Pregunta de evaluación", T::Text, "Pregunta de la evaluacion", S::Column, "evapregunta", I::None},
    {"Evaluaciones de seguimiento", 13, "Calificación dada a la pregunta", T::Number, "Calificacion a pregunta", S::Column, "evacalificacion", I::None},
    {"Evaluaciones de seguimiento", 14, "Calificación(texto) dada a la pregunta", T::Text, "Calificacion(texto) a pregunta", S::Column, "evatextocalif", I::None},
    {"Evaluaciones de seguimiento", 15, "Fecha proxima evaluación", T::Date, "Fecha proxima evaluacion", S::Column, "evaproxima", I::None},
    {"Evaluaciones de seguimiento", 16, "Nombre de la proxima evaluación", T::Text, "Nombre proxima evaluación", S::Column, "evaproximacual", I::None},
    {"Diciplinas", 1, "Nombre de la diciplina", T::Text, "Nombre de la diciplina", S::Column, "dicdescripcion", I::None},
    {"Diciplinas", 2, "Fecha de ocurrencia", T::Date, "Fecha de ocurrencia", S::Column, "dicfecha", I::None},
    {"Vacaciones", 1, "Días de saldo", T::Number, "Días de saldo que restan", S::Zero, "", I::None},
    {"Vacaciones", 2, "Días de saldo (ejercicio ant)", T::Number, "Días de saldo (ejercicio ant)", S::Zero, "", I::None},
    {"Vacaciones", 3, "Días de tablas de prestaciones", T::Number, "Días de tablas de prestaciones", S::Zero, "", I::None},
    {"Vacaciones", 4, "Días de disfrutados en el año", T::Number, "Días de disfrutados en el año", S::Zero, "", I::None},
    {"Vacaciones", 5, "Porcentaje de prima vacacional", T::Number, "% Prima vacacional", S::Zero, "", I::None},
};

// Each entry gives the dotted variable name shown in layouts, the result column it is read from,
// and the field type. The dot in each name ("Empresa.Rep legal.Nombre") is what nests the variable
// under its group, or under several, in the data tree.
constexpr CompanyVariable kCompanyVariables[] = {
    {"Empresa.Nombre", "nombre_empresa", T::Text},
    {"Empresa.Dirección", "direccion_empresa", T::Text},
    {"Empresa.Teléfono", "telefono_empresa", T::Text},
    {"Empresa.RFC", "rfc_empresa", T::Text},
    {"Empresa.Reg patronal", "registro_patronal", T::Text},
    {"Empresa.Colonia", "colonia_empresa", T::Text},
    {"Empresa.Población", "poblacion_empresa", T::Text},
    {"Empresa.Código postal", "codigo_postal_empresa", T::Number},
    {"Empresa.Actividad", "actividad_empresa", T::Text},
    {"Empresa.Rep legal.Nombre", "representante_legal", T::Text},
    {"Empresa.Rep legal.RFC", "rfc_representante", T::Text},
    {"Empresa.Rep legal.CURP", "curp_representante", T::Text},
    {"Empresa.Rep legal.Puesto", "puesto_representante", T::Text},
};

// Each entry gives the variable name, its field type, a sample string, whether that sample is
// declared as a number, and the row column. declareVariables parses the sample with toLongLong
// only when the flag is set, whatever the field type. For example, "Empleado.10 Domicilio" is
// typed Text but is declared with the integer 999999999. setRecord reads the column name with
// fromLatin1, so column strings must stay ASCII, while names are read as UTF-8. The two-digit
// prefix after each group keeps entries ordered by their number.
constexpr BadgeVariable kBadgeVariables[] = {
    {"Empleado.01 Número de empresa", T::Number, "999", true, "empresa"},
    {"Empleado.02 Código de empleado", T::Number, "999999999", true, "codigo"},
    {"Empleado.03 Apellido paterno", T::Text, "Apellido paterno", false, "ap_paterno"},
    {"Empleado.04 Apellido materno", T::Text, "Apellido materno", false, "ap_materno"},
    {"Empleado.05 Nombre", T::Text, "Nombre (s)", false, "nombre"},
    {"Empleado.06 Número de afiliación", T::Text, "No Afiliacón", false, "afiliacion"},
    {"Empleado.07 CURP", T::Text, "CURP999999CCCCCCCC", false, "curp"},
    {"Empleado.08 RFC", T::Text, " RFC999999CCC", false, "rfc"},
    {"Empleado.09 Fecha de alta", T::Date, "Fecha de alta", false, "fchalta"},
    {"Empleado.10 Domicilio", T::Text, "999999999", true, "domicilio"},
    {"Empleado.11 Colonia", T::Text, "999", true, "colonia"},
    {"Empleado.12 Población", T::Text, "999999999", true, "poblacion"},
    {"Empleado.13 Código postal", T::Number, "999", true, "codpostal"},
    {"Empleado.14 Teléfono", T::Text, "999999999", true, "telefono"},
    {"Empleado.15 Foto del trabajador (Ubicacion)", T::Text, "Ubicacion de la foto", false, "foto"},
    {"Datos laborales.01 Tipo de nómina", T::Number, "999", true, "tiponom"},
    {"Datos laborales.02 Nombre del tipo de nómina", T::Text, "999999999", true, "nomina"},
    {"Datos laborales.03 Centro de costos", T::Text, "999", true, "centro"},
    {"Datos laborales.04 Nombre del centro", T::Text, "999999999", true, "nomdepto"},
    {"Datos laborales.05 Clase", T::Text, "999", true, "clase"},
    {"Datos laborales.06 Nombre de la clase", T::Text, "999999999", true, "nombre_clase"},
    {"Datos laborales.07 Dudivaisor", T::Number, "999", true, "dudivaisor"},
    {"Datos laborales.08 Nombre del dudivaisor", T::Text, "999999999", true, "nombre_dudivaisor"},
    {"Datos laborales.09 Ocupación", T::Number, "999", true, "ocupacion"},
    {"Datos laborales.10 Nombre de la ocupación", T::Text, "999999999", true, "actividad"},
    {"Campos libres.01 Campo libre 1", T::Text, "999", true, "campo_01"},
    {"Campos libres.02 Campo libre 2", T::Text, "999999999", true, "campo_02"},
    {"Campos libres.03 Campo libre 3", T::Text, "999", true, "campo_03"},
    {"Campos libres.04 Campo libre 4", T::Number, "999999999", true, "campo_04"},
    {"Campos libres.05 Campo libre 5", T::Number, "999", true, "campo_05"},
    {"Campos libres.06 Campo libre 6", T::Number, "999999999", true, "campo_06"},
    {"Campos libres.07 Campo libre 7", T::Number, "999", true, "campo_07"},
    {"Campos libres.08 Campo libre 8", T::Number, "999999999", true, "campo_08"},
    {"Campos libres.09 Campo libre 9", T::Number, "999", true, "campo_09"},
    {"Campos libres.10 Campo libre 10", T::Date, "999999999", true, "campo_10"},
    {"Campos libres.11 Campo libre 11", T::Date, "999", true, "campo_11"},
    {"Campos libres.12 Campo libre 12", T::Date, "999999999", true, "campo_12"},
    {"Empresa.01 Registro patronal", T::Text, "999", true, "registro_patronal"},
    {"Empresa.02 RFC empresa", T::Text, "999999999", true, "rfc_empresa"},
    {"Empresa.03 Nombre de la empresa", T::Text, "999", true, "nombre_empresa"},
    {"Empresa.04 Dirección de la empresa", T::Text, "999999999", true, "direccion_empresa"},
    {"Empresa.05 Población de la empresa", T::Text, "999", true, "poblacion_empresa"},
    {"Empresa.06 Código postal empresa", T::Number, "99999", true, "codigo_postal_empresa"},
    {"Empresa.07 Teléfono de la empresa", T::Text, "999", true, "telefono_empresa"},
};

// Each entry gives a free field's number, its field type, and the result column that holds it. The
// numbers match the column suffix, so entry 7 is read from campo_07. Only the numbers listed here
// appear; the others between 1 and 12 have no entry in this table.
constexpr FreeField kFreeFields[] = {
    {2, T::Text, "campo_02"},
    {3, T::Text, "campo_03"},
    {4, T::Number, "campo_04"},
    {5, T::Number, "campo_05"},
    {7, T::Number, "campo_07"},
    {8, T::Number, "campo_08"},
    {10, T::Date, "campo_10"},
    {11, T::Date, "campo_11"},
};
// clang-format on

QString twoDigits(int number)
{
    // The field width of 2 is a minimum and is padded with '0'. So 7 gives "07", 12 gives "12",
    // and 123 stays "123" without being cut. A negative number keeps its sign, so -5 gives "-5".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

// Maps a field type to the engine's type code used when a variable is declared. Number maps to
// kNumber, Date to kDate, and both text kinds to kText.
int declaredType(FieldType type)
{
    // The switch has no default case, so adding a FieldType enumerator without a case here can
    // draw a compiler warning about an unhandled value, instead of being hidden.
    switch (type) {
    case FieldType::Number:
        return TMotorReportes::kNumber;
    case FieldType::Date:
        return TMotorReportes::kDate;
    case FieldType::Text:
    case FieldType::TextSetAsNumber:
        // Text and TextSetAsNumber leave the switch and fall through to the shared return below.
        // Any value outside the enumerators lands there as well, so every input yields some code.
        break;
    }
    // Returning here rather than from a case label means the function still has a return on every
    // path, including a FieldType holding an out-of-range value.
    return TMotorReportes::kText;
}

// Gives the type used when a row value is set. It matches declaredType in every case except
// TextSetAsNumber. For example, "Año inicial" in Escolaridad is declared as text (kText) but gets
// kNumber when each record's value is set.
int recordType(FieldType type)
{
    // Delegating to declaredType for the other three kinds keeps the two mappings from drifting
    // apart. Only the one deliberate difference is spelled out here.
    return type == FieldType::TextSetAsNumber ? TMotorReportes::kNumber : declaredType(type);
}

// The span covers every entry of the listing table in order. Groups appear one after another, and
// numbers restart at 1 within each group, so readers that build a tree can group consecutive
// entries by the group field.
std::span<const ListingField> listingFields()
{
    // The array decays into a span of its full length. It has static storage, so the returned view
    // never dangles.
    return kListingFields;
}

// Company variables in table order. Each name already carries its "Empresa." group prefix, so no
// name building is needed for these.
std::span<const CompanyVariable> companyVariables()
{
    // A view over the constexpr table, which lasts for the whole program, so holding the span is
    // always valid.
    return kCompanyVariables;
}

// Used by both declareVariables and setRecord. Both walk this same sequence, so every variable
// declared from a sample is also set from each row, in the same order.
std::span<const BadgeVariable> badgeVariables()
{
    // The badge table is returned whole. Adding an entry here makes it both declared and read from
    // the row, so its column must exist in the badge procedure's result.
    return kBadgeVariables;
}

// The free-field definitions, one per numbered column. Each is paired with a label through
// freeFieldName when its display name is built.
std::span<const FreeField> freeFields()
{
    // Another full-length view over a static constexpr array, so it needs no copying or ownership.
    return kFreeFields;
}

// Builds the display name as the group, a dot, the two-digit number, a space and the label. For
// example, group "Generales", number 3 and label "Nombre completo" give "Generales.03 Nombre
// completo". The zero padding keeps 03 sorting before 10 when names are compared as text.
QString fullName(const ListingField& field)
{
    // Group and label are decoded as UTF-8 because the table strings hold accented text such as
    // "Población". Decoding them as Latin-1 would garble those characters.
    return QString::fromUtf8(field.group) + u'.' + twoDigits(field.number) + u' ' +
           QString::fromUtf8(field.label);
}

// Builds a free field's name from its number and a label supplied by the caller, for example one
// read from the database. With number 4 and label "Talla", the result is kFreeFieldGroup followed
// by "Campo 04 Talla".
QString freeFieldName(int number, const QString& label)
{
    // Unlike fullName, no dot is inserted after the group here. The result depends on
    // kFreeFieldGroup itself ending in whatever separator the name tree expects.
    return QString::fromUtf8(kFreeFieldGroup) + QStringLiteral("Campo ") + twoDigits(number) +
           u' ' + label;
}

// Numbers a level's field by continuing after kLastGeneralesField, so level fields sort after the
// fixed Generales entries inside the same group. Were kLastGeneralesField 32, level 1 named
// "Planta" would give "Generales.33 Planta".
QString levelFieldName(int level, const QString& levelName)
{
    // Only the sum is padded, so a sum of 100 or more simply prints three digits. Levels are
    // expected to be small, positive numbers for the ordering to hold.
    return QStringLiteral("Generales.") + twoDigits(kLastGeneralesField + level) + u' ' + levelName;
}

// Returns the row column holding a level's name, paired with levelFieldName for the same level
// number.
QString levelColumn(int level)
{
    // The number is written without padding, unlike the display names. So level 2 reads column
    // "nomNivel2" and level 10 reads "nomNivel10", not "nomNivel02".
    return QStringLiteral("nomNivel") + QString::number(level);
}

} // namespace report::catalog
