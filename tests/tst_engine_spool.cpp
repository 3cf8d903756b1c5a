// Spool files: private, marked in use while their job lives, and removed by
// the next job once the process that made them is gone.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "engine/Spool.h"

#include <memory>

using namespace engine;

// Drives SpoolFile creation, privateFolder and removeStale against real files in temporary
// folders.
class TestEngineSpool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void spoolIsPrivateAndGoesWithItsObject_data();
    void spoolIsPrivateAndGoesWithItsObject();
    void privateFolderIsClosedToOthers();
    void staleSpoolsGoLiveOnesStay();
};

// When partial is true, the spool is created under path + ".part" and the test later renames it to
// the final name as a writer would.
void TestEngineSpool::spoolIsPrivateAndGoesWithItsObject_data()
{
    QTest::addColumn<bool>("partial");
    QTest::newRow("written whole") << false;
    QTest::newRow("written under .part and renamed") << true;
}

void TestEngineSpool::spoolIsPrivateAndGoesWithItsObject()
{
    QFETCH(bool, partial);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/job.spool"));
    const QString written = partial ? path + QStringLiteral(".part") : path;
    {
        // A file left by an earlier job, readable by everybody.
        QDir().mkpath(dir.filePath(QStringLiteral("sub")));
        QFile old(written);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("nombres y RFC de otro trabajo");
        // Group and other read bits are set on purpose so that the check after create can see
        // whether they were cleared.
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadOther | QFileDevice::ReadGroup);
    }
    auto spool = std::make_unique<spool::SpoolFile>();
    QString error;
    // create is expected to truncate whichever name was actually written to zero bytes and strip
    // group and other read and write bits, while path() still reports the final name.
    QVERIFY2(spool->create(path, partial, &error), qPrintable(error));
    QCOMPARE(spool->path(), path);
    const QFileInfo info(written);
    QCOMPARE(info.size(), 0);
    QCOMPARE(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup |
                                   QFileDevice::WriteOther | QFileDevice::WriteGroup),
             QFileDevice::Permissions());
    if (partial) {
        // The writer renames its finished file: the mark and the removal follow.
        QVERIFY(QFile::rename(written, path));
        // removeStale must remove nothing here, because the renamed file still belongs to a live
        // SpoolFile.
        QCOMPARE(spool::removeStale(dir.filePath(QStringLiteral("sub")),
                                    {QStringLiteral("*.spool")}),
                 0);
        QVERIFY(QFile::exists(path));
    }
    // Destroying the SpoolFile must remove both the final name and the .part name.
    spool.reset();
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
}

void TestEngineSpool::privateFolderIsClosedToOthers()
{
    const QString folder = spool::privateFolder();
    QVERIFY(!folder.isEmpty());
    const QFileInfo info(folder);
    QVERIFY(info.isDir());
    QCOMPARE(info.permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther |
                                   QFileDevice::ReadGroup | QFileDevice::ExeGroup),
             QFileDevice::Permissions());
    // A second call must return the same folder.
    QCOMPARE(spool::privateFolder(), folder);
}

void TestEngineSpool::staleSpoolsGoLiveOnesStay()
{
    QTemporaryDir dir;
    // A failing QVERIFY inside this lambda returns only from the lambda, so the test carries on
    // with the remaining files.
    const auto make = [&](const QString& name) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    // What a killed job leaves: its spool, finished or not, with no one using it.
    make(QStringLiteral("tabulario-111-1.spool"));
    make(QStringLiteral("tabulario-111-2.spool.part"));
    // Not a spool: stays.
    make(QStringLiteral("informe.pdf"));
    // The live spool matches the same pattern as the stale ones but belongs to a SpoolFile that is
    // still alive.
    spool::SpoolFile live;
    QString error;
    QVERIFY2(live.create(dir.filePath(QStringLiteral("tabulario-222-1.spool")), false, &error),
             qPrintable(error));

    // The count must be 2: the two files of the killed job go, informe.pdf matches no pattern, and
    // the live spool is kept.
    QCOMPARE(spool::removeStale(dir.path(), {QStringLiteral("tabulario-*.spool"),
                                             QStringLiteral("tabulario-*.spool.part")}),
             2);
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    QCOMPARE(left, QStringList({QStringLiteral("informe.pdf"),
                                QStringLiteral("tabulario-222-1.spool")}));
    // remove() deletes the live spool explicitly, leaving only the non-spool file behind.
    live.remove();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("informe.pdf")}));
}

QTEST_GUILESS_MAIN(TestEngineSpool)
#include "tst_engine_spool.moc"
