#pragma once

#include <QString>

namespace db::demo {

// Draws a badge photo: a plain background, a head-and-shoulders silhouette and
// the person's initials, saved as JPEG. Initials need a GUI application (fonts);
// without one the silhouette alone is drawn. Returns false when it cannot save.
bool drawPhoto(const QString& path, const QString& initials, bool male, int tint);

} // namespace db::demo
