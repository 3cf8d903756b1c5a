#include "db/tsql/Translator.h"

#include "db/tsql/Parser.h"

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
    auto plan = std::make_shared<const Plan>(m_writer.plan(parseBatch(tsql)));
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    m_cache.insert(tsql, plan);
    return plan;
}

} // namespace db::tsql
