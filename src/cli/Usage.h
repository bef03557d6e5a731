#pragma once

#include <string>
#include <string_view>

// The command lines that gridvane-cli accepts, one per line, each ended by a
// line feed: the usage lines of every command (Commands.h) after "Usage: ".
const std::string &usageText();

// What --help prints: the usage text, then the scale that the ratings follow.
const std::string &helpText();

// Prints "gridvane-cli: " and problem, then the usage text, to stderr.
// Returns 2, the exit status of a bad command line.
int usageError(std::string_view problem);
