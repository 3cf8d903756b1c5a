/*
 * Tests the derivation of cost-centre levels from an edit mask and the SQL fragments built from
 * those levels. The derivation splits the mask at blanks, turns each piece into a numbered level
 * with a 1-based start, a width and a name, and counts the mask's non-blank characters as
 * positions. Names fall back to defaults, with "Sub" prefixed for middle levels, when the given
 * ones are empty or blank. The fragment tests check the select list of NivelN columns and one left
 * join per level on a zero-padded prefix of the centre code. The helpers in the unnamed namespace
 * turn inputs and results into plain strings so a QCOMPARE failure shows them readably.
 */
#include <QTest>

#include "windows/CostCentreLevels.h"

using windows::LevelNames;

namespace {

// Copies at most the first five given names into a LevelNames, by position; later entries are
// dropped and missing ones keep LevelNames' defaults.
LevelNames names(const QStringList& given)
{
    LevelNames result;
    for (int index = 0; index < given.size() && index < 5; ++index)
        result[index] = given.at(index);
    return result;
}

// One level entry written as "level|name|start|width".
QStringList entries(const QList<base::Nivel>& niveles)
{
    // Each level becomes one string, so a whole derivation compares as one QStringList against the
    // table's expected column.
    QStringList result;
    for (const base::Nivel& nivel : niveles)
        result.append(QStringLiteral("%1|%2|%3|%4")
                          .arg(nivel.numero)
                          .arg(nivel.nombre)
                          .arg(nivel.inicio)
                          .arg(nivel.largo));
    return result;
}

// The join fragments write the prefix length right-justified in ten characters, so the tests build
// the same text; for example pad10(2) gives eight spaces then "2".
QString pad10(int value)
{
    return QString::number(value).rightJustified(10, QLatin1Char(' '));
}

} // namespace

class TestCostCentreLevels final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void derivesLevels_data();
    void derivesLevels();
    void labelsNumberRightAlignedInThree();
    void fragmentsOfWorkedExample();
    void fragmentsOfMaskWithoutBlanks();
    void doubleBlankRepeatsThePrefix();
};

// Each row gives a mask and up to five names, the expected level entries, and the level and
// position counts that the result's centro part must report.
void TestCostCentreLevels::derivesLevels_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("positions");

    // "99 99 999" splits into widths 2, 2 and 3, so the starts are 1, 3 and 5; the blanks are not
    // positions, giving 7.
    QTest::newRow("worked example, no names")
        << "99 99 999" << QStringList{}
        << QStringList{"1|Cuenta de mayor|1|2", "2|Sub cuenta|3|2", "3|Centro para empleados|5|3"}
        << 3 << 7;
    // A mask without blanks still yields two entries, both numbered 1: an empty first level at
    // start 1 and the whole mask as the last.
    QTest::newRow("no blanks: two entries numbered 1")
        << "99999" << QStringList{}
        << QStringList{"1|Cuenta de mayor|1|0", "1|Centro para empleados|1|5"} << 1 << 5;
    QTest::newRow("no blanks, first name used twice")
        << "99999" << QStringList{"Empresa"} << QStringList{"1|Empresa|1|0", "1|Empresa|1|5"} << 1
        << 5;
    // With five segments and no names, each extra middle level adds one more "Sub " in front of
    // "cuenta".
    QTest::newRow("five segments, no names: the Sub chain")
        << "9 9 9 9 9" << QStringList{}
        << QStringList{"1|Cuenta de mayor|1|1", "2|Sub cuenta|2|1", "3|Sub Sub cuenta|3|1",
                       "4|Sub Sub Sub cuenta|4|1", "5|Centro para empleados|5|1"}
        << 5 << 5;
    // The blank-only fourth name counts as empty, so levels 3 and 4 continue from "Gerencia"
    // instead of from the default.
    QTest::newRow("a named middle level restarts the chain")
        << "9 9 9 9 9" << QStringList{"", "Gerencia", "", " ", ""}
        << QStringList{"1|Cuenta de mayor|1|1", "2|Gerencia|2|1", "3|Sub Gerencia|3|1",
                       "4|Sub Sub Gerencia|4|1", "5|Centro para empleados|5|1"}
        << 5 << 5;
    // Names are taken by position, so a three-segment mask uses the first three and never reaches
    // "Area" or "Head Count".
    QTest::newRow("special company names, three segments")
        << "99 99 999"
        << QStringList{"Cta. Mayor", "Gerencia", "Departamento", "Area", "Head Count"}
        << QStringList{"1|Cta. Mayor|1|2", "2|Gerencia|3|2", "3|Departamento|5|3"} << 3 << 7;
    // The empty piece between two blanks is a level of width 0 whose start equals the next level's
    // start, 3.
    QTest::newRow("two blanks in a row: a middle entry of width 0")
        << "99  99" << QStringList{}
        << QStringList{"1|Cuenta de mayor|1|2", "2|Sub cuenta|3|0", "3|Centro para empleados|3|2"}
        << 3 << 4;
    QTest::newRow("blank-only names count as empty")
        << "99 9" << QStringList{"   ", "  "}
        << QStringList{"1|Cuenta de mayor|1|2", "2|Centro para empleados|3|1"} << 2 << 3;
    // A leading blank leaves an empty first piece, so the first level has width 0 and the second
    // starts at 1.
    QTest::newRow("leading blank: first level of width 0")
        << " 999" << QStringList{}
        << QStringList{"1|Cuenta de mayor|1|0", "2|Centro para empleados|1|3"} << 2 << 3;
    QTest::newRow("empty mask") << "" << QStringList{}
                                << QStringList{"1|Cuenta de mayor|1|0",
                                               "1|Centro para empleados|1|0"}
                                << 1 << 0;
    // Any non-blank character is a position, the dash included: "XX-XX" has width 5 and the next
    // level starts at 6.
    QTest::newRow("letters count as positions")
        << "XX-XX XXX" << QStringList{}
        << QStringList{"1|Cuenta de mayor|1|5", "2|Centro para empleados|6|3"} << 2 << 8;
}

