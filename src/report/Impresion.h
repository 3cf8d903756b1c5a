#pragma once

#include <QObject>
#include <QString>

#include "report/PrintQueries.h"

namespace report {
struct AppContext;
}

namespace report {

class EngineCalls;

// The print job (OImprime): selects the employees of a listing or badge layout,
// declares the catalog, lets the user choose the output in the engine's options
// dialog and feeds the engine record by record.
class Impresion final
{
public:
    static constexpr int kListado = 1;
    static constexpr int kGafette = 2;
    // The engine's answer for a record that did not fit on the page.
    static constexpr int kRepeatRecord = -998;
    // The engine's print option that holds the chosen destination; 2 is preview.
    static constexpr int kDestinationOption = 13;
    static constexpr int kPreview = 2;

    // Where exports and preview files go; the batch mode points the export at the
    // file it was asked for.
    struct Folders
    {
        QString exportPath = QStringLiteral(".\\informes");
        QString exportFile; // empty: the layout's base name
        QString tempPath = QStringLiteral(".\\tmp");
        bool showResult = true;
    };

    // calls null: the engine control oMotorRep of the application data.
    explicit Impresion(report::AppContext& context, EngineCalls* calls = nullptr);

    // Prints the layout `file` of `kind` (1 listing, 2 badge). condition is the
    // listing's filter text, payrolls the badge's payroll condition. Returns false
    // only when the options dialog was cancelled; an empty file or a kind that is
    // neither does nothing.
    bool AbreImpresion(int kind, const QString& file, const SortRows& order,
                       const QString& condition, const QString& payrolls = {},
                       QObject* parent = nullptr);

    QString CreaOrderBy(const SortRows& order) const;

    void setFolders(const Folders& folders) { m_folders = folders; }
    const Folders& folders() const { return m_folders; }

    QString cRepFile; // the layout of the current run

private:
    report::AppContext& m_context;
    EngineCalls* m_calls;
    Folders m_folders;
};

} // namespace report
