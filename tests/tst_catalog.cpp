/*
 * Tests the report catalog against tab-separated tables and hand-built rows. It covers how listing
 * and badge variables are declared, how one record's values are set, and how values become engine
 * text and typed engine values. A Recorder stands in for the define callback and keeps every call
 * in order, so tests can compare whole sequences or look a name up. rowWith fakes a data row in
 * which each column reads back as "<column>", so a field's value shows which column fed it. The
 * RecordPlan test checks which fields and columns a layout makes the code read.
 */
#include <QtTest>

#include "report/BadgeCatalog.h"
#include "report/CatalogTables.h"
#include "report/EngineValue.h"
#include "report/ListingCatalog.h"
#include "report/TMotorReportes.h"

using report::TMotorReportes;

namespace {

// One captured call of the define callback: the variable name, its value and the engine type code.
struct Definition
{
    QString name;
    QVariant value;
    int type = 0;
};

// The sink lambda captures this, so the Recorder must outlive every call made through it.
// Definitions keep call order and duplicates, which lets tests compare positions with table rows.
struct Recorder
{
    QList<Definition> definitions;
    report::DefineFn sink()
    {
        return [this](const QString& name, const QVariant& value, int type) {
            definitions.append({name, value, type});
        };
    }
    QStringList names() const
    {
        QStringList list;
        for (const Definition& d : definitions)
            list.append(d.name);
        return list;
    }
    // Returns the first definition whose name matches exactly, case included, or nullptr. The
    // pointer points into definitions and becomes invalid once more definitions are appended.
    const Definition* find(const QString& name) const
    {
        for (const Definition& d : definitions) {
            if (d.name == name)
                return &d;
        }
        return nullptr;
    }
};

// Maps a table's type letter to an engine code. "N" gives number, "D" gives date, and any other
// letter, or an empty string, gives text.
int typeCode(const QString& letter)
{
    if (letter == u"N")
        return TMotorReportes::kNumber;
    if (letter == u"D")
        return TMotorReportes::kDate;
    return TMotorReportes::kText;
}

// Rows of a tab-separated table in tests/data.
QList<QStringList> readTable(const QString& name)
{
    // TABULARIO_TEST_DATA is a string-literal macro joined to "/" at compile time, so the table
    // name is resolved relative to that directory.
    QFile file(QStringLiteral(TABULARIO_TEST_DATA "/") + name);
    // qFatal ends the whole run, so a missing table cannot pass as a table with zero rows.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(name));
    QList<QStringList> rows;
    // Blank lines are dropped, which covers a trailing newline. QString::split keeps empty parts,
    // so an empty last column still shows up as an empty string; later tests rely on this when
    // they check row[3].isEmpty().
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            rows.append(QString::fromUtf8(line).split(u'\t'));
    }
    return rows;
}

// A row whose every column reads as "<column>", except those given.
report::RowFn rowWith(const QHash<QString, QVariant>& values = {})
{
    // The override map is captured by copy. A column mapped to a null QVariant returns null
    // instead of the placeholder. For example, with {{"idpersonales", QVariant()}}, "idpersonales"
    // reads null while "sueldo" reads "<sueldo>".
    return [values](const QString& column) -> QVariant {
        if (values.contains(column))
            return values.value(column);
        return QStringLiteral("<%1>").arg(column);
    };
}

QList<base::Nivel> twoLevels()
{
    // The tests expect the level names "Dirección" and "Área" to be declared as Generales.33 and
    // Generales.34, with values taken from nomNivel1 and nomNivel2.
    return {{1, "Nivel :  1", "Dirección", 1, 2}, {2, "Nivel :  2", "Área", 3, 3}};
}

// Every field of a group, as the layout names it in its used identifiers.
QString allGroupsUsed()
{
    // Joins each field's full name with a trailing ';' so that every listing group counts as used.
    // One free field is added so the free-field group is also used.
    QString used;
    for (const auto& field : report::catalog::listingFields())
        used += report::catalog::fullName(field) + u';';
    return used + QStringLiteral("Campo libres.Campo 02 X;");
}

} // namespace

