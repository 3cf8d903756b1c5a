#pragma once

#include <QString>

#include "app/CommandLine.h"
#include "report/PrintQueries.h"

namespace report {
struct AppContext;
}

namespace app {

// The print job with no window (tabulario --imprimir): signs the user in as the
// command-line sign-in does, enters the company, builds the filter text and sort
// order the main window would build from the options, and prints or exports the
// layout. Errors go to the context's messages (standard error in the program).
class BatchPrint final
{
public:
    enum ExitCode
    {
        kWritten = 0,     // the output file was written (or the report printed)
        kNotWritten = 1,  // the job ran but produced nothing
        kBadRequest = 2,  // layout, output or sort field not usable
        kNotSignedIn = 3, // sign-in or company refused
        kNoDatabase = 4,  // Report.ini, the server or the database could not be used
    };

    BatchPrint(report::AppContext& context, PrintRequest request);
    int run();

    // The sort rows of the shown texts, from the catalogue of the layout's kind;
    // *unknown receives the first text that names no sort field.
    static report::SortRows sortRows(int kind, const QStringList& shownTexts, QString* unknown);
    // 1 for *.LST, 2 for *.GAF (case ignored), 0 otherwise.
    static int layoutKind(const QString& path);

private:
    bool fail(const QString& text);
    // The exit code of a refused sign-in, or kWritten when signed in.
    int signIn();
    bool enterCompany();
    // --desde-etiqueta names a label of the badge layout's sheet.
    bool firstLabelFits(const QString& layoutPath, int kind);

    report::AppContext& m_context;
    PrintRequest m_request;
};

} // namespace app
