#include "base/ui/WidgetFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include "base/WinPath.h"

namespace base {

namespace {

QString nativeDirectory(const QString& directory)
{
    return directory.isEmpty() ? QString() : winpath::resolve(directory, QDir::currentPath());
}

} // namespace

QString WidgetFileDialogs::getOpenFileName(QObject* parent, const QString& title,
                                           const QString& directory, const QString& filter)
{
    return QFileDialog::getOpenFileName(qobject_cast<QWidget*>(parent), title,
                                        nativeDirectory(directory), filter);
}

QString WidgetFileDialogs::getSaveFileName(QObject* parent, const QString& title,
                                           const QString& directory, const QString& filter)
{
    // QFileDialog asks before replacing an existing file.
    return QFileDialog::getSaveFileName(qobject_cast<QWidget*>(parent), title,
                                        nativeDirectory(directory), filter);
}

} // namespace base