// QtTest runs each private slot as a test, and each _data slot supplies the rows for the slot of
// the same name.
class TestCatalog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listingDeclarationMatchesTable();
    void levelAndFreeFieldDeclarations_data();
    void levelAndFreeFieldDeclarations();
    void companyVariablesMatchTable();
    void badgeDeclarationMatchesTable();
    void badgeRecordSetsEveryVariable();

    void recordSetsOnlyUsedGroups_data();
    void recordSetsOnlyUsedGroups();
    void recordValuesComeFromTheirColumns();
    void freeFieldsPerRecord_data();
    void freeFieldsPerRecord();

    void identityValues_data();
    void identityValues();
    void emptyPersonnelId_data();
    void emptyPersonnelId();

    void engineText_data();
    void engineText();
    void engineValueIsWhatItsTextReadsAs_data();
    void engineValueIsWhatItsTextReadsAs();
    void planReadsOnlyWhatIsPrinted_data();
    void planReadsOnlyWhatIsPrinted();
};

// Declares with no levels and no labels table, then compares each definition with the same row of
// listing_fields.tsv: name, type and sample value. A "*" in the value column accepts any non-empty
// value.
void TestCatalog::listingDeclarationMatchesTable()
{
    Recorder recorder;
    report::listing::declareFields({}, std::nullopt, recorder.sink());
    const QList<QStringList> expected = readTable("listing_fields.tsv");
    QCOMPARE(recorder.definitions.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QStringList& row = expected[i];
        const Definition& d = recorder.definitions[i];
        QCOMPARE(d.name, row[0]);
        // The type column can hold two letters. The first is the declared type and the last is the
        // type used when a record is set (see right(1) further down).
        QCOMPARE(d.type, typeCode(row[1].left(1)));
        if (row[2] != u"*")
            QCOMPARE(d.value.toString(), row[2]);
        else
            QVERIFY2(!d.value.toString().isEmpty(), qPrintable(d.name));
    }
}

// With no labels table, nothing follows the last table group. An empty labels map still declares
// the eight numbered free fields, each with an empty label after its number.
void TestCatalog::levelAndFreeFieldDeclarations_data()
{
    QTest::addColumn<bool>("labelsTable");
    QTest::addColumn<QStringList>("tail"); // names after the table's last group

    QTest::newRow("no labels table") << false << QStringList{};
    QTest::newRow("labels table without rows")
        << true
        << QStringList{"Campo libres.Campo 02 ", "Campo libres.Campo 03 ", "Campo libres.Campo 04 ",
                       "Campo libres.Campo 05 ", "Campo libres.Campo 07 ", "Campo libres.Campo 08 ",
                       "Campo libres.Campo 10 ", "Campo libres.Campo 11 "};
}

// Checks where the level names go: straight after Generales.32 and before the Personales group,
// and typed as text.
void TestCatalog::levelAndFreeFieldDeclarations()
{
    QFETCH(bool, labelsTable);
    QFETCH(QStringList, tail);

    Recorder recorder;
    const report::FreeLabels labels =
        labelsTable ? report::FreeLabels(QMap<int, QString>{}) : std::nullopt;
    report::listing::declareFields(twoLevels(), labels, recorder.sink());
    const QStringList names = recorder.names();
    // If the name were missing, indexOf would return -1 and after32 would be 0. The check would
    // then fail on the head of the list rather than crash.
    const qsizetype after32 = names.indexOf("Generales.32 Nombre del dudivaisor") + 1;
    QCOMPARE(names.mid(after32, 3), (QStringList{"Generales.33 Dirección", "Generales.34 Área",
                                                 "Personales.01 Apellido paterno"}));
    QCOMPARE(recorder.find("Generales.34 Área")->value.toString(), QStringLiteral("Área"));
    QCOMPARE(recorder.find("Generales.34 Área")->type, TMotorReportes::kText);
    const qsizetype lastTable = names.indexOf("Vacaciones.05 Porcentaje de prima vacacional");
    // Everything after the last Vacaciones field must be exactly the expected tail of free fields,
    // in order.
    QCOMPARE(names.mid(lastTable + 1), tail);
    for (const QString& name : tail)
        QCOMPARE(recorder.find(name)->value.toString(), QString());
}

// Each company variable's UTF-8 name, Latin-1 column and stored type, mapped through declaredType,
// must match the same row of company_variables.tsv.
void TestCatalog::companyVariablesMatchTable()
{
    const QList<QStringList> expected = readTable("company_variables.tsv");
    const auto variables = report::catalog::companyVariables();
    QCOMPARE(qsizetype(variables.size()), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(QString::fromUtf8(variables[i].name), expected[i][0]);
        QCOMPARE(QString::fromLatin1(variables[i].column), expected[i][1]);
        QCOMPARE(report::catalog::declaredType(variables[i].type), typeCode(expected[i][2]));
    }
}

