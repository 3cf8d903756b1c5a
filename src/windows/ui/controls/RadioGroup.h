#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace windows::ui {

// A group of radio items numbered from 1, laid out in columns row by row.
class RadioGroup final : public QWidget
{
    Q_OBJECT

public:
    RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int value() const; // 1-based; 0 when none is selected
    void setValue(int item);
    QRadioButton* item(int item) const; // 1-based

Q_SIGNALS:
    void changed(int item);

private:
    QButtonGroup* m_group = nullptr;
};

} // namespace windows::ui
