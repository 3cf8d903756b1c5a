#pragma once

#include <QString>

#include "engine/PageModel.h"

namespace engine {

enum class ProjectType
{
    Label = 1,
    List = 2
};

struct ReportInfo
{
    ProjectType projectType = ProjectType::List;
    QString title; // the layout's name, for document titles
    QSizeF pageSize{2100.0, 2970.0};
};

// An output target. The engine calls begin, then for each finished page page(),
// and before it, the structured rows (list projects) or labels (label
// projects) that the page holds, in order, then end. Pages arrive in order and are not
// kept by the engine after the call, so memory stays bounded.
class OutputSink
{
public:
    virtual ~OutputSink() = default;
    virtual bool begin(const ReportInfo& info, QString* error) = 0;
    virtual void page(const Page& page) = 0;
    virtual void row(const Row& row) { (void)row; }
    virtual void label(const Label& label) { (void)label; }
    // Returns false (and sets error) when the output could not be completed.
    virtual bool end(QString* error) = 0;
};

} // namespace engine
