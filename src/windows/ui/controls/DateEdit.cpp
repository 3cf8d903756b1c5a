/*
 * A line edit masked as dd/mm/yyyy, with a small drop-down button at its right edge that opens a
 * calendar popup. Text becomes a date and back only through base::dates parse and format, so
 * date() and setDate() share one format. Leaving the entry rewrites a valid date in full, and
 * clicking a day in the calendar calls setDate and closes the popup.
 */
#include "windows/ui/controls/DateEdit.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

#include "base/Dates.h"

namespace windows::ui {

namespace {

constexpr int kButtonWidth = 14;

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    // Each 9 marks a digit place; the slashes are fixed by the mask.
    setInputMask(QStringLiteral("99/99/9999"));
    m_calendarButton = new QToolButton(this);
    m_calendarButton->setText(QStringLiteral("\u25BE"));
    m_calendarButton->setCursor(Qt::ArrowCursor);
    m_calendarButton->setFocusPolicy(Qt::NoFocus);
    m_calendarButton->setAutoRaise(true);
    m_calendarButton->setToolTip(QStringLiteral("Calendario"));
    // The right margin keeps typed text from running under the button, which is kButtonWidth wide.
    setTextMargins(0, 0, kButtonWidth, 0);
    connect(m_calendarButton, &QToolButton::clicked, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const
{
    return base::dates::parse(text());
}

void DateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        setText(base::dates::format(date));
    else
        clear();
}

void DateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The button is a plain child with no layout, so it is placed again on every resize, inside
    // the one-pixel frame at the right edge.
    m_calendarButton->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, height() - 2);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // A two-digit year is written out in full once the clerk leaves the entry.
    const QDate typed = date();
    if (typed.isValid())
        setDate(typed);
    QLineEdit::focusOutEvent(event);
}

void DateEdit::showCalendar()
{
    QMenu popup(this);
    auto* calendar = new QCalendarWidget(&popup);
    calendar->setGridVisible(true);
    if (date().isValid())
        calendar->setSelectedDate(date());
    auto* action = new QWidgetAction(&popup);
    action->setDefaultWidget(calendar);
    popup.addAction(action);
    // The popup lives on the stack during exec, so capturing it by reference holds only while exec
    // runs.
    connect(calendar, &QCalendarWidget::clicked, &popup, [this, &popup](const QDate& picked) {
        setDate(picked);
        popup.close();
    });
    // exec blocks until the popup closes; it opens just below the entry's bottom-left corner.
    popup.exec(mapToGlobal(QPoint(0, height())));
}

} // namespace windows::ui
