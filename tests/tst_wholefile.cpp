/*
 * Tests base::wholefile on a scratch folder. write must replace a file's content without leaving
 * extra files beside it, and must keep the old content when it fails. replace must move a finished
 * file onto its target, and must keep both files when that is impossible. read must refuse
 * anything that is not a regular file, and anything larger than the given limit. The reason
 * strings are checked to name the path or the cause. One QTemporaryDir is shared by all test
 * functions, so init empties it before each one.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <sys/stat.h>

#include "base/WholeFile.h"

namespace wholefile = base::wholefile;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// expected content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestWholeFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt calls init before every test function. It removes files, subfolders and System entries
    // such as FIFOs, so earlier tests leave nothing behind.
    void init();

    void writeReplacesAndLeavesNothingBeside();
    void failedWriteKeepsTheOldFile();
    void replacePutsTheNewFileInPlace();
    void failedReplaceKeepsBothFiles();

    void readRefusesWhatIsNotAPlainFile_data();
    void readRefusesWhatIsNotAPlainFile();
    void readKeepsToItsLimit();

private:
    QTemporaryDir m_dir;
};

void TestWholeFile::init()
{
    QVERIFY(m_dir.isValid());
    QDir dir(m_dir.path());
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        QFileInfo(dir.filePath(name)).isDir() ? QDir(dir.filePath(name)).removeRecursively()
                                              : dir.remove(name);
}

void TestWholeFile::writeReplacesAndLeavesNothingBeside()
{
    const QString path = m_dir.filePath(QStringLiteral("Report.ini"));
    writeAll(path, "old");
    QVERIFY(wholefile::write(path, "new"));
    QCOMPARE(readAll(path), QByteArray("new"));
    // Only Report.ini remains, so no temporary file is left next to it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Report.ini")});
}

void TestWholeFile::failedWriteKeepsTheOldFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Report.ini"));
    writeAll(path, "old");
    // Removing write permission from the folder stops new files from being created in it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Root ignores folder permissions, so the failure cannot be produced when running as root.
    if (QFileInfo(folder).isWritable())
        QSKIP("the folder stays writable (running as root)");
    QString reason;
    const bool written = wholefile::write(path, "new", &reason);
    // Permissions are restored before any check, because a failing QVERIFY returns at once and
    // would leave a folder that init and QTemporaryDir cannot delete.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QVERIFY2(reason.contains(QStringLiteral("Report.ini")), qPrintable(reason));
    QCOMPARE(readAll(path), QByteArray("old"));
}

void TestWholeFile::replacePutsTheNewFileInPlace()
{
    const QString target = m_dir.filePath(QStringLiteral("informe.dat"));
    const QString written = m_dir.filePath(QStringLiteral("informe.dat.part"));
    writeAll(target, "old");
    writeAll(written, "new");
    QVERIFY(wholefile::replace(written, target));
    QCOMPARE(readAll(target), QByteArray("new"));
    // The source file is moved, not copied.
    QVERIFY(!QFile::exists(written));
}

void TestWholeFile::failedReplaceKeepsBothFiles()
{
    // A target that cannot be replaced (a folder holding a file) must not be
    // lost on the way, nor may the new file.
    const QString target = m_dir.filePath(QStringLiteral("informe.dat"));
    QVERIFY(QDir().mkpath(target));
    writeAll(QDir(target).filePath(QStringLiteral("dentro")), "kept");
    const QString written = m_dir.filePath(QStringLiteral("informe.part"));
    writeAll(written, "new");
    QString reason;
    QVERIFY(!wholefile::replace(written, target, &reason));
    QVERIFY(!reason.isEmpty());
    // Both the new file and the folder's content are checked after the refused replace.
    QCOMPARE(readAll(written), QByteArray("new"));
    QCOMPARE(readAll(QDir(target).filePath(QStringLiteral("dentro"))), QByteArray("kept"));
}

void TestWholeFile::readRefusesWhatIsNotAPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("device") << "device";
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing") << "missing";
}

void TestWholeFile::readRefusesWhatIsNotAPlainFile()
{
    QFETCH(QString, kind);
    QString path = m_dir.filePath(QStringLiteral("foto.jpg"));
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"device")
        path = QStringLiteral("/dev/zero");
    else if (kind == u"folder")
        QVERIFY(QDir().mkpath(path));
    // A FIFO with no writer would keep a plain read waiting for ever.
    QString reason;
    QVERIFY(!wholefile::read(path, 1024, &reason));
    // The reason names the path with native separators.
    QVERIFY2(reason.contains(QDir::toNativeSeparators(path)), qPrintable(reason));
}

void TestWholeFile::readKeepsToItsLimit()
{
    const QString path = m_dir.filePath(QStringLiteral("Report.ini"));
    writeAll(path, QByteArray(100, 'x'));
    // The limit is inclusive: 100 bytes are read with a limit of 100, and refused with 99.
    QCOMPARE(wholefile::read(path, 100).value_or(QByteArray()), QByteArray(100, 'x'));
    QString reason;
    QVERIFY(!wholefile::read(path, 99, &reason));
    QVERIFY2(reason.contains(QStringLiteral("demasiado grande")), qPrintable(reason));
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "tst_wholefile.moc"
