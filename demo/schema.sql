-- Payroll database of the demo workspace: the part of the payroll system's
-- database that Tabulario reads. T-SQL, one statement per batch (batches end
-- at a line holding only GO), so that it loads into SQL Server as it stands
-- and into the embedded database through the T-SQL translator.
-- Dates are datetime, amounts money, codes char/varchar as in the payroll system.

CREATE TABLE usuarios (
  usuario varchar(20) NOT NULL PRIMARY KEY,
  password varchar(20) NULL,
  expiracion datetime NULL,
  nombre varchar(60) NULL
)
GO

CREATE TABLE empresas (
  empresa numeric(3,0) NOT NULL PRIMARY KEY,
  nombre_empresa varchar(60) NOT NULL,
  direccion_empresa varchar(60) NULL,
  colonia_empresa varchar(40) NULL,
  poblacion_empresa varchar(40) NULL,
  codigo_postal_empresa numeric(5,0) NULL,
  telefono_empresa varchar(20) NULL,
  rfc_empresa varchar(13) NULL,
  registro_patronal varchar(11) NULL,
  actividad_empresa varchar(60) NULL,
  representante_legal varchar(60) NULL,
  rfc_representante varchar(13) NULL,
  curp_representante char(18) NULL,
  puesto_representante varchar(40) NULL,
  zona_geografica char(1) NULL,
  mascara varchar(20) NULL,
  mes_operacion int NULL,
  ayo_operacion int NULL
)
GO

CREATE TABLE nominas (
  empresa numeric(3,0) NOT NULL,
  tiponom int NOT NULL,
  nomina varchar(30) NULL,
  dias_periodo int NULL,
  PRIMARY KEY (empresa, tiponom)
)
GO

CREATE TABLE periodos (
  empresa numeric(3,0) NOT NULL,
  tiponom int NOT NULL,
  periodo int NOT NULL,
  ayo_operacion int NOT NULL,
  mes int NULL,
  fch_inicio datetime NULL,
  fch_cierre datetime NULL,
  fch_pago datetime NULL,
  dias int NULL,
  estatus char(1) NULL,
  PRIMARY KEY (empresa, tiponom, ayo_operacion, periodo)
)
GO

CREATE TABLE centros (
  empresa numeric(3,0) NOT NULL,
  centro varchar(15) NOT NULL,
  nomdepto varchar(40) NULL,
  PRIMARY KEY (empresa, centro)
)
GO

CREATE TABLE clases (
  empresa numeric(3,0) NOT NULL,
  clase char(2) NOT NULL,
  nombre varchar(30) NULL,
  PRIMARY KEY (empresa, clase)
)
GO

CREATE TABLE dudivaisores (
  empresa numeric(3,0) NOT NULL,
  dudivaisor int NOT NULL,
  nombre varchar(60) NULL,
  PRIMARY KEY (empresa, dudivaisor)
)
GO

CREATE TABLE tabulador (
  empresa numeric(3,0) NOT NULL,
  ocupacion int NOT NULL,
  actividad varchar(40) NULL,
  sueldo_tabulado money NULL,
  PRIMARY KEY (empresa, ocupacion)
)
GO

CREATE TABLE horarios_catalogo (
  empresa numeric(3,0) NOT NULL,
  horario char(3) NOT NULL,
  descripcion varchar(40) NULL,
  entrada char(5) NULL,
  salida char(5) NULL,
  descanso varchar(20) NULL,
  PRIMARY KEY (empresa, horario)
)
GO

CREATE TABLE empleados (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  ap_paterno varchar(30) NULL,
  ap_materno varchar(30) NULL,
  nombre varchar(30) NULL,
  afiliacion char(10) NULL,
  digvera char(1) NULL,
  rfcalfa char(4) NULL,
  rfcnum numeric(6,0) NULL,
  rfchomo char(3) NULL,
  curp char(18) NULL,
  fchalta datetime NULL,
  ultfchmov datetime NULL,
  fchantigua datetime NULL,
  fchbaja datetime NULL,
  ultmov char(1) NULL,
  activo char(1) NULL,
  sindicato char(1) NULL,
  jornada varchar(10) NULL,
  turno char(1) NULL,
  tiposal char(1) NULL,
  sueldo money NULL,
  factorsd numeric(7,4) NULL,
  saldiaint money NULL,
  manoobra char(1) NULL,
  edonac varchar(20) NULL,
  fchnac datetime NULL,
  sexo char(1) NULL,
  cta_bco_no varchar(20) NULL,
  PRIMARY KEY (empresa, codigo)
)
GO

