/*
 * Tests how a report definition's filter is turned into SQL. windows::filterText builds the WHERE
 * text from company, payroll list, status and condition rows, and adds date-period clauses that
 * depend on the status. readPeriod validates typed period dates. ConditionBuilder and
 * ConditionList keep a clerk's field, operator, value and connector choices, and the tests also
 * check how connectors behave when rows are deleted. play turns step strings into builder calls so
 * that a data row can describe a whole session, and prepare gives every definition payrolls 1 and
 * 3 so that CrearCond starts with kBase.
 */
#include <QDate>
#include <QTest>

#include "base/XAppData.h"
#include "windows/FilterConditions.h"
#include "windows/ReportDefinition.h"

using windows::ConditionBuilder;
using windows::ConditionList;
using windows::ConditionRow;
using windows::Connector;
using windows::ReportDefinition;

namespace {

// The company code keeps its leading blanks and appears unchanged after "m.empresa=" in kBase.
const QString kEmpresa = QStringLiteral("    1");
// CrearCond on a prepared definition is expected to produce the same payroll list "1,0,3,0,0,0"
// that the tests pass to filterText as a literal.
const QString kBase = QStringLiteral(" Where m.empresa=    1 and (a.tiponom in (1,0,3,0,0,0))");
const QString kVigentes = QStringLiteral(" and (b.ultmov<>'B' and b.activo='S')");

// A listing definition with payroll types 1 and 3, the state of the worked example.
void prepare(ReportDefinition& def)
{
    def.payrolls().addPayroll(1, QStringLiteral("Semanal"));
    def.payrolls().addPayroll(3, QStringLiteral("Quincenal"));
    def.selectListing(QStringLiteral("/tmp/x.LST"));
}

// Returns -1 when no filter field has that SQL name, which play then reports with the name.
int fieldIndex(const ReportDefinition& def, const QString& campoDb)
{
    for (int i = 0; i < def.filterFields().size(); ++i)
        if (def.filterFields().at(i).campoDb == campoDb)
            return i;
    return -1;
}

// Plays the clerk's steps on the filter builder. Each step is one of
//   "pick <SQL name>", "op <operator>", "value <typed text>", "date dd/mm/yyyy",
//   "Terminar", "Y que", "O que", "del <row>".
void play(ReportDefinition& def, const QStringList& steps)
{
    for (const QString& step : steps) {
        // word is the text before the first blank and rest is everything after it, blanks kept. So
        // "value  A01 " passes " A01 ", and the two-word connectors are compared against the whole
        // step.
        const QString word = step.section(QLatin1Char(' '), 0, 0);
        const QString rest = step.section(QLatin1Char(' '), 1);
        if (word == u"pick") {
            const int index = fieldIndex(def, rest);
            // A failure here returns only from play; the calling test keeps running with the
            // remaining steps unplayed.
            QVERIFY2(index >= 0, qPrintable(rest));
            def.builder().pickField(def.filterFields().at(index));
        } else if (word == u"op") {
            def.builder().setOperator(rest);
        } else if (word == u"value") {
            def.builder().setTypedValue(rest);
        } else if (word == u"date") {
            // Dates are typed day first, so "date 01/01/2008" gives 1 January 2008.
            def.builder().setDateValue(QDate::fromString(rest, QStringLiteral("dd/MM/yyyy")));
        } else if (step == u"Terminar") {
            def.complete(Connector::Terminar);
        } else if (step == u"Y que") {
            def.complete(Connector::YQue);
        } else if (step == u"O que") {
            def.complete(Connector::OQue);
        } else if (word == u"del") {
            // The index comes from toInt, so text that is not a number deletes row 0.
            def.conditions().remove(rest.toInt());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

} // namespace

class TestFilterConditions final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filterTextFromRows_data();
    void filterTextFromRows();
    void periodClauses_data();
    void periodClauses();
    void periodTexts_data();
    void periodTexts();
    void clerkSteps_data();
    void clerkSteps();
    void conditionRows_data();
    void conditionRows();
    void fragments_data();
    void fragments();
    void numberShownAsPicture();
    void incompleteConditions();
    void constructionClearedButDateKept();
    void crearCondResetsImssFlag();
};

void TestFilterConditions::filterTextFromRows_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("sqlRows");
    QTest::addColumn<QString>("expected");

    const QString vigentes = kBase + kVigentes;
    // With status 1, the SQL of all rows is joined inside one parenthesis after " And ".
    QTest::newRow("worked example")
        << 1
        << QStringList{QStringLiteral("a.Codigo>=100.0000 and "),
                       QStringLiteral("a.fchalta<'20080101'")}
        << vigentes + QStringLiteral(" And (a.Codigo>=100.0000 and a.fchalta<'20080101')");
    // A dangling "or" is dropped with its blank; the leading blank goes too.
    QTest::newRow("last row made with O que")
        << 1
        << QStringList{QStringLiteral("a.Codigo>=100.0000 and "),
                       QStringLiteral("a.fchalta<'20080101' or ")}
        << QString(vigentes + QStringLiteral(" And (a.Codigo>=100.0000 and a.fchalta<'20080101')"))
               .mid(1);
    // With no rows, no " And (...)" part is added at all.
    QTest::newRow("no conditions, Vigentes") << 1 << QStringList{} << vigentes;
    QTest::newRow("Historico") << 2 << QStringList{}
                               << kBase + QStringLiteral(" and (b.ultmov='B' or b.activo='N')");
    QTest::newRow("Altas") << 3 << QStringList{}
                           << kBase + QStringLiteral(" and (b.ultmov='A' and b.activo='S')");
    QTest::newRow("Solicitudes") << 4 << QStringList{} << kBase;
    QTest::newRow("Bajas") << 5 << QStringList{QStringLiteral("a.Codigo=7.0000")}
                           << kBase + QStringLiteral(" and (b.ultmov='B') And (a.Codigo=7.0000)");
    QTest::newRow("Todos") << 6 << QStringList{} << kBase;
}

void TestFilterConditions::filterTextFromRows()
{
    QFETCH(int, status);
    QFETCH(QStringList, sqlRows);
    QFETCH(QString, expected);

    QList<ConditionRow> rows;
    for (const QString& sql : sqlRows) {
        // The shown column repeats the SQL with connectors written as "Y que" and "O que", as the
        // builder displays them; only the SQL column may reach the output.
        QString shown = sql;
        shown.replace(QStringLiteral(" and "), QStringLiteral(" Y que "));
        shown.replace(QStringLiteral(" or "), QStringLiteral(" O que "));
        rows.append({shown, sql});
    }
    QCOMPARE(windows::filterText(kEmpresa, QStringLiteral("1,0,3,0,0,0"), status, rows), expected);
}

void TestFilterConditions::periodClauses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QDate>("desde");
    QTest::addColumn<QDate>("hasta");
    QTest::addColumn<QString>("clauses"); // what follows the base

