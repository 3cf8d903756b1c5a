/*
 * Tests the report expression language: ExpressionCompiler turns expressions and text templates
 * into objects that evaluate against an EvalContext. The context holds the symbol table's values,
 * the Aggregates totals and the current page number. init refills m_symbols before every test.
 * Each test compiles through one compiler bound to those symbols and one Aggregates instance, then
 * evaluates. Problems gather in compiler.problems(), and failures show up as marks such as
 * #¡Error! in the result text. Totals tests feed records by redefining fields and calling
 * accumulate, with startGroup at each group break. The static helpers are also checked:
 * checkSyntax, referencedNames, formatNumber, formatDate and valueFromDeclared.
 */
#include <QtTest>

#include "engine/Aggregates.h"
#include "engine/Expression.h"
#include "engine/Symbols.h"
#include "engine/Value.h"

using namespace engine;

class TestEngineExpression final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void expressions_data();
    void expressions();
    void templates_data();
    void templates();
    void syntaxErrorsBecomeMarks_data();
    void syntaxErrorsBecomeMarks();
    void undeclaredNameIsReportedOnce();
    void totalsRunPerRecord();
    void scopedTotals_data();
    void scopedTotals();
    void scopeMustBeAConstantScope_data();
    void scopeMustBeAConstantScope();
    void loneFormatKeepsItsNumber();
    void everyFunctionHasHelp();
    void numberAndDateFormats_data();
    void numberAndDateFormats();
    void datePatterns_data();
    void datePatterns();
    void declaredTextsBecomeTypedValues_data();
    void declaredTextsBecomeTypedValues();
    void referencedNames_data();
    void referencedNames();

private:
    // Rebuilt in init, so rows that redefine fields, as scopedTotals and totalsRunPerRecord do,
    // never leak into the next test.
    SymbolTable m_symbols;
};

void TestEngineExpression::init()
{
    m_symbols = SymbolTable();
    using K = SymbolTable::Kind;
    // Names keep their table prefix, number, blanks, dots, accents and parentheses, and the
    // expressions must quote them exactly in brackets.
    m_symbols.define(K::Field, QStringLiteral("Personales.01 Apellido paterno"),
                     QStringLiteral("Pérez"), ValueType::Text);
    m_symbols.define(K::Field, QStringLiteral("Personales.03 Nombre(s)"),
                     QStringLiteral("  Ana María "), ValueType::Text);
    m_symbols.define(K::Field, QStringLiteral("Generales.22 Cuota diaria"),
                     QStringLiteral("1234.5"), ValueType::Number);
    m_symbols.define(K::Field, QStringLiteral("Generales.08 Fecha de alta"),
                     QStringLiteral("2021-03-07"), ValueType::Date);
    m_symbols.define(K::Variable, QStringLiteral("Empresa.Nombre"),
                     QStringLiteral("Aceros del Norte"), ValueType::Text);
    m_symbols.define(K::Field, QStringLiteral("Generales.02 Numero de empleado"),
                     QStringLiteral("42"), ValueType::Number);
}

