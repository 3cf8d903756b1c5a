#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace report {

// Receives one declaration or value: the engine in the program, a recorder in tests.
using DefineFn = std::function<void(const QString& name, const QVariant& value, int type)>;
// Reads a column of the current row; a null column reads as an empty QVariant.
using RowFn = std::function<QVariant(const QString& column)>;
// Labels of the free fields by field number; no value when the database has no
// table clasificacion_etiquetas (then there are no free fields at all).
using FreeLabels = std::optional<QMap<int, QString>>;

} // namespace report
