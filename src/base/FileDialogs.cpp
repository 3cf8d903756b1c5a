/*
 * Derives a save dialog's default suffix from the first "*.ext" pattern in a filter.
 */
#include "base/FileDialogs.h"

#include <QRegularExpression>

namespace base {

QString defaultSuffix(const QString& filter)
{
    // "*.*" gives no match, because the suffix needs at least one letter, digit or underscore.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace base
