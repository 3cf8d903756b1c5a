#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/AppContext.h"
#include "app/Profile.h"
#include "app/RecordingMessages.h"
#include "app/XAppData.h"
#include "app/ui/EnterKeyFilter.h"
#include "db/Conexion.h"
#include "db/Recordset.h"
#include "windows/ui/WLogin.h"
#include "windows/ui/WndCfgCC.h"
#include "windows/ui/WndCnfig.h"
#include "windows/ui/oSelEmp.h"

namespace {

struct Fixture
{
    QTemporaryDir programFolder;
    app::XAppData appData;
    app::RecordingMessages messages;
    app::AppContext context{.appData = appData, .messages = messages};

    Fixture() { context.cDirectory = programFolder.path() + QLatin1Char('/'); }
    QString iniPath() const { return programFolder.filePath(QStringLiteral("Report.ini")); }

    // A payroll database beside the program, named relative to its folder, with
    // the user ana (password abc) and the given companies; the program folder is
    // also the working folder.
    void useDatabase(int companies)
    {
        QVERIFY(QDir::setCurrent(programFolder.path()));
        const QString section = QStringLiteral("CONEXION");
        app::profile::setEntry(iniPath(), section, QStringLiteral("PROVIDER"),
                               QStringLiteral("SQLITE"));
        app::profile::setEntry(iniPath(), section, QStringLiteral("DATABASE"),
                               QStringLiteral("nomina.db"));
        db::ConnectOptions options;
        options.createDatabase = true;
        options.programDirectory = context.cDirectory;
        db::Conexion connection;
        connection.Open(QStringLiteral("provider=SQLITE;database=nomina.db"), options);
        db::Recordset sql(&connection);
        sql.Open(QStringLiteral("CREATE TABLE usuarios (usuario varchar(20), password "
                                "varchar(20), expiracion datetime)"));
        sql.Open(QStringLiteral("insert into usuarios values('ana','jjm','20991231')"));
        sql.Open(QStringLiteral(
            "CREATE TABLE v_resumenemp (empresa numeric(3,0), nombre_empresa varchar(60), Emps "
            "int, mes_operacion int, ayo_operacion int, direccion_empresa varchar(60), "
            "poblacion_empresa varchar(60), rfc_empresa varchar(15), colonia_empresa "
            "varchar(60), codigo_postal_empresa varchar(5), representante_legal varchar(60), "
            "puesto_representante varchar(60), zona_geografica varchar(2), actividad_empresa "
            "varchar(60))"));
        sql.Open(QStringLiteral("CREATE TABLE empresas (empresa numeric(3,0), mascara "
                                "varchar(20))"));
        for (int company = 1; company <= companies; ++company) {
            const QString number = QString::number(company);
            sql.Open(u"insert into v_resumenemp values(" % number % u",'Empresa " % number %
                     u"',10,3,2026,'Dir','Pob','RFC" % number %
                     u"','Col','64000','Rep','Puesto','A','Act')");
            sql.Open(u"insert into empresas values(" % number % u",'99 99 999')");
        }
    }

    // The shared connection, as a sign-in leaves it.
    void signIn()
    {
        db::ConnectOptions options;
        options.programDirectory = context.cDirectory;
        appData.oOdbc = app::makeOwned<db::Conexion>();
        appData.oOdbc->Open(QStringLiteral("provider=SQLITE;database=nomina.db"), options);
        appData.oRs = app::makeOwned<db::Recordset>(appData.oOdbc.get());
    }

