/*
 * Implements Messages with QMessageBox. Every public call goes through showBox, which picks a
 * parent, rewrites line breaks with displayText, shows the text as plain text and returns the
 * button code from exec. caption puts the application title in place of an empty title.
 */
#include "base/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace base {

namespace {

int showBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons)
{
    // Parenting to an open modal dialog stacks the box above it; with no active window the box has
    // no parent.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(icon, caption, MessageBoxes::displayText(text), buttons, parent);
    // Plain text keeps text containing '<' from being taken as rich text.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

MessageBoxes::MessageBoxes(QString applicationTitle)
    : m_applicationTitle(std::move(applicationTitle))
{
}

void MessageBoxes::error(const QString& text, const QString& title)
{
    showBox(QMessageBox::Critical, caption(title), text, QMessageBox::Ok);
}

void MessageBoxes::information(const QString& text, const QString& title)
{
    showBox(QMessageBox::Information, caption(title), text, QMessageBox::Ok);
}

bool MessageBoxes::question(const QString& text, const QString& title)
{
    // Any result other than Yes counts as no.
    return showBox(QMessageBox::Question, caption(title), text,
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Messages::Answer MessageBoxes::questionOrCancel(const QString& text, const QString& title)
{
    switch (showBox(QMessageBox::Question, caption(title), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel; // Escape and the window's close button too
    }
}

QString MessageBoxes::displayText(const QString& text)
{
    QString shown = text;
    // "\r\n" is replaced first so that it becomes one break, not two: "a\r\nb" becomes "a\nb", and
    // a lone "\r" becomes "\n".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString MessageBoxes::caption(const QString& title) const
{
    return title.isEmpty() ? m_applicationTitle : title;
}

} // namespace base
