/*
 * Tests windows::ensureEngineRegistered against a temporary directory, using
 * base::RecordingMessages to capture the boxes it would show. When the directory lacks the
 * Return.DLL marker, the set-up runs and shows one error-kind box. When the marker exists, the
 * set-up is skipped. Each test checks the box count after a sequence of calls, since the recorder
 * keeps every box across calls.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/Profile.h"
#include "support/RecordingMessages.h"
#include "windows/EngineRegistration.h"

class TestEngineRegistration final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstConfirmationWritesTheMarkerOnce();
    void existingMarkerInAnyCaseIsRespected();
    void deletingTheMarkerRunsTheSetUpAgain();
};

void TestEngineRegistration::firstConfirmationWritesTheMarkerOnce()
{
    QTemporaryDir dir;
    base::RecordingMessages messages;
    // An empty directory has no marker, so this call must run the set-up and still report success.
    QVERIFY(windows::ensureEngineRegistered(messages, dir.path()));
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.last().kind, base::RecordingMessages::Kind::Error);
    QCOMPARE(messages.last().text,
             QStringLiteral("Se procedera a configurar el tabulario, despues de esto usted ya "
                            "podra trabajar normalmente"));
    QCOMPARE(messages.last().title, QStringLiteral("Configuración del sistema"));
    // The marker is expected in the directory that was passed in, not in the working directory.
    const QString marker = dir.filePath(QStringLiteral("Return.DLL"));
    QCOMPARE(base::profile::getEntry(marker, QStringLiteral("OCX"), QStringLiteral("YA")),
             QStringLiteral("YA"));

    // The marker now exists, so this repeated call must add no box to the same recorder.
    QVERIFY(windows::ensureEngineRegistered(messages, dir.path()));
    QCOMPARE(messages.boxes.size(), 1);
}

void TestEngineRegistration::existingMarkerInAnyCaseIsRespected()
{
    QTemporaryDir dir;
    // The lowercase spelling checks that an existing marker is recognised even when its case
    // differs from Return.DLL.
    QFile marker(dir.filePath(QStringLiteral("return.dll")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    base::RecordingMessages messages;
    QVERIFY(windows::ensureEngineRegistered(messages, dir.path()));
    QVERIFY(messages.boxes.isEmpty());
}

void TestEngineRegistration::deletingTheMarkerRunsTheSetUpAgain()
{
    QTemporaryDir dir;
    base::RecordingMessages messages;
    // Return values are ignored here. Only the number of set-up runs, counted by boxes, matters.
    windows::ensureEngineRegistered(messages, dir.path());
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("Return.DLL"))));
    windows::ensureEngineRegistered(messages, dir.path());
    // Two boxes means the set-up ran once before and once after the removal.
    QCOMPARE(messages.boxes.size(), 2);
}

// Runs under QCoreApplication, which is enough because no box is displayed, only recorded.
QTEST_GUILESS_MAIN(TestEngineRegistration)
#include "tst_engine_registration.moc"
