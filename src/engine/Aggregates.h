#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "engine/Expression.h"

namespace engine {

enum class AggregateKind
{
    Count, // rows, or rows whose value is not empty
    Sum,
    Avg, // of the values that are not empty
    Min,
    Max,
    CountDistinct // different values that are not empty, texts without regard to case
};

// The running totals of one print. Every aggregate call in the layout's
// expressions gets a slot with its scope: the whole report, or a group level.
// After each record the engine calls accumulate() once; when a group starts,
// startGroup() begins the totals of that level and the levels inside it again.
class Aggregates final
{
public:
    static constexpr int kReport = 0; // scope of the whole report; 1.. group levels

    // argument null: Count() of rows.
    int add(AggregateKind kind, detail::NodePtr argument, int scope);
    void accumulate(const EvalContext& context);
    void startGroup(int level);
    // The slot's total so far: a number, or for Min and Max the value itself
    // (an empty text before any value).
    Value value(int slot) const;

private:
    struct Slot
    {
        AggregateKind kind = AggregateKind::Count;
        detail::NodePtr argument;
        int scope = kReport;
        double count = 0.0;
        double sum = 0.0;
        Value extreme;
        QSet<QString> distinct;
    };
    static void reset(Slot& slot);

    QList<Slot> m_slots;
};

} // namespace engine