void TestEngineExpression::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("field with blanks, dot, accent") << "[Personales.01 Apellido paterno]"
                                                    << "Pérez";
    QTest::newRow("parentheses in a name") << "Trim([Personales.03 Nombre(s)])"
                                           << "Ana María";
    QTest::newRow("text join with +")
        << "[Personales.01 Apellido paterno] + \", \" + Trim([Personales.03 Nombre(s)])"
        << "Pérez, Ana María";
    // 1234.5 x 30 = 37035, printed without decimals.
    QTest::newRow("number arithmetic") << "[Generales.22 Cuota diaria] * 30"
                                       << "37035";
    // Multiplication and division first: 1 + 6 − 2 = 5.
    QTest::newRow("precedence") << "1 + 2 * 3 - 4 / 2"
                                << "5";
    QTest::newRow("parentheses") << "(1 + 2) * 3"
                                 << "9";
    // The minus binds to the reference before the addition: −42 + 2 = −40.
    QTest::newRow("unary minus") << "-[Generales.02 Numero de empleado] + 2"
                                 << "-40";
    QTest::newRow("division by zero is a mark") << "10 / 0"
                                                << "#¡División entre cero!";
    QTest::newRow("Upper") << "Upper([Personales.01 Apellido paterno])"
                           << "PÉREZ";
    QTest::newRow("Lower") << "Lower(\"ABC\")"
                           << "abc";
    QTest::newRow("Left") << "Left(\"Tabulario\", 3)"
                          << "Tab";
    QTest::newRow("Right") << "Right(\"Tabulario\", 4)"
                           << "ario";
    QTest::newRow("Mid counts from 1") << "Mid(\"Tabulario\", 2, 3)"
                                       << "abu";
    QTest::newRow("Mid to the end") << "Mid(\"Tabulario\", 7)"
                                    << "rio";
    QTest::newRow("Left beyond the end") << "Left(\"ab\", 10)"
                                         << "ab";
    QTest::newRow("Len") << "Len([Personales.01 Apellido paterno])"
                         << "5";
    QTest::newRow("If true") << "If([Generales.22 Cuota diaria] > 1000, \"alta\", \"baja\")"
                             << "alta";
    QTest::newRow("If false") << "If([Generales.22 Cuota diaria] < 1000, \"alta\", \"baja\")"
                              << "baja";
    QTest::newRow("If without else") << "If(0, \"x\")"
                                     << "";
    QTest::newRow("text comparison ignores case") << "If(\"abc\" = \"ABC\", \"sí\", \"no\")"
                                                  << "sí";
    QTest::newRow("<> and And/Or") << "If(1 <> 2 And (0 Or 1), \"ok\", \"no\")"
                                   << "ok";
    QTest::newRow("Not") << "If(Not 0, \"ok\", \"no\")"
                         << "ok";
    QTest::newRow("Str with decimals") << "Str([Generales.22 Cuota diaria], 2)"
                                       << "1234.50";
    QTest::newRow("Str plain") << "Str(3.0)"
                               << "3";
    // Val reads the leading digits and ignores the rest: 12 + 1 = 13.
    QTest::newRow("Val") << "Val(\"12abc\") + 1"
                         << "13";
    // Truncation toward zero: 35 + (−2) = 33; a floor would give 32.
    QTest::newRow("Int truncates") << "Int(35.9) + Int(-2.5)"
                                   << "33";
    // 2.35 + 8 = 10.35.
    QTest::newRow("Round") << "Round(2.345, 2) + Round(7.5)"
                           << "10.35";
    // The date text is day first, so 1 March 2021 minus 7 March 2021 is −6 days; −6 / 7 truncates
    // to 0.
    QTest::newRow("days between dates")
        << "Int((Date(\"01/03/2021\") - [Generales.08 Fecha de alta]) / 7)"
        << "0";
    QTest::newRow("Format number") << "Format([Generales.22 Cuota diaria], \"$#,##0.00\")"
                                   << "$1,234.50";
    QTest::newRow("Format date") << "Format([Generales.08 Fecha de alta], \"dd/mm/yyyy\")"
                                 << "07/03/2021";
    QTest::newRow("date default format") << "[Generales.08 Fecha de alta]"
                                         << "07/03/2021";
    // Adding a number to a date adds days: 7 March plus 30 is 6 April.
    QTest::newRow("date plus days") << "[Generales.08 Fecha de alta] + 30"
                                    << "06/04/2021";
    // A two-digit year 49 is read as 2049.
    QTest::newRow("Date of a text") << "Date(\"31/12/49\")"
                                    << "31/12/2049";
    QTest::newRow("doubled quote in a string") << "\"di \"\"hola\"\"\""
                                               << "di \"hola\"";
    QTest::newRow("single quotes") << "'a' & 'b'"
                                   << "ab";
    QTest::newRow("function names ignore case") << "UPPER(lower(\"Ab\"))"
                                                << "AB";
    // Page() returns the page number given as the EvalContext's third member, 3 in this test.
    QTest::newRow("Page") << "Page()"
                          << "3";
    QTest::newRow("variable") << "[Empresa.Nombre]"
                              << "Aceros del Norte";
    // Left to right: 10 − 2 + 3 = 11, then & "x" & 1 gives 11x1.
    QTest::newRow("mixed chain runs left to right") << "10 - 2 + 3 & \"x\" & 1"
                                                    << "11x1";
    // Once 1 And 0 is false, 1/0 is never evaluated, so no division mark reaches the result.
    QTest::newRow("And chain stops at the first false") << "If(1 And 0 And 1/0, \"s\", \"n\")"
                                                        << "n";
    // Long flat chains are legitimate and are worked out in a loop.
    QTest::newRow("sum of 60,000 terms") << "1" + QStringLiteral(" + 1").repeated(59999) << "60000";
    QTest::newRow("join of 30,000 texts")
        << "Len(\"a\"" + QStringLiteral(" & \"a\"").repeated(29999) + ")"
        << "30000";
    // 150 levels are accepted; the 10,000-level case in syntaxErrorsBecomeMarks is refused.
    QTest::newRow("nesting within the limit")
        << QString(150, u'(') + u'7' + QString(150, u')') << "7";
    // An out-of-range date gives a mark rather than a wrapped or invalid date.
    QTest::newRow("date plus a huge number") << "Today() + 100000000000000000000"
                                             << "#¡Fecha fuera de rango!";
    QTest::newRow("date minus a huge number")
        << "[Generales.08 Fecha de alta] - 100000000000000000000"
        << "#¡Fecha fuera de rango!";
    // A count larger than the text returns the whole text.
    QTest::newRow("Left with a huge count") << "Left(\"abc\", 100000000000000000000)"
                                            << "abc";
}

