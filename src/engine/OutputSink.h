#pragma once

#include <QString>

#include "engine/PageModel.h"

namespace engine {

enum class ProjectType
{
    Label = 1,
    List = 2
};

// A column of the report's structured content: a column of a list project's
// table, or a value a label project's labels show.
struct ColumnInfo
{
    QString title;     // label projects: what the value is (list projects send header rows)
    double left = 0.0; // list projects: from the page's left edge, tenths of a millimetre
    double width = 0.0;
    int alignment = 0x0001;
    QString format; // the layout's number or date pattern; empty: as the value comes

    bool operator==(const ColumnInfo&) const = default;
};

struct ReportInfo
{
    ProjectType projectType = ProjectType::List;
    QString title; // the layout's name, for document titles
    QSizeF pageSize{2100.0, 2970.0};
    QList<ColumnInfo> columns;
    // List projects: the fonts of the table's header row and of its records,
    // for the outputs that write the table as text rather than draw it.
    TextStyle headerStyle;
    TextStyle rowStyle;
    QColor headerFill; // invalid: the header row is not filled
};

// An output target. The engine calls begin, then for each finished page page(),
// and before it, the structured content that the page holds, in order: for a
// list project the heading (first page only) and the rows, for a label project
// the labels; then end. Pages arrive in order and are not kept by the engine
// after the call, so memory stays bounded.
class OutputSink
{
public:
    virtual ~OutputSink() = default;
    virtual bool begin(const ReportInfo& info, QString* error) = 0;
    virtual void page(const Page& page) = 0;
    virtual void heading(const Heading& heading) { (void)heading; }
    virtual void row(const Row& row) { (void)row; }
    virtual void label(const Label& label) { (void)label; }
    // Returns false (and sets error) when the output could not be completed.
    virtual bool end(QString* error) = 0;
    // Whether the sink puts the page count into the texts that show it
    // (kPageCountMark) itself: it can then take pages as the engine makes them,
    // instead of from the spool once the count is known.
    virtual bool fillsPageCount() const { return false; }
    // Whether the sink shows the drawn rows of a list project's pages; table-shaped
    // files take the rows and headings only, and the rows are then not drawn.
    virtual bool drawsListRows() const { return true; }
};

} // namespace engine
