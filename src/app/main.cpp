/*
 * Prepares the process environment before the application object exists, then returns the exit
 * code of its start.
 */
#include "app/ui/Application.h"

int main(int argc, char* argv[])
{
    app::Application::prepareProcess(argc, argv);
    app::Application application(argc, argv);
    return application.start();
}