    ~Fixture() { QDir::setCurrent(QDir::tempPath()); }
};

QList<QWidget*> focusChain(QWidget* first, int count)
{
    QList<QWidget*> chain{first};
    QWidget* widget = first;
    while (chain.size() < count) {
        widget = widget->nextInFocusChain();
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
    void companyGridShowsFiveColumns();
    void companyEnteredOpensTheNextWindow();
    void emptyCompanyListStaysOpen();
    void levelNamesWithoutConnectionCannotSave();
    void levelNamesSaved();
};

void TestUiSignin::loginWindowLayout()
{
    Fixture fixture;
    windows::ui::WLogin login(fixture.context);
    QCOMPARE(login.windowTitle(), QStringLiteral("Control de acceso al reloj checador"));
    QCOMPARE(login.size(), QSize(369, 162));
    QVERIFY(!(login.windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(login.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(login.oBtnok->text(), QStringLiteral("Accesar"));
    QCOMPARE(login.oBtnCnf->text(), QStringLiteral("Configurar"));
    QCOMPARE(login.oBtnSalir->text(), QStringLiteral("Salir"));
    QCOMPARE(login.oPassword->echoMode(), QLineEdit::Password);
    QCOMPARE(login.oUsuario->geometry(), QRect(84, 12, 166, 20));
    QCOMPARE(login.oUsuario->parentWidget(), login.oGrupo01);
    QVERIFY(!login.oBtnok->autoDefault() && !login.oBtnok->isDefault());
    const QList<QWidget*> expected{login.oUsuario, login.oPassword, login.oBtnok, login.oBtnCnf,
                                   login.oBtnSalir};
    QCOMPARE(focusChain(login.oUsuario, 5), expected);
}

void TestUiSignin::loginEmptyUserThreeTimesClosesTheWindow()
{
    Fixture fixture;
    windows::ui::WLogin login(fixture.context);
    bool nextOpened = false;
    login.setNextWindow([&] { nextOpened = true; });
    login.start();
    QVERIFY(login.isVisible());
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QVERIFY(login.isVisible());
        login.oUsuario->setText(QStringLiteral("   "));
        QTest::mouseClick(login.oBtnok, Qt::LeftButton);
        QCOMPARE(fixture.messages.boxes.size(), attempt);
        QCOMPARE(fixture.messages.last().kind, app::RecordingMessages::Kind::Information);
        QCOMPARE(fixture.messages.last().title, QStringLiteral("Usuario en blanco"));
    }
    QVERIFY(!login.isVisible());
    QVERIFY(!nextOpened);
    QVERIFY(!QFile::exists(fixture.iniPath()));
}

void TestUiSignin::enterMovesToTheNextFieldWithoutSigningIn()
{
    Fixture fixture;
    app::EnterKeyFilter filter([] { return true; });
    qApp->installEventFilter(&filter);
    windows::ui::WLogin login(fixture.context);
    login.start();
    QApplication::setActiveWindow(&login);
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.oUsuario->setFocus();
    QTest::keyClick(login.oUsuario, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.oPassword);
    QTest::keyClick(login.oPassword, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), login.oBtnok);
    QVERIFY(fixture.messages.boxes.isEmpty());
    QCOMPARE(login.logic().nIntentos(), 0);
    // No cancel button either: Escape leaves the window open.
    QTest::keyClick(login.oPassword, Qt::Key_Escape);
    QVERIFY(login.isVisible());
    qApp->removeEventFilter(&filter);
}

void TestUiSignin::loginWithIncompleteConfigurationStaysOpen()
{
    Fixture fixture;
    QVERIFY(app::profile::setEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                   QStringLiteral("DATABASE"), QString()));
    windows::ui::WLogin login(fixture.context);
    login.start();
    for (int attempt = 1; attempt <= 4; ++attempt) {
        login.oUsuario->setText(QStringLiteral("ana"));
        QTest::mouseClick(login.oBtnok, Qt::LeftButton);
    }
    QVERIFY(login.isVisible());
    QCOMPARE(login.logic().nIntentos(), 0);
    QCOMPARE(fixture.messages.last().text,
             QStringLiteral("La configuración grabada es incorrecta, \r"
                            "favor de configurar correctamente"));
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Fallo en de configuración"));
    QVERIFY(!fixture.appData.oOdbc);
}

void TestUiSignin::settingsFirstRunShowsAndKeepsDefaults()
{
    Fixture fixture;
    {
        windows::ui::WndCnfig settings(fixture.context);
        QCOMPARE(settings.windowTitle(), QStringLiteral("Configurar conección"));
        QCOMPARE(settings.oGroupBox1->title(), QStringLiteral("Confugurar datos de conección"));
        QCOMPARE(settings.oEditSer->text(), QStringLiteral("(local)"));
        QCOMPARE(settings.oEditDb->text(), QStringLiteral("reradozavudo"));
        QCOMPARE(settings.oEditusu->text(), QStringLiteral("sa"));
        QCOMPARE(settings.oEditpass->text(), QString());
        QVERIFY(!settings.oImage1->pixmap().isNull());
        QTest::mouseClick(settings.oBtnSalir, Qt::LeftButton);
    }
    QVERIFY(fixture.messages.boxes.isEmpty());
    const auto value = [&](const char* key) {
        return app::profile::getEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                      QLatin1String(key), "missing");
    };
    QCOMPARE(value("PROVIDER"), QStringLiteral("SQLOLEDB"));
    QCOMPARE(value("SERVER"), QStringLiteral("(local)"));
    QCOMPARE(value("Usuario"), QStringLiteral("sa"));
    QCOMPARE(value("Passw"), QString());
}

void TestUiSignin::settingsPasswordShowsOneMarkPerCharacter()
{
    Fixture fixture;
    windows::ui::WndCnfig settings(fixture.context);
    settings.show();
    settings.oEditpass->setFocus();
    QTest::keyClicks(settings.oEditpass, QStringLiteral("s3cr"));
    QCOMPARE(settings.oEditpass->text(), QStringLiteral("s3cr"));
    QCOMPARE(settings.oEditpass->displayText(), QStringLiteral("ÏÏÏÏ"));
}

void TestUiSignin::settingsSaveWritesTheFields()
{
    Fixture fixture;
    QVERIFY(app::profile::setEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                   QStringLiteral("PROVIDER"), QStringLiteral("SQLITE")));
    windows::ui::WndCnfig settings(fixture.context);
    QCOMPARE(settings.oEditpass->text(), QStringLiteral("vrem"));
    settings.oEditSer->setText(QStringLiteral("servidor"));
    settings.oEditDb->setText(QStringLiteral("demo.db"));
    settings.oEditusu->setText(QString());
    settings.oEditpass->setText(QStringLiteral(" clave "));
    QTest::mouseClick(settings.oBtnok, Qt::LeftButton);
    QCOMPARE(settings.result(), int(QDialog::Accepted));
    const auto value = [&](const char* key) {
        return app::profile::getEntry(fixture.iniPath(), QStringLiteral("CONEXION"),
                                      QLatin1String(key), "missing");
    };
    QCOMPARE(value("PROVIDER"), QStringLiteral("SQLITE"));
    QCOMPARE(value("MOTOR"), QStringLiteral("SQLSERVER"));
    QCOMPARE(value("SERVER"), QStringLiteral("servidor"));
    QCOMPARE(value("DATABASE"), QStringLiteral("demo.db"));
    QCOMPARE(value("USUARIO"), QString());
    QCOMPARE(value("PASSW"), QStringLiteral("clave"));
}

