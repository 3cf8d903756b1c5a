#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace app {

// How the program was asked to run. Interactive is the window chain; the
// others do one job and end with an exit code.
enum class RunMode
{
    Interactive,
    Help,
    Demo,
    Sql,
    Print,
    Invalid
};

// --imprimir: print a layout with no window.
struct PrintRequest
{
    QString layout;     // the layout file, as given
    int empresa = 0;    // company number, > 0
    QString destino;    // PDF, HTML, RTF, XLS or PRN (upper case)
    QString salida;     // output file; empty: the engine's default name
    QString usuario;    // user to sign in; empty: none given
    QList<int> nominas; // payroll types 1..6, in the order given; empty: none given
    int estatus = 0;    // employee status 1..6; 0: none given
    QDate desde;        // period of the status 3, 5 or 6; null: not given
    QDate hasta;
    QStringList orden;     // sort fields by their shown text, in order
    int desdeEtiqueta = 0; // badges: the label of the first sheet to start at; 0: not given
};

struct CommandLine
{
    RunMode mode = RunMode::Interactive;
    QString userName;   // Interactive: the optional user name
    QString sqlText;    // Sql: the statement
    PrintRequest print; // Print
    QString error;      // Invalid: what is wrong, in Spanish
};

// Parses the arguments that follow the program name. A first argument that is
// not an option is the user name of the window chain and every later argument
// is ignored; an option selects one of the other modes and is read strictly.
CommandLine parseCommandLine(const QStringList& arguments);

// The text of --help.
QString commandLineUsage();

// Whether the mode opens windows (the others run without a display).
bool needsDisplay(RunMode mode);

} // namespace app
