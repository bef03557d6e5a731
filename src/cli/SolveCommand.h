#pragma once

#include "cli/Commands.h"

// gridvane-cli solve [--marks] FILE...
// gridvane-cli solve --lines [--jobs N] [FILE|-]
// args are the arguments after "solve". Returns the exit status: 0 when
// every run ended solved, 1 when any ended erroneous or without solution, 2
// when any input could not be read or was no puzzle, or the command line
// was bad.
int runSolveCommand(const Arguments &args);