// The third column of badge_variables.tsv gives the expected value. A quoted sample must be a
// QString with the quotes stripped: a sample of "abc" (with quotes) becomes mid(1, 5 - 2) = abc.
void TestCatalog::badgeDeclarationMatchesTable()
{
    Recorder recorder;
    report::badge::declareVariables(recorder.sink());
    const QList<QStringList> expected = readTable("badge_variables.tsv");
    QCOMPARE(recorder.definitions.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Definition& d = recorder.definitions[i];
        QCOMPARE(d.name, expected[i][0]);
        QCOMPARE(d.type, typeCode(expected[i][1]));
        const QString sample = expected[i][2];
        if (sample.startsWith(u'"')) {
            QCOMPARE(d.value.metaType().id(), QMetaType::QString);
            QCOMPARE(d.value.toString(), sample.mid(1, sample.size() - 2));
        } else {
            // A sample without quotes is a number, also where the type is text.
            QVERIFY2(d.value.metaType().id() != QMetaType::QString, qPrintable(d.name));
            QCOMPARE(d.value.toString(), sample);
        }
    }
}

// The fourth column of the badge table names the source column. Each value is checked by column:
// null for foto, converted for the five listed columns, unchanged for all others.
void TestCatalog::badgeRecordSetsEveryVariable()
{
    // Every column reads "SOFÖA", which is "SOFÍA" stored in the OEM code page:
    // the payroll names and address are converted as the listing converts them,
    // every other column passes unchanged.
    const QString oem = QStringLiteral("SOF\u00D6A");
    const QStringList converted = {"ap_paterno", "ap_materno", "nombre", "domicilio", "colonia"};
    Recorder recorder;
    report::badge::setRecord(
        [&](const QString& column) {
            return column == u"foto" ? QVariant() : QVariant(oem + u' ' + column);
        },
        recorder.sink());
    const QList<QStringList> expected = readTable("badge_variables.tsv");
    QCOMPARE(recorder.definitions.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Definition& d = recorder.definitions[i];
        const QString& column = expected[i][3];
        QCOMPARE(d.name, expected[i][0]);
        QCOMPARE(d.type, typeCode(expected[i][1]));
        if (column == u"foto")
            QVERIFY(d.value.isNull()); // a missing photo path stays empty
        else if (converted.contains(column))
            QCOMPARE(d.value.toString(), QStringLiteral("SOF\u00CDA ") + column);
        else
            QCOMPARE(d.value.toString(), oem + u' ' + column);
    }
}

// used is the layout's string of used identifiers. Every name in present must be set for the
// record and no name in absent may be.
void TestCatalog::recordSetsOnlyUsedGroups_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QStringList identity{"Generales.03 Nombre completo", "Generales.04 Número de afiliación",
                               "Generales.05 Digito verificador", "Generales.06 RFC",
                               "Generales.07 CURP"};
    // "Hoals" matches no group. The identity fields and Generales.01, .31 and .33 are still set,
    // while Generales.32 and the other groups are not.
    QTest::newRow("nothing used") << QString("Hoals")
                                  << identity + QStringList{"Generales.01 Numero de empresa",
                                                            "Generales.31 Cve del dudivaisor",
                                                            "Generales.33 Dirección"}
                                  << QStringList{"Generales.32 Nombre del dudivaisor",
                                                 "Personales.01 Apellido paterno",
                                                 "Vacaciones.01 Días de saldo",
                                                 "Familiares.01 Nombre"};
    QTest::newRow("generales 32 and personales")
        << QString("Generales.32 Nombre del dudivaisor;Personales.15 UMF")
        << QStringList{"Generales.32 Nombre del dudivaisor", "Personales.01 Apellido paterno",
                       "Personales.15 UMF"}
        << QStringList{"Nomina(s) calculada(s).01 Tipo de nómina"};
    // Familiares.06 is absent even though the Familiares group is used.
    QTest::newRow("families never set their age")
        << QString("Familiares.01 Nombre")
        << QStringList{"Familiares.05 Fecha de nacimiento", "Familiares.07 Sexo"}
        << QStringList{"Familiares.06 Edad"};
    // Questions 12–14 are set only when one of them is used. Using 13 alone brings 12 and 14 with
    // it.
    QTest::newRow("evaluations without questions")
        << QString("Evaluaciones de seguimiento.01 Nombre de la evaluación")
        << QStringList{"Evaluaciones de seguimiento.11 Gerente de recursos humanos",
                       "Evaluaciones de seguimiento.15 Fecha proxima evaluación"}
        << QStringList{"Evaluaciones de seguimiento.12 Pregunta de evaluación",
                       "Evaluaciones de seguimiento.13 Calificación dada a la pregunta",
                       "Evaluaciones de seguimiento.14 Calificación(texto) dada a la pregunta"};
    QTest::newRow("evaluations with one question field")
        << QString("Evaluaciones de seguimiento.13 Calificación dada a la pregunta")
        << QStringList{"Evaluaciones de seguimiento.12 Pregunta de evaluación",
                       "Evaluaciones de seguimiento.14 Calificación(texto) dada a la pregunta"}
        << QStringList{};
    // Lower-case or upper-case group names match nothing, so neither group is set.
    QTest::newRow("group names are case sensitive")
        << QString("personales.01 apellido paterno;ESCOLARIDAD.01 Escuela") << QStringList{}
        << QStringList{"Personales.01 Apellido paterno", "Escolaridad.01 Escuela"};
}