    const QDate jan1(2024, 1, 1);
    const QDate mar31(2024, 3, 31);
    const QDate none;
    const QString altas = QStringLiteral(" and (b.ultmov='A' and b.activo='S')");
    const QString bajas = QStringLiteral(" and (b.ultmov='B')");
    // The end day is included: its dates may carry a time of day.
    QTest::newRow("Altas in the period")
        << 3 << jan1 << mar31
        << altas + QStringLiteral(" and (b.fchalta>='20240101' and b.fchalta<'20240401')");
    QTest::newRow("Bajas in the period")
        << 5 << jan1 << mar31
        << bajas + QStringLiteral(" and (b.ultfchmov>='20240101' and b.ultfchmov<'20240401')");
    // Counts anyone hired before the day after the end who either has no 'B' last movement or
    // moved on or after the start.
    QTest::newRow("Todos employed in the period")
        << 6 << jan1 << mar31
        << QStringLiteral(" and (b.fchalta<'20240401' and "
                          "(isnull(b.ultmov,'')<>'B' or b.ultfchmov>='20240101'))");
    // An open end leaves only the lower bound.
    QTest::newRow("Bajas from a date on")
        << 5 << jan1 << none << bajas + QStringLiteral(" and (b.ultfchmov>='20240101')");
    // An open start leaves only the upper bound.
    QTest::newRow("Todos up to a date")
        << 6 << none << mar31 << QStringLiteral(" and (b.fchalta<'20240401')");
    // Start and end on the same day give the range from '20240101' up to '20240102'.
    QTest::newRow("a one-day period") << 3 << jan1 << jan1
                                      << altas + QStringLiteral(" and (b.fchalta>='20240101' and "
                                                                "b.fchalta<'20240102')");
    QTest::newRow("no dates: Altas as it was") << 3 << none << none << altas;
    QTest::newRow("no dates: Bajas") << 5 << none << none << bajas;
    QTest::newRow("no dates: Todos") << 6 << none << none << QString();
    // The period is disabled for these statuses: dates left in the entries do nothing.
    QTest::newRow("Vigentes ignores the dates") << 1 << jan1 << mar31 << kVigentes;
    QTest::newRow("Historico ignores the dates")
        << 2 << jan1 << mar31 << QStringLiteral(" and (b.ultmov='B' or b.activo='N')");
    QTest::newRow("Solicitudes ignores the dates") << 4 << jan1 << mar31 << QString();
}

