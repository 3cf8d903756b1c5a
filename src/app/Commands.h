#pragma once

namespace report {
struct AppContext;
}

namespace app {

struct CommandLine;

// The modes of the command line that run one job without the window chain.
// The application object parses the command line and calls the handler of the
// mode; each returns the process exit code (0 on success). The context carries
// console messages and no file dialogs. Its engineUi is the program's windowed
// engine interface: use it only for what needs no user (printing a preview file
// on a printer), never for its dialogs, which would wait for a user forever.
int runDemo(const CommandLine& commandLine, report::AppContext& context);  // --demo
int runSql(const CommandLine& commandLine, report::AppContext& context);   // --sql
int runPrint(const CommandLine& commandLine, report::AppContext& context); // --imprimir

} // namespace app
