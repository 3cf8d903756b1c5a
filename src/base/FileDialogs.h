#pragma once

#include <QString>

class QObject;

namespace base {

// The common open and save dialogs, behind an interface so tests script them.
// An empty result means the user cancelled.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual QString getOpenFileName(QObject* parent, const QString& title, const QString& directory,
                                    const QString& filter) = 0;
    // Asks before overwriting an existing file (the dialog's own question).
    virtual QString getSaveFileName(QObject* parent, const QString& title, const QString& directory,
                                    const QString& filter) = 0;
};

// The extension a save dialog gives a name typed without one, as the Windows
// dialogs do: that of the filter's first pattern ("Listados (*.LST)" gives
// "LST"); empty when the pattern takes any extension.
QString defaultSuffix(const QString& filter);

} // namespace base
