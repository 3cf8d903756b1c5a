/*
 * Keeps the state of the six payroll-type boxes. Rows read from the payroll table make a type
 * visible, checked and captioned. The clerk's checks then change it, and lista and condicion turn
 * the checked set into SQL text.
 */
#include "windows/PayrollTypes.h"

#include <QStringList>

namespace windows {

PayrollTypes::PayrollTypes()
{
    // The boxes' captions until a payroll name replaces them.
    const char* const captions[kCount] = {"oCheck_TN1", "oCheck_TN2", "Checkbox3",
                                          "Checkbox4",  "Checkbox5",  "Checkbox6"};
    for (int i = 0; i < kCount; ++i)
        m_types[i].caption = QString::fromLatin1(captions[i]);
}

QString PayrollTypes::query(const QString& empresa)
{
    return QStringLiteral("select nomina,tiponom from nominas where tiponom>0 and empresa =") +
           empresa;
}

void PayrollTypes::addPayroll(int tiponom, const QString& nomina)
{
    // Types outside 1..6 are ignored, so a row of type 7 or 0 changes no box.
    if (tiponom < 1 || tiponom > kCount)
        return;
    Type& type = m_types[tiponom - 1];
    type.visible = true;
    type.checked = true;
    type.caption = nomina;
}

const PayrollTypes::Type& PayrollTypes::type(int tiponom) const
{
    // std::array::at checks the index: a tiponom outside 1..6 throws std::out_of_range.
    return m_types.at(tiponom - 1);
}

void PayrollTypes::setChecked(int tiponom, bool checked)
{
    if (tiponom < 1 || tiponom > kCount)
        return;
    Type& type = m_types[tiponom - 1];
    type.checked = checked && type.visible;
}

QString PayrollTypes::lista() const
{
    QStringList digits;
    // There are always six entries, so with nothing checked the list is "0,0,0,0,0,0" and never
    // empty.
    for (int k = 1; k <= kCount; ++k)
        digits.append(m_types[k - 1].checked ? QString::number(k) : QStringLiteral("0"));
    return digits.join(QLatin1Char(','));
}

QString PayrollTypes::condicion() const
{
    // With types 2 and 5 checked this gives " b.tiponom in (0,2,0,0,5,0)"; the zeros keep the SQL
    // well formed.
    return QStringLiteral(" b.tiponom in (") + lista() + QLatin1Char(')');
}

} // namespace windows
