/*
 * Builds the declared names and the listing layout that designer tests share. The k constants hold
 * the exact names that symbols() defines, so tests and the layout's texts refer to the same
 * entries.
 */
#pragma once

// Declared names and layouts for the designer's tests: a few company variables
// with real values and employee fields with placeholders, as the listing
// catalog declares them.

#include <QString>

#include "engine/Layout.h"
#include "engine/Symbols.h"
#include "engine/designer/Templates.h"

namespace designerfixtures {

inline const QString kNumber = QStringLiteral("Generales.02 Numero de empleado");
inline const QString kName = QStringLiteral("Generales.03 Nombre completo");
inline const QString kHired = QStringLiteral("Generales.08 Fecha de alta");
inline const QString kPay = QStringLiteral("Generales.22 Cuota diaria");
inline const QString kSurname = QStringLiteral("Personales.01 Apellido paterno");
inline const QString kCompany = QStringLiteral("Empresa.Nombre");
inline const QString kRepresentative = QStringLiteral("Empresa.Rep legal.Nombre");

// Returns a new table on each call, so a test that changes its copy leaves the tables of other
// tests alone. The ValueType given to each field here is the one its column must use in
// listingTemplate().
inline engine::SymbolTable symbols()
{
    using engine::SymbolTable;
    using engine::ValueType;
    SymbolTable s;
    s.define(SymbolTable::Kind::Variable, kCompany, QStringLiteral("Comercializadora del Bajío"),
             ValueType::Text);
    // The RFC variable has no constant. The heading line in listingTemplate() spells its name out,
    // so renaming it means changing both places.
    s.define(SymbolTable::Kind::Variable, QStringLiteral("Empresa.RFC"),
             QStringLiteral("CBA990101AB1"), ValueType::Text);
    s.define(SymbolTable::Kind::Variable, kRepresentative, QStringLiteral("José Núñez"),
             ValueType::Text);
    s.define(SymbolTable::Kind::Field, kNumber, QStringLiteral("Número de empleado"),
             ValueType::Number);
    s.define(SymbolTable::Kind::Field, kName, QStringLiteral("Nombre completo"), ValueType::Text);
    s.define(SymbolTable::Kind::Field, kHired, QStringLiteral("Fecha de alta"), ValueType::Date);
    s.define(SymbolTable::Kind::Field, kPay, QStringLiteral("Cuota diaria"), ValueType::Number);
    s.define(SymbolTable::Kind::Field, kSurname, QStringLiteral("Apellido paterno"),
             ValueType::Text);
    return s;
}

inline engine::Layout listingTemplate()
{
    engine::designer::ListingWords words;
    words.name = QStringLiteral("Listado");
    // Names in square brackets are the variable names defined in symbols(), kCompany and the RFC
    // entry. Texts in braces hold calls such as Today(), Page() and Count().
    words.headingLines = {QStringLiteral("[Empresa.Nombre]"), QStringLiteral("RFC: [Empresa.RFC]")};
    words.title = QStringLiteral("Listado de empleados");
    words.dateLine = QStringLiteral("Fecha: {Format(Today(), \"dd/mm/yyyy\")}");
    words.pageLine = QStringLiteral("Página {Page()} de {PageCount()}");
    words.closingLine = QStringLiteral("Total: {Count()}");
    // Two columns, number first and then name, each with the ValueType its field has in symbols().
    // listingTemplate() then builds the whole Layout from these words.
    words.columns = {engine::designer::columnFor(kNumber, engine::ValueType::Number),
                     engine::designer::columnFor(kName, engine::ValueType::Text)};
    return engine::designer::listingTemplate(words);
}

} // namespace designerfixtures
