#pragma once

// The command lines that gridvane-cli accepts, one per line, each ended by a
// line feed.
extern const char *const UsageText;

// Prints "gridvane-cli: " and problem, then the usage text, to stderr.
// Returns 2, the exit status of a bad command line.
int usageError(const char *problem);