void TestEngineExpression::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    const Expression compiled = compiler.compile(expression);
    QVERIFY2(compiler.problems().isEmpty(), qPrintable(compiler.problems().join('\n')));
    // The compiler has already registered any aggregates in `aggregates`; the context shares them
    // and sets the page to 3.
    EvalContext context{&m_symbols.values(), &aggregates, 3};
    QCOMPARE(compiled.evaluate(context).toText(), expected);
}

void TestEngineExpression::templates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain text") << "Listado de personal"
                                << "Listado de personal";
    QTest::newRow("reference inside text") << "Empresa: [Empresa.Nombre]."
                                           << "Empresa: Aceros del Norte.";
    // PageCount() is not known while the page is drawn, so the template yields kPageCountMark in
    // its place.
    QTest::newRow("expression in braces")
        << "Página {Page()} de {PageCount()}" << QStringLiteral("Página 3 de ") + kPageCountMark;
    // Doubled [ and doubled braces each collapse to one, while the ]] outside a reference passes
    // unchanged.
    QTest::newRow("escaped brackets") << "[[x]] {{y}}"
                                      << "[x]] {y}";
    QTest::newRow("expression with a reference") << "{Upper([Personales.01 Apellido paterno])}!"
                                                 << "PÉREZ!";
    QTest::newRow("empty") << ""
                           << "";
}

void TestEngineExpression::templates()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    const TextTemplate compiled = compiler.compileTemplate(text);
    QVERIFY2(compiler.problems().isEmpty(), qPrintable(compiler.problems().join('\n')));
    EvalContext context{&m_symbols.values(), &aggregates, 3};
    QCOMPARE(compiled.evaluate(context), expected);
}

