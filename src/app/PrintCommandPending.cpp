// Stands in for the --imprimir handler until its module provides runPrint(); the module
// that implements it deletes this file.
#include "app/Commands.h"

#include <cstdio>

namespace app {

int runPrint(const CommandLine&, AppContext&)
{
    std::fputs("--imprimir: no disponible en esta versión\n", stderr);
    return 2;
}

} // namespace app
