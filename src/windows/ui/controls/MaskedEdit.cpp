#include "windows/ui/controls/MaskedEdit.h"

namespace windows::ui {

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(kTextLength);
}

void MaskedEdit::setNumberEntry()
{
    setInputMask(QStringLiteral("99999999"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(QStringLiteral("0"));
}

void MaskedEdit::setTextEntry()
{
    setInputMask(QString());
    setMaxLength(kTextLength);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    clear();
}

} // namespace windows::ui