void TestEngineExpression::syntaxErrorsBecomeMarks_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<QString>("problemPart");
    QTest::newRow("unclosed bracket") << "[Empresa.Nombre" << false << "falta «]»";
    QTest::newRow("unknown function") << "Foo(1)" << false << "función desconocida «Foo»";
    QTest::newRow("wrong argument count") << "Left(\"a\")" << false << "Left lleva 2 argumento(s)";
    QTest::newRow("dangling operator") << "1 +" << false << "falta un valor";
    QTest::newRow("unclosed string") << "\"abc" << false << "comilla";
    QTest::newRow("unclosed parenthesis") << "(1 + 2" << false << "falta «)»";
    QTest::newRow("trailing junk") << "1 2" << false << "no se esperaba «2»";
    QTest::newRow("unclosed brace in text") << "Total {Count()" << true << "falta «}»";
    QTest::newRow("unclosed bracket in text") << "Hola [Empresa.Nombre" << true << "falta «]»";
    // Deeper than any layout needs: refused with a message, never a crashed program.
    const QString nested = QStringLiteral("anidada a demasiada profundidad");
    // 10,000 nested parentheses must give a message, not exhaust the stack.
    QTest::newRow("10,000 parentheses")
        << QString(10000, u'(') + u'1' + QString(10000, u')') << false << nested;
    QTest::newRow("deep function calls")
        << QStringLiteral("Upper(").repeated(5000) + "\"a\"" + QString(5000, u')') << false
        << nested;
    QTest::newRow("deep Not") << QStringLiteral("Not ").repeated(5000) + "1" << false << nested;
    QTest::newRow("deep signs") << QStringLiteral("-+").repeated(5000) + "1" << false << nested;
    QTest::newRow("deep braces in text")
        << "Total {" + QString(10000, u'(') + u'1' + QString(10000, u')') + "}" << true << nested;
}

void TestEngineExpression::syntaxErrorsBecomeMarks()
{
    QFETCH(QString, expression);
    QFETCH(bool, isTemplate);
    QFETCH(QString, problemPart);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    // Whichever compile path is used, a syntax error evaluates to the same #¡Error! mark.
    const QString shown = isTemplate ? compiler.compileTemplate(expression).evaluate(context)
                                     : compiler.compile(expression).evaluate(context).toText();
    QCOMPARE(shown, QStringLiteral("#¡Error!"));
    // Exactly one problem per bad input, so errors are not repeated per token.
    QCOMPARE(compiler.problems().size(), 1);
    QVERIFY2(compiler.problems()[0].contains(problemPart), qPrintable(compiler.problems()[0]));
    // However long the expression, the clerk reads a message of a few lines.
    QVERIFY2(compiler.problems()[0].size() < 300, qPrintable(compiler.problems()[0].left(300)));
    // The static check, with no symbols or aggregates, must also refuse the input and say where.
    QString error;
    QVERIFY(!ExpressionCompiler::checkSyntax(expression, isTemplate, &error));
    QVERIFY(error.contains(QStringLiteral("posición")));
}

void TestEngineExpression::undeclaredNameIsReportedOnce()
{
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    // The same undeclared name appears in a template and in a separate expression on one compiler.
    const TextTemplate a =
        compiler.compileTemplate(QStringLiteral("[Personales.99 No existe] y [Empresa.Nombre]"));
    const Expression b = compiler.compile(QStringLiteral("Upper([Personales.99 No existe])"));
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    QCOMPARE(a.evaluate(context), QStringLiteral("#¿Personales.99 No existe? y Aceros del Norte"));
    QCOMPARE(b.evaluate(context).toText(), QStringLiteral("#¿Personales.99 No existe?"));
    // Reported once for the compiler, though it was met twice.
    QCOMPARE(compiler.problems(),
             QStringList{QStringLiteral("Nombre no declarado: [Personales.99 No existe]")});
}

void TestEngineExpression::totalsRunPerRecord()
{
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    const Expression sum = compiler.compile(QStringLiteral("Sum([Generales.22 Cuota diaria])"));
    const Expression count = compiler.compile(QStringLiteral("Count()"));
    const Expression average =
        compiler.compile(QStringLiteral("Sum([Generales.22 Cuota diaria] * 2) / Count()"));
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    // Each pass redefines the field and accumulates one row; a text that is not a number still
    // counts as a row.
    for (const char* pay : {"100", "250.5", "not a number"}) {
        m_symbols.define(SymbolTable::Kind::Field, QStringLiteral("Generales.22 Cuota diaria"),
                         QString::fromLatin1(pay), ValueType::Number);
        aggregates.accumulate(context);
    }
    // 100 + 250.5; the third row adds nothing.
    QCOMPARE(sum.evaluate(context).toText(), QStringLiteral("350.5"));
    QCOMPARE(count.evaluate(context).toText(), QStringLiteral("3"));
    // Sum of doubled pay 701 divided by 3 rows, shown to ten decimals.
    QCOMPARE(average.evaluate(context).toText(), QStringLiteral("233.6666666667"));
}

