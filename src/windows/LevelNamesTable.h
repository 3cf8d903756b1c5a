#pragma once

#include <QString>

#include "windows/CostCentreLevels.h"

// The SQL texts of [Tabulario], the table of each company's five cost-centre
// level names. The company selection creates the table and a company's row when
// missing; the level names window reads and updates the row.
namespace windows::levelnames {

QString createTableSql();
QString selectSql(const QString& trimmedCompany);
// The new row of a company: the named levels for the companies that keep them,
// five empty names for the others.
QString insertSql(const QString& untrimmedCompany, const QString& rfc);
QString updateSql(const LevelNames& names, const QString& untrimmedCompany);

} // namespace windows::levelnames
