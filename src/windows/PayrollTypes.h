#pragma once

#include <QString>

#include <array>

namespace db {
class Recordset;
}

namespace windows {

// The six payroll types (1 to 6) of the "Tipo de nómina" box. A type is offered
// only when the company has a payroll of that type; it starts checked.
class PayrollTypes final
{
public:
    static constexpr int kCount = 6;

    struct Type
    {
        bool visible = false;
        bool checked = false;
        QString caption;
    };

    PayrollTypes();

    // The query of CargaNominas; the company number goes in as held (not trimmed).
    static QString query(const QString& empresa);
    // CargaNominas: opens rs on the query and shows one type per row of type 1 to
    // 6; the last row read for a type gives its caption. Closes rs.
    void CargaNominas(db::Recordset& rs, const QString& empresa);
    // One row of the payroll table: offers type tiponom (other types are skipped).
    void addPayroll(int tiponom, const QString& nomina);

    const Type& type(int tiponom) const; // 1..6
    // Checking a hidden type does nothing: a hidden box is never checked.
    void setChecked(int tiponom, bool checked);

    // "1,0,3,0,0,0": position k holds k when type k is checked, else 0.
    QString lista() const;
    // " b.tiponom in (" + lista() + ")", the badge procedure's @nominas.
    QString condicion() const;

private:
    std::array<Type, kCount> m_types;
};

} // namespace windows
