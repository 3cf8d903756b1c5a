#pragma once

#include <QString>
#include <QVariant>

#include "report/CatalogIo.h"
#include "report/ListingCatalog.h"

namespace base {
class XAppData;
}
namespace db {
class Recordset;
}

namespace report {

// Where the catalog goes: the engine control of the application data in the
// program; a recorder in tests.
class CatalogTarget
{
public:
    virtual ~CatalogTarget() = default;
    virtual void defineVariable(const QString& name, const QVariant& value, int type) = 0;
    virtual void defineField(const QString& name, const QVariant& value, int type) = 0;
};

// The data catalogs (oCampos): declares the variables and fields a listing or
// badge layout may use, and sets them from one row of the print job's query.
// Reads oMotorRep, oOdbc, aEmpresa, aCentro and aNiveles of the application data.
class CrearDatos final
{
public:
    // target null: the engine control oMotorRep of the application data.
    explicit CrearDatos(base::XAppData& appData, CatalogTarget* target = nullptr);

    // Listing layouts.
    bool CreaVarListado();
    bool CreaCamposListadoV();
    bool CreaCamposListadoLL(db::Recordset& row, const QString& used);

    // Badge layouts; `used` is accepted and ignored (badges set every variable).
    bool CreaCamposGafetteV();
    bool CreaCamposGafetteLL(db::Recordset& row, const QString& used);

    // Labels of the free fields from clasificacion_etiquetas; none when the
    // database has no such table.
    FreeLabels freeFieldLabels() const;

    // The queries behind them: the company's row for the company variables,
    // whether the label table exists ("mostar"), and a company's labels.
    static QString companySql(int empresa);
    static QString freeLabelTableSql();
    static QString freeLabelsSql(int empresa);

private:
    DefineFn variableSink();
    DefineFn fieldSink();
    int companyNumber() const;

    base::XAppData& m_appData;
    CatalogTarget* m_target;
    // Labels read when the fields were declared for the current run; the
    // per-record form reuses them instead of two queries per record.
    FreeLabels m_labels;
    bool m_labelsRead = false;
    // The groups the current run's layout uses, worked out once per layout.
    QString m_used;
    listing::UsedGroups m_usedGroups;
    bool m_usedRead = false;
};

} // namespace report
