#pragma once

#include <QList>
#include <QString>

#include "engine/Aggregates.h"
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
    // What went wrong while laying out (a record cut to fit a page), in order.
    const QStringList& warnings() const { return m_warnings; }
    int pagesDone() const { return m_pagesDone; }
    // The columns of the report's structured content (ReportInfo::columns).
    virtual QList<ColumnInfo> columns() const = 0;
    // Ends the open page, if any. Call once at the end of the job.
    void finish();

protected:
    // The values are the symbol table's current ones unless others are given
    // (a group's footer shows its last record).
    EvalContext context(const QList<Value>* values = nullptr) const;
    QList<CompiledObject> compileObjects(ExpressionCompiler& compiler,
                                         const QList<LayoutObject>& objects);
    // Appends the draw items of `objects` shifted by `offset`.
    void place(const QList<CompiledObject>& objects, const QPointF& offset, const EvalContext& c,
               QList<DrawItem>& out) const;
    // Where the picture `given` by the data is, local and resolved.
    QString picturePath(const QString& folder, const QString& given) const;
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
    QStringList m_warnings;
    Page m_page;
    bool m_open = false;
    bool m_breakPending = false;
    int m_pagesDone = 0;
};

} // namespace engine
