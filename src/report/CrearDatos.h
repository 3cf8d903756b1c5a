#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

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

    // Whether a layout file prints a field, so that the print job works out and
    // reads only those. Null (the default): every field counts.
    using PrintedFn = std::function<bool(const QString& name)>;
    virtual PrintedFn printedNames(const QString& layoutFile);
    // Per-record values through a handle resolved once per run, after the
    // fields were declared. By default the value goes to defineField.
    virtual int fieldHandle(const QString& name);
    virtual void setField(int handle, const QVariant& value, int type);

private:
    QStringList m_handleNames;
};

// The data catalogs (oCampos): declares the variables and fields a listing or
// badge layout may use, and sets them from one row of the print job's query.
// Reads oMotorRep, oOdbc, aEmpresa, aCentro and aNiveles of the application data.
class CrearDatos final
{
public:
    // target null: the engine control oMotorRep of the application data.
    explicit CrearDatos(base::XAppData& appData, CatalogTarget* target = nullptr);

    // Listing layouts. planListingRun comes first in a print run, before the
    // listing query opens: it works out the per-record form for the layout file
    // and its used names and returns the only columns the records will read.
    QStringList planListingRun(const QString& layoutFile, const QString& used);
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
    CatalogTarget& target();
    int companyNumber() const;
    void plan(const QString& layoutFile, const QString& used);
    void bind(const db::Recordset& row);

    base::XAppData& m_appData;
    CatalogTarget* m_target;
    // Labels read when the fields were declared for the current run; the
    // per-record form reuses them instead of two queries per record.
    FreeLabels m_labels;
    bool m_labelsRead = false;
    // The per-record form of the current run, worked out once per layout, and
    // where its columns and fields are found (resolved at the first record).
    QString m_used;
    listing::RecordPlan m_plan;
    bool m_planned = false;
    std::vector<int> m_columnAt; // plan column -> position in the query's row
    std::vector<int> m_handles;  // plan field -> the target's handle
    bool m_bound = false;
    std::unique_ptr<CatalogTarget> m_motorTarget; // calls on oMotorRep
    const void* m_motorOf = nullptr;              // the control they were made for
};

} // namespace report
