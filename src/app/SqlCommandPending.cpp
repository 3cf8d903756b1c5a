// Stands in for the --sql handler until its module provides runSql(); the module
// that implements it deletes this file.
#include "app/Commands.h"

#include <cstdio>

namespace app {

int runSql(const CommandLine&, AppContext&)
{
    std::fputs("--sql: no disponible en esta versión\n", stderr);
    return 2;
}

} // namespace app
