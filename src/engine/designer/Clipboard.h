#pragma once

#include <QList>
#include <QString>

#include "engine/Layout.h"

// Objects on the clipboard travel as layout-file text, so that what is copied
// from one layout pastes into another (or into a text editor, and back).
namespace engine::designer {

inline constexpr char kClipboardMimeType[] = "application/x-tabulario-objects";

// The objects as the text of a layout of `type` that holds only them.
QString objectsToText(ProjectType type, const QList<LayoutObject>& objects);
// The objects of such a text, in order; false with an error when it is not one
// (the clipboard holds something else, or a damaged text). Objects copied from
// a layout of the other type paste all the same.
bool objectsFromText(const QString& text, QList<LayoutObject>* objects, QString* error);

} // namespace engine::designer
