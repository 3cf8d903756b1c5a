/*
 * Checks SortList against the listing and badge sort catalogues: which rows add accepts, where the
 * current row lands after remove, and the ORDER BY text built from the rows. listing() looks a
 * catalogue row up by its shown text and aborts the whole run when the text is absent, while
 * shownTexts() reads the list back in order for comparison. The catalogue slot pins the sizes of
 * both catalogues, the positions of the heading rows and the numbered report-field names of the
 * listing rows.
 */
#include <QTest>

#include "windows/FieldCatalogs.h"
#include "windows/SortList.h"

using windows::SortField;
using windows::SortList;

namespace {

// The listing catalogue row whose shown text is `campo`.
SortField listing(const QString& campo)
{
    for (const SortField& row : windows::catalogs::listingSortFields())
        if (row.campo == campo)
            return row;
    // qFatal ends the process, so the end of the function is never reached without a return value.
    qFatal("no catalogue row %s", qPrintable(campo));
}

QStringList shownTexts(const SortList& list)
{
    QStringList texts;
    for (const SortField& row : list.rows())
        texts.append(row.campo);
    return texts;
}

} // namespace

class TestSortList final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void add_data();
    void add();
    void removeKeepsPosition_data();
    void removeKeepsPosition();
    void clause_data();
    void clause();
    void catalogues();
};

void TestSortList::add_data()
{
    QTest::addColumn<QStringList>("added");    // shown texts pressed with "--->", in order
    QTest::addColumn<QStringList>("expected"); // the sort list afterwards

    QTest::newRow("same row twice")
        << QStringList{"Apellido paterno", "Apellido paterno"} << QStringList{"Apellido paterno"};
    // A text that is a prefix of one already listed is refused, but the longer text after its
    // prefix is accepted, as the next rows show.
    QTest::newRow("prefix of a row in the list refused")
        << QStringList{"Movimientos IMSS", "Movimiento"} << QStringList{"Movimientos IMSS"};
    QTest::newRow("longer text after its prefix accepted")
        << QStringList{"Movimiento", "Movimientos IMSS"}
        << QStringList{"Movimiento", "Movimientos IMSS"};
    QTest::newRow("Salario diario int after Salario diario int per refused")
        << QStringList{"Salario diario int per", "Salario diario int"}
        << QStringList{"Salario diario int per"};
    QTest::newRow("Salario diario int per after Salario diario int accepted")
        << QStringList{"Salario diario int", "Salario diario int per"}
        << QStringList{"Salario diario int", "Salario diario int per"};
    // Heading rows, whose database name is a single blank, are never added; only the real field
    // between them enters.
    QTest::newRow("heading rows never enter")
        << QStringList{"* * * * * * * *   GENERALES   * * * * * * * *",
                       "* * * * * * * *   Datos personales   * * * * * * * *", "Sexo",
                       "* * * * * * * *   Movimientos IMSS   * * * * * * * *"}
        << QStringList{"Sexo"};
    QTest::newRow("order kept") << QStringList{"Nombre (s)", "Apellido paterno",
                                               "Número de empleado"}
                                << QStringList{"Nombre (s)", "Apellido paterno",
                                               "Número de empleado"};
}

void TestSortList::add()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    SortList list;
    for (const QString& campo : added)
        list.add(listing(campo));
    QCOMPARE(shownTexts(list), expected);
}

void TestSortList::removeKeepsPosition_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("current");

    // remove returns the row that becomes current: the same index, or the one above when the last
    // row went.
    QTest::newRow("first") << 0 << QStringList{"Sexo", "Afore"} << 0;
    QTest::newRow("middle") << 1 << QStringList{"Clase", "Afore"} << 1;
    QTest::newRow("last moves up") << 2 << QStringList{"Clase", "Sexo"} << 1;
    // With no current row, -1, nothing is removed and the first row becomes current.
    QTest::newRow("no current row") << -1 << QStringList{"Clase", "Sexo", "Afore"} << 0;
    // An index past the end removes nothing and returns the last index, 2.
    QTest::newRow("past the end") << 3 << QStringList{"Clase", "Sexo", "Afore"} << 2;
}

void TestSortList::removeKeepsPosition()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);
    QFETCH(int, current);
    SortList list;
    for (const char* campo : {"Clase", "Sexo", "Afore"})
        list.add(listing(QString::fromUtf8(campo)));
    QCOMPARE(list.remove(row), current);
    QCOMPARE(shownTexts(list), left);
}

void TestSortList::clause_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("expected");
    // An empty list yields a null QString, not " Order by ".
    QTest::newRow("empty") << QStringList{} << QString();
    QTest::newRow("two keys") << QStringList{"Apellido paterno", "Nombre (s)"}
                              << " Order by b.ap_paterno,b.nombre";
    // Keys are joined by a bare comma even when an expression holds commas of its own.
    QTest::newRow("expression with commas")
        << QStringList{"R. F. C. ", "Nombre completo"}
        << " Order by rfcalfa+cast(rfcnum as char(6))+rfchomo,rtrim(b.nombre)+' '+rtrim(b.ap_"
           "paterno)+' '+rtrim(b.ap_materno)";
}

void TestSortList::clause()
{
    QFETCH(QStringList, added);
    QFETCH(QString, expected);
    SortList list;
    for (const QString& campo : added)
        list.add(listing(campo));
    QCOMPARE(list.clause(), expected);
    // The static CreaOrderBy on the same rows must build the same text as clause().
    QCOMPARE(SortList::CreaOrderBy(list.rows()), expected);

    SortList empty;
    QCOMPARE(empty.remove(0), -1); // "<---" on an empty list does nothing
    QVERIFY(empty.isEmpty());
}

void TestSortList::catalogues()
{
    using namespace windows::catalogs;
    const QList<SortField>& listingRows = listingSortFields();
    // 51 rows in total, with headings at one-based rows 1, 34 and 50.
    QCOMPARE(listingRows.size(), 51);
    QList<int> headings;
    for (int i = 0; i < listingRows.size(); ++i)
        if (listingRows.at(i).isHeading())
            headings.append(i + 1);
    QCOMPARE(headings, (QList<int>{1, 34, 50}));
    for (int row : headings)
        QCOMPARE(listingRows.at(row - 1).nombreDb, QStringLiteral(" "));
    QCOMPARE(listingRows.at(0).campo,
             QStringLiteral("* * * * * * * *   GENERALES   * * * * * * * *"));
    // Every field row names a report field of its group, numbered in order.
    QCOMPARE(listingRows.at(32).nombreListado,
             QStringLiteral("Generales.32 Nombre del dudivaisor"));
    QCOMPARE(listingRows.at(50).nombreListado,
             QStringLiteral("Movimientos IMSS.01 Tipo movimiento"));

    const QList<SortField>& badgeRows = badgeSortFields();
    QCOMPARE(badgeRows.size(), 10);
    // Badge rows carry no report-field name and no headings, unlike the listing catalogue.
    for (const SortField& row : badgeRows) {
        QVERIFY(row.nombreListado.isEmpty());
        QVERIFY(!row.isHeading());
    }
    QCOMPARE(badgeRows.first().campo, QStringLiteral("Código del empleado"));
    // The second badge sort header is an empty string.
    QCOMPARE(badgeSortHeaders().at(1), QString());
}

QTEST_GUILESS_MAIN(TestSortList)
#include "tst_sort_list.moc"