void TestCatalog::recordSetsOnlyUsedGroups()
{
    QFETCH(QString, used);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    Recorder recorder;
    // Every record here uses the two levels and no labels table, and every column echoes its name.
    report::listing::setRecord(rowWith(), used, twoLevels(), std::nullopt, recorder.sink());
    for (const QString& name : present)
        QVERIFY2(recorder.find(name), qPrintable("missing " + name));
    for (const QString& name : absent)
        QVERIFY2(!recorder.find(name), qPrintable("set " + name));
}

// Uses every group, with a null idpersonales. The fourth column of listing_fields.tsv names the
// column each field reads; "=0" means the value is the integer 0, and an empty entry skips the
// row.
void TestCatalog::recordValuesComeFromTheirColumns()
{
    Recorder recorder;
    report::listing::setRecord(rowWith({{"idpersonales", QVariant()}}), allGroupsUsed(),
                               twoLevels(), std::nullopt, recorder.sink());
    // The lookup happens before the skip, so the null check below applies only to rows that name a
    // column.
    for (const QStringList& row : readTable("listing_fields.tsv")) {
        const Definition* d = recorder.find(row[0]);
        if (row[3].isEmpty())
            continue; // identity values and declared-only fields: tested apart
        QVERIFY2(d, qPrintable("missing " + row[0]));
        if (row[3] == u"=0")
            QCOMPARE(d->value, QVariant(0));
        else
            QCOMPARE(d->value.toString(), QStringLiteral("<%1>").arg(row[3]));
        // "Escolaridad" years are declared as text but set as numbers.
        QCOMPARE(d->type, typeCode(row[1].right(1)));
    }
    // Level fields read the level-name columns: the first level from nomNivel1, the second from
    // nomNivel2.
    QCOMPARE(recorder.find("Generales.33 Dirección")->value.toString(), QString("<nomNivel1>"));
    QCOMPARE(recorder.find("Generales.34 Área")->value.toString(), QString("<nomNivel2>"));
    // Every name set is a declared name.
    Recorder declared;
    // A declaration with the same levels and no labels table must contain every name that was set.
    // This keeps setRecord from inventing variables.
    report::listing::declareFields(twoLevels(), std::nullopt, declared.sink());
    for (const Definition& d : recorder.definitions)
        QVERIFY2(declared.find(d.name), qPrintable(d.name));
}

// With no labels table, nothing is set even when a free field is used. With a table but no free
// field used, nothing is set either. When one is used, all eight are set in number order, each
// named "Campo NN " plus its label.
void TestCatalog::freeFieldsPerRecord_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("labelsTable");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("no labels table")
        << QString("Campo libres.Campo 02 Talla") << false << QStringList{};
    QTest::newRow("not used") << QString("Generales.01") << true << QStringList{};
    QTest::newRow("used with labels")
        << QString("Campo libres.Campo 02 Talla") << true
        << QStringList{"Campo libres.Campo 02 Talla", "Campo libres.Campo 03 ",
                       "Campo libres.Campo 04 Hijos", "Campo libres.Campo 05 ",
                       "Campo libres.Campo 07 ",      "Campo libres.Campo 08 ",
                       "Campo libres.Campo 10 ",      "Campo libres.Campo 11 Vence"};
}