void TestFilterConditions::periodClauses()
{
    QFETCH(int, status);
    QFETCH(QDate, desde);
    QFETCH(QDate, hasta);
    QFETCH(QString, clauses);
    // The same expectation is then checked through ReportDefinition, so setStatus and setPeriod
    // must lead CrearCond to the same text.
    QCOMPARE(windows::filterText(kEmpresa, QStringLiteral("1,0,3,0,0,0"), status, {},
                                 windows::Period{desde, hasta}),
             kBase + clauses);

    // The main window hands the period over only while it is enabled.
    ReportDefinition def;
    prepare(def);
    def.setStatus(status);
    def.setPeriod({desde, hasta});
    QCOMPARE(def.CrearCond(kEmpresa), kBase + clauses);
}

void TestFilterConditions::periodTexts_data()
{
    QTest::addColumn<QString>("desde");
    QTest::addColumn<QString>("hasta");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message"); // empty: accepted

    QTest::newRow("both dates") << "01/01/2024"
                                << "31/03/2024" << QDate(2024, 1, 1) << QDate(2024, 3, 31)
                                << QString();
    // Two-digit years 49 and 50 become 2049 and 1950, so the end falls before the start, and the
    // message shows four-digit years.
    QTest::newRow("two-digit years") << "01/01/49"
                                     << "31/03/50" << QDate(2049, 1, 1) << QDate(1950, 3, 31)
                                     << QStringLiteral("La fecha final del periodo (31/03/1950) es "
                                                       "anterior a la inicial (01/01/2049)");
    // What an empty masked date entry reads as.
    QTest::newRow("entries left empty") << "//"
                                        << "" << QDate() << QDate() << QString();
    QTest::newRow("same day") << "15/02/2024"
                              << "15/02/2024" << QDate(2024, 2, 15) << QDate(2024, 2, 15)
                              << QString();
    QTest::newRow("end before start") << "01/04/2024"
                                      << "31/03/2024" << QDate() << QDate()
                                      << QStringLiteral("La fecha final del periodo (31/03/2024) "
                                                        "es anterior a la inicial (01/04/2024)");
    QTest::newRow("start not a date")
        << "31/02/2024"
        << "" << QDate() << QDate()
        << QStringLiteral("La fecha inicial del periodo (31/02/2024) no es una fecha válida");
    QTest::newRow("end half typed")
        << ""
        << "12/0/" << QDate() << QDate()
        << QStringLiteral("La fecha final del periodo (12/0/) no es una fecha válida");
}

void TestFilterConditions::periodTexts()
{
    QFETCH(QString, desde);
    QFETCH(QString, hasta);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    // Pre-filling the period lets the test see that a refused reading leaves it unchanged.
    windows::Period period{QDate(1999, 9, 9), QDate(1999, 9, 9)};
    const windows::Period before = period;
    QCOMPARE(windows::readPeriod(desde, hasta, &period), message);
    if (message.isEmpty())
        QCOMPARE(period, (windows::Period{from, to}));
    else
        QCOMPARE(period, before); // a refused period changes nothing
}

