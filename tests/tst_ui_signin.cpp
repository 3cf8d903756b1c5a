/*
 * Tests drive the sign-in window (WLogin) and the connection settings dialog (WndCnfig) through a
 * SigninFixture. The fixture supplies the context, a recorder of message boxes, the application
 * data and the path of the ini file. Each test builds its own fixture, clicks and types with
 * QTest, and then checks the result. The checks cover the recorded boxes, the CONEXION entries in
 * the ini file, the attempt counter in login.logic(), and whether the callback given to
 * setNextWindow ran. Both windows only see the fixture's state through fixture.context.
 */
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "report/AppContext.h"
#include "base/Profile.h"
#include "support/RecordingMessages.h"
#include "base/XAppData.h"
#include "support/SigninFixture.h"
#include "base/ui/EnterKeyFilter.h"
#include "windows/ui/WLogin.h"
#include "windows/ui/WndCnfig.h"

namespace {

// Walks Qt's cyclic focus chain from first and keeps only widgets whose policy includes Tab focus,
// such as line edits and buttons, while labels are skipped. It stops once count widgets are
// collected. The first widget is taken without checking its policy. Because the chain wraps, a
// window with fewer tab stops than count yields repeated widgets, so the comparison fails.
QList<QWidget*> focusChain(QWidget* first, int count)
{
    QList<QWidget*> chain{first};
    QWidget* widget = first;
    while (chain.size() < count) {
        widget = widget->nextInFocusChain();
        // StrongFocus and TabFocus both contain the TabFocus bit, so a bitwise test is used rather
        // than equality.
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.append(widget);
    }
    return chain;
}

} // namespace

class TestUiSignin final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginWindowLayout();
    void loginEmptyUserThreeTimesClosesTheWindow();
    void enterMovesToTheNextFieldWithoutSigningIn();
    void loginWithIncompleteConfigurationStaysOpen();
    void settingsFirstRunShowsAndKeepsDefaults();
    void settingsPasswordShowsOneMarkPerCharacter();
    void settingsSaveWritesTheFields();
    void commandLineSignInNeverShowsTheLogin();
    void refusedCommandLineSignInOffersTheLogin();
    void interactiveSignInOpensTheNextWindow();
};

void TestUiSignin::loginWindowLayout()
{
    SigninFixture fixture;
    windows::ui::WLogin login(fixture.context);
    QCOMPARE(login.windowTitle(), QStringLiteral("Control de acceso al reloj checador"));
    QCOMPARE(login.size(), QSize(369, 162));
    // Neither a system menu nor a close button is shown, so the window is left only through its
    // own buttons.
    QVERIFY(!(login.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(login.oBtnok->text(), QStringLiteral("Accesar"));
    QCOMPARE(login.oBtnCnf->text(), QStringLiteral("Configurar"));
    QCOMPARE(login.oBtnSalir->text(), QStringLiteral("Salir"));
    QCOMPARE(login.oPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(login.oUsuario->geometry(), QRect(84, 12, 166, 20));
    QCOMPARE(login.oUsuario->parentWidget(), login.oGrupo01);
    // The sign-in button must not be the default button, otherwise Enter in a field would press it
    // instead of moving on.
    QVERIFY(!login.oBtnok->autoDefault() && !login.oBtnok->isDefault());
    const QList<QWidget*> expected{login.oUsuario, login.oPassword, login.oBtnok, login.oBtnCnf,
                                   login.oBtnSalir};
    // The first five Tab stops must be user, password, then the three buttons in this order.
    QCOMPARE(focusChain(login.oUsuario, 5), expected);
}

void TestUiSignin::loginEmptyUserThreeTimesClosesTheWindow()
{
    SigninFixture fixture;
    windows::ui::WLogin login(fixture.context);
    bool nextOpened = false;
    login.setNextWindow([&] { nextOpened = true; });
    login.start();
    QVERIFY(login.isVisible());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QVERIFY(login.isVisible());
        // Text made only of spaces counts as a blank user.
        login.oUsuario->setText(QStringLiteral("   "));
        QTest::mouseClick(login.oBtnok, Qt::LeftButton);
        // Comparing with the attempt number proves exactly one box per click.
        QCOMPARE(fixture.messages.boxes.size(), attempt);
        QCOMPARE(fixture.messages.last().kind, base::RecordingMessages::Kind::Information);
        QCOMPARE(fixture.messages.last().title, QStringLiteral("Usuario en blanco"));
    }
    // After the third blank attempt the window hides itself without opening the next window.
    QVERIFY(!login.isVisible());
    QVERIFY(!nextOpened);
    // A rejected sign-in writes no ini file.
    QVERIFY(!QFile::exists(fixture.iniPath()));
}

void TestUiSignin::enterMovesToTheNextFieldWithoutSigningIn()
{
    SigninFixture fixture;
    // The predicate returns true, so the application-wide filter turns Return and Enter into a
    // move to the next field.
    base::EnterKeyFilter filter([] { return true; });
    qApp->installEventFilter(&filter);
    windows::ui::WLogin login(fixture.context);
    login.start();
    // Focus changes only take effect in the active window, so the test waits for activation before
    // pressing keys.
    QApplication::setActiveWindow(&login);
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.oUsuario->setFocus();
    QTest::keyClick(login.oUsuario, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.oPassword);
    QTest::keyClick(login.oPassword, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), login.oBtnok);
    QVERIFY(fixture.messages.boxes.isEmpty());
    // A zero attempt count shows that Enter did not trigger a sign-in.
    QCOMPARE(login.logic().nIntentos(), 0);
    // No cancel button either: Escape leaves the window open.
    QTest::keyClick(login.oPassword, Qt::Key_Escape);
    QVERIFY(login.isVisible());
    // The filter lives on the stack, so it is removed before it is destroyed and qApp keeps no
    // dangling filter.
    qApp->removeEventFilter(&filter);
}

void TestUiSignin::loginWithIncompleteConfigurationStaysOpen()
{
    SigninFixture fixture;
    // An empty DATABASE entry makes the stored configuration incomplete.
    QVERIFY(base::profile::setEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                    QStringLiteral("DATABASE"), QString()));
    windows::ui::WLogin login(fixture.context);
    login.start();
    for (int attempt = 1; attempt <= 4; ++attempt) {
        login.oUsuario->setText(QStringLiteral("ana"));
        QTest::mouseClick(login.oBtnok, Qt::LeftButton);
    }
    // Four clicks, one more than the blank-user limit, still leave the window open.
    QVERIFY(login.isVisible());
    // Configuration failures are not counted as attempts.
    QCOMPARE(login.logic().nIntentos(), 0);
    QCOMPARE(fixture.messages.last().text,
             QStringLiteral("La configuración grabada es incorrecta, \r"
                            "favor de configurar correctamente"));
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Fallo en de configuración"));
    // No connection object is created when the configuration is refused.
    QVERIFY(!fixture.appData.oOdbc);
}

