#pragma once

#include <QList>
#include <QString>

#include "windows/FieldCatalogs.h"
#include "windows/FilterConditions.h"
#include "windows/PayrollTypes.h"
#include "windows/SortList.h"

namespace base {
class XAppData;
}

namespace windows {

// The report being defined in the main window: selected layout, payroll types,
// employee status, filter fields and conditions, sort catalogue and sort list.
// The window's controls only show this state and forward the clerk's actions to
// it, so every rule here is testable without widgets. The print job reads the
// layout, the sort rows, the filter text and the payroll condition from here.
class ReportDefinition final
{
public:
    // --- layout selection ("Seleccionar reporte" / "Seleccionar Gafette") ---
    // An empty path is a cancelled dialog: the kind becomes None and the shown
    // path stays. Listing: loads the listing sort catalogue and the listing filter
    // fields. Badge: loads the badge sort catalogue and filter fields and disables
    // the employee status. Loading the other kind's lists empties the sort list
    // and the conditions, whose SQL names the other query's aliases.
    void selectListing(const QString& path);
    void selectBadge(const QString& path);

    const QString& layoutPath() const { return m_layoutPath; } // oRutaLabel
    LayoutKind kind() const { return m_kind; }
    int nOpRepGaf() const { return int(m_kind); }

    // --- payroll types and employee status ---
    PayrollTypes& payrolls() { return m_payrolls; }
    const PayrollTypes& payrolls() const { return m_payrolls; }
    // RadioTipoRepoChange: also performs Desabilitafechas.
    void setStatus(int status);
    int status() const { return m_status; }
    bool statusEnabled() const { return m_statusEnabled; } // oGroupBoxTipoEmpleado
    bool periodEnabled() const { return m_periodEnabled; } // oFecha1, oFecha2
    // The period of oFecha1 and oFecha2 (see readPeriod); it restricts the filter
    // text while the period is enabled.
    void setPeriod(const Period& period) { m_period = period; }
    const Period& period() const { return m_period; }

    // --- filter fields and conditions ---
    const QList<FilterField>& filterFields() const { return m_filterFields; }
    LayoutKind filterFieldsKind() const { return m_filterFieldsKind; }
    ConditionBuilder& builder() { return m_builder; }
    const ConditionBuilder& builder() const { return m_builder; }
    ConditionList& conditions() { return m_conditions; }
    const ConditionList& conditions() const { return m_conditions; }
    // A connector button ("Terminar", "Y que", "O que"): NoOperator when no
    // operator is shown (the window warns), NoField when no field is in use,
    // RefusedText when the typed text holds a character the database cannot
    // (`refusal` receives the message to show; nothing changes).
    enum class Outcome
    {
        Added,
        NoOperator,
        NoField,
        RefusedText
    };
    Outcome complete(Connector connector, QString* refusal = nullptr);

    // --- sort catalogue and sort list ---
    const QList<SortField>& sortCatalog() const { return m_sortCatalog; }
    LayoutKind sortCatalogKind() const { return m_sortCatalogKind; }
    QStringList sortCatalogHeaders() const;
    SortList& sortList() { return m_sortList; }
    const SortList& sortList() const { return m_sortList; }
    QList<SortField> sortRows() const { return m_sortList.rows(); }
    // The sort rows as rows of three texts, as the print job takes them.
    QList<QStringList> sortRowTexts() const;
    QString sortClause() const { return m_sortList.clause(); }

    // --- what the print job receives ---
    // CrearCond: the filter text for company empresa (aEmpresa element 1, as held).
    QString CrearCond(const QString& empresa) const;
    // CrearCond on the shared data: also resets lAvi_Imss, as every print does.
    QString CrearCond(base::XAppData& appData) const;
    QString payrollList() const { return m_payrolls.lista(); }
    QString payrollCondition() const { return m_payrolls.condicion(); }

    // Desabilitafechas for the current status.
    void Desabilitafechas();

private:
    void Llena_bw_orderListado();
    void Llena_bw_orderGafette();
    void CargaCamposplistado();
    void CargaCampospgafette();
    void loadSortCatalog(const QList<SortField>& rows, LayoutKind kind);
    void loadFilterFields(const QList<FilterField>& fields, LayoutKind kind);

    QString m_layoutPath;
    LayoutKind m_kind = LayoutKind::None;
    PayrollTypes m_payrolls;
    int m_status = kVigentes;
    bool m_statusEnabled = true;
    bool m_periodEnabled = false;
    Period m_period;
    QList<FilterField> m_filterFields;
    LayoutKind m_filterFieldsKind = LayoutKind::None;
    ConditionBuilder m_builder;
    ConditionList m_conditions;
    QList<SortField> m_sortCatalog;
    LayoutKind m_sortCatalogKind = LayoutKind::None;
    SortList m_sortList;
};

} // namespace windows
