#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Building blocks shared by the sign-in windows: fixed-size modal forms in the
// program's font, buttons with a picture, labels and edit fields placed at
// their documented positions (logical pixels, relative to the parent).
namespace windows::ui {

// "MS Sans Serif", 8 points, normal weight; Qt picks the nearest font there is.
QFont formFont();

class Form : public QDialog
{
    Q_OBJECT
public:
    enum class SystemMenu
    {
        Shown,
        Hidden
    };

    Form(const QString& caption, QSize clientSize, SystemMenu systemMenu,
         QWidget* parent = nullptr);

protected:
    // No window has a cancel button: Escape does nothing. Without a system
    // menu the window manager cannot close the window either.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SystemMenu m_systemMenu;
};

QPushButton* bitmapButton(QWidget* parent, const QRect& geometry, const QString& caption,
                          const QString& iconResource);
QLabel* label(QWidget* parent, const QRect& geometry, const QString& text);
QLineEdit* edit(QWidget* parent, const QRect& geometry);

// Resource paths of the button pictures.
inline constexpr auto kIconCorrecto = ":/icons/correcto.svg";
inline constexpr auto kIconError = ":/icons/error.svg";
inline constexpr auto kIconConfig = ":/icons/config.svg";
inline constexpr auto kIconPoliceman = ":/icons/policeman_usa.svg";

} // namespace windows::ui
