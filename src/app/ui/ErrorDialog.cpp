/*
 * Answers the general error report in two ways: a modal message box with the buttons Salir and
 * Continuar, and a console variant that writes to stderr. Both add the sentence from logSentence
 * after the message and place, so the user learns whether Error.log was written.
 */
#include "app/ui/ErrorDialog.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace app {

namespace {

// An empty logPath means the log could not be written; otherwise the path is shown with the
// platform's native separators.
QString logSentence(const QString& logPath)
{
    return logPath.isEmpty()
               ? QStringLiteral("No se pudo escribir el archivo Error.log.")
               : QStringLiteral("El detalle quedó en %1.").arg(QDir::toNativeSeparators(logPath));
}

} // namespace

MessageBoxErrorDialog::MessageBoxErrorDialog(QString applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
{
}

bool MessageBoxErrorDialog::askQuit(const ErrorDetails& details, const QString& logPath)
{
    // The box is parented to the active modal widget, if there is one, so it opens above a dialog
    // that is already showing.
    QMessageBox box(QMessageBox::Critical, m_applicationTitle,
                    QStringLiteral("Ocurrió un error no previsto:\n%1").arg(details.message),
                    QMessageBox::NoButton, QApplication::activeModalWidget());
    // Plain text keeps a message that holds '<' from being taken as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("Lugar: %1\n%2\n\n¿Desea salir del programa o "
                                          "continuar?")
                               .arg(details.where, logSentence(logPath)));
    QPushButton* quit = box.addButton(QStringLiteral("Salir"), QMessageBox::DestructiveRole);
    QPushButton* goOn = box.addButton(QStringLiteral("Continuar"), QMessageBox::RejectRole);
    // Continuar is both the default and the escape button, so Enter, Escape or closing the box
    // goes on; only a click on Salir returns true.
    box.setDefaultButton(goOn);
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == quit;
}

bool ConsoleErrorDialog::askQuit(const ErrorDetails& details, const QString& logPath)
{
    const QString text = QStringLiteral("Error no previsto: %1\nLugar: %2\n%3\n")
                             .arg(details.message, details.where, logSentence(logPath));
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Nobody is there to answer, so the console variant always reports quit.
    return true;
}

} // namespace app
