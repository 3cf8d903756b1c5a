/*
 * Checks that base::characters counts text in whole characters rather than UTF-16 units. left
 * keeps at most a given number of characters and never splits a surrogate pair. fit trims an
 * edited text to a limit around the cursor. Each test takes its cases from its matching _data
 * table.
 */
#include <QtTest>

#include "base/Characters.h"

namespace characters = base::characters;

namespace {

const QString kEmoji = QString::fromUcs4(U"\U0001F600");

} // namespace

class TestCharacters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leftNeverCutsACharacter_data();
    void leftNeverCutsACharacter();
    void fitKeepsWhatWasThere_data();
    void fitKeepsWhatWasThere();
};

void TestCharacters::leftNeverCutsACharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << "Área" << 20 << "Área";
    QTest::newRow("plain") << "Departamento de ventas" << 12 << "Departamento";
    // 19 letters and an emoji are 20 characters in 21 units: all kept.
    QTest::newRow("emoji at the limit")
        << QString(19, u'x') + kEmoji << 20 << QString(19, u'x') + kEmoji;
    // The emoji would be the 20th character against a limit of 19, so it is dropped whole,
    // together with the letter after it.
    QTest::newRow("emoji across the limit")
        << QString(19, u'x') + kEmoji + u'y' << 19 << QString(19, u'x');
    // Three emojis take six units; a limit of 2 keeps two whole emojis, which is four units.
    QTest::newRow("emojis only") << kEmoji + kEmoji + kEmoji << 2 << kEmoji + kEmoji;
    QTest::newRow("zero") << "abc" << 0 << "";
}

void TestCharacters::leftNeverCutsACharacter()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(characters::left(text, limit), expected);
    QVERIFY(characters::count(characters::left(text, limit)) <= limit);
}

void TestCharacters::fitKeepsWhatWasThere_data()
{
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    const QString full = QStringLiteral("abcdefghij"); // the limit is 10
    QTest::newRow("fits") << "abc" << 3 << "abc" << 3;
    QTest::newRow("typed at the end of a full box") << full + u'k' << 11 << full << 10;
    // The excess comes off just before the cursor: the X at unit 3 goes, and the cursor steps back
    // from 4 to 3.
    QTest::newRow("typed in the middle of a full box")
        << QStringLiteral("abcXdefghij") << 4 << full << 3;
    // Fourteen characters against a limit of 10 drops the four just before the cursor at 12, which
    // are 6789, and leaves the cursor at 8.
    QTest::newRow("long paste is cut")
        << QStringLiteral("ab0123456789cd") << 12 << QStringLiteral("ab012345cd") << 8;
    // The cursor counts UTF-16 units: the emoji ends at unit 12 and goes whole, so the cursor
    // returns to 10.
    QTest::newRow("emoji typed into a full box") << full + kEmoji << 12 << full << 10;
    // Eleven characters in 13 units: only the last emoji goes, which leaves the cursor after the
    // first emoji, at unit 11.
    QTest::newRow("emoji pasted across the limit")
        << QStringLiteral("abcdefghi") + kEmoji + kEmoji << 13
        << QStringLiteral("abcdefghi") + kEmoji << 11;
    // With nothing before the cursor, the extra character comes off the end and the cursor stays
    // at 0.
    QTest::newRow("too long with the cursor at the start") << full + u'k' << 0 << full << 0;
}

void TestCharacters::fitKeepsWhatWasThere()
{
    QFETCH(QString, edited);
    QFETCH(int, cursor);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    characters::fit(edited, cursor, 10);
    QCOMPARE(edited, expected);
    QCOMPARE(cursor, expectedCursor);
}

QTEST_GUILESS_MAIN(TestCharacters)
#include "tst_characters.moc"
