#pragma once

#include <functional>

#include "windows/LoginLogic.h"
#include "windows/ui/FormKit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace report {
struct AppContext;
}

namespace windows::ui {

// The login window, first window of the program: signs the user in against the
// users table, installs the badge procedure and opens the company selection.
class WLogin final : public Form
{
    Q_OBJECT
public:
    explicit WLogin(report::AppContext& context, QWidget* parent = nullptr);

    // Initialises, then either signs in the user named on the command line
    // without showing the window (showing it for a manual attempt when that
    // sign-in is refused) or shows the window.
    void start();

    // What a successful sign-in opens (the company selection, modally); tests
    // replace it.
    void setNextWindow(std::function<void()> open) { m_nextWindow = std::move(open); }

    LoginLogic& logic() { return m_logic; }

    QGroupBox* oGrupo01 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* oLabel1 = nullptr;
    QLineEdit* oUsuario = nullptr;
    QLineEdit* oPassword = nullptr;
    QPushButton* oBtnok = nullptr;
    QPushButton* oBtnCnf = nullptr;
    QPushButton* oBtnSalir = nullptr;

public Q_SLOTS:
    void ClickBtnAcceder();
    void ClickBtnCnf();
    void ClickSalir();

private:
    void CreateForm();
    void Actualizadb();
    void openCompanySelection();

    report::AppContext& m_context;
    LoginLogic m_logic;
    std::function<void()> m_nextWindow;
};

} // namespace windows::ui
