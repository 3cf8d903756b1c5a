/*
 * Turns a company's cost-centre mask and level names into the level list and the two SQL fragments
 * the listing needs. deriveLevels walks the mask once, adding level entries as it meets blanks.
 * buildFragments then adds up each entry's largo into code prefixes. costCentreStructure runs them
 * in that order, because the fragments read the lengths and total positions filled by the first
 * step.
 */
#include "windows/CostCentreLevels.h"

namespace windows {

namespace {

bool isEmptyName(const QString& name)
{
    return name.trimmed().isEmpty();
}

// Name of level `level` (1-based) from [Tabulario], empty beyond the fifth.
QString nameOf(const LevelNames& names, int level)
{
    return level >= 1 && level <= int(names.size()) ? names[level - 1] : QString();
}

} // namespace

QString levelLabel(int level)
{
    // Level 3 gives "Nivel :  3".
    return u"Nivel :" % QString::number(level).rightJustified(3, QLatin1Char(' '));
}

int maskBlanks(const QString& mask)
{
    return int(mask.count(QLatin1Char(' ')));
}

CostCentreStructure deriveLevels(const QString& mask, const LevelNames& names)
{
    CostCentreStructure result;
    QList<base::Nivel>& niveles = result.niveles;

    // Trace for mask "99 999 99": the first blank sets level 1's largo to 2, and the second adds
    // level 2 starting at position 3 with length 3. After the loop, level 3 starts at 6 with
    // length 2, and posiciones is 7.
    int level = 1;
    const QString first = nameOf(names, 1);
    niveles.append(
        {1, levelLabel(1), isEmptyName(first) ? QStringLiteral("Cuenta de mayor") : first, 1, 0});

    int segment = 0;                            // positions of the current segment
    QString carried = QStringLiteral("cuenta"); // name the "Sub " chain grows from
    int positions = 0;
    const int length = int(mask.size());
    for (int i = 1; i <= length; ++i) {
        if (mask.at(i - 1) == QLatin1Char(' ')) {
            if (level == 1) {
                niveles[0].largo = i - 1;
            } else {
                const QString named = nameOf(names, level);
                // An empty name grows from the previous one. With a four-segment mask and no
                // names, level 2 is "Sub cuenta" and level 3 is "Sub Sub cuenta"; after a level
                // named "Area" it would be "Sub Area".
                carried = isEmptyName(named) ? u"Sub " % carried : named;
                niveles.append(
                    {level, levelLabel(level), carried, (i - segment) - (level - 1), segment});
            }
            segment = 0;
            ++level;
        } else {
            ++segment;
            ++positions;
        }
    }
    const int i = length + 1;
    const QString last = nameOf(names, level);
    niveles.append({level, levelLabel(level),
                    isEmptyName(last) ? QStringLiteral("Centro para empleados") : last,
                    (i - segment) - (level - 1), segment});

    result.centro.niveles = level;
    result.centro.mascara = mask;
    result.centro.posiciones = positions;
    return result;
}

void buildFragments(CostCentreStructure& structure)
{
    QString columns = QStringLiteral(",");
    QString joins;
    const int total = structure.centro.posiciones;
    int prefix = 0;
    for (int k = 1; k <= int(structure.niveles.size()); ++k) {
        prefix += structure.niveles.at(k - 1).largo;
        const QString alias = u"Nivel" % QString::number(k);
        columns +=
            alias % u".centro as " % alias % u"," % alias % u".nomdepto as nom" % alias % u",";
        // For "99 999 99" the prefixes 2, 5 and 7 of 7 positions give "+'00000'", "+'00'" and
        // nothing, so each prefix is completed with zeros to a full centre code.
        const int padding = total - prefix;
        const QString zeros =
            padding > 0 ? u"+'" % QString(padding, QLatin1Char('0')) % u"'" : QString();
        joins += u"Left join centros as " % alias % u" on a.empresa=" % alias %
                 u".empresa and Substring(a.centro,1," %
                 QString::number(prefix).rightJustified(10, QLatin1Char(' ')) % u")" % zeros %
                 u"=" % alias % u".centro ";
    }
    // Drops the trailing comma; the leading one stays so the fragment can follow an existing
    // select list.
    columns.chop(1);
    structure.cNiveles = columns;
    structure.cJoinNiveles = joins;
}

CostCentreStructure costCentreStructure(const QString& mask, const LevelNames& names)
{
    CostCentreStructure structure = deriveLevels(mask, names);
    buildFragments(structure);
    return structure;
}

} // namespace windows
