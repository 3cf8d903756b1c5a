/*
 * Tests the date helpers that read and write dates as day/month/year text. Parsing takes one- or
 * two-digit days and months, ignores the blanks a masked edit leaves, and expands two-digit years
 * with a pivot at 50. Anything else, including impossible dates, other separators or orders, and
 * empty input, gives a null QDate. Formatting writes dd/MM/yyyy, the SQL literal and today8 use
 * yyyyMMdd, and a formatted date parses back to itself.
 */
#include <QtTest>

#include "base/Dates.h"

namespace dates = base::dates;

class TestDates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void expandYear_data();
    void expandYear();
    void formatAndLiteral();
};

void TestDates::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("four-digit year") << "07/03/2024" << QDate(2024, 3, 7);
    // Two-digit years 00 to 49 go to the 2000s and 50 to 99 to the 1900s, as the two rows on each
    // side of the pivot show.
    QTest::newRow("two-digit year 49 is 2049") << "01/01/49" << QDate(2049, 1, 1);
    QTest::newRow("two-digit year 50 is 1950") << "01/01/50" << QDate(1950, 1, 1);
    // 00 expands to 2000, a leap year, so 29 February is accepted.
    QTest::newRow("two-digit year 00") << "29/02/00" << QDate(2000, 2, 29);
    QTest::newRow("two-digit year 99") << "31/12/99" << QDate(1999, 12, 31);
    QTest::newRow("four-digit year 0049 stays") << "01/01/1949" << QDate(1949, 1, 1);
    QTest::newRow("day first, not month") << "13/01/2020" << QDate(2020, 1, 13);
    QTest::newRow("one-digit day and month") << "5/6/2021" << QDate(2021, 6, 5);
    // The blanks a masked edit leaves inside and around the fields are ignored: " 5/ 6/2021 "
    // reads as 5 June 2021.
    QTest::newRow("masked-edit blanks") << " 5/ 6/2021 " << QDate(2021, 6, 5);
    // Every row from here on must give a null QDate, whether the fields are out of range, the year
    // has three digits, or the layout or separator differs.
    QTest::newRow("month 13") << "01/13/2020" << QDate();
    QTest::newRow("31 February") << "31/02/2020" << QDate();
    QTest::newRow("29 February of a common year") << "29/02/2023" << QDate();
    QTest::newRow("three-digit year") << "01/01/202" << QDate();
    QTest::newRow("iso order") << "2020/01/01" << QDate();
    QTest::newRow("dashes") << "01-01-2020" << QDate();
    QTest::newRow("empty masked edit") << "  /  /    " << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDates::parse()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(dates::parse(text), expected);
}

void TestDates::expandYear_data()
{
    QTest::addColumn<int>("twoDigits");
    QTest::addColumn<int>("year");
    QTest::newRow("0") << 0 << 2000;
    QTest::newRow("49") << 49 << 2049;
    QTest::newRow("50") << 50 << 1950;
    QTest::newRow("99") << 99 << 1999;
}

void TestDates::expandYear()
{
    QFETCH(int, twoDigits);
    QFETCH(int, year);
    QCOMPARE(dates::expandYear(twoDigits), year);
}

void TestDates::formatAndLiteral()
{
    QCOMPARE(dates::format(QDate(2049, 1, 2)), QStringLiteral("02/01/2049"));
    // Years below 1000 are written with four digits, so 950 comes out as "0950".
    QCOMPARE(dates::format(QDate(950, 11, 30)), QStringLiteral("30/11/0950"));
    // A null date formats as an empty string, not as a placeholder.
    QCOMPARE(dates::format(QDate()), QString());
    QCOMPARE(dates::toSqlLiteral(QDate(2024, 3, 7)), QStringLiteral("20240307"));
    // today8 must equal the system date written as yyyyMMdd, the same shape as toSqlLiteral.
    QCOMPARE(dates::today8(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // What is shown reads back as the same date.
    const QDate date(1950, 12, 31);
    QCOMPARE(dates::parse(dates::format(date)), date);
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
