#include "db/tsql/Translator.h"

#include "db/tsql/Parser.h"

#include <algorithm>

namespace db::tsql {

namespace {
// Generated statements (one INSERT per row) would fill the cache with texts that
// never come back; past this size it starts again.
constexpr qsizetype kCacheLimit = 512;
} // namespace

Translator::Translator(SchemaLookup schema) : m_writer(std::move(schema)) {}

std::shared_ptr<const Plan> Translator::translate(const QString& tsql)
{
    if (const auto it = m_cache.constFind(tsql); it != m_cache.constEnd())
        return it.value();
    std::vector<StatementPtr> statements = parseBatch(tsql);
    const bool procedural =
        std::any_of(statements.cbegin(), statements.cend(),
                    [](const StatementPtr& s) { return SqliteWriter::isProcedural(*s); });
    std::shared_ptr<const Plan> plan;
    if (procedural) {
        // Variables take their values as the batch runs: it is written statement
        // by statement then.
        Plan script;
        PlanStep step;
        step.kind = PlanStep::Kind::Script;
        step.script = std::make_shared<const std::vector<StatementPtr>>(std::move(statements));
        script.steps.push_back(std::move(step));
        plan = std::make_shared<const Plan>(std::move(script));
    } else {
        plan = std::make_shared<const Plan>(m_writer.plan(statements));
    }
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    m_cache.insert(tsql, plan);
    return plan;
}

} // namespace db::tsql
