#pragma once

#include <QLineEdit>

namespace windows::ui {

// The value entry for text and number conditions: eight digits for numbers, a
// text of up to twenty characters otherwise.
class MaskedEdit final : public QLineEdit
{
    Q_OBJECT

public:
    static constexpr int kTextLength = 20;

    explicit MaskedEdit(QWidget* parent = nullptr);

    // Number entry: mask "99999999" (digits only), value 0.
    void setNumberEntry();
    // Text entry: no mask, empty value.
    void setTextEntry();
    // The value as typed (mask blanks left out).
    QString value() const { return text(); }
};

} // namespace windows::ui
