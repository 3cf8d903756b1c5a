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
    // QFileDialog asks before replacing an existing file. A name typed without
    // an extension gets the filter's, so that "Plantilla" saves Plantilla.LST.
    QFileDialog dialog(qobject_cast<QWidget*>(parent), title, nativeDirectory(directory), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace base