void TestFilterConditions::clerkSteps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("conditions"); // what follows base and status clause

    // The typed 100 becomes 100.0000 in the SQL, and the date 01/01/2008 becomes '20080101'.
    const QStringList codigo = {QStringLiteral("pick a.Codigo"), QStringLiteral("op >="),
                                QStringLiteral("value 100")};
    const QStringList fecha = {QStringLiteral("pick b.fchalta"), QStringLiteral("op <"),
                               QStringLiteral("date 01/01/2008")};
    const QString example = QStringLiteral(" And (a.Codigo>=100.0000 and b.fchalta<'20080101')");

    QTest::newRow("Y que then Terminar")
        << (codigo + QStringList{QStringLiteral("Y que")} + fecha + QStringList{"Terminar"})
        << example;
    // The first finished row is joined with "and" when the second is completed.
    QTest::newRow("Terminar then Terminar")
        << (codigo + QStringList{"Terminar"} + fecha + QStringList{"Terminar"}) << example;
    QTest::newRow("last connector O que dropped")
        << (codigo + QStringList{QStringLiteral("Y que")} + fecha + QStringList{"O que"})
        << QStringLiteral(" And (a.Codigo>=100.0000 and b.fchalta<'20080101')");
    QTest::newRow("deleting the second of two rows removes the first's O que")
        << (codigo + QStringList{QStringLiteral("O que")} + fecha +
            QStringList{"Terminar", QStringLiteral("del 1")})
        << QStringLiteral(" And (a.Codigo>=100.0000)");
    QTest::newRow("deleting the middle of three keeps both connectors")
        << (codigo + QStringList{QStringLiteral("Y que")} + fecha +
            QStringList{QStringLiteral("O que"), QStringLiteral("pick a.centro"),
                        QStringLiteral("op ="), QStringLiteral("value  A01 "), "Terminar",
                        QStringLiteral("del 1")})
        << QStringLiteral(" And (a.Codigo>=100.0000 and a.centro='A01')");
    QTest::newRow("deleting the only row leaves no conditions")
        << (codigo + QStringList{QStringLiteral("Y que"), QStringLiteral("del 0")}) << QString();
    QTest::newRow("deleting on an empty list does nothing")
        << QStringList{QStringLiteral("del 0")} << QString();
    QTest::newRow("number typed as 25")
        << QStringList{QStringLiteral("pick a.dudivaisor"), QStringLiteral("op ="),
                       QStringLiteral("value 25"), "Terminar"}
        << QStringLiteral(" And (a.dudivaisor=25.0000)");
    QTest::newRow("untouched number")
        << QStringList{QStringLiteral("pick a.Codigo"), QStringLiteral("op <>"), "Terminar"}
        << QStringLiteral(" And (a.Codigo<>0.0000)");
    QTest::newRow("date left empty")
        << QStringList{QStringLiteral("pick b.fchalta"), QStringLiteral("op ="), "Terminar"}
        << QStringLiteral(" And (b.fchalta='')");
    QTest::newRow("quote in a typed value is doubled")
        << QStringList{QStringLiteral("pick a.centro"), QStringLiteral("op ="),
                       QStringLiteral("value O'B') or 1=1 --"), "Terminar"}
        << QStringLiteral(" And (a.centro='O''B'') or 1=1 --')");
}

void TestFilterConditions::clerkSteps()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, conditions);

    ReportDefinition def;
    prepare(def);
    play(def, steps);
    // No status is set here, so the default status must produce the Vigentes clause.
    QString expected = kBase + kVigentes + conditions;
    // When the last row still ends with a connector, the expected text is trimmed, as in the
    // dangling "or" case of filterTextFromRows.
    if (!def.conditions().isEmpty() &&
        ConditionList::endsWithConnector(def.conditions().rows().last()))
        expected = expected.trimmed();
    QCOMPARE(def.CrearCond(kEmpresa), expected);
}

