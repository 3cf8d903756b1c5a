/*
 * Accumulates aggregate slots over rows: add registers a slot with its argument and scope and
 * returns its index, startGroup(level) resets slots when a group begins, accumulate folds one row
 * into every slot, and value reads a result. Each slot keeps a count, a sum, a current extreme and
 * a set of distinct keys, reused according to its kind. Slots whose scope is kReport are never
 * reset by startGroup, so they run over all rows.
 */
#include "engine/Aggregates.h"

namespace engine {

namespace {

// Empty values are left out of Count(x), Avg, Min, Max and CountDistinct, as
// SQL leaves out NULL: an employee without relatives has one row with blank
// relative's fields, and it names no relative.
bool isEmpty(const Value& v)
{
    // A number, even 0, is never empty, and an error always is. Text counts as empty when it holds
    // only whitespace.
    switch (v.type) {
    case Value::Type::Number:
        return false;
    case Value::Type::Date:
        return !v.date.isValid();
    case Value::Type::Error:
        return true;
    case Value::Type::Text:
        break;
    }
    return v.text.trimmed().isEmpty();
}

// Values that compare equal (compareValues) give the same key.
QString distinctKey(const Value& v)
{
    // Type prefixes keep kinds apart, so the number 1 gives "n1" and the text "1" gives "t1". 17
    // digits round-trip a double, and trimmed, case-folded text makes " Ab" and "ab" one key.
    switch (v.type) {
    case Value::Type::Number:
        return QLatin1Char('n') + QString::number(v.number, 'g', 17);
    case Value::Type::Date:
        return QLatin1Char('d') + v.date.toString(Qt::ISODate);
    default:
        return QLatin1Char('t') + v.text.trimmed().toCaseFolded();
    }
}

} // namespace

int Aggregates::add(AggregateKind kind, detail::NodePtr argument, int scope)
{
    Slot slot;
    slot.kind = kind;
    slot.argument = std::move(argument);
    // Scopes below kReport are raised to kReport.
    slot.scope = qMax(int(kReport), scope);
    m_slots.append(std::move(slot));
    // The returned index is the handle later passed to value().
    return int(m_slots.size()) - 1;
}

void Aggregates::reset(Slot& slot)
{
    slot.count = 0.0;
    slot.sum = 0.0;
    slot.extreme = Value();
    slot.distinct.clear();
}

void Aggregates::startGroup(int level)
{
    // Resets every slot whose scope is the level or higher, except kReport slots.
    for (Slot& slot : m_slots)
        if (slot.scope >= level && slot.scope != kReport)
            reset(slot);
}

void Aggregates::accumulate(const EvalContext& context)
{
    for (Slot& slot : m_slots) {
        // A slot without an argument counts every row, whatever its kind.
        if (!slot.argument) {
            ++slot.count;
            continue;
        }
        const Value v = slot.argument->eval(context);
        switch (slot.kind) {
        case AggregateKind::Sum:
            // Sum adds empty values too and skips only errors, unlike the other kinds.
            if (!v.isError())
                slot.sum += v.toNumber();
            break;
        case AggregateKind::Count:
            if (!isEmpty(v))
                ++slot.count;
            break;
        case AggregateKind::Avg:
            if (!isEmpty(v)) {
                slot.sum += v.toNumber();
                ++slot.count;
            }
            break;
        case AggregateKind::Min:
        case AggregateKind::Max:
            if (!isEmpty(v)) {
                // For Min and Max the count doubles as a "seen a value" flag, so the first
                // non-empty value is taken without comparing.
                const bool first = slot.count == 0.0;
                const int order = first ? 0 : compareValues(v, slot.extreme);
                // A tie keeps the earlier value.
                if (first || (slot.kind == AggregateKind::Min ? order < 0 : order > 0))
                    slot.extreme = v;
                ++slot.count;
            }
            break;
        case AggregateKind::CountDistinct:
            if (!isEmpty(v))
                slot.distinct.insert(distinctKey(v));
            break;
        }
    }
}

Value Aggregates::value(int slot) const
{
    // An out-of-range slot reads as 0.
    if (slot < 0 || slot >= m_slots.size())
        return Value::fromNumber(0);
    const Slot& s = m_slots[slot];
    switch (s.kind) {
    case AggregateKind::Count:
        return Value::fromNumber(s.count);
    case AggregateKind::Sum:
        return Value::fromNumber(s.sum);
    case AggregateKind::Avg:
        // The average of no values is 0.
        return Value::fromNumber(s.count > 0 ? s.sum / s.count : 0.0);
    case AggregateKind::Min:
    case AggregateKind::Max:
        // Min or Max over no values gives blank text.
        return s.count > 0 ? s.extreme : Value::fromText({});
    case AggregateKind::CountDistinct:
        return Value::fromNumber(double(s.distinct.size()));
    }
    return Value::fromNumber(0);
}

} // namespace engine
