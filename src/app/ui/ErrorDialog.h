#pragma once

#include <QString>

#include "app/ErrorReport.h"

namespace app {

// The dialog of the general error report: tells the user what went wrong and
// asks whether to quit or go on. Behind an interface so tests answer it.
class ErrorDialog
{
public:
    virtual ~ErrorDialog() = default;
    // logPath is the written Error.log, empty when it could not be written.
    // Returns true when the user chooses to quit.
    virtual bool askQuit(const ErrorDetails& details, const QString& logPath) = 0;
};

// The dialog as a QMessageBox with the buttons "Salir" and "Continuar".
class MessageBoxErrorDialog final : public ErrorDialog
{
public:
    explicit MessageBoxErrorDialog(QString applicationTitle);
    bool askQuit(const ErrorDetails& details, const QString& logPath) override;

private:
    QString m_applicationTitle;
};

// For the modes without windows: prints the error and always quits.
class ConsoleErrorDialog final : public ErrorDialog
{
public:
    bool askQuit(const ErrorDetails& details, const QString& logPath) override;
};

} // namespace app
