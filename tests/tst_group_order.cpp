/*
 * Checks how a layout's group keys become sort columns, how those columns go ahead of the clerk's
 * sort in the listing's ORDER BY, and how they are turned into terms that name the listing query's
 * result columns. A layout built from plain key strings is fed to groupSortColumns. Its column
 * names then go either to groupedOrderBy, together with the clerk's clause, or to groupSortTerms,
 * together with a query that listingQuery builds. The last test builds the listing query with
 * every optional piece and checks that each column a group could sort by appears exactly once
 * among its result columns.
 */
#include <QtTest>

#include "engine/Layout.h"
#include "report/CatalogTables.h"
#include "report/GroupOrder.h"
#include "report/PrintQueries.h"

using namespace report;

namespace {

// Builds a Layout holding one group per key, in the order given, so the first key is the outermost
// group; each group carries only its key.
engine::Layout layoutGroupedBy(const QStringList& keys)
{
    engine::Layout layout;
    for (const QString& key : keys) {
        engine::Group group;
        group.key = key;
        layout.groups << group;
    }
    return layout;
}

// Input that asks the listing query for every optional group at once (the used list) and for the
// level-1 columns (cNiveles).
ListingQueryInput everyPiece()
{
    ListingQueryInput input;
    input.used = QStringLiteral("Generales.32;Familiares.;Escolaridad.;Idiomas.;Historial "
                                "laboral.;Requisitos de contratación.;Conocimientos o "
                                "Habilidades.;Movimientos IMSS.;Kardex (Acumulados).;Evaluaciones "
                                "de seguimiento.12;Diciplinas.;Campo libres.");
    // Adds a level-1 code column and its name column; sortTermsNameTheQuerysColumns copies only
    // this field, so level-name columns exist whatever groups a row uses.
    input.cNiveles = QStringLiteral(",Nivel1.centro as Nivel1,Nivel1.nomdepto as nomNivel1");
    return input;
}

} // namespace

class TestGroupOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupColumns_data();
    void groupColumns();
    void groupsSortBeforeTheClerksSort_data();
    void groupsSortBeforeTheClerksSort();
    void sortTermsNameTheQuerysColumns_data();
    void sortTermsNameTheQuerysColumns();
    void everyGroupColumnNamesOneResultColumn();
};

// Each row maps a list of group keys to the columns the groups may sort by; an unknown key, an
// expression or a key that spans several columns yields no column and drops every key after it.
void TestGroupOrder::groupColumns_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("cost centre") << QStringList{"[Generales.17 Centro de costos completo]"}
                                 << QStringList{"centro"};
    QTest::newRow("nested, blanks around the name")
        << QStringList{" [Generales.17 Centro de costos completo] ",
                       "[Generales.02 Numero de empleado]"}
        << QStringList{"centro", "codigo"};
    QTest::newRow("a field of a one-to-many group")
        << QStringList{"[Familiares.02 Parentesco]"} << QStringList{"parentescofam"};
    QTest::newRow("a cost-centre level's name")
        << QStringList{"[Generales.34 Departamento]"} << QStringList{"nomNivel2"};
    QTest::newRow("a level the company does not have")
        << QStringList{"[Generales.36 Sección]"} << QStringList{};
    QTest::newRow("a free field") << QStringList{"[Campo libres.Campo 04 Antigüedad]"}
                                  << QStringList{"campo_04"};
    // Only centro survives: the full-name key ends the list, so the employee-number key after it
    // is dropped even though on its own it maps to codigo.
    QTest::newRow("a name made of several columns ends the list")
        << QStringList{"[Generales.17 Centro de costos completo]", "[Generales.03 Nombre completo]",
                       "[Generales.02 Numero de empleado]"}
        << QStringList{"centro"};
    // The expression is the first key, so nothing is returned, not even for the plain key that
    // follows it.
    QTest::newRow("an expression ends the list")
        << QStringList{"Left([Generales.17 Centro de costos completo], 2)",
                       "[Generales.17 Centro de costos completo]"}
        << QStringList{};
    QTest::newRow("an undeclared name") << QStringList{"[Generales.99 No existe]"} << QStringList{};
}