CREATE TABLE llaves (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  tiponom int NULL,
  centro varchar(15) NULL,
  clase char(2) NULL,
  horario char(3) NULL,
  ocupacion int NULL,
  dudivaisor int NULL,
  banco varchar(20) NULL,
  PRIMARY KEY (empresa, codigo)
)
GO

CREATE TABLE datosemps (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  edocivil varchar(15) NULL,
  nacional varchar(20) NULL,
  domicilio varchar(60) NULL,
  colonia varchar(40) NULL,
  poblacion varchar(40) NULL,
  codpostal numeric(5,0) NULL,
  telefono varchar(20) NULL,
  afore varchar(30) NULL,
  umf varchar(5) NULL,
  foto varchar(255) NULL,
  PRIMARY KEY (empresa, codigo)
)
GO

CREATE TABLE clasificacion_etiquetas (
  empresa numeric(3,0) NOT NULL,
  campo int NOT NULL,
  etiqueta varchar(30) NULL,
  PRIMARY KEY (empresa, campo)
)
GO

CREATE TABLE clasificacion_empleados (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  campo_01 varchar(30) NULL,
  campo_02 varchar(30) NULL,
  campo_03 varchar(30) NULL,
  campo_04 numeric(12,2) NULL,
  campo_05 numeric(12,2) NULL,
  campo_06 numeric(12,2) NULL,
  campo_07 numeric(12,2) NULL,
  campo_08 numeric(12,2) NULL,
  campo_09 numeric(12,2) NULL,
  campo_10 datetime NULL,
  campo_11 datetime NULL,
  campo_12 datetime NULL,
  PRIMARY KEY (empresa, codigo)
)
GO

CREATE TABLE nomina_tot (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  tiponom int NOT NULL,
  diastr_nom numeric(6,2) NULL,
  aus numeric(6,2) NULL,
  incap numeric(6,2) NULL,
  perc_grava money NULL,
  perc_exento money NULL,
  tot_percep money NULL,
  dedu_grava money NULL,
  dedu_exent money NULL,
  tot_deducc money NULL,
  tot_sueldo money NULL,
  tot_ispt money NULL,
  neto money NULL,
  PRIMARY KEY (empresa, codigo, tiponom)
)
GO

CREATE TABLE acum_emps (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  ejercicio int NOT NULL,
  dias_labor numeric(6,2) NULL,
  faltas numeric(6,2) NULL,
  permisos numeric(6,2) NULL,
  suspende numeric(6,2) NULL,
  paro numeric(6,2) NULL,
  retardos numeric(6,2) NULL,
  vaca_disfr numeric(6,2) NULL,
  incap_eg numeric(6,2) NULL,
  incap_mat numeric(6,2) NULL,
  incap_rt numeric(6,2) NULL,
  acu_sar money NULL,
  acu_info money NULL,
  acu_cv money NULL,
  acu_percep money NULL,
  gravable money NULL,
  exento money NULL,
  ispt money NULL,
  cr_sal money NULL,
  subsidiof money NULL,
  ptu money NULL,
  PRIMARY KEY (empresa, codigo, ejercicio)
)
GO

CREATE TABLE acum_conc (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  ejercicio int NOT NULL,
  num_conc int NOT NULL,
  imp_acum money NULL,
  PRIMARY KEY (empresa, codigo, ejercicio, num_conc)
)
GO

CREATE TABLE kardex_anual (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  ayo_operacion int NOT NULL,
  tiponom int NOT NULL,
  periodo int NOT NULL,
  num_conc int NOT NULL,
  mes varchar(10) NULL,
  nomina varchar(30) NULL,
  concepto varchar(30) NULL,
  importe money NULL,
  fch_inicio datetime NULL,
  fch_cierre datetime NULL,
  fch_pago datetime NULL,
  variaimss money NULL,
  igravable money NULL,
  iexento money NULL,
  credito money NULL,
  descuento money NULL,
  saldo money NULL,
  referencia varchar(20) NULL,
  imss char(1) NULL,
  ispt char(1) NULL,
  ptu char(1) NULL,
  mca_agui char(1) NULL,
  Horas numeric(6,2) NULL,
  dias numeric(6,2) NULL,
  PRIMARY KEY (empresa, codigo, ayo_operacion, tiponom, periodo, num_conc)
)
GO

