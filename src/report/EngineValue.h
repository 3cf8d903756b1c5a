#pragma once

#include <QString>
#include <QVariant>

#include "engine/Value.h"

namespace report {

// The text form in which a database value goes to the engine: empty for null,
// dates as yyyy-MM-dd (with the time only when it has one), numbers without
// exponent or trailing zeros.
QString engineText(const QVariant& value);

// The value the engine keeps for a field of engine type `typeCode` given
// `value`: what reading engineText(value) back as that type gives, without
// the text in between.
engine::Value engineValue(const QVariant& value, int typeCode);

} // namespace report
