#pragma once

#include <QString>

#include <memory>

#include "engine/EngineUi.h"
#include "engine/OutputSink.h"

namespace engine {

// The file output for an export target (RTF, PDF, XLS, HTML) writing to `path`;
// null for the printer and the preview, which are not files.
std::unique_ptr<OutputSink> makeExporter(Target target, const QString& path);

} // namespace engine
