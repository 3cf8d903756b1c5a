/*
 * Runs the --demo mode by preparing the demo workspace in the program's folder. A failure is shown
 * as an error with exit code 1; on success, every step's line is shown with exit code 0.
 */
#include "app/Commands.h"

#include "report/AppContext.h"
#include "app/DemoWorkspace.h"
#include "base/Messages.h"

namespace app {

int runDemo(const CommandLine&, report::AppContext& context)
{
    const DemoWorkspaceReport report = prepareDemoWorkspace(context.cDirectory);
    if (!report.ok) {
        context.messages.error(report.error, QStringLiteral("No se pudo preparar la demostración"));
        return 1;
    }
    context.messages.information(report.lines.join(u'\n'));
    return 0;
}

} // namespace app
