#pragma once

#include <QDate>
#include <QLineEdit>

class QToolButton;

namespace windows::ui {

// A date entry in the program's date format (dd/mm/yyyy) that may be left empty,
// with a calendar to pick from. A two-digit year falls in 1950..2049.
class DateEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date typed; a null date when the entry is empty or not a date.
    QDate date() const;
    void setDate(const QDate& date);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showCalendar();

    QToolButton* m_calendarButton = nullptr;
};

} // namespace windows::ui
