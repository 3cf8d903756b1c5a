#pragma once

#include "db/tsql/Plan.h"
#include "db/tsql/SqliteWriter.h"

#include <QHash>
#include <QString>

#include <memory>

namespace db::tsql {

// T-SQL text in, SQLite plan out, cached by text. The cache is dropped when the
// schema changes (dates in INSERT depend on the target table's columns).
class Translator final
{
public:
    explicit Translator(SchemaLookup schema = {});

    std::shared_ptr<const Plan> translate(const QString& tsql);
    void invalidate() { m_cache.clear(); }
    // CREATE TABLE makes tables of the connection only (SQLite's temporary schema).
    void setTablesTemporary(bool temporary)
    {
        m_writer.setTablesTemporary(temporary);
        invalidate();
    }

private:
    SqliteWriter m_writer;
    QHash<QString, std::shared_ptr<const Plan>> m_cache;
};

} // namespace db::tsql
