#pragma once

#include <string>
#include <string_view>
#include <vector>

using Arguments = std::vector<std::string>;

// A command of gridvane-cli: its name, its lines of the usage text (each
// ended by a line feed; a line that goes on the one before starts with
// blanks), and what runs it with the arguments after its name, giving the
// exit status.
struct Command
{
    std::string_view name;
    std::string_view usage;
    int (*run)(const Arguments &args);
};

// The commands, in the order of the usage text.
const std::vector<Command> &commands();
