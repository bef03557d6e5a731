/*
 * Holds one table that ties each command word to its usage text and to the function that runs it,
 * so a new command needs only a row here and the header that declares its function.
 */
#include "cli/Commands.h"

#include "cli/AnalysisCommands.h"
#include "cli/CheckCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/PrintCommand.h"
#include "cli/SolveCommand.h"

const std::vector<Command> &commands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Command> Table{
        {"solve",
            "gridvane-cli solve [--marks] FILE...\n"
            "gridvane-cli solve --lines [--jobs N] [FILE|-]\n",
            runSolveCommand},
        {"check",
            "gridvane-cli check FILE...\n"
            "gridvane-cli check --lines [--jobs N] [FILE|-]\n",
            runCheckCommand},
        {"rate", "gridvane-cli rate --lines [--jobs N] [FILE|-]\n", runRateCommand},
        {"explain", "gridvane-cli explain FILE | --line PUZZLE81\n", runExplainCommand},
        {"generate",
            "gridvane-cli generate [--count N]\n"
            "         [--level LEVEL | --rating MIN-MAX | --technique NAME]\n"
            "         [--symmetry S] [--seed S] [--jobs N]\n"
            "         [--sud FOLDER | --pdf OUT.pdf [--solutions]]\n"
            "gridvane-cli generate --technique list\n",
            runGenerateCommand},
        {"print", "gridvane-cli print --pdf OUT.pdf FILE...\n", runPrintCommand},
    };
    return Table;
}
