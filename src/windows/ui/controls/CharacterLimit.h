#pragma once

#include <QValidator>

namespace windows::ui {

// Keeps a line edit to a number of characters. QLineEdit's own maximum counts
// UTF-16 units, so it takes only ten emojis in twenty places and can cut the
// last one in half; this counts characters and never cuts one. Typing into a
// full box adds nothing and a long paste is cut, as with the maximum.
class CharacterLimit final : public QValidator
{
    Q_OBJECT

public:
    CharacterLimit(int limit, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int m_limit;
};

} // namespace windows::ui
