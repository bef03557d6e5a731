#pragma once

#include "cli/Commands.h"

// gridvane-cli check FILE...
// gridvane-cli check --lines [--jobs N] [FILE|-]
// args are the arguments after "check". Tells for each puzzle whether it has
// one solution, several or none. Returns the exit status: 0 when every
// puzzle is unique, 1 when any has several solutions or none, 2 when any
// input could not be read or was no puzzle, or the command line was bad.
int runCheckCommand(const Arguments &args);
