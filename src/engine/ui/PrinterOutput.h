#pragma once

#include <QString>

class QPrinter;

namespace engine {
class PreviewReader;
}

namespace engine::ui {

// Prints pages `first` to `last` (1-based, inclusive; 0 for either end means
// the report's first or last page) of a preview on an already set-up printer,
// with the printer's copy count. False with a Spanish message on failure.
bool printPages(const PreviewReader& reader, QPrinter& printer, int first, int last,
                QString* error);

} // namespace engine::ui
