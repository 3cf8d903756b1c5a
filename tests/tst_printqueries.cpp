/*
 * Checks the SQL builders in report::PrintQueries: the listing query assembled from numbered
 * pieces, the ORDER BY clause, the badge procedure call and the alias detector. For each input,
 * the listing test compares the list of piece numbers chosen and then the final text. It rebuilds
 * that text from the piece file in tests/data plus the parts that come from the run. A fixed set
 * of pieces appears in every query, and the fields a layout uses, the insurance flag and the sort
 * expression decide which optional joins and columns are added.
 */
#include <QtTest>

#include "report/PrintQueries.h"

namespace {

// The listing query's pieces as tests/data holds them; "*" marks the pieces
// filled in from the run.
QMap<int, QString> readPieces()
{
    QFile file(QStringLiteral(TABULARIO_TEST_DATA "/listing_query_pieces.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the query pieces");
    QMap<int, QString> pieces;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // Each line is a number, a tab and the piece text. Everything after the first tab is kept
        // whole.
        const qsizetype tab = line.indexOf('\t');
        pieces.insert(line.left(tab).toInt(), QString::fromUtf8(line.mid(tab + 1)));
    }
    return pieces;
}

QList<int> range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// The pieces every listing query has.
QList<int> alwaysPieces()
{
    // Pieces 1 to 89, minus those that the rows below add only for particular inputs.
    QList<int> numbers = range(1, 89);
    const QList<int> optional = QList<int>{2, 46, 57, 58, 74, 75} + range(16, 36) + range(60, 63) +
                                range(66, 73) + range(76, 86);
    for (int n : optional)
        numbers.removeAll(n);
    return numbers;
}

QList<int> sorted(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Fixed inputs for the pieces that come from the run: 15 takes kNiveles, 39 takes kJoin and 87
// takes kCondition, where the company number is right-aligned in five.
const QString kNiveles = QStringLiteral(",n1.centro as Nivel1,n1.nomdepto as nomNivel1");
const QString kJoin = QStringLiteral(" left join centros as n1 on a.empresa=n1.empresa ");
const QString kCondition = QStringLiteral(" Where m.empresa=    1 and a.tiponom in (1,0,0,0,0,0)");

} // namespace

class TestPrintQueries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listingQuery_data();
    void listingQuery();
    void orderByClause_data();
    void orderByClause();
    void badgeQuery_data();
    void badgeQuery();
    void namesAlias_data();
    void namesAlias();
};

void TestPrintQueries::listingQuery_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("aviImss");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QList<int>>("pieces");
    QTest::addColumn<bool>("latestNotice"); // piece 74 joins only the latest notice

    // Fields are written as group.field and separated by semicolons. One field from each group
    // turns on every optional piece, so the query uses all of 1 to 89.
    QString everyGroup;
    for (const char* group :
         {"Generales.32 Nombre del dudivaisor", "Familiares.01 Nombre", "Escolaridad.01 Escuela",
          "Idiomas.01 Idioma", "Historial laboral.01 Empresa",
          "Requisitos de contratación.01 Nombre del requisito",
          "Conocimientos o Habilidades.01 Conocimiento", "Movimientos IMSS.01 Tipo movimiento",
          "Kardex (Acumulados).01 Tipo de nómina",
          "Evaluaciones de seguimiento.14 Calificación(texto) dada a la pregunta",
          "Diciplinas.01 Nombre de la diciplina", "Campo libres.Campo 02 Talla"})
        everyGroup += QString::fromUtf8(group) + u';';

    QTest::newRow("no used fields")
        << QString("Hoals") << false << QString() << alwaysPieces() << false;
    QTest::newRow("every group") << everyGroup << false << QString(" Order by a.codigo")
                                 << range(1, 89) << false;
    // A question field (number 12 here) adds 34 and 79 to 83 on top of pieces 30 to 33 and 76 to
    // 78, which any evaluation field brings.
    QTest::newRow("evaluation question alone")
        << QString("Evaluaciones de seguimiento.12") << false << QString()
        << sorted(alwaysPieces() + range(30, 34) + range(76, 83)) << false;
    QTest::newRow("evaluations without questions")
        << QString("Evaluaciones de seguimiento.01 Nombre de la evaluación") << false << QString()
        << sorted(alwaysPieces() + range(30, 33) + range(76, 78)) << false;
    QTest::newRow("insurance flag joins the notices")
        << QString() << true << QString() << sorted(alwaysPieces() + QList<int>{74}) << false;
    // Group names in lower or upper case do not match, so only the fixed pieces remain.
    QTest::newRow("group marker is case sensitive")
        << QString("familiares.01 Nombre;IDIOMAS.01") << false << QString() << alwaysPieces()
        << false;
    // A sort on a table of an optional join brings that join along.
    QTest::newRow("sort on the supervisor's name")
        << QString() << false << QString(" Order by a.codigo,h.nombre")
        << sorted(alwaysPieces() + QList<int>{2, 46}) << false;
    // ... keeping one row per employee: the notices are many, the sort takes the
    // latest one; a layout that uses them keeps one line per notice.
    QTest::newRow("sort on the insurance movement")
        << QString() << false << QString(" Order by AVIMS.mov")
        << sorted(alwaysPieces() + QList<int>{23, 74}) << true;
    // When the layout also uses the notices, the sort brings the same pieces but piece 74 keeps
    // its plain join. The alias matches in either case, AVIMS or avims.
    QTest::newRow("sort on the notices the layout uses")
        << QString("Movimientos IMSS.01 Tipo movimiento") << false << QString(" Order by avims.mov")
        << sorted(alwaysPieces() + QList<int>{23, 74}) << false;
    // The alias h appears only inside the quoted literal, so the supervisor pieces 2 and 46 are
    // not added.
    QTest::newRow("alias only inside a literal")
        << QString() << false << QString(" Order by rtrim(b.nombre)+' h.x '+b.ap_paterno")
        << alwaysPieces() << false;
}

