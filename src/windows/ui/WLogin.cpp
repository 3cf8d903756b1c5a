/*
 * Runs the sign-in window: its fields and buttons feed each attempt to LoginLogic, which judges it
 * and tracks whether attempts are used up. start() must follow construction; it runs the logic's
 * initialisation and then either signs in a command-line user with the window never shown, or
 * shows the window. Every successful sign-in ends in openCompanySelection, which blocks in the
 * modal company selection unless a replacement was set.
 */
#include "windows/ui/WLogin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "report/AppContext.h"
#include "base/XAppData.h"
#include "db/RhGafette.h"
#include "db/Recordset.h"
#include "windows/ui/WndCnfig.h"
#include "windows/ui/oSelEmp.h"

namespace windows::ui {

WLogin::WLogin(report::AppContext& context, QWidget* parent)
    : Form(QStringLiteral("Control de acceso al reloj checador"), QSize(369, 162),
           SystemMenu::Hidden, parent),
      m_context(context),
      m_logic(context, {[this] { ClickBtnCnf(); }, [this] { Actualizadb(); }, {}})
{
    CreateForm();
}

void WLogin::CreateForm()
{
    oGrupo01 = new QGroupBox(this);
    oGrupo01->setGeometry(56, 20, 262, 66);
    Label1 = label(oGrupo01, {16, 16, 44, 15}, QStringLiteral("Usuario :"));
    oLabel1 = label(oGrupo01, {16, 44, 63, 15}, QStringLiteral("Contraseña :"));
    oUsuario = edit(oGrupo01, {84, 12, 166, 20});
    oPassword = edit(oGrupo01, {84, 40, 166, 20});
    oPassword->setEchoMode(QLineEdit::Password);

    oBtnok = bitmapButton(this, {16, 104, 106, 37}, QStringLiteral("Accesar"),
                          QLatin1String(kIconCorrecto));
    oBtnCnf = bitmapButton(this, {132, 104, 106, 37}, QStringLiteral("Configurar"),
                           QLatin1String(kIconConfig));
    oBtnSalir =
        bitmapButton(this, {248, 104, 106, 37}, QStringLiteral("Salir"), QLatin1String(kIconError));
    connect(oBtnok, &QPushButton::clicked, this, &WLogin::ClickBtnAcceder);
    connect(oBtnCnf, &QPushButton::clicked, this, &WLogin::ClickBtnCnf);
    connect(oBtnSalir, &QPushButton::clicked, this, &WLogin::ClickSalir);
    oUsuario->setFocus();
}

void WLogin::start()
{
    m_logic.inicia();
    if (!m_logic.hasCommandLineUser()) {
        show();
        return;
    }
    // The window has not been shown at this point, so on success it is neither shown nor closed.
    if (m_logic.ClickBtnAcceder(oUsuario->text(), oPassword->text()) ==
        LoginLogic::Outcome::SignedIn) {
        openCompanySelection();
        return;
    }
    // The name given on the command line was refused: offer the window for an
    // ordinary sign-in with user and password.
    m_logic.dropCommandLineUser();
    show();
}

void WLogin::ClickBtnAcceder()
{
    switch (m_logic.ClickBtnAcceder(oUsuario->text(), oPassword->text())) {
    case LoginLogic::Outcome::SignedIn:
        // Closed before the company selection runs modally, so the login window is not left open
        // behind it.
        close();
        openCompanySelection();
        break;
    case LoginLogic::Outcome::Refused:
        // A refusal leaves the window open for another try until the logic reports the attempts
        // used up.
        if (m_logic.attemptsExhausted())
            close();
        break;
    case LoginLogic::Outcome::NotCounted:
        break;
    }
}

void WLogin::ClickBtnCnf()
{
    // A hidden login window, as during a command-line sign-in, is not made the parent; exec()
    // blocks until the settings dialog closes.
    WndCnfig settings(m_context, isVisible() ? this : nullptr);
    settings.exec();
}

void WLogin::ClickSalir()
{
    close();
}

void WLogin::Actualizadb()
{
    // Every successful sign-in installs the badge procedure afresh.
    db::Actualizadb(*m_context.appData.oRs);
}

void WLogin::openCompanySelection()
{
    // A replacement set through setNextWindow runs instead of the company selection.
    if (m_nextWindow) {
        m_nextWindow();
        return;
    }
    oSelEmp selection(m_context);
    selection.exec();
}

} // namespace windows::ui
