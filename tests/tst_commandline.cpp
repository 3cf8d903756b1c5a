/*
 * Checks app::parseCommandLine. It turns the program's arguments into a CommandLine holding a
 * RunMode together with the user name, the SQL text, a print request and an error message. The
 * interactive, help, demo and SQL modes are driven from one table. Print mode has one test for
 * accepted values and defaults, and one table of refusals. Every refusal must give Invalid, with
 * an error that quotes the offending option or value.
 */
#include <QtTest>

#include "app/CommandLine.h"

using app::RunMode;

// Registers RunMode so it can be used as a QTest data column.
Q_DECLARE_METATYPE(app::RunMode)

class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modes_data();
    void modes();
    void printRequest();
    void printErrors_data();
    void printErrors();
};

void TestCommandLine::modes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("sqlText");

    QTest::newRow("no arguments") << QStringList{} << RunMode::Interactive << ""
                                  << "";
    QTest::newRow("user name") << QStringList{"PEDRO"} << RunMode::Interactive << "PEDRO"
                               << "";
    // Once the first argument is taken as a user name, the ones after it are ignored rather than
    // rejected.
    QTest::newRow("further arguments ignored")
        << QStringList{"ana", "--sql", "x"} << RunMode::Interactive << "ana"
        << "";
    QTest::newRow("user name with blank")
        << QStringList{"ana maria"} << RunMode::Interactive << "ana maria"
        << "";
    QTest::newRow("help") << QStringList{"--help"} << RunMode::Help << ""
                          << "";
    QTest::newRow("short help") << QStringList{"-h"} << RunMode::Help << ""
                                << "";
    QTest::newRow("demo") << QStringList{"--demo"} << RunMode::Demo << ""
                          << "";
    // --demo takes nothing after it, so any extra argument makes the line invalid.
    QTest::newRow("demo with extra") << QStringList{"--demo", "x"} << RunMode::Invalid << ""
                                     << "";
    QTest::newRow("sql") << QStringList{"--sql", "select 1 from empresas"} << RunMode::Sql << ""
                         << "select 1 from empresas";
    QTest::newRow("sql without text") << QStringList{"--sql"} << RunMode::Invalid << ""
                                      << "";
    // SQL text made only of blanks counts as missing.
    QTest::newRow("sql with blank text") << QStringList{"--sql", "  "} << RunMode::Invalid << ""
                                         << "";
    // Options are matched whole, so a known option followed by extra characters is unknown.
    QTest::newRow("unknown option") << QStringList{"--demo2"} << RunMode::Invalid << ""
                                    << "";
}

void TestCommandLine::modes()
{
    QFETCH(QStringList, arguments);
    QFETCH(RunMode, mode);
    QFETCH(QString, userName);
    QFETCH(QString, sqlText);
    const app::CommandLine parsed = app::parseCommandLine(arguments);
    QCOMPARE(parsed.mode, mode);
    QCOMPARE(parsed.userName, userName);
    QCOMPARE(parsed.sqlText, sqlText);
    // Every row checks that the error is empty exactly when the mode is not Invalid.
    QCOMPARE(parsed.error.isEmpty(), mode != RunMode::Invalid);
    // Only Interactive mode needs a display, so all the other modes can run without one.
    QCOMPARE(app::needsDisplay(mode), mode == RunMode::Interactive);
}

void TestCommandLine::printRequest()
{
    // Values are normalised on the way in. "pdf" becomes "PDF", the payroll list "1,3,3,6" loses
    // its repeat and keeps its first order as 1,3,6, and --orden may be repeated, with each value
    // kept in order.
    const app::CommandLine parsed = app::parseCommandLine(
        {"--imprimir", ".\\informes\\Lista.LST", "--empresa", "12", "--destino", "pdf", "--salida",
         "/tmp/lista.pdf", "--usuario", "ADMIN", "--nominas", "1,3,3,6", "--estatus", "2",
         "--orden", "Personales.01 Apellido paterno", "--orden", "Código del empleado"});
    QCOMPARE(parsed.mode, RunMode::Print);
    const app::PrintRequest& print = parsed.print;
    QCOMPARE(print.layout, QStringLiteral(".\\informes\\Lista.LST"));
    QCOMPARE(print.empresa, 12);
    QCOMPARE(print.destino, QStringLiteral("PDF"));
    QCOMPARE(print.salida, QStringLiteral("/tmp/lista.pdf"));
    QCOMPARE(print.usuario, QStringLiteral("ADMIN"));
    QCOMPARE(print.nominas, (QList<int>{1, 3, 6}));
    QCOMPARE(print.estatus, 2);
    QCOMPARE(print.orden, (QStringList{"Personales.01 Apellido paterno", "Código del empleado"}));

    // Only --imprimir, --destino and --empresa are required; the options left out take the
    // defaults checked below.
    const app::CommandLine minimal =
        app::parseCommandLine({"--imprimir", "Gafete.GAF", "--destino", "PRN", "--empresa", "1"});
    QCOMPARE(minimal.mode, RunMode::Print);
    QVERIFY(minimal.print.nominas.isEmpty());
    QCOMPARE(minimal.print.estatus, 0);
    QVERIFY(minimal.print.salida.isEmpty());
    QVERIFY(minimal.print.desde.isNull() && minimal.print.hasta.isNull());

    const app::CommandLine period =
        app::parseCommandLine({"--imprimir", "L.LST", "--destino", "PDF", "--empresa", "1",
                               "--estatus", "5", "--desde", "01/02/2025", "--hasta", "28/02/25"});
    QCOMPARE(period.mode, RunMode::Print);
    QCOMPARE(period.print.desde, QDate(2025, 2, 1));
    QCOMPARE(period.print.hasta, QDate(2025, 2, 28));

    const app::CommandLine firstLabel = app::parseCommandLine(
        {"--imprimir", "G.GAF", "--destino", "PDF", "--empresa", "1", "--desde-etiqueta", "4"});
    QCOMPARE(firstLabel.mode, RunMode::Print);
    QCOMPARE(firstLabel.print.desdeEtiqueta, 4);
    // The check for 0 uses the minimal request, which never gave the option.
    QCOMPARE(minimal.print.desdeEtiqueta, 0);
    // The usage text lists the option together with its value.
    QVERIFY(app::commandLineUsage().contains("[--desde-etiqueta N]"));
}

