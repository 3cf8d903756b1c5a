/*
 * Runs QtTest slots against a single app::Application that main builds before the test object. The
 * checks cover how Enter moves focus instead of pressing buttons, the captions and button texts of
 * message boxes, the start-up login, when the event loop ends, and how exceptions escaping event
 * handlers and slots reach the error dialog and Error.log. initTestCase makes a temporary folder
 * current and installs a recording error dialog that answers to go on, plus a terminate hook that
 * fails the run. cleanup empties the recorded reports and turns the Enter rule back on after each
 * test. QtTest runs the slots in their declared order, so the file dialog test defined after main
 * still runs fifth.
 */
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <stdexcept>

#include "base/Messages.h"
#include "support/ModalWatcher.h"
#include "base/XAppData.h"
#include "app/ui/Application.h"
#include "app/ui/ErrorDialog.h"

namespace {

// Answers the error report's dialog and remembers what it was shown.
class AnsweringErrorDialog final : public app::ErrorDialog
{
public:
    // Keeps the fixed answer and a pointer to a list it appends to but does not own; the suite
    // passes its own m_reported.
    AnsweringErrorDialog(bool quit, QList<app::ErrorDetails>* seen) : m_quit(quit), m_seen(seen) {}
    // Records every report it is asked about and returns the answer given at construction,
    // ignoring the second argument; the quitting test passes true and expects the terminate hook
    // to get 1, the others pass false and expect the program to go on.
    bool askQuit(const app::ErrorDetails& details, const QString&) override
    {
        m_seen->append(details);
        return m_quit;
    }

private:
    bool m_quit;
    QList<app::ErrorDetails>* m_seen;
};

// An object whose handler fails, as a handler with a fault does.
class FailingObject final : public QObject
{
public:
    // Only QEvent::User throws; every other event goes to QObject, so the object otherwise behaves
    // as usual and the tests see only what the application does with the escaping exception.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::runtime_error("índice fuera de rango");
        return QObject::event(event);
    }
};

// Gives an empty array when the file cannot be opened, so a missing Error.log shows up as failed
// contains checks.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Holds a reference to the application from main, so every slot works on the same instance and its
// context; m_dir is the working folder for the whole run and m_reported collects what the error
// dialog was shown.
class TestUiApp : public QObject
{
    Q_OBJECT
public:
    explicit TestUiApp(app::Application& application) : m_app(application) {}

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void enterMovesFocusWithoutPressingButton_data();
    void enterMovesFocusWithoutPressingButton();
    void enterKeepsItsUseWhenSwitchedOff();
    void enterInGridNeverPressesButton();
    void enterAcceptsNameInFileDialog_data();
    void enterAcceptsNameInFileDialog();
    void boxWithoutTitleShowsApplicationTitle();
    void questionButtonsSpeakSpanish();
    void startUpDeclaresMembersAndShowsLogin();
    void programEndsOnlyWhenNoWindowIsLeft();
    void exceptionInHandlerIsReported();
    void errorLogIsReplaced();
    // Last: quitting ends the application and releases its data.
    void quittingFromReportEndsApplication();

private:
    app::Application& m_app;
    QTemporaryDir m_dir;
    QList<app::ErrorDetails> m_reported;
};

void TestUiApp::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Making the temporary folder current puts Error.log there, where the error tests read it back
    // through QDir::current().
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // Answering false means reports let the program go on, so a test that triggers an error keeps
    // running.
    m_app.setErrorDialog(std::make_unique<AnsweringErrorDialog>(false, &m_reported));
    // Any call to end the program fails the test that caused it, until the last test swaps this
    // hook for one that records the code.
    m_app.setTerminate(
        [](int code) { QFAIL(qPrintable(QStringLiteral("ended with %1").arg(code))); });
    QCOMPARE(m_app.cTitle(), QStringLiteral("Main"));
    QVERIFY(m_app.lUseReturn());
    // cDirectory must keep a trailing separator and name the folder the executable runs from.
    QVERIFY(m_app.cDirectory().endsWith(QDir::separator()));
    QCOMPARE(QDir(m_app.cDirectory()).absolutePath(), QCoreApplication::applicationDirPath());
    // Every service a window may need is there.
    QVERIFY(m_app.context().fileDialogs);
    QVERIFY(m_app.context().engineUi);
    QVERIFY(m_app.context().endApplication);
}