void TestPrintQueries::listingQuery()
{
    QFETCH(QString, used);
    QFETCH(bool, aviImss);
    QFETCH(QString, orderBy);
    QFETCH(QList<int>, pieces);
    QFETCH(bool, latestNotice);

    const report::ListingQueryInput input{used,    kNiveles,   kJoin,  2024,
                                          aviImss, kCondition, orderBy};
    // The chosen piece numbers must match first, in ascending order.
    QCOMPARE(report::listingQueryPieces(input), pieces);

    const QMap<int, QString> text = readPieces();
    QString expected;
    // Rebuilds the expected text by joining the pieces in order: pieces that come from the run are
    // taken from the inputs, and the rest from the data file.
    for (int n : pieces) {
        switch (n) {
        case 15:
            expected += kNiveles;
            break;
        case 39:
            expected += kJoin;
            break;
        case 49:
        case 52:
        case 55:
            // The year fills three pieces, right-aligned in ten characters: six blanks followed by
            // 2024.
            expected += QStringLiteral("      2024");
            break;
        case 87:
            expected += kCondition;
            break;
        case 89:
            expected += orderBy;
            break;
        case 74:
            // The latest-notice form of piece 74 narrows the join to the notice with the latest
            // fch_mov and, on that date, the highest mov.
            expected += latestNotice
                            ? QStringLiteral(
                                  " left join avisos_imss as avims on a.codigo=avims.codigo and "
                                  "a.empresa=avims.empresa and avims.fch_mov=(select "
                                  "max(x.fch_mov) from avisos_imss as x where x.codigo=a.codigo "
                                  "and x.empresa=a.empresa) and avims.mov=(select max(y.mov) from "
                                  "avisos_imss as y where y.codigo=a.codigo and "
                                  "y.empresa=a.empresa and y.fch_mov=avims.fch_mov) ")
                            : text.value(n);
            break;
        default:
            expected += text.value(n);
        }
    }
    QCOMPARE(report::listingQuery(input), expected);
}

void TestPrintQueries::orderByClause_data()
{
    QTest::addColumn<report::SortRows>("rows");
    QTest::addColumn<QString>("expected");
    // No sort rows give an empty string, not a bare Order by.
    QTest::newRow("no rows") << report::SortRows{} << QString();
    QTest::newRow("one row") << report::SortRows{{"Generales.02", "Número de empleado", "a.codigo"}}
                             << QString(" Order by a.codigo");
    // Only the third field of each row, the SQL expression, is used, and the rows are joined by
    // commas in their given order.
    QTest::newRow("rows in order")
        << report::SortRows{{"x", "y", "b.ap_paterno"}, {"x", "y", "rtrim(a.centro)"}}
        << QString(" Order by b.ap_paterno,rtrim(a.centro)");
}

void TestPrintQueries::orderByClause()
{
    QFETCH(report::SortRows, rows);
    QFETCH(QString, expected);
    QCOMPARE(report::orderByClause(rows), expected);
}

void TestPrintQueries::badgeQuery_data()
{
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QString>("expected");
    // The call passes the number, the condition and the order clause as three quoted arguments; an
    // empty order becomes an empty literal.
    QTest::newRow("no order") << QString()
                              << QString("Exec RhGafetteV11 7,' b.tiponom in (1,0,3,0,0,0)',''");
    QTest::newRow("order") << QString(" Order by a.Codigo")
                           << QString("Exec RhGafetteV11 7,' b.tiponom in (1,0,3,0,0,0)',"
                                      "' Order by a.Codigo'");
    // Each single quote in the order text is doubled inside the literal, so +' ' becomes +'' ''.
    QTest::newRow("quote in a sort expression is doubled")
        << QString(" Order by rtrim(b.nombre)+' '")
        << QString("Exec RhGafetteV11 7,' b.tiponom in (1,0,3,0,0,0)',"
                   "' Order by rtrim(b.nombre)+'' '''");
}

void TestPrintQueries::badgeQuery()
{
    QFETCH(QString, orderBy);
    QFETCH(QString, expected);
    QCOMPARE(report::badgeQuery(7, " b.tiponom in (1,0,3,0,0,0)", orderBy), expected);
}

void TestPrintQueries::namesAlias_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("names");
    // An alias counts when a dot follows it, in either case, provided it is not the tail of a
    // longer identifier and not inside a quoted literal.
    QTest::newRow("plain") << QString("h.nombre") << true;
    QTest::newRow("after comma") << QString(" Order by a.codigo,h.nombre") << true;
    QTest::newRow("upper case") << QString("H.NOMBRE") << true;
    // ch.nombre uses the alias ch, and in b.h the h is a column after the dot, so neither counts.
    QTest::newRow("longer alias") << QString("ch.nombre") << false;
    QTest::newRow("column named h") << QString("b.h") << false;
    QTest::newRow("in a literal") << QString("'h.x'") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPrintQueries::namesAlias()
{
    QFETCH(QString, sql);
    QFETCH(bool, names);
    QCOMPARE(report::namesAlias(sql, "h"), names);
}

QTEST_GUILESS_MAIN(TestPrintQueries)
#include "tst_printqueries.moc"
