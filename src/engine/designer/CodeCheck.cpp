/*
 * Checks a barcode object's data expression against the sample values of the declared names. It
 * reports in Spanish whether the result makes a valid code of the object's kind.
 */
#include "engine/designer/CodeCheck.h"

#include "engine/Aggregates.h"
#include "engine/Barcodes.h"
#include "engine/Expression.h"
#include "engine/Symbols.h"

namespace engine::designer {

CodeCheck checkBarcode(const LayoutObject& object, const SymbolTable& symbols)
{
    CodeCheck check;
    const barcode::Symbology& kind = barcode::symbology(object.barcodeType);
    QString error;
    // A syntax error stops the check before compiling, with valid left false and no data.
    if (!ExpressionCompiler::checkSyntax(object.text, false, &error)) {
        check.message = QStringLiteral("Los datos no son una expresión válida: %1.").arg(error);
        return check;
    }
    Aggregates aggregates;
    ExpressionCompiler compiler(symbols, aggregates);
    const Expression expression = compiler.compile(object.text);
    if (!compiler.problems().isEmpty()) {
        check.message = compiler.problems().join(QStringLiteral("; "));
        return check;
    }
    EvalContext context;
    context.values = &symbols.values();
    context.aggregates = &aggregates;
    // Evaluates with the symbol table's current values and the compiler's aggregates; the trimmed
    // text is what the symbology checks, and an empty problem means valid.
    check.data = expression.evaluate(context).toText().trimmed();
    const QString problem = barcode::problem(kind.id, check.data);
    check.valid = problem.isEmpty();
    check.message = check.valid ? QStringLiteral("Con los datos de ejemplo («%1») el código %2 "
                                                 "es válido.")
                                      .arg(check.data, kind.name)
                                : QStringLiteral("Con los datos de ejemplo: %1").arg(problem);
    return check;
}

} // namespace engine::designer
