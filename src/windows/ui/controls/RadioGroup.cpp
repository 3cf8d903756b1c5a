/*
 * Lays radio buttons out in a grid and registers them in a QButtonGroup whose ids are the item
 * positions plus one, so ids serve directly as the 1-based values.
 */
#include "windows/ui/controls/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace windows::ui {

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent) : QWidget(parent)
{
    m_group = new QButtonGroup(this);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i + 1);
        // Row-major placement: with 3 columns, index 4 (id 5) goes to row 1, column 1.
        layout->addWidget(button, i / columns, i % columns);
    }
    // Only the newly checked button emits, so switching items reports one change rather than two.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT changed(id);
    });
}

int RadioGroup::value() const
{
    // checkedId is -1 when nothing is checked; clamping turns that into 0.
    return qMax(0, m_group->checkedId());
}

void RadioGroup::setValue(int item)
{
    // An id with no button is ignored.
    if (QAbstractButton* button = m_group->button(item))
        button->setChecked(true);
}

QRadioButton* RadioGroup::item(int item) const
{
    return qobject_cast<QRadioButton*>(m_group->button(item));
}

} // namespace windows::ui
