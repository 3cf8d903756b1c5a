#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "windows/CostCentreLevels.h"

namespace report {
struct AppContext;
}
namespace db {
class Recordset;
}

namespace windows {

// What the company selection window does, without the window: the company list
// of v_resumenemp, and entering a company: its mask, its level names in
// [Tabulario] (table and row created when missing), the derived cost-centre
// structure, the engine set-up marker, and publishing it all in the shared data.
class CompanySelection final
{
public:
    static constexpr int kColumns = 14;
    static constexpr int kVisibleColumns = 5;
    static constexpr int kRfcColumn = 7; // 0-based: value 8 of a company row

    explicit CompanySelection(report::AppContext& context);

    // Loads aEmpresas through the shared recordset.
    void InitialWnd();
    const QList<QVariantList>& aEmpresas() const { return m_aEmpresas; }

    // Enters the company of row `row` (0-based). When the company cannot be
    // entered, shows why and returns false having published nothing.
    bool ClickEntrar(int row, const QString& workingFolder);

    static QStringList headings();
    // The company number as the picture "99999" shows it: right-aligned in five.
    static QString companyNumber(const QVariant& value);

    static QString companyListSql();
    static QString maskSql(const QString& trimmedCompany);

private:
    bool refuse(const QString& text);
    bool readLevelNames(db::Recordset& recordset, const QString& trimmedCompany, LevelNames& names);

    report::AppContext& m_context;
    QList<QVariantList> m_aEmpresas;
};

} // namespace windows
