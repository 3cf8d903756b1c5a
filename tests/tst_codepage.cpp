/*
 * Checks base::codepage. It converts between Windows-1252 bytes and QString, finds the first
 * character that page cannot hold, repairs OEM text that was read as Windows-1252, and tells valid
 * UTF-8 from invalid. The conversion rows run in both directions, so each row proves a round trip
 * rather than only a decode.
 */
#include <QtTest>

#include "base/CodePage.h"

namespace codepage = base::codepage;

class TestCodePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void windows1252_data();
    void windows1252();
    void everyByteSurvivesRoundTrip();
    void unmappableBecomesQuestionMark();
    void firstOutsideWindows1252_data();
    void firstOutsideWindows1252();
    void oemToAnsi_data();
    void oemToAnsi();
    void utf8Validity_data();
    void utf8Validity();
};

// Each row is both decoded and encoded, so its bytes and its text must match in both directions.
void TestCodePage::windows1252_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Codigo 100") << "Codigo 100";
    QTest::newRow("spanish letters") << QByteArray("Pe\xF1"
                                                   "a \xC1"
                                                   "ngel ac\xE9"
                                                   "n")
                                     << "Peña Ángel acén";
    QTest::newRow("euro and quotes") << QByteArray("\x80 \x93x\x94") << "€ “x”";
    QTest::newRow("degree and ordinal") << QByteArray("1\xBA 2\xAA 3\xB0") << "1º 2ª 3°";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestCodePage::windows1252()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(codepage::fromWindows1252(bytes), text);
    QCOMPARE(codepage::toWindows1252(text), bytes);
}

void TestCodePage::everyByteSurvivesRoundTrip()
{
    // Including the five bytes the code page leaves undefined.
    QByteArray all;
    // All 256 byte values in order. Every byte must decode to exactly one character and encode
    // back to itself, so the text has 256 characters and re-encoding gives the same bytes.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = codepage::fromWindows1252(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(codepage::toWindows1252(text), all);
}

void TestCodePage::unmappableBecomesQuestionMark()
{
    // Characters with no place in the page become '?', while those the page holds keep their own
    // byte.
    QCOMPARE(codepage::toWindows1252(QStringLiteral("Łódź")), QByteArray("?\xF3"
                                                                         "d?"));
    // A character outside the basic plane is one character, so one '?'.
    QCOMPARE(codepage::toWindows1252(QString::fromUcs4(U"a\U0001F600b")), QByteArray("a?b"));
}

void TestCodePage::firstOutsideWindows1252_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found"); // -1: none
    QTest::newRow("spanish") << "Peña Ángel € “x”" << -1;
    QTest::newRow("empty") << "" << -1;
    // The expected value is the code point of the first character the page lacks, compared as an
    // int.
    QTest::newRow("polish") << "Łódź" << 0x141;
    QTest::newRow("emoji") << QString::fromUcs4(U"Área 😀") << 0x1F600;
    // chopped(1) removes the second unit of the surrogate pair. The lone first unit is reported by
    // its own value instead of being skipped.
    QTest::newRow("lone half of an emoji") << QString::fromUcs4(U"Área 😀").chopped(1) << 0xD83D;
}

void TestCodePage::firstOutsideWindows1252()
{
    QFETCH(QString, text);
    QFETCH(int, found);
    // value_or(char32_t(-1)) turns an empty result into -1 after the int cast, so it matches the
    // -1 in the found column.
    QCOMPARE(int(codepage::firstOutsideWindows1252(text).value_or(char32_t(-1))), found);
}

void TestCodePage::oemToAnsi_data()
{
    QTest::addColumn<QByteArray>("storedCp850");
    QTest::addColumn<QString>("expected");
    QTest::newRow("enye") << QByteArray("Pe\xA4"
                                        "a")
                          << "Peña";
    QTest::newRow("capital enye") << QByteArray("ESPA\xA5"
                                                "A")
                                  << "ESPAÑA";
    QTest::newRow("accents") << QByteArray("Jos\x82 Mar\xA1"
                                           "a G\xA2mez")
                             << "José María Gómez";
    QTest::newRow("ascii unchanged") << QByteArray("ABC 123") << "ABC 123";
}

void TestCodePage::oemToAnsi()
{
    QFETCH(QByteArray, storedCp850);
    QFETCH(QString, expected);
    // The database hands the OEM bytes over read as Windows-1252.
    const QString misread = codepage::fromWindows1252(storedCp850);
    QCOMPARE(codepage::oemToAnsi(misread), expected);
}

void TestCodePage::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("ascii") << QByteArray("abc") << true;
    QTest::newRow("two-byte") << QByteArray("Pe\xC3\xB1"
                                            "a")
                              << true;
    QTest::newRow("windows-1252 enye") << QByteArray("Pe\xF1"
                                                     "a")
                                       << false;
    // A lead byte at the end with no continuation byte.
    QTest::newRow("truncated sequence") << QByteArray("a\xC3") << false;
    // An overlong form must be refused even though each of its bytes has a valid shape.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    // Empty input counts as valid.
    QTest::newRow("empty") << QByteArray() << true;
}

void TestCodePage::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(codepage::isValidUtf8(bytes), valid);
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
