#pragma once

#include "cli/Commands.h"

// gridvane-cli rate --lines [--jobs N] [FILE|-]: the rating of each one-line
// puzzle. Returns the exit status.
int runRateCommand(const Arguments &args);

// gridvane-cli explain FILE | --line PUZZLE81: the steps of the logical
// solution of one puzzle and its rating. Returns the exit status.
int runExplainCommand(const Arguments &args);