void TestCatalog::freeFieldsPerRecord()
{
    QFETCH(QString, used);
    QFETCH(bool, labelsTable);
    QFETCH(QStringList, expected);

    // The labels cover numbers 2, 3, 4, 5, 7, 8, 10 and 11, all empty except three, so the names
    // show both labelled and unlabelled fields.
    QMap<int, QString> labels;
    for (int number : {2, 3, 4, 5, 7, 8, 10, 11})
        labels.insert(number, QString());
    labels[2] = "Talla";
    labels[4] = "Hijos";
    labels[11] = "Vence";
    Recorder recorder;
    report::listing::setRecord(rowWith(), used, {},
                               labelsTable ? report::FreeLabels(labels) : std::nullopt,
                               recorder.sink());
    // Keeps only free-field names, in the order they were set.
    QStringList names = recorder.names().filter(QRegularExpression("^Campo libres\\."));
    QCOMPARE(names, expected);
    if (!expected.isEmpty()) {
        // Field 04 is set as a number and field 11 as a date, and field 11's value comes from
        // column campo_11.
        QCOMPARE(recorder.find("Campo libres.Campo 04 Hijos")->type, TMotorReportes::kNumber);
        QCOMPARE(recorder.find("Campo libres.Campo 11 Vence")->type, TMotorReportes::kDate);
        QCOMPARE(recorder.find("Campo libres.Campo 11 Vence")->value.toString(),
                 QString("<campo_11>"));
    }
}

// A null idpersonales selects the payroll columns, and 42 selects the personnel columns whose
// names end in 2. As an example, afilia2 "98765432101" has eleven characters and splits into
// affiliation "9876543210" and check digit "1".
void TestCatalog::identityValues_data()
{
    QTest::addColumn<QVariant>("idpersonales");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // Payroll tables hold OEM text: 0xA5 read as Windows-1252 is "¥", which is
    // "Ñ" in CP850.
    const QVariant none;
    QTest::newRow("payroll full name converted")
        << none << "Generales.03 Nombre completo" << QVariant("PEÑA");
    QTest::newRow("payroll surname converted")
        << none << "Personales.01 Apellido paterno" << QVariant("PEÑA");
    QTest::newRow("payroll town unconverted")
        << none << "Personales.11 Población" << QVariant("Le¥n");
    QTest::newRow("payroll affiliation")
        << none << "Generales.04 Número de afiliación" << QVariant("1234567890");
    QTest::newRow("payroll check digit")
        << none << "Generales.05 Digito verificador" << QVariant("7");
    // On the payroll path the sex column is passed through as given, so "MASCULINO" stays
    // "MASCULINO".
    QTest::newRow("payroll sex as given") << none << "Personales.06 Sexo" << QVariant("MASCULINO");
    QTest::newRow("payroll rfc") << none << "Generales.06 RFC" << QVariant("<rfc>");
    // domicilio holds the integer 12, so the payroll path gives an empty address rather than "12".
    QTest::newRow("payroll number address not text")
        << none << "Personales.09 Domicilio" << QVariant("");

    const QVariant id(42);
    // The personnel name is built from " Ana María ", "  Le¥n " and "Ruiz": each part is trimmed
    // and the parts are joined by single spaces, with no code-page conversion.
    QTest::newRow("personnel full name")
        << id << "Generales.03 Nombre completo" << QVariant("Ana María Le¥n Ruiz");
    QTest::newRow("personnel surname unconverted")
        << id << "Personales.01 Apellido paterno" << QVariant("  Le¥n ");
    QTest::newRow("personnel affiliation")
        << id << "Generales.04 Número de afiliación" << QVariant("9876543210");
    QTest::newRow("personnel check digit")
        << id << "Generales.05 Digito verificador" << QVariant("1");
    // sexo2 "F" is expanded to "FEMENINO".
    QTest::newRow("personnel sex") << id << "Personales.06 Sexo" << QVariant("FEMENINO");
    QTest::newRow("personnel curp") << id << "Generales.07 CURP" << QVariant("<curp2>");
    QTest::newRow("personnel postal code")
        << id << "Personales.12 Codigo postal" << QVariant("<cp2>");
}

