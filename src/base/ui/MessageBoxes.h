#pragma once

#include <QString>

#include "base/Messages.h"

class QWidget;

namespace base {

// Message boxes as modal QMessageBox windows over the active window: error with
// the critical (stop) icon, information, and a Yes/No question. Texts are shown
// as plain text (never as markup) with a carriage return breaking the line.
class MessageBoxes final : public Messages
{
public:
    explicit MessageBoxes(QString applicationTitle);

    void error(const QString& text, const QString& title = {}) override;
    void information(const QString& text, const QString& title = {}) override;
    bool question(const QString& text, const QString& title = {}) override;
    Answer questionOrCancel(const QString& text, const QString& title = {}) override;

    // The text as the box shows it: "\r\n" and a lone "\r" become line breaks.
    static QString displayText(const QString& text);

private:
    QString caption(const QString& title) const;

    QString m_applicationTitle;
};

} // namespace base