// Six relatives' rows of three employees in two cost centres, fed the way the
// list paginator feeds them: a new centre starts the group's totals again. The
// totals are read after the last row, inside the second centre.
void TestEngineExpression::scopedTotals_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("expected");
    // Rows fed: three in centre 01, then three in centre 02 including the last one fed below, so
    // the report has 6 and the open group 3.
    QTest::newRow("rows of the report") << "Count()" << 0 << "6";
    QTest::newRow("rows of the band's group") << "Count()" << 1 << "3";
    QTest::newRow("rows of the report from a group band") << "Count(\"Informe\")" << 1 << "6";
    QTest::newRow("rows with a value") << "Count([Familiares.01 Nombre])" << 0 << "3";
    // Centre 02's pay: 80 + 80, the last row adding nothing; the whole report is 150.5 + 150.5 +
    // 150 + 80 + 80 = 611.
    QTest::newRow("sum of the group") << "Sum([Generales.22 Cuota diaria])" << 1 << "160";
    QTest::newRow("sum of the report by name")
        << "Sum([Generales.22 Cuota diaria], \"Informe\")" << 1 << "611";
    QTest::newRow("sum of the report by number")
        << "Sum([Generales.22 Cuota diaria], 0)" << 1 << "611";
    QTest::newRow("a row's group is the innermost")
        << "Sum([Generales.22 Cuota diaria], \"Grupo\")" << 0 << "160";
    // Only the ages 30 and 10 are present: (30 + 10) / 2 = 20.
    QTest::newRow("average of the values there are") << "Avg([Familiares.06 Edad])" << 0 << "20";
    QTest::newRow("smallest number") << "Min([Generales.22 Cuota diaria])" << 0 << "80";
    QTest::newRow("largest number of the group") << "Max([Familiares.06 Edad], 1)" << 0 << "10";
    QTest::newRow("largest number of the report from a group band")
        << "Max([Familiares.06 Edad], \"Informe\")" << 1 << "30";
    QTest::newRow("first text, without regard to case")
        << "Min([Familiares.01 Nombre])" << 0 << "Ana";
    QTest::newRow("latest date") << "Max([Generales.08 Fecha de alta])" << 0 << "01/06/2022";
    QTest::newRow("employees counted once")
        << "CountDistinct([Generales.02 Numero de empleado])" << 0 << "3";
    QTest::newRow("employees of the group")
        << "CountDistinct([Generales.02 Numero de empleado])" << 1 << "1";
    // Ana, Luis and " ANA ": the first and last differ only in case and blanks, giving 2.
    QTest::newRow("names differing in case and blanks are one")
        << "CountDistinct([Familiares.01 Nombre], \"Informe\")" << 1 << "2";
    // Count of a field counts only rows that have it: 160 / 2 = 80.
    QTest::newRow("in an expression")
        << "Sum([Generales.22 Cuota diaria]) / Count([Generales.22 Cuota diaria])" << 1 << "80";
}

