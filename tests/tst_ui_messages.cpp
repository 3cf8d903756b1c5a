/*
 * Tests the message-box wrapper by letting it show real modal boxes and catching each one as it
 * appears. A BoxCatcher is built before the blocking call. Its watcher callback copies the box's
 * title, text, icon, buttons and text format into a SeenBox, then presses the requested button so
 * the call can return. Each test then checks the recorded values and the call's result. The last
 * test uses RecordingMessages instead, scripting answers without showing any box.
 */
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "support/ModalWatcher.h"
#include "support/RecordingMessages.h"
#include "base/ui/MessageBoxes.h"

namespace {

// Snapshot of one caught box, kept after the box itself is gone.
struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
};

// Waits for the next modal message box, notes what it shows and presses the
// given button (or closes it).
class BoxCatcher final
{
public:
    // With the default NoButton, box->button returns null, so the callback clicks nothing and the
    // box is left as it is.
    explicit BoxCatcher(QMessageBox::StandardButton press = QMessageBox::NoButton)
        : m_watcher(
              [this, press](QWidget* window) {
                  // The third watcher argument yields the active modal widget only when it is a
                  // QMessageBox; this cast relies on the watcher handing over that same widget.
                  auto* box = static_cast<QMessageBox*>(window);
                  caught = true;
                  // The snapshot is taken before the click, because clicking ends the box's modal
                  // loop.
                  seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                          box->textFormat()};
                  if (QAbstractButton* button = box->button(press))
                      button->click();
              },
              10000, [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); })
    {
    }

    SeenBox seen;
    bool caught = false;

private:
    ModalWatcher m_watcher;
};

} // namespace

class TestUiMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void captionAndIcon_data();
    void captionAndIcon();
    void questionAnswers_data();
    void questionAnswers();
    void textIsPlainWithLineBreaks();
    void recorderScriptsAnswers();
};

void TestUiMessages::captionAndIcon_data()
{
    QTest::addColumn<int>("kind"); // 0 error, 1 information
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");

    // Without a title the caption falls back to the name given to MessageBoxes, here "Main"; with
    // a title the title becomes the caption.
    QTest::newRow("error without title") << 0 << QString() << "Main" << int(QMessageBox::Critical);
    QTest::newRow("error with title") << 0 << "Fallo en de configuración"
                                      << "Fallo en de configuración" << int(QMessageBox::Critical);
    QTest::newRow("information without title")
        << 1 << QString() << "Main" << int(QMessageBox::Information);
}

void TestUiMessages::captionAndIcon()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(int, icon);

    base::MessageBoxes messages(QStringLiteral("Main"));
    BoxCatcher catcher(QMessageBox::Ok);
    // kind 0 calls error, any other value calls information.
    if (kind == 0)
        messages.error(QStringLiteral("Favor de seleccionar un campo"), title);
    else
        messages.information(QStringLiteral("Favor de seleccionar un campo"), title);
    QVERIFY(catcher.caught);
    QCOMPARE(catcher.seen.caption, caption);
    QCOMPARE(int(catcher.seen.icon), icon);
    // Both kinds offer a single Ok button and nothing else.
    QCOMPARE(catcher.seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestUiMessages::questionAnswers_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    // Closing the box without pressing Yes or No counts as a No answer.
    QTest::newRow("closed") << int(QMessageBox::NoButton) << false;
}

void TestUiMessages::questionAnswers()
{
    QFETCH(int, press);
    QFETCH(bool, answer);
    base::MessageBoxes messages(QStringLiteral("Main"));
    BoxCatcher catcher(static_cast<QMessageBox::StandardButton>(press));
    // question blocks until the catcher presses a button, so the comparison runs only after the
    // box has closed.
    QCOMPARE(messages.question(QStringLiteral("¿Desea grabar los cambios?")), answer);
    QVERIFY(catcher.caught);
    QCOMPARE(catcher.seen.icon, QMessageBox::Question);
    QCOMPARE(catcher.seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(catcher.seen.caption, QStringLiteral("Main"));
}

void TestUiMessages::textIsPlainWithLineBreaks()
{
    base::MessageBoxes messages(QStringLiteral("Main"));
    BoxCatcher catcher(QMessageBox::Ok);
    messages.error(QStringLiteral("La configuración grabada es incorrecta, \r"
                                  "favor de configurar <b>correctamente</b>"),
                   QStringLiteral("Fallo en de configuración"));
    QVERIFY(catcher.caught);
    // The lone \r becomes \n, while the <b> tags stay as literal characters in the text.
    QCOMPARE(catcher.seen.text, QStringLiteral("La configuración grabada es incorrecta, \n"
                                               "favor de configurar <b>correctamente</b>"));
    // A value typed by the clerk inside a message is never taken as markup.
    QCOMPARE(catcher.seen.format, Qt::PlainText);
    // A CRLF pair turns into one newline, and a lone CR or LF turns into one newline each, so
    // "a\r\nb\rc\nd" becomes "a\nb\nc\nd".
    QCOMPARE(base::MessageBoxes::displayText(QStringLiteral("a\r\nb\rc\nd")),
             QStringLiteral("a\nb\nc\nd"));
}

void TestUiMessages::recorderScriptsAnswers()
{
    base::RecordingMessages messages;
    // Only one answer is scripted: the first question takes true, and the second finds the list
    // empty and returns false.
    messages.answers = {true};
    QVERIFY(messages.question(QStringLiteral("¿Seguro?")));
    QVERIFY(!messages.question(QStringLiteral("¿Otra vez?"), QStringLiteral("Confirmar")));
    messages.error(QStringLiteral("Error"));
    // Questions are recorded as boxes too, so three calls give three entries, and entry 1 is the
    // second question.
    QCOMPARE(messages.boxes.size(), 3);
    QCOMPARE(messages.boxes.at(1).title, QStringLiteral("Confirmar"));
    QCOMPARE(messages.last().kind, base::RecordingMessages::Kind::Error);
    // An omitted title is recorded as empty, while the caption still falls back to "Main".
    QCOMPARE(messages.last().title, QString());
    QCOMPARE(messages.last().caption, QStringLiteral("Main"));
}

QTEST_MAIN(TestUiMessages)
#include "tst_ui_messages.moc"
