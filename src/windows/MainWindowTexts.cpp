/*
 * Builds the two texts the main window shows: its caption from the chosen company's row, and the
 * update line from the modification date of the program file.
 */
#include "windows/MainWindowTexts.h"

#include <QDateTime>
#include <QFileInfo>

#include "base/Dates.h"

namespace windows {

namespace {

QString element(const QVariantList& row, int index)
{
    // A row too short for the index yields empty text instead of failing, so a missing month still
    // comes out as "00" after padding.
    return index < row.size() ? row.at(index).toString().trimmed() : QString();
}

} // namespace

QString mainWindowCaption(const QVariantList& aEmpresa)
{
    return QStringLiteral("Rerado-Tabulario :  ") + element(aEmpresa, 0) + QStringLiteral(".- ") +
           element(aEmpresa, 1) + QStringLiteral(" [Mes operación: ") +
           element(aEmpresa, 3).rightJustified(2, QLatin1Char('0')) + QLatin1Char('/') +
           element(aEmpresa, 4).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(']');
}

QString updateText(const QString& executablePath)
{
    const QString prefix = QStringLiteral("Actualizado el : ");
    const QFileInfo info(executablePath);
    // An empty path or a missing file gives the bare prefix, with no date after it.
    if (executablePath.isEmpty() || !info.exists())
        return prefix;
    return prefix + base::dates::format(info.lastModified().date());
}

} // namespace windows
