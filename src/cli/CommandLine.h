#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The command line of a command, described by a table of its options and
// read by one reader for every command, so that options are written and
// refused alike everywhere:
// - "--name VALUE" and "--name=VALUE" give an option its value, which is the
//   next argument whatever it looks like;
// - in a command that takes files, "--" ends the options and "-" is a file
//   (standard input, where the command reads one); anything else that
//   starts with "-" is an option;
// - in a command that takes none, an option starts with "--", and any other
//   argument is refused.

// What an option does with its value (empty for an option without one):
// the problem to report, or nothing when it took it.
using OptionReader = std::function<std::optional<std::string>(std::string_view value)>;

struct Option
{
    std::string_view name; // "--jobs"
    bool takesValue = false;
    OptionReader read;
    // The problem when the value is missing; "NAME needs a value" when empty.
    std::string_view missingValue = {};
};

struct CommandLineSyntax
{
    std::string_view command; // "generate"
    bool takesFiles = false;
    std::vector<Option> options;
};

// An option without a value that sets flag.
Option flagOption(std::string_view name, bool &flag);

// An option whose value is kept as it is in value.
Option textOption(std::string_view name, std::string &value, std::string_view missingValue = {});

// Reads args by the syntax, calling the options' readers in the order of
// the arguments; the files go into files. Returns the first problem, for
// usageError, or nothing.
std::optional<std::string> readCommandLine(
    const CommandLineSyntax &syntax, const std::vector<std::string> &args, std::vector<std::string> &files);

// A whole number in decimal digits, blanks around it allowed; nothing for
// anything else (a sign included) and for a number beyond 64 bits.
std::optional<std::uint64_t> parseWholeNumber(std::string_view text);