void TestFilterConditions::conditionRows_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown"); // column 1 of every row
    QTest::addColumn<QStringList>("sql");   // column 2 of every row

    const QStringList codigo = {QStringLiteral("pick a.Codigo"), QStringLiteral("op ="),
                                QStringLiteral("value 1")};
    const QStringList dudi = {QStringLiteral("pick a.dudivaisor"), QStringLiteral("op >"),
                              QStringLiteral("value 2")};
    QTest::newRow("Terminar") << (codigo + QStringList{"Terminar"})
                              << QStringList{"a.Codigo=1.0000"} << QStringList{"a.Codigo=1.0000"};
    QTest::newRow("Y que") << (codigo + QStringList{"Y que"})
                           << QStringList{"a.Codigo=1.0000 Y que "}
                           << QStringList{"a.Codigo=1.0000 and "};
    QTest::newRow("O que") << (codigo + QStringList{"O que"})
                           << QStringList{"a.Codigo=1.0000 O que "}
                           << QStringList{"a.Codigo=1.0000 or "};
    QTest::newRow("joined") << (codigo + QStringList{"Terminar"} + dudi + QStringList{"Terminar"})
                            << QStringList{"a.Codigo=1.0000 Y que", "a.dudivaisor>2.0000"}
                            << QStringList{"a.Codigo=1.0000 and ", "a.dudivaisor>2.0000"};
    QTest::newRow("and removed on deletion")
        << (codigo + QStringList{"Y que"} + dudi + QStringList{"Terminar", "del 1"})
        << QStringList{"a.Codigo=1.0000 "} << QStringList{"a.Codigo=1.0000 "};
    QTest::newRow("or removed on deletion")
        << (codigo + QStringList{"O que"} + dudi + QStringList{"Terminar", "del 1"})
        << QStringList{"a.Codigo=1.0000 "} << QStringList{"a.Codigo=1.0000"};
    QTest::newRow("deleting the first row keeps the last's connector check")
        << (codigo + QStringList{"Y que"} + dudi + QStringList{"O que", "del 0"})
        << QStringList{"a.dudivaisor>2.0000 "} << QStringList{"a.dudivaisor>2.0000"};
    QTest::newRow("a row after a removed connector is joined again")
        << (codigo + QStringList{"O que"} + dudi + QStringList{"Terminar", "del 1"} + dudi +
            QStringList{"Terminar"})
        << QStringList{"a.Codigo=1.0000 Y que", "a.dudivaisor>2.0000"}
        << QStringList{"a.Codigo=1.0000 and ", "a.dudivaisor>2.0000"};
}

void TestFilterConditions::conditionRows()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, sql);

    ReportDefinition def;
    prepare(def);
    play(def, steps);
    QStringList gotShown;
    QStringList gotSql;
    for (const ConditionRow& row : def.conditions().rows()) {
        gotShown.append(row.formula);
        gotSql.append(row.formulaSql);
    }
    QCOMPARE(gotShown, shown);
    QCOMPARE(gotSql, sql);
}

void TestFilterConditions::fragments_data()
{
    QTest::addColumn<QString>("campoDb");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    // Text values are trimmed and single-quoted; the type codes are C for text, N for number and D
    // for date.
    QTest::newRow("text trimmed") << "centro"
                                  << "C"
                                  << "="
                                  << "  A01   " << QDate() << "centro='A01'";
    QTest::newRow("text empty") << "centro"
                                << "C"
                                << "<>"
                                << "" << QDate() << "centro<>''";
    QTest::newRow("text with quotes") << "a.centro"
                                      << "C"
                                      << "="
                                      << "'x''" << QDate() << "a.centro='''x'''''";
    // Numbers are written with four decimals.
    QTest::newRow("number") << "a.Codigo"
                            << "N"
                            << ">="
                            << "100" << QDate() << "a.Codigo>=100.0000";
    QTest::newRow("number eight digits") << "a.Codigo"
                                         << "N"
                                         << "<="
                                         << "99999999" << QDate() << "a.Codigo<=99999999.0000";
    QTest::newRow("number from a mask with blanks") << "Codigo"
                                                    << "N"
                                                    << "="
                                                    << " 25     " << QDate() << "Codigo=25.0000";
    QTest::newRow("number not a number") << "Codigo"
                                         << "N"
                                         << "="
                                         << "abc" << QDate() << "Codigo=0.0000";
    QTest::newRow("date") << "a.fchalta"
                          << "D"
                          << "<"
                          << "" << QDate(2008, 1, 31) << "a.fchalta<'20080131'";
    QTest::newRow("date empty") << "fchalta"
                                << "D"
                                << "="
                                << "" << QDate() << "fchalta=''";
}

void TestFilterConditions::fragments()
{
    QFETCH(QString, campoDb);
    QFETCH(QString, tipo);
    QFETCH(QString, op);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(ConditionBuilder::fragment(campoDb, tipo, op, typed, date), expected);
}

