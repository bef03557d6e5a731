#pragma once

#include "cli/Commands.h"

// gridvane-cli generate [--count N]
//     [--level LEVEL | --rating MIN-MAX | --technique NAME]
//     [--symmetry S] [--seed S] [--jobs N] [--sud FOLDER | --pdf OUT.pdf]
// args are the arguments after "generate". Makes unique, minimal puzzles and
// writes them as lines, as puzzle files or as sheets; "--technique list"
// lists the techniques instead. Returns the exit status: 0 when all were
// made (or listed), 1 when the range or technique ran out of attempts
// first, 2 when output could not be written or the command line was bad.
int runGenerateCommand(const Arguments &args);
