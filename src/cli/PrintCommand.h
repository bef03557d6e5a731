#pragma once

#include "cli/Commands.h"

// gridvane-cli print --pdf OUT.pdf FILE...; args are the arguments after
// "print". Returns the exit status.
int runPrintCommand(const Arguments &args);