void TestUiSignin::settingsFirstRunShowsAndKeepsDefaults()
{
    SigninFixture fixture;
    {
        windows::ui::WndCnfig settings(fixture.context);
        QCOMPARE(settings.windowTitle(), QStringLiteral("Configurar conección"));
        QCOMPARE(settings.oGroupBox1->title(), QStringLiteral("Confugurar datos de conección"));
        QCOMPARE(settings.oEditSer->text(), QStringLiteral("(local)"));
        // These values come from the dialog's defaults, because the fixture starts without an ini
        // file.
        QCOMPARE(settings.oEditDb->text(), QStringLiteral("reradozavudo"));
        QCOMPARE(settings.oEditusu->text(), QStringLiteral("sa"));
        QCOMPARE(settings.oEditpass->text(), QString());
        QVERIFY(!settings.oImage1->pixmap().isNull());
        QTest::mouseClick(settings.oBtnSalir, Qt::LeftButton);
    }
    // Closing with the exit button shows no message.
    QVERIFY(fixture.messages.boxes.isEmpty());
    const auto value = [&](const char* key) {
        // Using "missing" as the fallback tells an absent key apart from one stored empty, so
        // Passw must exist with no value.
        return base::profile::getEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                       QLatin1String(key), "missing");
    };
    QCOMPARE(value("PROVIDER"), QStringLiteral("SQLOLEDB"));
    QCOMPARE(value("SERVER"), QStringLiteral("(local)"));
    QCOMPARE(value("Usuario"), QStringLiteral("sa"));
    QCOMPARE(value("Passw"), QString());
}

void TestUiSignin::settingsPasswordShowsOneMarkPerCharacter()
{
    SigninFixture fixture;
    windows::ui::WndCnfig settings(fixture.context);
    settings.show();
    settings.oEditpass->setFocus();
    QTest::keyClicks(settings.oEditpass, QStringLiteral("s3cr"));
    QCOMPARE(settings.oEditpass->text(), QStringLiteral("s3cr"));
    // Each typed character is shown as one mark, while text() keeps the typed characters.
    QCOMPARE(settings.oEditpass->displayText(), QStringLiteral("ÏÏÏÏ"));
}

