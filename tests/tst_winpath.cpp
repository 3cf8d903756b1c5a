/*
 * Tests base::winpath::resolve, which turns a Windows-style path into a path under a base folder.
 * Each component is matched case-insensitively against existing entries. Backslashes, doubled
 * separators, "." and ".." are accepted. An exact spelling is preferred, and components that do
 * not exist keep their spelling. initTestCase builds one folder tree that all rows of resolve_data
 * share.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "base/WinPath.h"

class TestWinPath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void resolve_data();
    void resolve();
    void absolutePathsIgnoreBase();

private:
    QTemporaryDir m_dir;
    QString m_base;
};

void TestWinPath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The canonical path is used so the expected strings match even if the temporary folder lies
    // behind a symbolic link.
    m_base = QDir(m_dir.path()).canonicalPath();
    QDir base(m_base);
    QVERIFY(base.mkpath(QStringLiteral("Informes/Sub")));
    QVERIFY(base.mkpath(QStringLiteral("Tmp")));
    QVERIFY(base.mkpath(QStringLiteral("both")));
    // Two folders that differ only in case check that an exact match is preferred. This needs a
    // case-sensitive file system.
    QVERIFY(base.mkpath(QStringLiteral("Both")));
    QFile marker(base.filePath(QStringLiteral("Return.dll")));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    QFile layout(base.filePath(QStringLiteral("Informes/Lista.LST")));
    QVERIFY(layout.open(QIODevice::WriteOnly));
}

void TestWinPath::resolve_data()
{
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("relative"); // expected, relative to the base folder

    // A trailing separator is kept in the result.
    QTest::newRow("folder in other case, trailing separator") << ".\\informes\\"
                                                              << "Informes/";
    QTest::newRow("folder without dot") << "tmp"
                                        << "Tmp";
    QTest::newRow("file in other case") << "RETURN.DLL"
                                        << "Return.dll";
    QTest::newRow("nested") << ".\\INFORMES\\sub\\"
                            << "Informes/Sub/";
    QTest::newRow("file inside folder") << ".\\informes\\lista.lst"
                                        << "Informes/Lista.LST";
    QTest::newRow("forward slashes too") << "./informes/Lista.lst"
                                         << "Informes/Lista.LST";
    QTest::newRow("missing keeps spelling") << ".\\informes\\Nuevo.LST"
                                            << "Informes/Nuevo.LST";
    // Once "nada" is not found, the later components keep their spelling, even though Informes
    // exists at the base.
    QTest::newRow("below a missing folder keeps spelling") << ".\\nada\\informes"
                                                           << "nada/informes";
    QTest::newRow("exact spelling wins") << "Both"
                                         << "Both";
    QTest::newRow("exact spelling wins, lower") << "both"
                                                << "both";
    QTest::newRow("doubled separators") << ".\\\\informes\\\\sub"
                                        << "Informes/Sub";
    // informes\..\TMP goes into Informes, back to the base, and then matches Tmp.
    QTest::newRow("dot dot") << ".\\informes\\..\\TMP"
                             << "Tmp";
    QTest::newRow("base itself") << "."
                                 << "";
}

void TestWinPath::resolve()
{
    QFETCH(QString, windowsPath);
    QFETCH(QString, relative);
    // An empty relative path means the base itself, with no trailing slash.
    const QString expected = relative.isEmpty() ? m_base : m_base + QLatin1Char('/') + relative;
    QCOMPARE(base::winpath::resolve(windowsPath, m_base), expected);
}

void TestWinPath::absolutePathsIgnoreBase()
{
    // The base is spelled with backslashes and INFORMES in upper case. The result must still come
    // out under m_base with its real spelling, whatever base folder is passed.
    const QString windowsPath = QString(m_base).replace(QLatin1Char('/'), QLatin1Char('\\')) +
                                QStringLiteral("\\INFORMES\\Lista.lst");
    QCOMPARE(base::winpath::resolve(windowsPath, QStringLiteral("/otra/carpeta")),
             m_base + QStringLiteral("/Informes/Lista.LST"));
}

QTEST_GUILESS_MAIN(TestWinPath)
#include "tst_winpath.moc"