void TestEngineExpression::scopedTotals()
{
    QFETCH(QString, expression);
    QFETCH(int, area);
    QFETCH(QString, expected);
    using K = SymbolTable::Kind;
    const QString centre = QStringLiteral("Generales.17 Centro de costos completo");
    const QString relative = QStringLiteral("Familiares.01 Nombre");
    const QString age = QStringLiteral("Familiares.06 Edad");
    m_symbols.define(K::Field, centre, QString(), ValueType::Text);
    m_symbols.define(K::Field, relative, QString(), ValueType::Text);
    m_symbols.define(K::Field, age, QString(), ValueType::Number);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    // The first member is the scope the band sits in: 0 reads report totals and 1 the group's, as
    // the rows show.
    compiler.setScope({area, 1});
    const Expression total = compiler.compile(expression);
    QVERIFY2(compiler.problems().isEmpty(), qPrintable(compiler.problems().join('\n')));
    struct Record
    {
        const char *centre, *code, *pay, *relative, *age, *hired;
    };
    const Record records[] = {
        {"01", "1", "150.5", "Ana", "30", "2020-01-01"},
        {"01", "1", "150.5", "Luis", "", "2020-01-01"},
        {"01", "2", "150", "", "", "2019-05-05"},
        {"02", "3", "80", " ANA ", "10", "2022-06-01"},
        {"02", "3", "80", "", "", "2022-06-01"},
    };
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    QString open;
    auto feed = [&](const Record& r) {
        m_symbols.define(K::Field, centre, QString::fromLatin1(r.centre), ValueType::Text);
        m_symbols.define(K::Field, QStringLiteral("Generales.02 Numero de empleado"),
                         QString::fromLatin1(r.code), ValueType::Number);
        m_symbols.define(K::Field, QStringLiteral("Generales.22 Cuota diaria"),
                         QString::fromLatin1(r.pay), ValueType::Number);
        m_symbols.define(K::Field, relative, QString::fromLatin1(r.relative), ValueType::Text);
        m_symbols.define(K::Field, age, QString::fromLatin1(r.age), ValueType::Number);
        m_symbols.define(K::Field, QStringLiteral("Generales.08 Fecha de alta"),
                         QString::fromLatin1(r.hired), ValueType::Date);
        // A new centre starts the group before its first row is accumulated, so that row counts in
        // the new group.
        if (open != QLatin1String(r.centre))
            aggregates.startGroup(1);
        open = QString::fromLatin1(r.centre);
        aggregates.accumulate(context);
    };
    for (const Record& r : records)
        feed(r);
    // A last row of the second centre without a pay: it counts as a row and
    // adds nothing.
    feed({"02", "3", "", "", "", "2022-06-01"});
    // Evaluated after the last row, while centre 02 is still open.
    QCOMPARE(total.evaluate(context).toText(), expected);
}

void TestEngineExpression::scopeMustBeAConstantScope_data()
{
    QTest::addColumn<QString>("expression");
    // Whether a syntax check, which knows no layout and so no group levels, refuses it too.
    QTest::addColumn<bool>("refusedWithoutLayout");
    QTest::newRow("unknown word") << "Sum([Generales.22 Cuota diaria], \"Página\")" << true;
    // Only the compiler, given a scope, knows group 2 does not exist; checkSyntax accepts it.
    QTest::newRow("group that does not exist") << "Sum([Generales.22 Cuota diaria], 2)" << false;
    QTest::newRow("not a whole number") << "Count([Generales.22 Cuota diaria], 0.5)" << true;
    QTest::newRow("not a constant") << "Sum([Generales.22 Cuota diaria], [Empresa.Nombre])"
                                    << true;
    QTest::newRow("too many arguments") << "Avg(1, 1, \"Informe\")" << true;
    // Every other case is refused both with and without a layout.
    QTest::newRow("beyond any group") << "Min([Generales.22 Cuota diaria], 255555555555)" << true;
    QTest::newRow("infinite group") << "Max([Generales.22 Cuota diaria], 1e400)" << true;
}

void TestEngineExpression::scopeMustBeAConstantScope()
{
    QFETCH(QString, expression);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    compiler.setScope({0, 1});
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    QCOMPARE(compiler.compile(expression).evaluate(context).toText(), QStringLiteral("#¡Error!"));
    QCOMPARE(compiler.problems().size(), 1);
    QFETCH(bool, refusedWithoutLayout);
    QString error;
    // checkSyntax returns true when it accepts, so its result must be the opposite of
    // refusedWithoutLayout.
    QCOMPARE(ExpressionCompiler::checkSyntax(expression, false, &error), !refusedWithoutLayout);
}

