#pragma once

#include <QString>

namespace base {
class Messages;
}

namespace windows {

// The engine set-up done once per workstation, marked by the file Return.DLL
// (section OCX, key YA = "YA") in the working folder. Returns false when the
// marker cannot be written (the set-up then runs again next time).
bool ensureEngineRegistered(base::Messages& messages, const QString& workingFolder);

// The marker's path in a folder, matching an existing file whatever its case.
QString registrationMarkerPath(const QString& folder);

} // namespace windows
