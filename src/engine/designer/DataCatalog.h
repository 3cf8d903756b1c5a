#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "engine/PageModel.h"
#include "engine/Symbols.h"

// The declared variables and fields as the designer offers them: grouped by
// their dotted prefix ("Empresa.Rep legal.Nombre" lies under Empresa, then
// Rep legal), with their type and the value declared for them (a variable's
// real value, a field's placeholder).
namespace engine::designer {

struct CatalogEntry
{
    QString name;       // the full name, as expressions write it between brackets
    QStringList groups; // the dotted prefix, outermost first
    QString label;      // the last part of the name
    SymbolTable::Kind kind = SymbolTable::Kind::Field;
    ValueType type = ValueType::Text;
    QString value; // as declared: real value or placeholder

    bool operator==(const CatalogEntry&) const = default;
};

// Variables first, then fields, each in the order declared.
QList<CatalogEntry> catalogEntries(const SymbolTable& symbols);
// Splits a name at its dots. A dot followed by a blank or ending the name is part
// of a label ("Sr. Pérez"), not a separator.
void splitName(const QString& name, QStringList* groups, QString* label);
// Whether an entry answers a filter typed by the clerk: every word of the filter
// in its name or its value, ignoring case and accents ("numero emp" finds
// "Generales.02 Numero de empleado", "dudivaisor" finds it in any group).
bool matchesFilter(const CatalogEntry& entry, const QString& filter);
// The label without the catalog's leading number ("02 Numero de empleado" gives
// "Numero de empleado"): what a column header or a caption starts from.
QString captionOf(const QString& name);

} // namespace engine::designer
