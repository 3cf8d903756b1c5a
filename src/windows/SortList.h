#pragma once

#include <QList>
#include <QString>

#include "windows/FieldCatalogs.h"

namespace windows {

// The sort list of the report definition window: copies of catalogue rows, in
// the order the clerk chose them. Every key sorts ascending.
class SortList final
{
public:
    const QList<SortField>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    qsizetype size() const { return m_rows.size(); }
    void clear() { m_rows.clear(); }

    // BtnAddOrdenClick: appends the candidate unless it is a section heading or a
    // row already in the list begins with the candidate's shown text. Refusals
    // are silent; returns whether the row was added.
    bool add(const SortField& candidate);
    // BtnQuitarOrdenClick: deletes a row (out of range: nothing). Returns the row
    // to make current afterwards: the same position, or the last row (-1: none).
    int remove(int row);

    // The sort clause: " Order by " and the sort expressions joined by ",";
    // empty for no rows.
    QString clause() const { return CreaOrderBy(m_rows); }
    static QString CreaOrderBy(const QList<SortField>& rows);

private:
    QList<SortField> m_rows;
};

} // namespace windows
