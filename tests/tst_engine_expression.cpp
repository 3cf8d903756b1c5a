#include <QtTest>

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
    void numberAndDateFormats_data();
    void numberAndDateFormats();
    void declaredTextsBecomeTypedValues_data();
    void declaredTextsBecomeTypedValues();
    void referencedNames_data();
    void referencedNames();

private:
    SymbolTable m_symbols;
};

void TestEngineExpression::init()
{
    m_symbols = SymbolTable();
    using K = SymbolTable::Kind;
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
    QTest::newRow("number arithmetic") << "[Generales.22 Cuota diaria] * 30"
                                       << "37035";
    QTest::newRow("precedence") << "1 + 2 * 3 - 4 / 2"
                                << "5";
    QTest::newRow("parentheses") << "(1 + 2) * 3"
                                 << "9";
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
    QTest::newRow("Val") << "Val(\"12abc\") + 1"
                         << "13";
    QTest::newRow("Int truncates") << "Int(35.9) + Int(-2.5)"
                                   << "33";
    QTest::newRow("Round") << "Round(2.345, 2) + Round(7.5)"
                           << "10.35";
    QTest::newRow("days between dates")
        << "Int((Date(\"01/03/2021\") - [Generales.08 Fecha de alta]) / 7)"
        << "0";
    QTest::newRow("Format number") << "Format([Generales.22 Cuota diaria], \"$#,##0.00\")"
                                   << "$1,234.50";
    QTest::newRow("Format date") << "Format([Generales.08 Fecha de alta], \"dd/mm/yyyy\")"
                                 << "07/03/2021";
    QTest::newRow("date default format") << "[Generales.08 Fecha de alta]"
                                         << "07/03/2021";
    QTest::newRow("date plus days") << "[Generales.08 Fecha de alta] + 30"
                                    << "06/04/2021";
    QTest::newRow("Date of a text") << "Date(\"31/12/49\")"
                                    << "31/12/2049";
    QTest::newRow("doubled quote in a string") << "\"di \"\"hola\"\"\""
                                               << "di \"hola\"";
    QTest::newRow("single quotes") << "'a' & 'b'"
                                   << "ab";
    QTest::newRow("function names ignore case") << "UPPER(lower(\"Ab\"))"
                                                << "AB";
    QTest::newRow("Page") << "Page()"
                          << "3";
    QTest::newRow("variable") << "[Empresa.Nombre]"
                              << "Aceros del Norte";
}

void TestEngineExpression::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    const Expression compiled = compiler.compile(expression);
    QVERIFY2(compiler.problems().isEmpty(), qPrintable(compiler.problems().join('\n')));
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
    QTest::newRow("expression in braces")
        << "Página {Page()} de {PageCount()}" << QStringLiteral("Página 3 de ") + kPageCountMark;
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
}

void TestEngineExpression::syntaxErrorsBecomeMarks()
{
    QFETCH(QString, expression);
    QFETCH(bool, isTemplate);
    QFETCH(QString, problemPart);
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    const QString shown = isTemplate ? compiler.compileTemplate(expression).evaluate(context)
                                     : compiler.compile(expression).evaluate(context).toText();
    QCOMPARE(shown, QStringLiteral("#¡Error!"));
    QCOMPARE(compiler.problems().size(), 1);
    QVERIFY2(compiler.problems()[0].contains(problemPart), qPrintable(compiler.problems()[0]));
    QString error;
    QVERIFY(!ExpressionCompiler::checkSyntax(expression, isTemplate, &error));
    QVERIFY(error.contains(QStringLiteral("posición")));
}

void TestEngineExpression::undeclaredNameIsReportedOnce()
{
    Aggregates aggregates;
    ExpressionCompiler compiler(m_symbols, aggregates);
    const TextTemplate a =
        compiler.compileTemplate(QStringLiteral("[Personales.99 No existe] y [Empresa.Nombre]"));
    const Expression b = compiler.compile(QStringLiteral("Upper([Personales.99 No existe])"));
    EvalContext context{&m_symbols.values(), &aggregates, 1};
    QCOMPARE(a.evaluate(context), QStringLiteral("#¿Personales.99 No existe? y Aceros del Norte"));
    QCOMPARE(b.evaluate(context).toText(), QStringLiteral("#¿Personales.99 No existe?"));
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
    for (const char* pay : {"100", "250.5", "not a number"}) {
        m_symbols.define(SymbolTable::Kind::Field, QStringLiteral("Generales.22 Cuota diaria"),
                         QString::fromLatin1(pay), ValueType::Number);
        aggregates.accumulate(context);
    }
    QCOMPARE(sum.evaluate(context).toText(), QStringLiteral("350.5"));
    QCOMPARE(count.evaluate(context).toText(), QStringLiteral("3"));
    QCOMPARE(average.evaluate(context).toText(), QStringLiteral("233.6666666667"));
    aggregates.reset();
    QCOMPARE(sum.evaluate(context).toText(), QStringLiteral("0"));
}

void TestEngineExpression::numberAndDateFormats_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no pattern") << 1234.5 << ""
                                << "1234.5";
    QTest::newRow("integer") << 1234.5 << "0"
                             << "1235";
    QTest::newRow("thousands and decimals") << 1234567.891 << "#,##0.00"
                                            << "1,234,567.89";
    QTest::newRow("small number keeps its zero") << 0.5 << "#,##0.00"
                                                 << "0.50";
    QTest::newRow("negative") << -1234.5 << "#,##0.00"
                              << "-1,234.50";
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
    QCOMPARE(formatDate(QDate(2024, 2, 9), QStringLiteral("dd/mm/yyyy")),
             QStringLiteral("09/02/2024"));
    QCOMPARE(formatDate(QDate(2024, 2, 9), QString()), QStringLiteral("09/02/2024"));
    QCOMPARE(formatDate(QDate(), QStringLiteral("dd/mm/yyyy")), QString());
}

void TestEngineExpression::declaredTextsBecomeTypedValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("valueType");
    QTest::addColumn<QString>("shown");
    QTest::newRow("number") << "999" << int(ValueType::Number) << int(Value::Type::Number) << "999";
    QTest::newRow("placeholder of a number field stays text")
        << "Número de empresa" << int(ValueType::Number) << int(Value::Type::Text)
        << "Número de empresa";
    QTest::newRow("iso date") << "2020-01-31" << int(ValueType::Date) << int(Value::Type::Date)
                              << "31/01/2020";
    QTest::newRow("iso date and time")
        << "2020-01-31T10:20:00" << int(ValueType::Date) << int(Value::Type::Date) << "31/01/2020";
    QTest::newRow("day/month/year")
        << "05/06/1999" << int(ValueType::Date) << int(Value::Type::Date) << "05/06/1999";
    QTest::newRow("placeholder of a date field")
        << "Fecha de alta" << int(ValueType::Date) << int(Value::Type::Text) << "Fecha de alta";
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
    QTest::newRow("template")
        << "[Empresa.Nombre] - {Upper([Personales.01 Apellido paterno])} [Empresa.Nombre]" << true
        << QStringList{"Empresa.Nombre", "Personales.01 Apellido paterno"};
    QTest::newRow("expression")
        << "If([Familiares.06 Edad] > 1, [Nomina(s) calculada(s).15 Neto], 0)" << false
        << QStringList{"Familiares.06 Edad", "Nomina(s) calculada(s).15 Neto"};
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
