#pragma once

#include <QObject>
#include <QString>

#include "report/PrintQueries.h"

namespace db {
class Recordset;
}

namespace report {

struct AppContext;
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
        // The whole name of the export file, used as given (no extension added);
        // empty: exportPath, exportFile and the target's extension.
        QString outputFile;
        QString tempPath = QStringLiteral(".\\tmp");
        bool showResult = true;
    };

    // calls null: the engine control oMotorRep of the application data.
    explicit Impresion(report::AppContext& context, EngineCalls* calls = nullptr);

    // What a print run came to.
    enum class Outcome
    {
        NothingToPrint, // no layout file, or a kind that is neither listing nor badge
        NoMatch,        // a badge run that selected nobody; the clerk has been told
        NotStarted,     // the engine refused the job (such as an unreadable layout)
        Cancelled,      // the clerk cancelled the options dialog
        Stopped,        // the engine stopped while printing (an error, or the progress
                        // box's cancel button)
        Done,           // printed, exported or shown in the preview
    };

    // Prints the layout `file` of `kind` (1 listing, 2 badge). condition is the
    // listing's filter text, payrolls the badge's payroll condition. An empty file
    // or a kind that is neither does nothing. Whatever went wrong has been shown
    // to the clerk by the job or by the engine.
    Outcome print(int kind, const QString& file, const SortRows& order, const QString& condition,
                  const QString& payrolls = {}, QObject* parent = nullptr);
    // print(), answering false when the run ended at the options dialog (the
    // engine refused the job, or the clerk cancelled) and true otherwise.
    bool AbreImpresion(int kind, const QString& file, const SortRows& order,
                       const QString& condition, const QString& payrolls = {},
                       QObject* parent = nullptr);

    QString CreaOrderBy(const SortRows& order) const;

    void setFolders(const Folders& folders) { m_folders = folders; }
    const Folders& folders() const { return m_folders; }

    QString cRepFile; // the layout of the current run

private:
    QString rowsQuery(int kind, const QString& used, const SortRows& order,
                      const QString& condition, const QString& payrolls) const;
    void startJob(EngineCalls& engine, int kind, QObject* parent);
    void setOutputs(EngineCalls& engine, const QString& base);
    int feedRecords(EngineCalls& engine, int kind, db::Recordset& rows, const QString& used,
                    int total);

    report::AppContext& m_context;
    EngineCalls* m_calls;
    Folders m_folders;
};

} // namespace report