void TestUiApp::cleanup()
{
    // Runs after every test function: clears the reports so each test counts from zero, and
    // restores lUseReturn, which enterKeepsItsUseWhenSwitchedOff turns off.
    m_reported.clear();
    m_app.context().lUseReturn = true;
}

void TestUiApp::enterMovesFocusWithoutPressingButton_data()
{
    // One row per control kind; moves tells whether two presses of Enter carry focus from the
    // field to the button, which only the multi-line text editor refuses because it uses Enter
    // itself.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("moves");
    QTest::newRow("line edit") << "line" << true;
    QTest::newRow("spin box") << "spin" << true;
    QTest::newRow("date edit") << "date" << true;
    QTest::newRow("combo box") << "combo" << true;
    QTest::newRow("editable combo box") << "editcombo" << true;
    QTest::newRow("check box") << "check" << true;
    QTest::newRow("radio button") << "radio" << true;
    QTest::newRow("multi-line text keeps its Enter") << "text" << false;
}

void TestUiApp::enterMovesFocusWithoutPressingButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, moves);

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Prueba"));
    QWidget* field = nullptr;
    // Any kind not named above, here only "text", falls to the multi-line editor.
    if (kind == u"line")
        field = new QLineEdit(&dialog);
    else if (kind == u"spin")
        field = new QSpinBox(&dialog);
    else if (kind == u"date")
        field = new QDateEdit(&dialog);
    else if (kind == u"combo" || kind == u"editcombo") {
        auto* combo = new QComboBox(&dialog);
        combo->addItems({"uno", "dos"});
        combo->setEditable(kind == u"editcombo");
        field = combo;
    } else if (kind == u"check")
        field = new QCheckBox(QStringLiteral("Activo"), &dialog);
    else if (kind == u"radio")
        field = new QRadioButton(QStringLiteral("Activo"), &dialog);
    else
        field = new QPlainTextEdit(&dialog);
    // Focus order follows creation order: field, then next, then button; the geometries only keep
    // them apart on screen.
    field->setGeometry(10, 10, 120, 22);
    auto* next = new QLineEdit(&dialog);
    next->setGeometry(10, 40, 120, 22);
    auto* button = new QPushButton(QStringLiteral("Accesar"), &dialog);
    button->setGeometry(10, 70, 120, 30);
    QSignalSpy clicked(button, &QPushButton::clicked);

    dialog.show();
    // The key clicks below need the dialog active, so the test waits for that before setting
    // focus.
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Return and then keypad Enter each move focus one control, field to next and next to button;
    // the second press goes to whatever has focus then, so for the text editor both land in it.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    if (moves)
        QCOMPARE(QApplication::focusWidget(), button); // Enter twice: two controls on
    else
        QCOMPARE(QApplication::focusWidget(), field);
    // A QPushButton inside a QDialog is auto-default, so the dialog's own Enter handling would
    // click it; zero clicks, a visible dialog and result 0 (not accepted) show the presses went no
    // further.
    QCOMPARE(clicked.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
}

