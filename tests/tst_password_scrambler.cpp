/*
 * Checks the password scrambler in the windows namespace. EncriptaPWD turns a QString into
 * Windows-1252 bytes, each shifted by an amount that depends on its position, and reports in its
 * result whether every character converted. matchesStored compares such bytes with a stored
 * string. Data rows give the input and the expected bytes or match outcome; each slot fetches them
 * and calls the code under test.
 */
#include <QTest>

#include "windows/PasswordScrambler.h"

class TestPasswordScrambler final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrambles_data();
    void scrambles();
    void characterOutsideTheCodePageStopsTheConversion();
    void comparesWithStoredValue_data();
    void comparesWithStoredValue();
};

void TestPasswordScrambler::scrambles_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("expected");

    // 'a' (97) plus 9 gives 'j' (106), 'b' (98) plus 8 gives 'j', and 'c' (99) plus 10 gives 'm'
    // (109).
    QTest::newRow("abc") << "abc" << QByteArray("jjm");
    QTest::newRow("empty") << "" << QByteArray();
    // Positions 1, 4, 7 add 9; 2, 5, 8 add 8; 3, 6, 9 add 10.
    QTest::newRow("cycle of three") << "aaaaaaa" << QByteArray("jikjikj");
    QTest::newRow("Windows-1252 byte of ñ") << QStringLiteral("ñ") << QByteArray("\xFA");
    // Byte 0xFF plus 9 is 264, which wraps modulo 256 to 0x08.
    QTest::newRow("wraps past 255") << QStringLiteral("ÿ") << QByteArray("\x08");
    QTest::newRow("euro sign is byte 0x80") << QStringLiteral("€") << QByteArray("\x89");
    // The blank (32) at position 4 gets 9 added, giving ')' (41), so a trailing blank is scrambled
    // like any other character and is not trimmed.
    QTest::newRow("trailing blank is a byte") << "abc " << QByteArray("jjm)");
}

void TestPasswordScrambler::scrambles()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, expected);
    const windows::ScrambledPassword result = windows::EncriptaPWD(password);
    QVERIFY(result.complete);
    QCOMPARE(result.bytes, expected);
}

void TestPasswordScrambler::characterOutsideTheCodePageStopsTheConversion()
{
    // The third character has no Windows-1252 byte, so only the first two are scrambled. The
    // result also carries a non-empty operation and a description that names the character.
    const windows::ScrambledPassword result = windows::EncriptaPWD(QStringLiteral("ab\u0151cd"));
    QVERIFY(!result.complete);
    QCOMPARE(result.bytes, QByteArray("jj"));
    QVERIFY(!result.operation.isEmpty());
    QVERIFY(result.description.contains(QStringLiteral("\u0151")));
}

void TestPasswordScrambler::comparesWithStoredValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");

    QTest::newRow("same") << "abc"
                          << "jjm" << true;
    QTest::newRow("typed with a trailing blank") << "abc "
                                                 << "jjm" << false;
    QTest::newRow("stored with a trailing blank") << "abc"
                                                  << "jjm " << false;
    QTest::newRow("case matters") << "ABC"
                                  << "jjm" << false;
    // 'ñ' scrambles to 0xFA, which is 'ú' in Windows-1252, so the stored string is taken in that
    // code page for the comparison.
    QTest::newRow("accented") << QStringLiteral("ñ") << QStringLiteral("ú") << true;
    QTest::newRow("empty against empty") << ""
                                         << "" << true;
    QTest::newRow("empty against NIL") << ""
                                       << "NIL" << false;
    // "6" scrambles to "?", the byte an unmappable stored character would become.
    QTest::newRow("unmappable stored character") << "6" << QStringLiteral("\u0151") << false;
}

void TestPasswordScrambler::comparesWithStoredValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QCOMPARE(windows::matchesStored(windows::EncriptaPWD(typed).bytes, stored), matches);
}

QTEST_GUILESS_MAIN(TestPasswordScrambler)
#include "tst_password_scrambler.moc"