CREATE TABLE avisos_imss (
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  fch_mov datetime NOT NULL,
  mov char(2) NOT NULL,
  sueldo money NULL,
  saldiaint money NULL,
  diastr int NULL,
  incap int NULL,
  ausen int NULL,
  mot_baja varchar(30) NULL,
  origen char(1) NULL,
  PRIMARY KEY (empresa, codigo, fch_mov, mov)
)
GO

CREATE TABLE rhestados (
  idestados int NOT NULL PRIMARY KEY,
  estado varchar(30) NULL,
  est_curp char(2) NULL
)
GO

CREATE TABLE rhcatalogo (
  idcatalogo int NOT NULL PRIMARY KEY,
  empresa numeric(3,0) NOT NULL,
  codigo int NOT NULL,
  fch_registro datetime NULL
)
GO

CREATE INDEX ix_rhcatalogo_empleado ON rhcatalogo (empresa, codigo)
GO

CREATE TABLE rhpersonal (
  idpersonales int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  nombres varchar(40) NULL,
  ap_paterno varchar(30) NULL,
  ap_materno varchar(30) NULL,
  sexo varchar(10) NULL,
  edo_civil varchar(15) NULL,
  domicilio varchar(60) NULL,
  colonia varchar(40) NULL,
  poblacion varchar(40) NULL,
  cp numeric(5,0) NULL,
  fch_nac datetime NULL,
  telefono varchar(20) NULL,
  nacional varchar(20) NULL,
  rfc varchar(13) NULL,
  curp char(18) NULL,
  afiliacion char(11) NULL,
  email varchar(60) NULL,
  idestados int NULL
)
GO

CREATE INDEX ix_rhpersonal_catalogo ON rhpersonal (idcatalogo)
GO

CREATE TABLE rhsolicita (
  idsolicitudes int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  fch_solicitud datetime NULL,
  puesto_solicitado varchar(40) NULL,
  sueldo_deseado money NULL
)
GO

CREATE INDEX ix_rhsolicita_catalogo ON rhsolicita (idcatalogo)
GO

CREATE TABLE rhparentesco (
  idparentesco int NOT NULL PRIMARY KEY,
  parentesco varchar(20) NULL
)
GO

CREATE TABLE rhfamiliar (
  idfamiliar int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  idparentesco int NULL,
  nombre varchar(60) NULL,
  finado char(1) NULL,
  domicilio varchar(60) NULL,
  ocupacion varchar(40) NULL,
  fch_nac datetime NULL,
  beneficia char(1) NULL,
  porcentaje numeric(5,2) NULL,
  trab_emp char(1) NULL,
  sexo char(1) NULL
)
GO

CREATE INDEX ix_rhfamiliar_catalogo ON rhfamiliar (idcatalogo)
GO

CREATE TABLE rhnivel (
  idnivel int NOT NULL PRIMARY KEY,
  nivel varchar(30) NULL
)
GO

CREATE TABLE rhcarreras (
  idcarreras int NOT NULL PRIMARY KEY,
  carrera varchar(60) NULL
)
GO

CREATE TABLE rhescuelas (
  idescuela int NOT NULL PRIMARY KEY,
  escuela varchar(60) NULL
)
GO

CREATE TABLE rhestudios (
  idestudios int NOT NULL PRIMARY KEY,
  idsolicitudes int NOT NULL,
  idnivel int NULL,
  idcarreras int NULL,
  idescuela int NULL,
  anioinicial int NULL,
  aniofinal int NULL,
  poblacion varchar(40) NULL,
  comprueba varchar(2) NULL
)
GO

CREATE INDEX ix_rhestudios_solicitud ON rhestudios (idsolicitudes)
GO

CREATE TABLE rhcat_idio (
  idcat_idio int NOT NULL PRIMARY KEY,
  rhidioma varchar(20) NULL
)
GO

CREATE TABLE rhidioma (
  ididioma int NOT NULL PRIMARY KEY,
  idsolicitudes int NOT NULL,
  idcat_idio int NULL,
  intituto varchar(60) NULL,
  per_ini char(4) NULL,
  per_Fin char(4) NULL,
  habla int NULL,
  lee int NULL,
  escribe int NULL
)
GO

CREATE INDEX ix_rhidioma_solicitud ON rhidioma (idsolicitudes)
GO

