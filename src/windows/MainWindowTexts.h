#pragma once

#include <QString>
#include <QVariantList>

namespace windows {

// Caption of the main window for the chosen company (aEmpresa): number and name
// without surrounding blanks, operating month on two digits and year on four.
QString mainWindowCaption(const QVariantList& aEmpresa);

// "Actualizado el : " and the date of the program file when it exists.
QString updateText(const QString& executablePath);

} // namespace windows