void TestEngineExpression::loneFormatKeepsItsNumber()
{
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    QString format;
    const TextTemplate formatted = compiler.compileTemplate(
        QStringLiteral("{Format([Generales.22 Cuota diaria], \"$#,##0.00\")}"));
    // A template that is only a Format call gives the raw number, with the pattern handed back
    // through `format`.
    const Value value = formatted.evaluateValue(context, &format);
    QCOMPARE(value.type, Value::Type::Number);
    QCOMPARE(value.number, 1234.5);
    QCOMPARE(format, QStringLiteral("$#,##0.00"));
    QCOMPARE(formatted.evaluate(context), QStringLiteral("$1,234.50"));
    // With text around it the template is text.
    format.clear();
    const TextTemplate labelled = compiler.compileTemplate(
        QStringLiteral("Cuota: {Format([Generales.22 Cuota diaria], \"0\")}"));
    // With text around the Format call the result is text and no pattern is handed back.
    QCOMPARE(labelled.evaluateValue(context, &format).type, Value::Type::Text);
    QVERIFY(format.isEmpty());
}

void TestEngineExpression::everyFunctionHasHelp()
{
    // The designer lists them: every function of the language, known by the
    // parser under its name, with its syntax and a line of help.
    const QList<FunctionHelp> functions = expressionFunctions();
    QStringList names;
    for (const FunctionHelp& f : functions) {
        names << f.name;
        QVERIFY2(f.syntax.startsWith(f.name + u'('), qPrintable(f.syntax));
        QVERIFY2(!f.help.isEmpty(), qPrintable(f.name));
        QString error;
        // A function that cannot take zero arguments must say so with an argument-count message
        // containing "lleva".
        if (!ExpressionCompiler::checkSyntax(f.name + QStringLiteral("()"), false, &error))
            QVERIFY2(error.contains(QStringLiteral("lleva")), qPrintable(error));
    }
    for (const char* aggregate : {"Count", "Sum", "Avg", "Min", "Max", "CountDistinct"})
        QVERIFY(names.contains(QLatin1String(aggregate)));
}

void TestEngineExpression::numberAndDateFormats_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no pattern") << 1234.5 << ""
                                << "1234.5";
    // Rounded to the nearest whole: 1234.5 gives 1235.
    QTest::newRow("integer") << 1234.5 << "0"
                             << "1235";
    QTest::newRow("thousands and decimals") << 1234567.891 << "#,##0.00"
                                            << "1,234,567.89";
    QTest::newRow("small number keeps its zero") << 0.5 << "#,##0.00"
                                                 << "0.50";
    QTest::newRow("negative") << -1234.5 << "#,##0.00"
                              << "-1,234.50";
    // −0.001 rounds to zero and is shown without a minus sign.
    QTest::newRow("negative rounding to zero") << -0.001 << "0.00"
                                               << "0.00";
    QTest::newRow("prefix and suffix") << 15.0 << "$ #,##0 MXN"
                                       << "$ 15 MXN";
    QTest::newRow("percent suffix") << 12.345 << "0.0 %"
                                    << "12.3 %";
    QTest::newRow("under a thousand") << 999.0 << "#,##0"
                                      << "999";
}

void TestEngineExpression::numberAndDateFormats()
{
    QFETCH(double, number);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatNumber(number, pattern), expected);
    // These date checks repeat for every number row; an empty pattern falls back to dd/mm/yyyy and
    // an invalid date gives empty text.
    QCOMPARE(formatDate(QDate(2024, 2, 9), QStringLiteral("dd/mm/yyyy")),
             QStringLiteral("09/02/2024"));
    QCOMPARE(formatDate(QDate(2024, 2, 9), QString()), QStringLiteral("09/02/2024"));
    QCOMPARE(formatDate(QDate(), QStringLiteral("dd/mm/yyyy")), QString());
}

