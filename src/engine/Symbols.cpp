/*
 * Keeps declared names in a hash from name to slot, with parallel lists of entries and values
 * indexed by that slot. Slots are never freed: clear() only marks entries removed and drops their
 * names from the hash, and define() revives a removed entry of the same name, so slot numbers held
 * elsewhere keep pointing at the same name.
 */
#include "engine/Symbols.h"

namespace engine {

void SymbolTable::clear(Kind kind)
{
    // Slots stay allocated (compiled expressions may still hold them); a name
    // declared again later reuses its old slot.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].kind == kind && !m_entries[i].removed) {
            m_entries[i].removed = true;
            // Expressions still holding the slot read an empty text from now on.
            m_values[i] = Value::fromText({});
            m_slots.remove(m_entries[i].name);
        }
    }
}

void SymbolTable::define(Kind kind, const QString& name, const QString& text, ValueType type)
{
    int index = m_slots.value(name, -1);
    if (index < 0) {
        // A name cleared before is found only by scanning, since clear() took it out of the hash.
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].removed && m_entries[i].name == name) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            index = int(m_entries.size());
            m_entries.append(Entry{name, kind, type});
            m_values.append(Value());
        }
        m_entries[index].removed = false;
        m_slots.insert(name, index);
    }
    Entry& entry = m_entries[index];
    entry.kind = kind;
    entry.type = type;
    m_values[index] = valueFromDeclared(text, type);
}

void SymbolTable::setValue(int slot, Value value)
{
    if (slot >= 0 && slot < m_values.size() && !m_entries[slot].removed)
        m_values[slot] = std::move(value);
}

QStringList SymbolTable::names(Kind kind) const
{
    QStringList out;
    for (const Entry& entry : m_entries)
        if (entry.kind == kind && !entry.removed)
            out << entry.name;
    return out;
}

ValueType SymbolTable::declaredType(const QString& name) const
{
    const int index = slot(name);
    return index < 0 ? ValueType::Text : m_entries[index].type;
}

} // namespace engine
