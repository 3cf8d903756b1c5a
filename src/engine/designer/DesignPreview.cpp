#include "engine/designer/DesignPreview.h"

#include <QFileInfo>

#include "engine/LabelPaginator.h"
#include "engine/ListPaginator.h"
#include "engine/PreviewFile.h"
#include "engine/Result.h"

namespace engine::designer {

namespace {

// More rows than this would only make the clerk wait.
constexpr int kMaximumRows = 2000;

int listRows(const Layout& layout, int pages)
{
    if (!layout.table.present)
        return 1;
    const int perPage = qMax(1, layout.table.rowsPerPage());
    return qBound(1, perPage * (pages - 1) + qMax(1, perPage / 2), kMaximumRows);
}

// Feeds `rows` records the way the print job does: a first Print, then one
// PrintFields per record, breaking the page (Print) and feeding the record again
// when the engine answers that it did not fit; then the report end.
bool feedList(ListPaginator& paginator, int rows, QString* error)
{
    paginator.print();
    for (int row = 0; row < rows; ++row) {
        int code = paginator.printFields();
        if (code == result::kPageFull) {
            paginator.print();
            code = paginator.printFields();
        }
        if (code != result::kOk) {
            if (error)
                *error = QStringLiteral("Una fila no cabe en una página vacía del formato.");
            return false;
        }
    }
    for (int attempt = 0; attempt < 3; ++attempt)
        if (paginator.printEnd() != result::kPageFull)
            return true;
    return true;
}

bool feedLabels(LabelPaginator& paginator, int labels)
{
    for (int i = 0; i < labels; ++i) {
        int code = paginator.print();
        if (code == result::kPageFull)
            code = paginator.print() == result::kOk ? paginator.print() : code;
        if (code != result::kOk)
            return false;
    }
    return true;
}

} // namespace

bool writeDesignPreview(const Layout& layout, const SymbolTable& symbols,
                        const std::function<QString(const QString&)>& resolvePath,
                        const QString& path, int pages, DesignPreviewResult* result, QString* error)
{
    pages = qMax(1, pages);
    PreviewWriter writer(path);
    ReportInfo info;
    info.projectType = layout.type;
    info.title = layout.name.isEmpty() ? QFileInfo(path).completeBaseName() : layout.name;
    info.pageSize = layout.pageSize;
    if (!writer.begin(info, error))
        return false;
    DesignPreviewResult outcome;
    bool fed = true;
    if (layout.type == ProjectType::List) {
        ListPaginator paginator(layout, symbols, writer, resolvePath);
        outcome.rows = listRows(layout, pages);
        fed = feedList(paginator, outcome.rows, error);
        paginator.finish();
        outcome.pages = paginator.pagesDone();
        outcome.problems = paginator.problems();
    } else {
        // One sheet, from the label the print starts at: what the clerk will
        // put in the printer.
        const int first = qBound(1, layout.labels.startAt, qMax(1, layout.labels.perPage()));
        LabelPaginator paginator(layout, symbols, writer, resolvePath, first);
        outcome.rows = qMin(kMaximumRows, qMax(1, layout.labels.perPage() - first + 1));
        fed = feedLabels(paginator, outcome.rows);
        paginator.finish();
        outcome.pages = paginator.pagesDone();
        outcome.problems = paginator.problems();
        if (!fed && error)
            *error = QStringLiteral("Las etiquetas no caben en la hoja.");
    }
    if (!fed)
        return false;
    if (!writer.end(error))
        return false;
    if (result)
        *result = outcome;
    return true;
}

} // namespace engine::designer
