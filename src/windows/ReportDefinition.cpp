/*
 * Applies the clerk's actions to the report definition. Choosing a listing or badge layout loads
 * that kind's sort catalogue and filter fields. The employee status decides whether the period
 * applies. Connector buttons turn the builder's state into a condition, and CrearCond assembles
 * the filter text. The two loaders empty the sort list or the conditions when the kind changes.
 */
#include "windows/ReportDefinition.h"

#include "base/XAppData.h"
#include "windows/DatabaseText.h"

namespace windows {

void ReportDefinition::selectListing(const QString& path)
{
    // On a cancel the catalogues loaded before are kept, so the sort list and conditions survive
    // it.
    if (path.isEmpty()) {
        m_kind = LayoutKind::None;
        return;
    }
    m_layoutPath = path;
    Llena_bw_orderListado();
    m_kind = LayoutKind::Listing;
    // Enables the period regardless of the current status; it stays so until setStatus or
    // Desabilitafechas runs again.
    CargaCamposplistado();
}

void ReportDefinition::selectBadge(const QString& path)
{
    if (path.isEmpty()) {
        m_kind = LayoutKind::None;
        return;
    }
    m_layoutPath = path;
    m_kind = LayoutKind::Badge;
    Llena_bw_orderGafette();
    CargaCampospgafette();
}

void ReportDefinition::setStatus(int status)
{
    m_status = status;
    Desabilitafechas();
}

void ReportDefinition::Desabilitafechas()
{
    m_periodEnabled = windows::periodEnabled(m_status);
}

ReportDefinition::Outcome ReportDefinition::complete(Connector connector, QString* refusal)
{
    if (!m_builder.hasOperator())
        return Outcome::NoOperator;
    // Only a text field ("C") has its typed value checked against what the database can hold; a
    // refusal returns before the list or builder changes.
    if (m_builder.cTipoCampo() == u"C") {
        if (const std::optional<QString> refused = refusedByDatabase(
                QStringLiteral("El valor de la condición"), m_builder.typedValue())) {
            if (refusal)
                *refusal = *refused;
            return Outcome::RefusedText;
        }
    }
    const std::optional<QString> fragment = m_builder.TerminarCondicion(m_conditions);
    // An empty fragment means no field is in use, and the list is left as it was.
    if (!fragment)
        return Outcome::NoField;
    m_conditions.append(*fragment, connector);
    return Outcome::Added;
}

QStringList ReportDefinition::sortCatalogHeaders() const
{
    // Any kind other than Badge, including None before a layout is chosen, gets the listing
    // headers.
    return m_sortCatalogKind == LayoutKind::Badge ? catalogs::badgeSortHeaders()
                                                  : catalogs::listingSortHeaders();
}

QList<QStringList> ReportDefinition::sortRowTexts() const
{
    QList<QStringList> rows;
    rows.reserve(m_sortList.size());
    for (const SortField& row : m_sortList.rows())
        rows.append(row.toRow());
    return rows;
}

QString ReportDefinition::CrearCond(const QString& empresa) const
{
    // A disabled period passes a default-constructed Period instead of the dates typed in oFecha1
    // and oFecha2.
    return filterText(empresa, m_payrolls.lista(), m_status, m_conditions.rows(),
                      m_periodEnabled ? m_period : Period{});
}

QString ReportDefinition::CrearCond(base::XAppData& appData) const
{
    // Reset on every call, before the filter text is built.
    appData.lAvi_Imss = false;
    // With no company row the number is empty rather than an out-of-range access.
    const QString empresa =
        appData.aEmpresa.isEmpty() ? QString() : appData.aEmpresa.at(0).toString();
    return CrearCond(empresa);
}

void ReportDefinition::Llena_bw_orderListado()
{
    loadSortCatalog(catalogs::listingSortFields(), LayoutKind::Listing);
}

void ReportDefinition::Llena_bw_orderGafette()
{
    loadSortCatalog(catalogs::badgeSortFields(), LayoutKind::Badge);
}

void ReportDefinition::CargaCamposplistado()
{
    loadFilterFields(catalogs::listingFilterFields(), LayoutKind::Listing);
    m_statusEnabled = true;
    m_periodEnabled = true;
}

void ReportDefinition::CargaCampospgafette()
{
    loadFilterFields(catalogs::badgeFilterFields(), LayoutKind::Badge);
    m_statusEnabled = false;
    m_periodEnabled = false;
}

void ReportDefinition::loadSortCatalog(const QList<SortField>& rows, LayoutKind kind)
{
    // Sort expressions name the aliases of one query: the listing query's a/b/c...
    // or the badge procedure's; kept across a change of kind they break the print.
    if (m_sortCatalogKind != LayoutKind::None && m_sortCatalogKind != kind)
        m_sortList.clear();
    m_sortCatalog = rows;
    m_sortCatalogKind = kind;
}

void ReportDefinition::loadFilterFields(const QList<FilterField>& fields, LayoutKind kind)
{
    // Conditions name the filter fields they were made from: qualified names for
    // listings, the procedure's bare names for badges.
    if (m_filterFieldsKind != LayoutKind::None && m_filterFieldsKind != kind) {
        // The builder is cleared too, so a half-built condition over a field of the other kind
        // cannot be completed afterwards.
        m_conditions.clear();
        m_builder.clear();
    }
    m_filterFields = fields;
    m_filterFieldsKind = kind;
}

} // namespace windows