void TestEngineExpression::datePatterns_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Alternating patterns: each is converted afresh, none reuses the last one.
    QTest::newRow("usual") << QDate(2024, 2, 9) << "dd/mm/yyyy" << "09/02/2024";
    // mm is the month here, and single d and yy drop the padding and the century.
    QTest::newRow("short") << QDate(2024, 2, 9) << "d/mm/yy" << "9/02/24";
    // Year 7 is padded to four digits.
    QTest::newRow("usual, early year") << QDate(7, 12, 31) << "dd/mm/yyyy" << "31/12/0007";
    QTest::newRow("dashes") << QDate(2024, 11, 30) << "dd-mm-yyyy" << "30-11-2024";
    // Capital DD and YYYY mean the same as lower case.
    QTest::newRow("capitals") << QDate(2024, 11, 30) << "DD/mm/YYYY" << "30/11/2024";
    // Quoted words are literal, and MMMM is the month name in Spanish.
    QTest::newRow("month name") << QDate(2024, 1, 5) << "d 'de' MMMM 'de' yyyy"
                                << "5 de enero de 2024";
}

void TestEngineExpression::datePatterns()
{
    QFETCH(QDate, date);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatDate(date, pattern), expected);
}

void TestEngineExpression::declaredTextsBecomeTypedValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << "999" << int(ValueType::Number) << int(Value::Type::Number) << "999";
    // Text that does not parse as its declared type stays text, so a field's placeholder is shown
    // as written.
    QTest::newRow("placeholder of a number field stays text")
        << "Número de empresa" << int(ValueType::Number) << int(Value::Type::Text)
        << "Número de empresa";
    QTest::newRow("iso date") << "2020-01-31" << int(ValueType::Date) << int(Value::Type::Date)
                              << "31/01/2020";
    // The time part is accepted and dropped when shown.
    QTest::newRow("iso date and time")
        << "2020-01-31T10:20:00" << int(ValueType::Date) << int(Value::Type::Date) << "31/01/2020";
    QTest::newRow("day/month/year")
        << "05/06/1999" << int(ValueType::Date) << int(Value::Type::Date) << "05/06/1999";
    QTest::newRow("placeholder of a date field")
        << "Fecha de alta" << int(ValueType::Date) << int(Value::Type::Text) << "Fecha de alta";
    // Empty text declared as a number stays empty text rather than becoming zero.
    QTest::newRow("empty number") << "" << int(ValueType::Number) << int(Value::Type::Text) << "";
}

void TestEngineExpression::declaredTextsBecomeTypedValues()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QFETCH(int, valueType);
    QFETCH(QString, shown);
    const Value value = valueFromDeclared(text, ValueType(type));
    QCOMPARE(int(value.type), valueType);
    QCOMPARE(value.toText(), shown);
}

void TestEngineExpression::referencedNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<QStringList>("names");
    // Names come in order of first appearance and each only once, however often it is referenced.
    QTest::newRow("template")
        << "[Empresa.Nombre] - {Upper([Personales.01 Apellido paterno])} [Empresa.Nombre]" << true
        << QStringList{"Empresa.Nombre", "Personales.01 Apellido paterno"};
    // Parentheses inside a bracketed name stay part of the name.
    QTest::newRow("expression")
        << "If([Familiares.06 Edad] > 1, [Nomina(s) calculada(s).15 Neto], 0)" << false
        << QStringList{"Familiares.06 Edad", "Nomina(s) calculada(s).15 Neto"};
    // A template with functions but no bracketed names gives an empty list.
    QTest::newRow("none") << "Página {Page()}" << true << QStringList{};
}

void TestEngineExpression::referencedNames()
{
    QFETCH(QString, text);
    QFETCH(bool, isTemplate);
    QFETCH(QStringList, names);
    QCOMPARE(ExpressionCompiler::referencedNames(text, isTemplate), names);
}

QTEST_GUILESS_MAIN(TestEngineExpression)
#include "tst_engine_expression.moc"