void TestUiSignin::commandLineSignInNeverShowsTheLogin()
{
    Fixture fixture;
    fixture.useDatabase(1);
    fixture.appData.cUsuNom = QStringLiteral("ana");
    windows::ui::WLogin login(fixture.context);
    bool loginShownBeforeNext = true;
    login.setNextWindow([&] { loginShownBeforeNext = login.isVisible(); });
    login.start();
    QVERIFY(!loginShownBeforeNext);
    QVERIFY(!login.isVisible());
    QVERIFY(fixture.messages.boxes.isEmpty());
    QCOMPARE(fixture.appData.cUsuario, QStringLiteral("ana"));
    QVERIFY(fixture.appData.oOdbc && fixture.appData.oOdbc->isOpen());
}

void TestUiSignin::refusedCommandLineSignInOffersTheLogin()
{
    Fixture fixture;
    fixture.useDatabase(1);
    fixture.appData.cUsuNom = QStringLiteral("pedro");
    windows::ui::WLogin login(fixture.context);
    bool nextOpened = false;
    login.setNextWindow([&] { nextOpened = true; });
    login.start();
    QVERIFY(login.isVisible());
    QVERIFY(!nextOpened);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Usuario no valido"));
    QVERIFY(fixture.appData.cUsuNom.isEmpty());
    // The manual attempt asks for the password again.
    login.oUsuario->setText(QStringLiteral("ana"));
    login.oPassword->setText(QStringLiteral("abd"));
    QTest::mouseClick(login.oBtnok, Qt::LeftButton);
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Password no valido"));
    QCOMPARE(login.logic().nIntentos(), 2);
    QVERIFY(!nextOpened);
}

void TestUiSignin::interactiveSignInOpensTheNextWindow()
{
    Fixture fixture;
    fixture.useDatabase(1);
    windows::ui::WLogin login(fixture.context);
    bool loginShownBeforeNext = true;
    login.setNextWindow([&] { loginShownBeforeNext = login.isVisible(); });
    login.start();
    QVERIFY(login.isVisible());
    QTest::keyClicks(login.oUsuario, QStringLiteral("ana"));
    QTest::keyClicks(login.oPassword, QStringLiteral("abc"));
    QTest::mouseClick(login.oBtnok, Qt::LeftButton);
    QVERIFY2(fixture.messages.boxes.isEmpty(), qPrintable(fixture.messages.texts().join('|')));
    QVERIFY(!loginShownBeforeNext);
    QVERIFY(!login.isVisible());
    QCOMPARE(fixture.appData.cUsuNom, QStringLiteral("ana"));
}