CREATE TABLE rhempleos (
  idempleos int NOT NULL PRIMARY KEY,
  idsolicitudes int NOT NULL,
  empresa varchar(60) NULL,
  domicilio varchar(60) NULL,
  telefono varchar(20) NULL,
  puesto varchar(40) NULL,
  fchInicio datetime NULL,
  fchtermino datetime NULL,
  pri_sueldo money NULL,
  ult_sueldo money NULL,
  separacion varchar(40) NULL,
  jefe varchar(60) NULL,
  pto_jefe varchar(40) NULL,
  informes varchar(2) NULL
)
GO

CREATE INDEX ix_rhempleos_solicitud ON rhempleos (idsolicitudes)
GO

CREATE TABLE rhrequisitos (
  idrequisito int NOT NULL PRIMARY KEY,
  requisito varchar(60) NULL
)
GO

CREATE TABLE rhrel_requisitos (
  idrelrequisito int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  idrequisito int NOT NULL,
  entrego varchar(10) NULL,
  rutadoc varchar(255) NULL
)
GO

CREATE INDEX ix_rhrel_requisitos_catalogo ON rhrel_requisitos (idcatalogo)
GO

CREATE TABLE Rh_tiposCon (
  idtipo int NOT NULL PRIMARY KEY,
  tipocon varchar(30) NULL
)
GO

CREATE TABLE rh_conocimiento (
  id_conocimiento int NOT NULL PRIMARY KEY,
  descripcion varchar(60) NULL,
  idtipo int NULL
)
GO

CREATE TABLE rh_RelConCat (
  idrelcon int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  id_conocimiento int NOT NULL,
  calificacion int NULL
)
GO

CREATE INDEX ix_rh_relconcat_catalogo ON rh_RelConCat (idcatalogo)
GO

CREATE TABLE rhevaluaciones (
  idevaluacion int NOT NULL PRIMARY KEY,
  nombre varchar(40) NULL,
  descripcion varchar(100) NULL
)
GO

CREATE TABLE rheva_preguntas (
  idpreguntas int NOT NULL PRIMARY KEY,
  pregunta varchar(100) NULL
)
GO

CREATE TABLE rheva_calificaciones (
  idcalificaciones int NOT NULL PRIMARY KEY,
  calificacion int NULL,
  textocalif varchar(30) NULL
)
GO

CREATE TABLE rheva_revapre (
  idevaluacion int NOT NULL,
  idpreguntas int NOT NULL,
  PRIMARY KEY (idevaluacion, idpreguntas)
)
GO

CREATE TABLE rheva_revacalif (
  idevaluacion int NOT NULL,
  idcalificaciones int NOT NULL,
  PRIMARY KEY (idevaluacion, idcalificaciones)
)
GO

CREATE TABLE rheval_pregcont (
  idevaluacion int NOT NULL,
  idpreguntas int NOT NULL,
  idcalificaciones int NOT NULL,
  PRIMARY KEY (idevaluacion, idpreguntas)
)
GO

CREATE TABLE rheva_rcateva (
  idrcateva int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  idevaluacion int NOT NULL,
  periodo varchar(20) NULL,
  fechaevaluacion datetime NULL,
  induccion varchar(2) NULL,
  fechainduccion datetime NULL,
  observaciones varchar(200) NULL,
  aptopara int NULL,
  jefe varchar(60) NULL,
  gerente varchar(60) NULL,
  gerenterh varchar(60) NULL,
  proxima datetime NULL,
  proximacual int NULL
)
GO

CREATE INDEX ix_rheva_rcateva_catalogo ON rheva_rcateva (idcatalogo)
GO

CREATE TABLE rh_diciplinas (
  iddiciplina int NOT NULL PRIMARY KEY,
  descripcion varchar(60) NULL
)
GO

CREATE TABLE rh_diciplinas_trab (
  iddiciplinatrab int NOT NULL PRIMARY KEY,
  idcatalogo int NOT NULL,
  iddiciplina int NOT NULL,
  fecha datetime NULL
)
GO

CREATE INDEX ix_rh_diciplinas_trab_catalogo ON rh_diciplinas_trab (idcatalogo)
GO

CREATE VIEW v_resumenemp AS
SELECT e.empresa, e.nombre_empresa,
       (SELECT count(*) FROM empleados x WHERE x.empresa = e.empresa AND x.activo = 'S') AS Emps,
       e.mes_operacion, e.ayo_operacion, e.direccion_empresa, e.poblacion_empresa,
       e.rfc_empresa, e.colonia_empresa, e.codigo_postal_empresa, e.representante_legal,
       e.puesto_representante, e.zona_geografica, e.actividad_empresa
FROM empresas e
GO
