#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads a whole puzzle file (readFileBytes: regular files only, within the
// size limit; "-" is not special here). On failure errorText is set to
// "cannot read NAME: REASON", with the name's own bytes and the system's
// reason.
std::optional<std::string> readInputFile(const std::string &fileName, std::string &errorText);

// Writes bytes to standard output; false (with errno set) when that fails.
bool writeStandardOutput(std::string_view bytes);

// Prints "gridvane-cli: " and the text of a failed write to standard
// output, with the system's reason, to stderr; returns 2.
int outputFailure();
