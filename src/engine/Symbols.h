#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "engine/Value.h"

namespace engine {

// The variables and fields declared to the engine (DefineVariableExt /
// DefineFieldExt) and their current values. Expressions are bound to slots once
// per print, so setting a value per record is one hash look-up.
class SymbolTable final
{
public:
    enum class Kind
    {
        Variable,
        Field
    };

    // Removes every name of one kind (DefineVariableStart, DefineFieldStart).
    void clear(Kind kind);
    // Declares a name, or sets its value when already declared.
    void define(Kind kind, const QString& name, const QString& text, ValueType type);
    // Sets the value of a declared name by its slot, as the type keeps it.
    void setValue(int slot, Value value);
    int slot(const QString& name) const { return m_slots.value(name, -1); }
    bool contains(const QString& name) const { return m_slots.contains(name); }
    const QList<Value>& values() const { return m_values; }
    Kind kind(int slot) const { return m_entries[slot].kind; }
    // Names of one kind in declaration order (what a designer offers).
    QStringList names(Kind kind) const;
    ValueType declaredType(const QString& name) const;

private:
    struct Entry
    {
        QString name;
        Kind kind;
        ValueType type;
        bool removed = false;
    };
    QHash<QString, int> m_slots;
    QList<Entry> m_entries;
    QList<Value> m_values;
};

} // namespace engine