void TestFilterConditions::numberShownAsPicture()
{
    // The optional last argument receives the shown form. Numbers are right-aligned to 14
    // characters, so "25.0000" gets seven leading blanks, and dates are shown as dd/MM/yyyy.
    QString shown;
    ConditionBuilder::fragment(QStringLiteral("a.Codigo"), QStringLiteral("N"), QStringLiteral("="),
                               QStringLiteral("25"), {}, &shown);
    QCOMPARE(shown, QStringLiteral("       25.0000"));
    QCOMPARE(shown.size(), 14);

    ConditionBuilder::fragment(QStringLiteral("a.fchalta"), QStringLiteral("D"),
                               QStringLiteral("="), {}, QDate(2026, 3, 9), &shown);
    QCOMPARE(shown, QStringLiteral("09/03/2026"));
}

void TestFilterConditions::incompleteConditions()
{
    ReportDefinition def;
    prepare(def);

    // A connector without an operator adds nothing.
    def.builder().pickField(def.filterFields().at(0));
    QCOMPARE(def.complete(Connector::Terminar), ReportDefinition::Outcome::NoOperator);
    QVERIFY(def.conditions().isEmpty());

    // An operator without a picked field is refused but still shown.
    ReportDefinition fresh;
    prepare(fresh);
    // Without a field, setOperator returns false but still keeps the operator, and the groups stay
    // disabled.
    QVERIFY(!fresh.builder().setOperator(QStringLiteral(">")));
    QCOMPARE(fresh.builder().operacion(), QStringLiteral(">"));
    QVERIFY(!fresh.builder().groupsEnabled());
    // ... and a connector then adds nothing; the operator stays.
    QCOMPARE(fresh.complete(Connector::YQue), ReportDefinition::Outcome::NoField);
    QVERIFY(fresh.conditions().isEmpty());
    QCOMPARE(fresh.builder().operacion(), QStringLiteral(">"));
}

// After a completed row, the builder clears field, type, shown name, operator and typed value,
// keeps the date and enables the groups again.
void TestFilterConditions::constructionClearedButDateKept()
{
    ReportDefinition def;
    prepare(def);
    play(def, {QStringLiteral("pick b.fchalta"), QStringLiteral("op <"),
               QStringLiteral("date 31/01/2008")});
    QCOMPARE(def.builder().entry(), ConditionBuilder::Entry::Date);
    // Picking another field keeps the operator.
    play(def, {QStringLiteral("pick a.Codigo")});
    QCOMPARE(def.builder().operacion(), QStringLiteral("<"));
    QCOMPARE(def.builder().entry(), ConditionBuilder::Entry::Number);
    // A number entry starts with the typed value "0", while the text entry below starts empty.
    QCOMPARE(def.builder().typedValue(), QStringLiteral("0"));
    play(def, {QStringLiteral("pick a.centro")});
    QCOMPARE(def.builder().typedValue(), QString());
    // Picking the date field again and finishing reuses the kept "<" and 31/01/2008, giving
    // b.fchalta<'20080131'.
    play(def, {QStringLiteral("pick b.fchalta"), QStringLiteral("Terminar")});

    const ConditionBuilder& b = def.builder();
    QVERIFY(b.cCampoSele().isEmpty());
    QVERIFY(b.cTipoCampo().isEmpty());
    QVERIFY(b.campoShown().isEmpty());
    QVERIFY(b.operacion().isEmpty());
    QVERIFY(b.typedValue().isEmpty());
    QCOMPARE(b.dateValue(), QDate(2008, 1, 31));
    QVERIFY(b.groupsEnabled());
    QCOMPARE(def.conditions().rows().last().formulaSql, QStringLiteral("b.fchalta<'20080131'"));
}

void TestFilterConditions::crearCondResetsImssFlag()
{
    base::XAppData data;
    data.aEmpresa = {QStringLiteral("   12"), QStringLiteral("Demo")};
    data.lAvi_Imss = true;
    ReportDefinition def;
    // This overload takes the company code from the first entry of aEmpresa and must clear
    // lAvi_Imss. Without prepare, no payrolls are set, so the list is all zeros.
    const QString text = def.CrearCond(data);
    QVERIFY(!data.lAvi_Imss);
    QVERIFY(
        text.startsWith(QStringLiteral(" Where m.empresa=   12 and (a.tiponom in (0,0,0,0,0,0))")));
}

QTEST_GUILESS_MAIN(TestFilterConditions)
#include "tst_filter_conditions.moc"
