#pragma once

#include <QString>

// The program names its files and folders the Windows way (".\informes\",
// ".\tmp", "Return.DLL"). On a file system that tells case apart, these names
// must still find what exists: ".\informes" finds a folder "Informes".
namespace base::winpath {

// Resolves a Windows-style path against baseDir (used when the path is
// relative): both '\' and '/' separate components, "." and ".." are honoured,
// and each component takes the spelling of an existing entry whose name differs
// only in case (an exact match wins). A component with no such entry keeps its
// own spelling, and so do all after it. The result is an absolute path with '/'
// separators that ends in '/' exactly when the given path ends in a separator.
QString resolve(const QString& windowsPath, const QString& baseDir);

} // namespace base::winpath