void TestCostCentreLevels::derivesLevels()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QFETCH(int, levels);
    QFETCH(int, positions);

    // The QFETCH above declares a local QStringList called names, which hides the helper; the
    // leading :: reaches the helper.
    const windows::CostCentreStructure structure = windows::deriveLevels(mask, ::names(names));
    QCOMPARE(entries(structure.niveles), expected);
    QCOMPARE(structure.centro.niveles, levels);
    // The mask is kept exactly as given, blanks included.
    QCOMPARE(structure.centro.mascara, mask);
    QCOMPARE(structure.centro.posiciones, positions);
    // Every level's label must be the one levelLabel gives for its number, so the test never
    // spells labels out per row.
    for (const base::Nivel& nivel : structure.niveles)
        QCOMPARE(nivel.etiqueta, windows::levelLabel(nivel.numero));
}

void TestCostCentreLevels::labelsNumberRightAlignedInThree()
{
    // The number is right-justified in three characters after "Nivel :", giving two spaces before
    // 1 and one before 12.
    QCOMPARE(windows::levelLabel(1), QStringLiteral("Nivel :  1"));
    QCOMPARE(windows::levelLabel(12), QStringLiteral("Nivel : 12"));
}

void TestCostCentreLevels::fragmentsOfWorkedExample()
{
    // The mask has 7 positions; each level's join compares a prefix of the centre code, padded
    // with '0' up to 7 characters, to that level's own centro.
    const windows::CostCentreStructure structure =
        windows::costCentreStructure(QStringLiteral("99 99 999"), {});
    QCOMPARE(structure.cNiveles,
             QStringLiteral(",Nivel1.centro as Nivel1,Nivel1.nomdepto as nomNivel1,"
                            "Nivel2.centro as Nivel2,Nivel2.nomdepto as nomNivel2,"
                            "Nivel3.centro as Nivel3,Nivel3.nomdepto as nomNivel3"));
    // Prefix lengths add up the widths, 2, 4 and 7, so the padding is 5, 3 and no zeros; the last
    // level compares the full prefix.
    const QString expected =
        u"Left join centros as Nivel1 on a.empresa=Nivel1.empresa and Substring(a.centro,1," %
        pad10(2) % u")+'00000'=Nivel1.centro " %
        u"Left join centros as Nivel2 on a.empresa=Nivel2.empresa and Substring(a.centro,1," %
        pad10(4) % u")+'000'=Nivel2.centro " %
        u"Left join centros as Nivel3 on a.empresa=Nivel3.empresa and Substring(a.centro,1," %
        pad10(7) % u")=Nivel3.centro ";
    QCOMPARE(structure.cJoinNiveles, expected);
}

void TestCostCentreLevels::fragmentsOfMaskWithoutBlanks()
{
    // The empty first level gives a zero-length prefix padded with all five zeros, and the second
    // compares the full five positions.
    const windows::CostCentreStructure structure =
        windows::costCentreStructure(QStringLiteral("99999"), {});
    QCOMPARE(structure.cNiveles,
             QStringLiteral(",Nivel1.centro as Nivel1,Nivel1.nomdepto as nomNivel1,"
                            "Nivel2.centro as Nivel2,Nivel2.nomdepto as nomNivel2"));
    QCOMPARE(structure.cJoinNiveles,
             u"Left join centros as Nivel1 on a.empresa=Nivel1.empresa and "
             u"Substring(a.centro,1," %
                 pad10(0) %
                 u")+'00000'=Nivel1.centro "
                 u"Left join centros as Nivel2 on a.empresa=Nivel2.empresa and "
                 u"Substring(a.centro,1," %
                 pad10(5) % u")=Nivel2.centro ");
}

void TestCostCentreLevels::doubleBlankRepeatsThePrefix()
{
    // With widths 2, 0 and 2 the second level's prefix stays at 2, so levels 1 and 2 share the
    // same prefix and padding.
    const windows::CostCentreStructure structure =
        windows::costCentreStructure(QStringLiteral("99  99"), {});
    const QStringList joins =
        structure.cJoinNiveles.split(QStringLiteral("Left join "), Qt::SkipEmptyParts);
    QCOMPARE(joins.size(), 3);
    QVERIFY(joins.at(0).contains(u"Substring(a.centro,1," % pad10(2) % u")+'00'="));
    QVERIFY(joins.at(1).contains(u"Substring(a.centro,1," % pad10(2) % u")+'00'=Nivel2.centro"));
    QVERIFY(joins.at(2).contains(u"Substring(a.centro,1," % pad10(4) % u")=Nivel3.centro"));
}

QTEST_GUILESS_MAIN(TestCostCentreLevels)
#include "tst_cost_centre_levels.moc"
