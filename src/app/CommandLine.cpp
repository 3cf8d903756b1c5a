/*
 * Turns the arguments that follow the program name into a CommandLine: the first argument picks
 * the mode, and any problem yields a RunMode::Invalid result carrying a Spanish message. Print
 * options are read in option-and-value pairs, each checked as it is read. The period is checked
 * after the loop, because it needs both dates and the status, and the required options are checked
 * last. The usage text and needsDisplay let the caller choose between the window chain and a job
 * with no display.
 */
#include "app/CommandLine.h"

#include <QSet>

#include "windows/FilterConditions.h"

namespace app {

namespace {

const QStringList kDestinos = {QStringLiteral("PDF"), QStringLiteral("HTML"), QStringLiteral("RTF"),
                               QStringLiteral("XLS"), QStringLiteral("PRN")};

CommandLine invalid(const QString& error)
{
    CommandLine result;
    result.mode = RunMode::Invalid;
    result.error = error;
    return result;
}

bool isOption(const QString& argument)
{
    // "-h" is the only single-dash option, so an argument such as "-x" is not an option: in first
    // place it becomes the user name, and inside the print options it is an unrecognised argument.
    return argument.startsWith(QLatin1String("--")) || argument == u"-h";
}

// A whole positive number, with nothing around it.
bool toPositive(const QString& text, int* value)
{
    bool ok = false;
    // Surrounding blanks are trimmed, so " 7 " gives 7, while "12abc", "1.5", "0" and "-3" are
    // refused and leave *value untouched.
    const int number = text.trimmed().toInt(&ok);
    if (!ok || number <= 0)
        return false;
    *value = number;
    return true;
}

CommandLine parsePrint(const QStringList& arguments)
{
    CommandLine result;
    result.mode = RunMode::Print;
    PrintRequest& print = result.print;
    QSet<QString> seen;
    QString desde;
    QString hasta;

    // The list still holds --imprimir, so the layout is read by this loop like any other option,
    // and its duplicates are caught.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        if (!isOption(option))
            return invalid(QStringLiteral("Argumento no reconocido: %1").arg(option));
        if (option != u"--imprimir" && option != u"--empresa" && option != u"--destino" &&
            option != u"--salida" && option != u"--usuario" && option != u"--nominas" &&
            option != u"--estatus" && option != u"--orden" && option != u"--desde" &&
            option != u"--hasta" && option != u"--desde-etiqueta")
            return invalid(QStringLiteral("Opción desconocida: %1").arg(option));
        // A value may not start with "--" and may not be "-h", so "--salida --usuario" is refused
        // as a missing value.
        if (i + 1 >= arguments.size() || isOption(arguments.at(i + 1)))
            return invalid(QStringLiteral("Falta el valor de %1").arg(option));
        const QString value = arguments.at(++i);
        // Only --orden may repeat, each repeat adding one sort field; any other option given twice
        // is refused.
        if (option != u"--orden") {
            if (seen.contains(option))
                return invalid(QStringLiteral("La opción %1 se indicó más de una vez").arg(option));
            seen.insert(option);
        }

        if (option == u"--imprimir") {
            print.layout = value;
        } else if (option == u"--empresa") {
            if (!toPositive(value, &print.empresa))
                return invalid(
                    QStringLiteral("--empresa debe ser un número entero positivo: %1").arg(value));
        } else if (option == u"--destino") {
            // The value is trimmed and upper-cased before the check, so " pdf" is accepted and
            // stored as "PDF".
            print.destino = value.trimmed().toUpper();
            if (!kDestinos.contains(print.destino))
                return invalid(
                    QStringLiteral("--destino debe ser PDF, HTML, RTF, XLS o PRN: %1").arg(value));
        } else if (option == u"--salida") {
            print.salida = value;
        } else if (option == u"--usuario") {
            print.usuario = value;
        } else if (option == u"--nominas") {
            for (const QString& part : value.split(QLatin1Char(','))) {
                int tipo = 0;
                // "1,3,3" stores [1, 3], keeping the order given and dropping the repeat; "1,,2"
                // fails because its empty part is not a positive number.
                if (!toPositive(part, &tipo) || tipo > 6)
                    return invalid(QStringLiteral("--nominas debe ser una lista de tipos de "
                                                  "nómina del 1 al 6 separados por comas: %1")
                                       .arg(value));
                if (!print.nominas.contains(tipo))
                    print.nominas.append(tipo);
            }
        } else if (option == u"--estatus") {
            // A status above 6 is refused even though it has already been stored, because the
            // result returned is Invalid.
            if (!toPositive(value, &print.estatus) || print.estatus > 6)
                return invalid(
                    QStringLiteral("--estatus debe ser un número del 1 al 6: %1").arg(value));
        } else if (option == u"--desde-etiqueta") {
            if (!toPositive(value, &print.desdeEtiqueta))
                return invalid(
                    QStringLiteral("--desde-etiqueta debe ser un número entero positivo: %1")
                        .arg(value));
        } else if (option == u"--desde" || option == u"--hasta") {
            (option == u"--desde" ? desde : hasta) = value;
        } else {
            print.orden.append(value);
        }
    }

