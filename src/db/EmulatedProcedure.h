#pragma once

#include "db/Backend.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace db {

// What an emulated procedure may ask of the embedded back end.
class ProcedureHost
{
public:
    virtual ~ProcedureHost() = default;
    // Rows of one T-SQL SELECT; knownCount (or -1) becomes its RecordCount.
    virtual std::unique_ptr<Cursor> open(const QString& tsql, const StatementOptions& options,
                                         int knownCount) = 0;
    // First column of the first row of one T-SQL SELECT (null when no row).
    virtual QVariant scalar(const QString& tsql, const StatementOptions& options) = 0;
};

struct ProcedureParameter
{
    QString name;   // with its @
    QString type;   // T-SQL type as declared: INTEGER, VARCHAR
    int length = 0; // VARCHAR length; longer texts are cut as the server does
    QVariant defaultValue;
};

// A stored procedure that the embedded database runs in C++ instead of T-SQL.
struct EmulatedProcedure
{
    QString name; // without schema
    std::vector<ProcedureParameter> parameters;
    std::function<std::unique_ptr<Cursor>(ProcedureHost&, const QVariantList&,
                                          const StatementOptions&)>
        run;
};

// Every procedure the embedded database can run.
const std::vector<EmulatedProcedure>& emulatedProcedures();

// EXEC arguments (positional, or named "@name") bound to the parameters: defaults
// for the missing ones, numbers and texts converted to the parameter's type.
// Throws DbError for too many arguments or an unknown name.
QVariantList bindArguments(const EmulatedProcedure& procedure, const QVariantList& args,
                           const QStringList& argNames);

} // namespace db
