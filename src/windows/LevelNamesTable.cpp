/*
 * Assembles the SQL texts for the Tabulario table: a create-if-absent statement, the select of one
 * company's five names, the insert of a new company row and the update of all five names.
 */
#include "windows/LevelNamesTable.h"

#include "db/SqlLiteral.h"

namespace windows::levelnames {

namespace {

// Companies that keep their own level names from the start.
const QLatin1String kNamedLevelsRfc("VUD0004185A0");

} // namespace

QString createTableSql()
{
    return QStringLiteral(
        "IF not EXISTS(SELECT name  FROM \t sysobjects  WHERE  name = N'Tabulario'  AND \t "
        "type = 'U')  CREATE TABLE [Tabulario] (  [Empresa] [numeric](3, 0) NOT NULL,  "
        "[Nivel01] [varchar](20) NULL ,  [Nivel02] [varchar](20) NULL ,  [Nivel03] "
        "[varchar](20) NULL ,  [Nivel04] [varchar](20) NULL ,  [Nivel05] [varchar](20) NULL ) ");
}

QString selectSql(const QString& trimmedCompany)
{
    return u"Select Nivel01,Nivel02,Nivel03,Nivel04,Nivel05 from Tabulario where empresa=" %
           trimmedCompany;
}

// The RFC is trimmed and matched by prefix. A match inserts the five preset names, anything else
// five empty strings, so the row always gets all six columns.
QString insertSql(const QString& untrimmedCompany, const QString& rfc)
{
    const QString names = rfc.trimmed().startsWith(kNamedLevelsRfc)
                              ? QStringLiteral(",'Cta. Mayor','Gerencia','Departamento','Area',"
                                               "'Head Count')")
                              : QStringLiteral(",'','','','','')");
    return u"insert into [Tabulario] values(" % untrimmedCompany % names;
}

// Each name is quoted by db::sqlLiteral; names must hold at least five entries.
QString updateSql(const LevelNames& names, const QString& untrimmedCompany)
{
    return u"Update Tabulario set nivel01 =" % db::sqlLiteral(names[0]) % u",nivel02 =" %
           db::sqlLiteral(names[1]) % u",nivel03 =" % db::sqlLiteral(names[2]) % u",nivel04 =" %
           db::sqlLiteral(names[3]) % u",nivel05 =" % db::sqlLiteral(names[4]) %
           u" Where empresa=" % untrimmedCompany;
}

} // namespace windows::levelnames
