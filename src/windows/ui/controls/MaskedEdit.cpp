/*
 * Installs a validator that limits text to kTextLength characters, and switches between a
 * right-aligned eight-digit number entry starting at 0 and an unmasked, left-aligned, empty text
 * entry.
 */
#include "windows/ui/controls/MaskedEdit.h"

#include "windows/ui/controls/CharacterLimit.h"

namespace windows::ui {

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CharacterLimit(kTextLength, this));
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
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    clear();
}

} // namespace windows::ui
