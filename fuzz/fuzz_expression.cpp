// The expression language: any text compiles (or becomes an error mark with a
// problem listed) and evaluates, as an expression and as a text template.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/Aggregates.h"
#include "engine/Expression.h"
#include "engine/Symbols.h"

namespace {

engine::SymbolTable declared()
{
    using K = engine::SymbolTable::Kind;
    engine::SymbolTable symbols;
    symbols.define(K::Field, QStringLiteral("Personales.01 Apellido paterno"),
                   QStringLiteral("Núñez"), engine::ValueType::Text);
    symbols.define(K::Field, QStringLiteral("Generales.22 Cuota diaria"), QStringLiteral("1234.5"),
                   engine::ValueType::Number);
    symbols.define(K::Field, QStringLiteral("Generales.08 Fecha de alta"),
                   QStringLiteral("2021-03-07"), engine::ValueType::Date);
    symbols.define(K::Variable, QStringLiteral("Empresa.Nombre"), QStringLiteral("Aceros"),
                   engine::ValueType::Text);
    return symbols;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const engine::SymbolTable symbols = declared();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    engine::Aggregates aggregates;
    engine::ExpressionCompiler compiler(symbols, aggregates);
    // As in the first band of a layout of two group levels, and as in the report's.
    compiler.setScope({1, 2});
    const engine::Expression inGroup = compiler.compile(text);
    compiler.setScope({0, 2});
    const engine::Expression expression = compiler.compile(text);
    const engine::TextTemplate textTemplate = compiler.compileTemplate(text);
    engine::EvalContext context{&symbols.values(), &aggregates, 2};
    for (int record = 0; record < 3; ++record) {
        inGroup.evaluate(context).toText();
        expression.evaluate(context).toText();
        textTemplate.evaluate(context);
        QString format;
        textTemplate.evaluateValue(context, &format);
        aggregates.accumulate(context);
        if (record == 1)
            aggregates.startGroup(1);
    }

    QString error;
    const bool valid = engine::ExpressionCompiler::checkSyntax(text, false, &error);
    fuzzCheck(valid || !error.isEmpty(), "a refused expression says why");
    engine::ExpressionCompiler::referencedNames(text, true);
    return 0;
}
