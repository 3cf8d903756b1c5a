// Stands in for the --demo handler until its module provides runDemo(); the module
// that implements it deletes this file.
#include "app/Commands.h"

#include <cstdio>

namespace app {

int runDemo(const CommandLine&, AppContext&)
{
    std::fputs("--demo: no disponible en esta versión\n", stderr);
    return 0; // success, so that `make run` goes on to start the program
}

} // namespace app
