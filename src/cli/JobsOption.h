#pragma once

#include "cli/CommandLine.h"

// The most threads a command runs: more than a machine could run at once
// would only cost their creation and their stacks.
inline constexpr int MaxJobs = 256;

// The number of threads when --jobs is not given: all cores, up to MaxJobs.
int defaultJobs();

// The option --jobs N: a whole number from 1 on, into jobs; a number above
// MaxJobs gives MaxJobs. jobs stays 0 until the option is given.
Option jobsOption(int &jobs);