void TestCommandLine::printErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("mentions");

    // A valid print request; each row below adds one bad piece to it, so the error can only be
    // about that piece.
    const QStringList base{"--imprimir", "L.LST", "--empresa", "1", "--destino", "PDF"};
    QTest::newRow("no layout") << QStringList{"--imprimir"} << "--imprimir";
    QTest::newRow("missing company")
        << QStringList{"--imprimir", "L.LST", "--destino", "PDF"} << "--empresa";
    QTest::newRow("missing target")
        << QStringList{"--imprimir", "L.LST", "--empresa", "1"} << "--destino";
    QTest::newRow("company not a number")
        << QStringList{"--imprimir", "L.LST", "--empresa", "uno", "--destino", "PDF"} << "uno";
    // The company number must be positive, so 0 is refused even though it is a number.
    QTest::newRow("company zero") << QStringList{"--imprimir", "L.LST",     "--empresa",
                                                 "0",          "--destino", "PDF"}
                                  << "--empresa";
    QTest::newRow("unknown target")
        << QStringList{"--imprimir", "L.LST", "--empresa", "1", "--destino", "DOC"} << "DOC";
    // The error quotes the whole list as typed, not only the bad type.
    QTest::newRow("payroll type 7") << base + QStringList{"--nominas", "1,7"} << "1,7";
    QTest::newRow("payroll list with gap") << base + QStringList{"--nominas", "1,,2"} << "1,,2";
    QTest::newRow("status out of range") << base + QStringList{"--estatus", "9"} << "9";
    // An option in the place of a value is not taken as the value; the option left without one is
    // named.
    QTest::newRow("value missing before option")
        << base + QStringList{"--salida", "--orden", "x"} << "--salida";
    QTest::newRow("value missing at end") << base + QStringList{"--orden"} << "--orden";
    // A second --empresa is refused, unlike --orden, which printRequest repeats.
    QTest::newRow("option given twice") << base + QStringList{"--empresa", "2"} << "--empresa";
    QTest::newRow("unknown option") << base + QStringList{"--copias", "2"} << "--copias";
    QTest::newRow("stray argument") << base + QStringList{"suelto"} << "suelto";
    QTest::newRow("first label zero")
        << base + QStringList{"--desde-etiqueta", "0"} << "--desde-etiqueta debe ser";
    QTest::newRow("first label not a number")
        << base + QStringList{"--desde-etiqueta", "a"} << "--desde-etiqueta debe ser";
    const QStringList bajas = base + QStringList{"--estatus", "5"};
    QTest::newRow("period end before its start")
        << bajas + QStringList{"--desde", "01/03/2025", "--hasta", "28/02/2025"} << "anterior";
    // A date that does not exist is refused, and the text is quoted as typed.
    QTest::newRow("period date that is none")
        << bajas + QStringList{"--desde", "30/02/2025"} << "30/02/2025";
    // A period given without a status is refused, and the message points to --estatus 3.
    QTest::newRow("period with Vigentes")
        << base + QStringList{"--desde", "01/03/2025"} << "--estatus 3";
}

void TestCommandLine::printErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, mentions);
    const app::CommandLine parsed = app::parseCommandLine(arguments);
    QCOMPARE(parsed.mode, RunMode::Invalid);
    // Shows the actual error as the failure text when it lacks the expected words.
    QVERIFY2(parsed.error.contains(mentions), qPrintable(parsed.error));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
