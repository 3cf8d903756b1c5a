#pragma once

namespace app {

struct AppContext;
struct CommandLine;

// The modes of the command line that run one job without the window chain.
// The application object parses the command line and calls the handler of the
// mode; each returns the process exit code (0 on success). The context carries
// console messages and no dialogs.
int runDemo(const CommandLine& commandLine, AppContext& context);  // --demo
int runSql(const CommandLine& commandLine, AppContext& context);   // --sql
int runPrint(const CommandLine& commandLine, AppContext& context); // --imprimir

} // namespace app