// The used string names Personales.01, so the Personales fields are set next to the identity
// fields. Each data row checks one field.
void TestCatalog::identityValues()
{
    QFETCH(QVariant, idpersonales);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    const QString oemPena = QStringLiteral("PE\u00A5A"); // as read from an OEM column
    Recorder recorder;
    report::listing::setRecord(rowWith({{"idpersonales", idpersonales},
                                        {"nombrecom", oemPena},
                                        {"ap_paterno", oemPena},
                                        {"poblacion", QStringLiteral("Le\u00A5n")},
                                        {"domicilio", 12},
                                        {"afiliacion", "1234567890"},
                                        {"digvera", "7"},
                                        {"sexo", "MASCULINO"},
                                        {"nombres2", " Ana María "},
                                        {"appat2", QStringLiteral("  Le\u00A5n ")},
                                        {"apmat2", "Ruiz"},
                                        {"afilia2", "98765432101"},
                                        {"sexo2", "F"}}),
                               "Personales.01", {}, std::nullopt, recorder.sink());
    const auto* d = recorder.find(field);
    QVERIFY(d);
    QCOMPARE(d->value.toString(), expected.toString());
}

// Null, the integer 0, the text "0" and blanks all count as an empty ID; any other number or text
// does not.
void TestCatalog::emptyPersonnelId_data()
{
    QTest::addColumn<QVariant>("idpersonales");
    QTest::addColumn<bool>("empty");
    QTest::newRow("null") << QVariant() << true;
    QTest::newRow("zero") << QVariant(0) << true;
    QTest::newRow("zero text") << QVariant("0") << true;
    QTest::newRow("blank") << QVariant("   ") << true;
    QTest::newRow("number") << QVariant(7) << false;
    QTest::newRow("text") << QVariant("A7") << false;
}

// Whichever path the ID selects, a blank or null affiliation yields ten spaces of affiliation and
// one space of check digit.
void TestCatalog::emptyPersonnelId()
{
    QFETCH(QVariant, idpersonales);
    QFETCH(bool, empty);
    QCOMPARE(report::listing::isEmptyId(idpersonales), empty);

    // Without an affiliation the eleven characters are blanks.
    Recorder recorder;
    report::listing::setRecord(
        rowWith({{"idpersonales", idpersonales}, {"afiliacion", " "}, {"afilia2", QVariant()}}), "",
        {}, std::nullopt, recorder.sink());
    QCOMPARE(recorder.find("Generales.04 Número de afiliación")->value.toString(),
             QString(10, u' '));
    QCOMPARE(recorder.find("Generales.05 Digito verificador")->value.toString(), QString(" "));
}

// Whole doubles lose their fraction, -0.0 prints as "0", and fractions print with no trailing
// zeros and no exponent. A date-time at midnight prints as its date alone; any other time prints
// in ISO form with seconds.
void TestCatalog::engineText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("null text") << QVariant(QString()) << "";
    QTest::newRow("text kept as is") << QVariant(" PEÑA ") << " PEÑA ";
    QTest::newRow("whole amount") << QVariant(1500.0) << "1500";
    QTest::newRow("negative whole") << QVariant(-3.0) << "-3";
    QTest::newRow("negative zero") << QVariant(-0.0) << "0";
    QTest::newRow("fraction") << QVariant(123.45) << "123.45";
    QTest::newRow("four decimals") << QVariant(0.0625) << "0.0625";
    QTest::newRow("tiny") << QVariant(0.000001) << "0.000001";
    QTest::newRow("integer") << QVariant(42) << "42";
    QTest::newRow("date") << QVariant(QDate(2008, 1, 31)) << "2008-01-31";
    QTest::newRow("midnight") << QVariant(QDateTime(QDate(2008, 1, 31), QTime(0, 0)))
                              << "2008-01-31";
    QTest::newRow("date and time")
        << QVariant(QDateTime(QDate(2008, 1, 31), QTime(8, 30))) << "2008-01-31T08:30:00";
}

void TestCatalog::engineText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(report::engineText(value), text);
}

void TestCatalog::engineValueIsWhatItsTextReadsAs_data()
{
    // Reuses engineText's rows so both checks see the same values.
    engineText_data();
}

