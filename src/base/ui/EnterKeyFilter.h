#pragma once

#include <functional>

#include <QObject>

class QWidget;

namespace base {

// Installed once on the application: while enabled() is true, Enter pressed in
// an input field (line edit, spin or date box, combo box, check box, radio
// button) moves the focus to the next control as Tab does, and the key goes no
// further. Multi-line editors, grids and buttons keep their own use of Enter,
// but Enter that none of them takes is not passed on to the dialog either, so it
// never presses a default button. Qt's standard dialogs are left alone.
class EnterKeyFilter final : public QObject
{
public:
    EnterKeyFilter(std::function<bool()> enabled, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    static bool isInputField(const QObject* object);
    // Qt's standard dialogs (file, input, print...) keep Enter's own use.
    static bool isQtDialog(const QWidget* window);
    // A window with this property set true keeps Enter for its own fields.
    static constexpr const char* kOwnEnterKey = "ownEnterKey";

private:
    std::function<bool()> m_enabled;
};

} // namespace base
