/*
 * Keeps the table of procedures that the embedded database runs in C++, built on first use. It
 * also binds EXEC arguments to a procedure's parameters. Binding starts from each parameter's
 * default, places each argument by position or by name (ignoring case), and converts it to the
 * declared type. The caller gets exactly one value per parameter, in declaration order.
 */
#include "db/EmulatedProcedure.h"

#include "db/DbError.h"
#include "db/RhGafette.h"

namespace db {

const std::vector<EmulatedProcedure>& emulatedProcedures()
{
    // The function-local static is built once, on the first call, and shared afterwards.
    static const std::vector<EmulatedProcedure> procedures = {rhGafetteEmulation()};
    return procedures;
}

namespace {

QVariant convert(const ProcedureParameter& p, const QVariant& value)
{
    // A null value stays null whatever the type. A VARCHAR value is cut to its declared length, so
    // length 3 turns "ABCDE" into "ABC"; length 0 means no limit.
    if (value.isNull())
        return QVariant();
    if (p.type.compare(QLatin1StringView("VARCHAR"), Qt::CaseInsensitive) == 0) {
        const QString text = value.toString();
        return p.length > 0 ? text.left(p.length) : text;
    }
    if (p.type.compare(QLatin1StringView("INTEGER"), Qt::CaseInsensitive) == 0 ||
        p.type.compare(QLatin1StringView("INT"), Qt::CaseInsensitive) == 0) {
        // Text must parse as a whole number after trimming, or the server-style conversion error
        // is thrown. Other values truncate toward zero, so 3.9 gives 3. Types other than VARCHAR
        // and INT/INTEGER pass through unchanged.
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = value.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw DbError(QStringLiteral("Error de conversión al convertir el valor varchar "
                                             "'%1' al tipo de datos int.")
                                  .arg(value.toString()));
            return n;
        }
        return qlonglong(value.toDouble());
    }
    return value;
}

} // namespace

QVariantList bindArguments(const EmulatedProcedure& procedure, const QVariantList& args,
                           const QStringList& argNames)
{
    const auto& params = procedure.parameters;
    QVariantList bound;
    for (const ProcedureParameter& p : params)
        bound << p.defaultValue;
    // A positional argument goes to the parameter at the same index. A named one searches every
    // parameter, and the last match wins. A later argument for the same parameter overwrites an
    // earlier one.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString name = i < argNames.size() ? argNames[i] : QString();
        size_t index = size_t(i);
        if (!name.isEmpty()) {
            index = params.size();
            for (size_t k = 0; k < params.size(); ++k)
                if (params[k].name.compare(name, Qt::CaseInsensitive) == 0)
                    index = k;
            if (index == params.size())
                throw DbError(QStringLiteral("%1 no es un parámetro del procedimiento %2.")
                                  .arg(name, procedure.name));
        }
        // Reached by a positional argument past the last parameter.
        if (index >= params.size())
            throw DbError(
                QStringLiteral("Se especificaron demasiados argumentos para el procedimiento %1.")
                    .arg(procedure.name));
        bound[qsizetype(index)] = convert(params[index], args[i]);
    }
    return bound;
}

} // namespace db
