#include <QRegularExpression>
#include <QtTest>

#include "engine/Layout.h"
#include "report/CatalogTables.h"
#include "report/GroupOrder.h"
#include "report/PrintQueries.h"

using namespace report;

namespace {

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

// The names of the listing query's result columns: an item's alias, or the
// column it reads.
QStringList resultNames(const QString& sql)
{
    const qsizetype from = sql.indexOf(QLatin1String(" from rhcatalogo"));
    const QString list = sql.mid(7, from - 7); // after "Select "
    QStringList items;
    int depth = 0;
    bool quoted = false;
    QString item;
    for (const QChar c : list) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        if (c == u',' && depth == 0 && !quoted) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    items << item.trimmed();
    static const QRegularExpression alias(QStringLiteral("\\bas\\s+(\\w+)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& i : items) {
        if (i.isEmpty())
            continue;
        const QRegularExpressionMatch m = alias.match(i);
        names << (m.hasMatch() ? m.captured(1) : i.section(u'.', -1)).toLower();
    }
    return names;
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
    void everyGroupColumnNamesOneResultColumn();
};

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
    QTest::newRow("a name made of several columns ends the list")
        << QStringList{"[Generales.17 Centro de costos completo]", "[Generales.03 Nombre completo]",
                       "[Generales.02 Numero de empleado]"}
        << QStringList{"centro"};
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
    QCOMPARE(groupSortColumns(layoutGroupedBy(keys), 3), columns);
}

void TestGroupOrder::groupsSortBeforeTheClerksSort_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("clerks");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no groups") << QStringList{} << " Order by b.ap_paterno"
                               << " Order by b.ap_paterno";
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

void TestGroupOrder::everyGroupColumnNamesOneResultColumn()
{
    // The sort names result columns: SQL Server refuses a name that two of them
    // share. Every column a group may sort by is one column of the query, with
    // every optional piece in it.
    ListingQueryInput input;
    input.used = QStringLiteral("Generales.32;Familiares.;Escolaridad.;Idiomas.;Historial "
                                "laboral.;Requisitos de contratación.;Conocimientos o "
                                "Habilidades.;Movimientos IMSS.;Kardex (Acumulados).;Evaluaciones "
                                "de seguimiento.12;Diciplinas.;Campo libres.");
    input.cNiveles = QStringLiteral(",Nivel1.centro as Nivel1,Nivel1.nomdepto as nomNivel1");
    const QStringList names = resultNames(listingQuery(input));
    QVERIFY(names.size() > 150);
    QStringList columns;
    for (const catalog::ListingField& f : catalog::listingFields())
        if (f.source == catalog::Source::Column)
            columns << QString::fromUtf8(f.column);
    for (const catalog::FreeField& f : catalog::freeFields())
        columns << QString::fromUtf8(f.column);
    columns << catalog::levelColumn(1);
    for (const QString& column : columns)
        QVERIFY2(names.count(column.toLower()) == 1,
                 qPrintable(column + QStringLiteral(": %1").arg(names.count(column.toLower()))));
}

QTEST_GUILESS_MAIN(TestGroupOrder)
#include "tst_group_order.moc"
