/*
 * Passes the input and cursor to base::characters::fit with the limit, then always reports
 * Acceptable.
 */
#include "windows/ui/controls/CharacterLimit.h"

#include "base/Characters.h"

namespace windows::ui {

CharacterLimit::CharacterLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

QValidator::State CharacterLimit::validate(QString& input, int& pos) const
{
    base::characters::fit(input, pos, m_limit);
    return Acceptable;
}

} // namespace windows::ui