    // Either date alone starts the check, and readPeriod decides what a missing one means; with no
    // --estatus the status is 0, so any date is refused unless the status is 3, 5 or 6.
    if (seen.contains(QStringLiteral("--desde")) || seen.contains(QStringLiteral("--hasta"))) {
        windows::Period period;
        const QString problem = windows::readPeriod(desde, hasta, &period);
        if (!problem.isEmpty())
            return invalid(problem + QStringLiteral(" (--desde y --hasta: dd/mm/aaaa)"));
        if (!windows::periodEnabled(print.estatus))
            return invalid(QStringLiteral("--desde y --hasta se aplican con --estatus 3 (Altas), "
                                          "5 (Bajas) o 6 (Todos)"));
        print.desde = period.desde;
        print.hasta = period.hasta;
    }

    // Required options are checked only after all the others, so a malformed value given earlier
    // is reported first.
    for (const char* required : {"--empresa", "--destino"}) {
        if (!seen.contains(QLatin1String(required)))
            return invalid(QStringLiteral("Falta la opción %1").arg(QLatin1String(required)));
    }
    // --imprimir is always present on this path, but its value may be blank, such as "  ".
    if (print.layout.trimmed().isEmpty())
        return invalid(QStringLiteral("Falta el archivo de formato de --imprimir"));
    return result;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    // With no arguments the default applies: the window chain with no user name.
    if (arguments.isEmpty())
        return {};
    const QString first = arguments.first();
    if (!isOption(first)) {
        CommandLine result;
        result.userName = first; // further arguments are ignored
        return result;
    }

    const QStringList rest = arguments.mid(1);
    if (first == u"--help" || first == u"-h") {
        CommandLine result;
        result.mode = RunMode::Help;
        return result;
    }
    if (first == u"--demo") {
        if (!rest.isEmpty())
            return invalid(QStringLiteral("Argumento no reconocido: %1").arg(rest.first()));
        CommandLine result;
        result.mode = RunMode::Demo;
        return result;
    }
    if (first == u"--sql") {
        // --sql takes exactly one non-blank argument, so the statement has to arrive as a single
        // quoted argument.
        if (rest.isEmpty() || rest.first().trimmed().isEmpty())
            return invalid(QStringLiteral("Falta el valor de --sql"));
        if (rest.size() > 1)
            return invalid(QStringLiteral("Argumento no reconocido: %1").arg(rest.at(1)));
        CommandLine result;
        result.mode = RunMode::Sql;
        result.sqlText = rest.first();
        return result;
    }
    if (first == u"--imprimir")
        return parsePrint(arguments);
    // Any other first argument that looks like an option is unknown.
    return invalid(QStringLiteral("Opción desconocida: %1").arg(first));
}

QString commandLineUsage()
{
    return QStringLiteral(
        "Uso:\n"
        "  tabulario [USUARIO]\n"
        "      Inicia el programa. Con USUARIO entra sin pedir contraseña.\n"
        "  tabulario --demo\n"
        "      Prepara la base de datos de demostración y su configuración.\n"
        "  tabulario --sql \"TEXTO\"\n"
        "      Ejecuta una sentencia SQL sobre la base configurada y muestra las filas.\n"
        "  tabulario --imprimir FORMATO --empresa N --destino PDF|HTML|RTF|XLS|PRN\n"
        "            --usuario NOMBRE [--salida ARCHIVO] [--nominas 1,2,...]\n"
        "            [--estatus 1..6 [--desde dd/mm/aaaa] [--hasta dd/mm/aaaa]]\n"
        "            [--orden \"texto mostrado\"]... [--desde-etiqueta N]\n"
        "      Imprime o exporta un formato (*.LST o *.GAF) sin abrir ventanas, con el\n"
        "      Report.ini de la carpeta del programa. El usuario debe existir y estar\n"
        "      vigente. Sin --salida el archivo queda en Informes con el nombre del\n"
        "      formato. Sin --nominas entran todas las nóminas de la empresa; sin\n"
        "      --estatus, los vigentes (1 Vigentes, 2 Historico, 3 Altas, 4 Solicitudes,\n"
        "      5 Bajas, 6 Todos). Con 3, 5 y 6, --desde y --hasta dan el periodo: las\n"
        "      altas o las bajas del periodo, o quienes trabajaron en él. --orden toma\n"
        "      el texto de la lista de campos de orden y se repite para ordenar por\n"
        "      varios campos. En los gafetes, --desde-etiqueta N empieza la primera hoja\n"
        "      en su etiqueta N (de 1 a las etiquetas por hoja), para una hoja ya\n"
        "      empezada. Sale con 0 si se escribió el archivo, 1 si no se generó, 2 si la\n"
        "      petición no es válida, 3 si no se pudo entrar con el usuario o a la\n"
        "      empresa y 4 si no se pudo conectar (Report.ini, servidor o base de datos).\n"
        "  tabulario --help\n"
        "      Muestra esta ayuda.\n");
}

bool needsDisplay(RunMode mode)
{
    // Help, Demo, Sql, Print and Invalid all run without a display.
    return mode == RunMode::Interactive;
}

} // namespace app
