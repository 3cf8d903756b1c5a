#pragma once

#include <QList>
#include <QString>

#include "engine/Expression.h"
#include "engine/Layout.h"
#include "engine/OutputSink.h"
#include "engine/PageModel.h"
#include "engine/Value.h"

// What table-shaped outputs (HTML, RTF, XLS) need to know of a layout beyond
// its pages: the table's columns as laid out, which band totals are plain
// sums of a column, and the values a label shows.
namespace engine::tablecontent {

// The columns of a list project's table, where they stand on the page.
QList<ColumnInfo> listColumns(const TableObject& table);

// The table column whose field a band text sums and nothing else ("Suma:
// {Sum([X])}", "{Format(Sum([X]), "#,##0.00")}" where a column shows [X]);
// -1 for any other text.
int summedColumn(const TableObject& table, const QString& source);

// A name without its group and ordinal: "Empleado.05 Nombre" is "Nombre",
// "Empresa.Nombre" is "Nombre"; other names as they are.
QString shortName(const QString& name);

// A typed cell for a value as an expression gave it.
Cell valueCell(const Value& value);

// A label object that shows data (it names a field or variable) is a column of
// the labels' rows: a text is titled by its caption ("No. de empleado") or the
// names it shows, a picture by the name of its path, a barcode as one. Fixed
// texts and pictures (a title, a logo) are the same on every label: false.
bool labelColumn(const LayoutObject& object, const TextTemplate& text, ColumnInfo* column);

// The value a label object shows, typed: a text's one value after its caption
// (or the whole text), a picture's file name, a barcode's data as text.
Cell labelValue(ObjectKind kind, const TextTemplate& text, const Expression& source,
                const EvalContext& context);

} // namespace engine::tablecontent
