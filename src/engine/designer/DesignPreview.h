#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include "engine/Layout.h"

namespace engine {
class SymbolTable;
}

// The designer's preview: the layout paginated by the real engine on rows whose
// fields hold what was declared for them (the placeholders), into a preview
// file that the preview window shows.
namespace engine::designer {

struct DesignPreviewResult
{
    int pages = 0;
    int rows = 0;         // records printed (table rows or labels)
    QStringList problems; // undeclared names and expression errors, each once
};

// Writes `path`. List projects get about `pages` pages of rows (the last one
// half full, so that the report-end area shows); label projects one sheet,
// from the layout's first label.
bool writeDesignPreview(const Layout& layout, const SymbolTable& symbols,
                        const std::function<QString(const QString&)>& resolvePath,
                        const QString& path, int pages, DesignPreviewResult* result,
                        QString* error);

} // namespace engine::designer
