#pragma once

#include "base/FileDialogs.h"

namespace base {

// The open and save dialogs as QFileDialog windows. A directory given the
// Windows way (".\informes\") is resolved against the working folder first.
class WidgetFileDialogs final : public FileDialogs
{
public:
    QString getOpenFileName(QObject* parent, const QString& title, const QString& directory,
                            const QString& filter) override;
    QString getSaveFileName(QObject* parent, const QString& title, const QString& directory,
                            const QString& filter) override;
};

} // namespace base
