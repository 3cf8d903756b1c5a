/*
 * Maintains the clerk's ordered sort keys and turns them into an ORDER BY clause built from their
 * database expressions.
 */
#include "windows/SortList.h"

#include <QStringList>

#include <algorithm>

namespace windows {

bool SortList::add(const SortField& candidate)
{
    if (candidate.isHeading())
        return false;
    const bool present = std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const SortField& row) {
        // A prefix test on the shown text: a listed row "AB" blocks a candidate "A", but a listed
        // "A" does not block "AB".
        return row.campo.startsWith(candidate.campo);
    });
    if (present)
        return false;
    m_rows.append(candidate);
    return true;
}

int SortList::remove(int row)
{
    if (row < 0 || row >= m_rows.size())
        return m_rows.isEmpty() ? -1 : qBound(0, row, int(m_rows.size()) - 1);
    m_rows.removeAt(row);
    if (m_rows.isEmpty())
        return -1;
    // Removing row 2 of 3 leaves 2 rows, so row 1 becomes current.
    return qMin(row, int(m_rows.size()) - 1);
}

QString SortList::CreaOrderBy(const QList<SortField>& rows)
{
    if (rows.isEmpty())
        return {};
    QStringList expressions;
    expressions.reserve(rows.size());
    for (const SortField& row : rows)
        expressions.append(row.nombreDb);
    return QStringLiteral(" Order by ") + expressions.join(QLatin1Char(','));
}

} // namespace windows
