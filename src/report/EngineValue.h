#pragma once

#include <QString>
#include <QVariant>

namespace report {

// The text form in which a database value goes to the engine: empty for null,
// dates as yyyy-MM-dd (with the time only when it has one), numbers without
// exponent or trailing zeros.
QString engineText(const QVariant& value);

} // namespace report