void TestUiApp::enterKeepsItsUseWhenSwitchedOff()
{
    // Turns the rule off for this test only; cleanup turns it back on.
    m_app.context().lUseReturn = false;
    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    auto* button = new QPushButton(QStringLiteral("Accesar"), &dialog);
    // Moved below the line edit only so the two do not overlap.
    button->move(0, 40);
    QSignalSpy clicked(button, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    // Without the rule the dialog's own handling presses its default button.
    QCOMPARE(clicked.count(), 1);
}

void TestUiApp::enterInGridNeverPressesButton()
{
    QDialog dialog;
    auto* grid = new QTableWidget(1, 2, &dialog);
    grid->setGeometry(0, 0, 200, 100);
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("antes")));
    auto* button = new QPushButton(QStringLiteral("Accesar"), &dialog);
    button->move(0, 110);
    QSignalSpy clicked(button, &QPushButton::clicked);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // editItem opens the cell's line-edit editor and gives it focus, which the cast below checks.
    grid->editItem(grid->item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(QStringLiteral("después"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid took Enter: the edit is committed, the cell stays current (Tab
    // would have moved on) and no button was pressed.
    QTRY_COMPARE(grid->item(0, 0)->text(), QStringLiteral("después"));
    QCOMPARE(grid->currentColumn(), 0);
    QCOMPARE(clicked.count(), 0);

    // Enter on the grid itself activates the row and goes no further.
    QSignalSpy activated(grid, &QTableWidget::activated);
    // Focus goes back to the grid once the editor closes, which may happen after the key click
    // returns, hence the retry.
    QTRY_COMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestUiApp::boxWithoutTitleShowsApplicationTitle()
{
    QString caption;
    QString text;
    // Caption and text are captured in the callback while the box exists, and compared once error
    // has returned.
    ModalWatcher watcher([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
    });
    m_app.context().messages.error(QStringLiteral("Favor de seleccionar un campo"));
    QCOMPARE(caption, QStringLiteral("Main"));
    QCOMPARE(text, QStringLiteral("Favor de seleccionar un campo"));
}

void TestUiApp::questionButtonsSpeakSpanish()
{
    QStringList buttons;
    ModalWatcher watcher([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text().remove(u'&'));
    });
    m_app.context().messages.question(QStringLiteral("¿Desea grabar los cambios?"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
}

void TestUiApp::startUpDeclaresMembersAndShowsLogin()
{
    QString loginCaption;
    bool loopWasRunning = false;
    // The callback closes every visible top-level window, which is what lets startInteractive
    // return; loopWasRunning shows the watcher fired at all, and the title of the last visible
    // window closed is taken as the login's caption.
    ModalWatcher watcher(
        [&](QWidget*) {
            loopWasRunning = true;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) {
                    loginCaption = window->windowTitle();
                    window->close();
                }
            }
        },
        10000, &ModalWatcher::visibleWindow);
    // Start-up with an empty argument must end with 0 once its windows are closed.
    QCOMPARE(m_app.startInteractive(QString()), 0);
    QVERIFY(loopWasRunning);
    QCOMPARE(loginCaption, QStringLiteral("Control de acceso al reloj checador"));
    const QStringList declared = m_app.appData().declared();
    // Only the order of the first four declared names is checked, e.g. declared()[1] must be
    // "oMotorRep".
    QCOMPARE(declared.mid(0, 4), (QStringList{"cUsuNom", "oMotorRep", "ODisenia", "OImprime"}));
    // Nobody logged in, so the user name stays empty.
    QVERIFY(m_app.appData().cUsuNom.isEmpty());
}

void TestUiApp::programEndsOnlyWhenNoWindowIsLeft()
{
    // A window closes itself and opens the next one modally from its handler,
    // as each window of the chain does.
    QDialog first;
    first.setWindowTitle(QStringLiteral("primera"));
    bool secondShown = false;
    // The timer runs inside Run's event loop after first is shown; it closes first and only then
    // shows second, so for a moment no program window is visible.
    QTimer::singleShot(0, &first, [&] {
        first.close();
        QDialog second;
        ModalWatcher watcher([&](QWidget* modal) { secondShown = modal == &second; });
        QTimer::singleShot(50, &second, [] {}); // lets a pending quit, if any, arrive
        second.exec();
    });
    first.show();
    // Run must return 0, and secondShown is true only if the watcher saw second itself as the
    // modal window, so Run did not end while it was still to come.
    QCOMPARE(m_app.Run(), 0);
    QVERIFY(secondShown);
}

void TestUiApp::exceptionInHandlerIsReported()
{
    FailingObject failing;
    failing.setObjectName(QStringLiteral("oBtnPrueba"));
    // Posting and then sending the posted events delivers the User event at once, so the report is
    // already recorded when the checks below run.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&failing);

    QCOMPARE(m_reported.size(), 1);
    QCOMPARE(m_reported.first().message, QStringLiteral("índice fuera de rango"));
    // where names the object and the event type, here "oBtnPrueba" and "User".
    QVERIFY2(m_reported.first().where.contains(QStringLiteral("oBtnPrueba")),
             qPrintable(m_reported.first().where));
    QVERIFY2(m_reported.first().where.contains(QStringLiteral("User")),
             qPrintable(m_reported.first().where));
    // The log is read from the current folder, the temporary one set in initTestCase.
    const QString log = QString::fromUtf8(readAll(QDir::current().filePath("Error.log")));
    QVERIFY2(log.contains(QStringLiteral("índice fuera de rango")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("oBtnPrueba")), qPrintable(log));

    // A slot of a button that throws, reached through a real click.
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Reportes"));
    auto* button = new QPushButton(QStringLiteral("Imprimir reporte"), &dialog);
    button->setObjectName(QStringLiteral("oBtnImprimir"));
    // The lambda's context object is the button itself, so the disconnect below can remove it by
    // naming button as receiver.
    QObject::connect(button, &QPushButton::clicked, button,
                     [] { throw std::runtime_error("sin conexión"); });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The click runs the throwing slot; the report must name the button's class, its quoted object
    // name and its window's title.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_reported.size(), 2);
    QVERIFY2(m_reported.last().where.contains(QStringLiteral("QPushButton \"oBtnImprimir\"")),
             qPrintable(m_reported.last().where));
    QVERIFY2(m_reported.last().where.contains(QStringLiteral("Reportes")),
             qPrintable(m_reported.last().where));
    // The user chose to go on: the program still works.
    QVERIFY(dialog.isVisible());
    // The spy's own connection has the spy as receiver, so the disconnect that follows drops only
    // the throwing lambda and the spy still counts the second click.
    QSignalSpy clicked(button, &QPushButton::clicked);
    QObject::disconnect(button, &QPushButton::clicked, button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestUiApp::errorLogIsReplaced()
{
    FailingObject failing;
    // Two direct reports: the dialog sees both, but Error.log keeps only the second, so each
    // report rewrites the file rather than adding to it.
    m_app.reportError(QStringLiteral("primero"), QStringLiteral("aquí"));
    m_app.reportError(QStringLiteral("segundo"), QStringLiteral("allá"));
    const QString log = QString::fromUtf8(readAll(QDir::current().filePath("Error.log")));
    QVERIFY(!log.contains(QStringLiteral("primero")));
    QVERIFY(log.contains(QStringLiteral("segundo")));
    QVERIFY(log.contains(QStringLiteral("allá")));
    QCOMPARE(m_reported.size(), 2);
}

void TestUiApp::quittingFromReportEndsApplication()
{
    int endedWith = -1;
    // From here on the dialog answers quit and the hook records the code instead of failing;
    // cleanup does not undo this, so no test may run after this one.
    m_app.setErrorDialog(std::make_unique<AnsweringErrorDialog>(true, &m_reported));
    m_app.setTerminate([&](int code) { endedWith = code; });
    FailingObject failing;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&failing);
    QCOMPARE(m_reported.size(), 1);
    // Choosing to quit from the report ends with code 1.
    QCOMPARE(endedWith, 1);
}

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already set, so the suite runs with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is built before the test object, which keeps a reference to it; qExec then
    // runs the slots in order.
    app::Application application(argc, argv);
    TestUiApp test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_app.moc"

void TestUiApp::enterAcceptsNameInFileDialog_data()
{
    // Two rows run the same name-field check, once in open mode and once in save mode.
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestUiApp::enterAcceptsNameInFileDialog()
{
    QFETCH(bool, save);
    // Qt's own file dialog is not a window of the program: Enter in its name
    // field takes the name typed, as it does everywhere else.
    QTemporaryDir folder;
    // An existing file gives open mode something to accept; save mode is given a name that does
    // not exist yet.
    QFile existing(folder.filePath(QStringLiteral("Empleados.LST")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    QFileDialog dialog(nullptr, QStringLiteral("Seleccione"), folder.path());
    // The Qt-drawn dialog is needed for its child line edit named "fileNameEdit", found below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    const QString name = save ? QStringLiteral("Nuevo.LST") : QStringLiteral("Empleados.LST");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameField);
    nameField->setFocus();
    QTRY_VERIFY(nameField->hasFocus());
    nameField->setText(name);
    QTest::keyClick(nameField, Qt::Key_Return);
    // The dialog hides after accepting, possibly after the click returns, hence the retry; the
    // selected file's name must be the one typed.
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), name);
}