// The print job hands values to the engine typed; the engine must keep what it
// kept when they went as text (DefineFieldExt) and were read back.
void TestCatalog::engineValueIsWhatItsTextReadsAs()
{
    QFETCH(QVariant, value);
    QVariantList values{value};
    // For doubles it adds a third of the value (a fraction that never ends), the value times 1e16
    // (past the exactly representable integers) and 2^60 as a 64-bit integer.
    if (value.typeId() == QMetaType::Double) // and ones the short road must leave
        values << value.toDouble() / 3 << value.toDouble() * 1e16 << QVariant(qlonglong(1) << 60);
    for (const QVariant& v : values) {
        // Each value is tried as text, number and date. The typed engineValue must match reading
        // engineText back through valueFromDeclared field by field.
        for (int code : {TMotorReportes::kText, TMotorReportes::kNumber, TMotorReportes::kDate}) {
            const engine::Value fast = report::engineValue(v, code);
            const engine::Value slow =
                engine::valueFromDeclared(report::engineText(v), engine::typeFromCode(code));
            // The failure message names the value and the type code in hex.
            const QByteArray what = v.toString().toUtf8() + " as " + QByteArray::number(code, 16);
            QVERIFY2(fast.type == slow.type, what);
            QVERIFY2(fast.text == slow.text, what);
            QVERIFY2(fast.number == slow.number, what);
            QVERIFY2(fast.date == slow.date, what);
        }
    }
}

// used selects the groups, printed names the fields the layout prints, columns is the expected
// column order, and dates lists the columns read as dates.
void TestCatalog::planReadsOnlyWhatIsPrinted_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("dates");

    QTest::newRow("name and pay") << "Generales.03 Nombre completo;Generales.22 Cuota diaria"
                                  << QStringList{"Generales.22 Cuota diaria",
                                                 "Generales.03 Nombre completo"}
                                  << QStringList{"sueldo",   "idpersonales", "nombrecom",
                                                 "nombres2", "appat2",       "apmat2"}
                                  << QStringList{};
    QTest::newRow("dates read as dates")
        << "Personales.05 Fecha de nac"
        << QStringList{"Generales.08 Fecha de alta", "Personales.05 Fecha de nac"}
        << QStringList{"fchalta", "idpersonales", "fchnac", "fchnac2"}
        << QStringList{"fchalta", "fchnac", "fchnac2"};
    QTest::newRow("group not used")
        << "Generales.02 Numero de empleado"
        << QStringList{"Generales.02 Numero de empleado", "Personales.14 Afore"}
        << QStringList{"codigo"} << QStringList{};
    QTest::newRow("level field") << "Generales.02 Numero de empleado"
                                 << QStringList{"Generales.34 Área"} << QStringList{"nomNivel2"}
                                 << QStringList{};
}

void TestCatalog::planReadsOnlyWhatIsPrinted()
{
    QFETCH(QString, used);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, dates);
    // The predicate tells the plan which field names are printed.
    const report::listing::RecordPlan plan(
        report::listing::usedGroups(used), twoLevels(), false,
        [&printed](const QString& name) { return printed.contains(name); });
    QStringList fields;
    for (const auto& field : plan.fields())
        fields << field.name;
    QStringList expectedFields;
    // The expected fields are the printed names, minus any Personales field when that group is not
    // used. In the "group not used" row, Personales.14 is dropped and only column "codigo" is
    // read.
    for (const QString& name : printed)
        if (!name.startsWith(u"Personales.") || used.contains(u"Personales."))
            expectedFields << name;
    std::sort(fields.begin(), fields.end());
    std::sort(expectedFields.begin(), expectedFields.end());
    QCOMPARE(fields, expectedFields);
    // Columns are compared in order. For example, printing Generales.03 pulls idpersonales,
    // nombrecom and the three personnel name columns after sueldo.
    QCOMPARE(plan.columns(), columns);
    QStringList read;
    // Collects, in column order, the columns the plan marks as dates.
    for (int i = 0; i < plan.columns().size(); ++i)
        if (plan.isDate(i))
            read << plan.columns()[i];
    QCOMPARE(read, dates);
}

// Runs the tests without a GUI application. The class is declared in this .cpp with Q_OBJECT, so
// its moc output must be included here.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
