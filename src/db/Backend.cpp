/*
 * Default dateValue: a date-time from value() keeps only its date, and any other value passes
 * unchanged.
 */
#include "db/Backend.h"

#include <QDateTime>

namespace db {

QVariant Cursor::dateValue(int column) const
{
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v;
}

} // namespace db
