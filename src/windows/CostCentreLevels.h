#pragma once

#include <QList>
#include <QString>

#include <array>

#include "base/XAppData.h"

namespace windows {

// The names of the five cost-centre levels of a company (table [Tabulario]);
// an empty or blank name means "use the default name".
using LevelNames = std::array<QString, 5>;

// A mask of at most five segments: one name column per segment.
inline constexpr int kMaxMaskBlanks = 4;

struct CostCentreStructure
{
    base::Centro centro;        // aCentro
    QList<base::Nivel> niveles; // aNiveles
    QString cNiveles;           // select-list fragment
    QString cJoinNiveles;       // join fragment
};

// "Nivel :" followed by the level number right-aligned in three characters.
QString levelLabel(int level);

int maskBlanks(const QString& mask);

// Derives the levels from the company's account mask: a blank separates two
// segments, every other character is one position of the code. The mask must
// have at most kMaxMaskBlanks blanks.
CostCentreStructure deriveLevels(const QString& mask, const LevelNames& names);

// The two SQL fragments the listing query splices in: per level entry one
// centre code and name column, and one join to centros on the code prefix
// padded with zeros to the full code length.
void buildFragments(CostCentreStructure& structure);

// deriveLevels followed by buildFragments.
CostCentreStructure costCentreStructure(const QString& mask, const LevelNames& names);

} // namespace windows