void TestGroupOrder::groupColumns()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, columns);
    // Every row passes the same second argument, 3, so which level keys give a column depends on
    // that value alone.
    QCOMPARE(groupSortColumns(layoutGroupedBy(keys), 3), columns);
}

// Group columns become the leading terms of the ORDER BY, ahead of the clerk's terms; an empty
// clerk clause yields a clause of group columns alone, and empty input on both sides yields an
// empty string.
void TestGroupOrder::groupsSortBeforeTheClerksSort_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("clerks");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no groups") << QStringList{} << " Order by b.ap_paterno"
                               << " Order by b.ap_paterno";
    // With no clerk sort, " Order by " is still produced from the group columns alone.
    QTest::newRow("no sort of the clerk") << QStringList{"centro"} << ""
                                          << " Order by centro";
    QTest::newRow("both") << QStringList{"centro", "codigo"} << " Order by b.ap_paterno,b.nombre"
                          << " Order by centro,codigo,b.ap_paterno,b.nombre";
    QTest::newRow("neither") << QStringList{} << ""
                             << "";
}

void TestGroupOrder::groupsSortBeforeTheClerksSort()
{
    QFETCH(QStringList, columns);
    QFETCH(QString, clerks);
    QFETCH(QString, expected);
    QCOMPARE(groupedOrderBy(columns, clerks), expected);
}

void TestGroupOrder::sortTermsNameTheQuerysColumns_data()
{
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("terms");
    QTest::newRow("an alias") << "Generales.17" << QStringList{"centro"} << QStringList{"centro"};
    // SQLite takes only an alias for a result name; a plain column would be
    // ambiguous between the joined tables that have one of that name.
    QTest::newRow("a plain column by its table")
        << "Generales.02" << QStringList{"centro", "codigo"} << QStringList{"centro", "a.codigo"};
    QTest::newRow("a level's name")
        << "Generales.33" << QStringList{"nomNivel1"} << QStringList{"nomNivel1"};
    // parentescofam belongs to a group the used list omits, so the list ends at once and centro
    // after it is lost too.
    QTest::newRow("a column of a group the layout does not use ends the list")
        << "Generales.17" << QStringList{"parentescofam", "centro"} << QStringList{};
    QTest::newRow("a one-to-many group the layout uses")
        << "Familiares.02" << QStringList{"codigo", "parentescofam"}
        << QStringList{"a.codigo", "parentescofam"};
}

void TestGroupOrder::sortTermsNameTheQuerysColumns()
{
    QFETCH(QString, used);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, terms);
    // Only the level columns are taken from everyPiece; used varies per row, so which groups join
    // the query depends on the row.
    ListingQueryInput input;
    input.used = used;
    input.cNiveles = everyPiece().cNiveles;
    QCOMPARE(groupSortTerms(columns, listingQuery(input)), terms);
}

void TestGroupOrder::everyGroupColumnNamesOneResultColumn()
{
    // SQL Server refuses a sort by a name that two result columns share. Every
    // column a group may sort by is one column of the query, with every optional
    // piece in it.
    QStringList names;
    // Names are lowered because the check below counts them without regard to case.
    for (const ResultColumn& column : resultColumns(listingQuery(everyPiece())))
        names << column.name.toLower();
    // Confirms that the query really carries every optional piece; if the list were short, the
    // uniqueness checks would prove little.
    QVERIFY(names.size() > 150);
    QStringList columns;
    // Candidate columns: every catalog listing field that comes straight from a column, every free
    // field, and the level-1 column.
    for (const catalog::ListingField& f : catalog::listingFields())
        if (f.source == catalog::Source::Column)
            columns << QString::fromUtf8(f.column);
    for (const catalog::FreeField& f : catalog::freeFields())
        columns << QString::fromUtf8(f.column);
    columns << catalog::levelColumn(1);
    // Each candidate must occur exactly once; the failure message gives the column and how many
    // times it was found.
    for (const QString& column : columns)
        QVERIFY2(names.count(column.toLower()) == 1,
                 qPrintable(column + QStringLiteral(": %1").arg(names.count(column.toLower()))));
}

QTEST_GUILESS_MAIN(TestGroupOrder)
#include "tst_group_order.moc"