void TestUiSignin::settingsSaveWritesTheFields()
{
    SigninFixture fixture;
    // A PROVIDER set beforehand must survive the save.
    QVERIFY(base::profile::setEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                    QStringLiteral("PROVIDER"), QStringLiteral("SQLITE")));
    windows::ui::WndCnfig settings(fixture.context);
    // The constructor fills the password field from the stored configuration before anything is
    // edited.
    QCOMPARE(settings.oEditpass->text(), QStringLiteral("vrem"));
    settings.oEditSer->setText(QStringLiteral("servidor"));
    settings.oEditDb->setText(QStringLiteral("demo.db"));
    settings.oEditusu->setText(QString());
    settings.oEditpass->setText(QStringLiteral(" clave "));
    QTest::mouseClick(settings.oBtnok, Qt::LeftButton);
    // The OK button accepts the dialog.
    QCOMPARE(settings.result(), int(QDialog::Accepted));
    const auto value = [&](const char* key) {
        return base::profile::getEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                       QLatin1String(key), "missing");
    };
    QCOMPARE(value("PROVIDER"), QStringLiteral("SQLITE"));
    // MOTOR is written as SQLSERVER even though PROVIDER stays SQLITE.
    QCOMPARE(value("MOTOR"), QStringLiteral("SQLSERVER"));
    QCOMPARE(value("SERVER"), QStringLiteral("servidor"));
    QCOMPARE(value("DATABASE"), QStringLiteral("demo.db"));
    QCOMPARE(value("USUARIO"), QString());
    // The password is stored with its surrounding spaces trimmed.
    QCOMPARE(value("PASSW"), QStringLiteral("clave"));
}

void TestUiSignin::commandLineSignInNeverShowsTheLogin()
{
    SigninFixture fixture;
    fixture.useDatabase(1);
    // Setting cUsuNom before start() stands in for a user given on the command line.
    fixture.appData.cUsuNom = QStringLiteral("ana");
    windows::ui::WLogin login(fixture.context);
    bool loginShownBeforeNext = true;
    // The callback records whether the login was visible at the moment the next window opened.
    login.setNextWindow([&] { loginShownBeforeNext = login.isVisible(); });
    login.start();
    QVERIFY(!loginShownBeforeNext);
    QVERIFY(!login.isVisible());
    QVERIFY(fixture.messages.boxes.isEmpty());
    // The command-line name becomes the signed-in user and the database connection is left open.
    QCOMPARE(fixture.appData.cUsuario, QStringLiteral("ana"));
    QVERIFY(fixture.appData.oOdbc && fixture.appData.oOdbc->isOpen());
}

void TestUiSignin::refusedCommandLineSignInOffersTheLogin()
{
    SigninFixture fixture;
    fixture.useDatabase(1);
    fixture.appData.cUsuNom = QStringLiteral("pedro");
    windows::ui::WLogin login(fixture.context);
    bool nextOpened = false;
    login.setNextWindow([&] { nextOpened = true; });
    login.start();
    QVERIFY(login.isVisible());
    QVERIFY(!nextOpened);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Usuario no valido"));
    // The refused name is cleared, so the manual attempt starts empty.
    QVERIFY(fixture.appData.cUsuNom.isEmpty());
    // The manual attempt asks for the password again.
    login.oUsuario->setText(QStringLiteral("ana"));
    login.oPassword->setText(QStringLiteral("abd"));
    QTest::mouseClick(login.oBtnok, Qt::LeftButton);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Password no valido"));
    // The count is 2, so the refused command-line sign-in counted as the first attempt and the
    // wrong password as the second.
    QCOMPARE(login.logic().nIntentos(), 2);
    QVERIFY(!nextOpened);
}

void TestUiSignin::interactiveSignInOpensTheNextWindow()
{
    SigninFixture fixture;
    fixture.useDatabase(1);
    windows::ui::WLogin login(fixture.context);
    bool loginShownBeforeNext = true;
    login.setNextWindow([&] { loginShownBeforeNext = login.isVisible(); });
    login.start();
    QVERIFY(login.isVisible());
    QTest::keyClicks(login.oUsuario, QStringLiteral("ana"));
    QTest::keyClicks(login.oPassword, QStringLiteral("abc"));
    QTest::mouseClick(login.oBtnok, Qt::LeftButton);
    // On failure the recorded message texts are joined with '|' to show why sign-in was refused.
    QVERIFY2(fixture.messages.boxes.isEmpty(), qPrintable(fixture.messages.texts().join('|')));
    // The login is already hidden when the next window opens.
    QVERIFY(!loginShownBeforeNext);
    QVERIFY(!login.isVisible());
    QCOMPARE(fixture.appData.cUsuNom, QStringLiteral("ana"));
}

// QTEST_MAIN creates a full QApplication, which the widgets need. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestUiSignin)
#include "tst_ui_signin.moc"
