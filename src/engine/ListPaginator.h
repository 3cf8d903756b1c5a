#pragma once

#include <memory>

#include "engine/Paginator.h"
#include "engine/TableRows.h"

namespace engine {

// Lays out a list project: page header and footer objects on every page, the
// table header under them, one table row per record (taller when a wrapping
// column needs more lines), the group bands around the records and the
// report-end area after the last row.
//
// The engine's page-break protocol holds for everything placed in the body: a
// call that finds no room left answers -998 without placing what did not fit,
// the next Print breaks the page, and the same record (or PrintFieldsEnd) comes
// again and goes on where it stopped. On an empty page everything is placed,
// cut to the page if it must be, so that no record is ever asked for again.
class ListPaginator final : public PaginatorBase
{
public:
    ListPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                  std::function<QString(const QString&)> resolvePath);
    int print();       // Print: starts the first page, or breaks the page
    int printFields(); // PrintFields: one record with the current field values
    int printEnd();    // PrintFieldsEnd: the open groups' footers, then the report-end area
    QList<ColumnInfo> columns() const override;

private:
    struct Band
    {
        QList<CompiledObject> objects;
        double height = 0.0;
    };
    struct Level
    {
        Group options;
        Expression key;
        Band header;
        Band footer;
    };
    void pageOpened() override;
    void pageClosing() override;
    double bodyBottom() const;
    bool fits(double height) const;

    Band band(ExpressionCompiler& compiler, const QList<LayoutObject>& objects, double height);
    // Places a band at the cursor; its texts become a structured row of `kind`
    // unless it is a header repeated on a continued page.
    void placeBand(const Band& band, const EvalContext& c, std::optional<Row::Kind> kind,
                   int level);
    int changedLevel(QList<Value>& keys) const;
    int closeInnermostGroup();
    int openGroups(const QList<Value>& keys);
    void recordDone();

    QList<CompiledObject> m_pageObjects; // header and footer
    Band m_end;
    std::unique_ptr<TableRows> m_table; // list projects with a table
    QList<Level> m_levels;

    double m_cursor = 0.0;     // where the next row or band goes
    bool m_bodyOnPage = false; // a row or band below the repeated headers
    int m_rowsDone = 0;
    bool m_endDone = false;

    // The groups whose header is placed and whose footer is not, outermost
    // first: their keys, and the values their headers were shown with.
    int m_openLevels = 0;
    QList<Value> m_keys;
    QList<QList<Value>> m_headerValues;
    QList<Value> m_lastValues; // of the last record placed, for the footers
    QList<int> m_footerSlots;  // the values the footers show
    // The record being placed, between a -998 and its feeding again.
    bool m_newPageGiven = false;
    bool m_accumulated = false;
};

} // namespace engine