void TestUiSignin::companyGridShowsFiveColumns()
{
    Fixture fixture;
    fixture.useDatabase(3);
    fixture.signIn();
    windows::ui::oSelEmp selection(fixture.context);
    QCOMPARE(selection.windowTitle(), QStringLiteral("Seleccione la empresa"));
    QCOMPARE(selection.size(), QSize(552, 292));
    QTableWidget* grid = selection.BrwEmpresas;
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(grid->columnCount(), 14);
    QStringList visible;
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            visible.append(grid->horizontalHeaderItem(column)->text());
    }
    QCOMPARE(visible, (QStringList{"No.", "Nombre", "No. Emps", "Mes op", "Año op."}));
    QCOMPARE(grid->horizontalHeaderItem(13)->text(), QStringLiteral("Actividad"));
    QVERIFY(!grid->verticalHeader()->isVisible());
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("    3"));
    QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Empresa 3"));
}

void TestUiSignin::companyEnteredOpensTheNextWindow()
{
    Fixture fixture;
    fixture.useDatabase(3);
    fixture.signIn();
    windows::ui::oSelEmp selection(fixture.context);
    bool shownBeforeNext = true;
    selection.setNextWindow([&] { shownBeforeNext = selection.isVisible(); });
    selection.show();
    selection.BrwEmpresas->setCurrentCell(1, 1);
    QTest::mouseClick(selection.oBtnok, Qt::LeftButton);
    QVERIFY(!shownBeforeNext);
    QCOMPARE(fixture.appData.aEmpresa.value(1).toString(), QStringLiteral("Empresa 2"));
    QCOMPARE(fixture.appData.aCentro.niveles, 3);
    QCOMPARE(fixture.messages.boxes.size(), 1); // the one-time set-up notice
    QVERIFY(QFile::exists(fixture.programFolder.filePath(QStringLiteral("Return.DLL"))));
}

void TestUiSignin::emptyCompanyListStaysOpen()
{
    Fixture fixture;
    fixture.useDatabase(0);
    fixture.signIn();
    windows::ui::oSelEmp selection(fixture.context);
    bool nextOpened = false;
    selection.setNextWindow([&] { nextOpened = true; });
    selection.show();
    QTest::mouseClick(selection.oBtnok, Qt::LeftButton);
    QVERIFY(selection.isVisible());
    QVERIFY(!nextOpened);
    QCOMPARE(fixture.messages.boxes.size(), 1);
    QVERIFY(!fixture.appData.isDeclared(QStringLiteral("aEmpresa")));
    QTest::mouseClick(selection.oBtnSalir, Qt::LeftButton);
    QVERIFY(!selection.isVisible());
    QVERIFY(!nextOpened);
}

void TestUiSignin::levelNamesWithoutConnectionCannotSave()
{
    Fixture fixture;
    QVERIFY(QDir::setCurrent(fixture.programFolder.path()));
    windows::ui::WndCfgCC names(fixture.context);
    QCOMPARE(names.windowTitle(), QStringLiteral("Configuración de los centros de costos"));
    QCOMPARE(fixture.messages.last().text, QStringLiteral("Favor de revisar la configuración"));
    QVERIFY(!names.oButton2->isEnabled());
    QVERIFY(names.oButton1->isEnabled());
    QVERIFY(names.oEdit1->text().isEmpty());
}

void TestUiSignin::levelNamesSaved()
{
    Fixture fixture;
    fixture.useDatabase(1);
    fixture.signIn();
    {
        windows::ui::oSelEmp selection(fixture.context);
        selection.setNextWindow([] {});
        selection.ClickEntrar();
    }
    fixture.messages.clear();
    fixture.messages.answers = {true};
    windows::ui::WndCfgCC names(fixture.context);
    QVERIFY(names.oButton2->isEnabled());
    QCOMPARE(names.oEdit1->maxLength(), 20);
    names.show();
    names.oEdit1->setText(QStringLiteral("Dirección General de Operaciones"));
    names.oEdit2->setText(QStringLiteral("D'Rosa"));
    QTest::mouseClick(names.oButton2, Qt::LeftButton);
    QCOMPARE(names.result(), int(QDialog::Accepted));
    QCOMPARE(fixture.messages.last().title, QStringLiteral("Grabar cambios"));

    db::Recordset check(fixture.appData.oOdbc.get());
    check.Open(QStringLiteral("Select Nivel01,Nivel02 from Tabulario where empresa=1"));
    QCOMPARE(check.Fields(0).toString(), QStringLiteral("Dirección General de"));
    QCOMPARE(check.Fields(1).toString(), QStringLiteral("D'Rosa"));
}

QTEST_MAIN(TestUiSignin)
#include "tst_ui_signin.moc"
