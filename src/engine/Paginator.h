#pragma once

#include <QList>
#include <QString>

#include "engine/Expression.h"
#include "engine/Layout.h"
#include "engine/OutputSink.h"

namespace engine {

class SymbolTable;

// A layout object with its expressions compiled for one print.
struct CompiledObject
{
    LayoutObject object;
    TextTemplate text; // Text objects
    Expression source; // Image path, barcode data
};

// What both paginators share: the compiled layout, the running totals and the
// way objects become draw items. `resolvePath` turns a picture's path as the
// data give it (Windows style, relative) into a local one.
class PaginatorBase
{
public:
    PaginatorBase(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                  std::function<QString(const QString&)> resolvePath);
    virtual ~PaginatorBase() = default;

    // Problems met while compiling (undeclared names, syntax), each once.
    const QStringList& problems() const { return m_problems; }
    int pagesDone() const { return m_pagesDone; }
    // Ends the open page, if any. Call once at the end of the job.
    void finish();

protected:
    EvalContext context() const;
    QList<CompiledObject> compileObjects(ExpressionCompiler& compiler,
                                         const QList<LayoutObject>& objects);
    // Appends the draw items of `objects` shifted by `offset`.
    void place(const QList<CompiledObject>& objects, const QPointF& offset,
               QList<DrawItem>& out) const;
    void openPage();
    void closePage();
    virtual void pageOpened() {}
    virtual void pageClosing() {}

    const Layout& m_layout;
    const SymbolTable& m_symbols;
    OutputSink& m_sink;
    std::function<QString(const QString&)> m_resolvePath;
    Aggregates m_aggregates;
    QStringList m_problems;
    Page m_page;
    bool m_open = false;
    bool m_breakPending = false;
    int m_pagesDone = 0;
};

// Lays out a list project: page header and footer objects on every page, the
// table header under them, one table row per record, the report-end area after
// the last row.
class ListPaginator final : public PaginatorBase
{
public:
    ListPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                  std::function<QString(const QString&)> resolvePath);
    int print();       // Print: starts the first page, or breaks the page
    int printFields(); // PrintFields: one table row with the current field values
    int printEnd();    // PrintFieldsEnd: the report-end area

private:
    void pageOpened() override;
    void pageClosing() override;
    double bodyBottom() const;

    QList<CompiledObject> m_pageObjects; // header and footer
    QList<CompiledObject> m_endObjects;
    QList<Expression> m_columns;
    QList<TextTemplate> m_headers;
    double m_cursor = 0.0; // where the next row goes
    int m_rowsOnPage = 0;
    int m_rowsDone = 0;
    bool m_endDone = false;
};

// Lays out a label project: one label per Print, filling the sheet's grid in
// the chosen order, the first sheet from its start label.
class LabelPaginator final : public PaginatorBase
{
public:
    LabelPaginator(const Layout& layout, const SymbolTable& symbols, OutputSink& sink,
                   std::function<QString(const QString&)> resolvePath, int startAt);
    int print();

private:
    QList<CompiledObject> m_objects;
    int m_slot = 0;
    int m_startAt = 1;
};

} // namespace engine
