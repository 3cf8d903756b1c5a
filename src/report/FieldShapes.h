#pragma once

#include <QString>

#include "engine/designer/Templates.h"

// How the listing fields are best shown when the clerk drops them in the
// designer: amounts with two decimals, counts and codes as they are, and the
// usual length of each text (a full name, an RFC, a CURP).
namespace report {

engine::designer::FieldShape listingFieldShape(const QString& name);

} // namespace report
