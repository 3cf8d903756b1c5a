#include "app/Commands.h"

#include "app/AppContext.h"
#include "app/DemoWorkspace.h"
#include "app/Messages.h"

namespace app {

int runDemo(const CommandLine&, AppContext& context)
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
