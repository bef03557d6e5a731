/*
 * Reads command lines by a table of options and offers ready-made readers for flags, texts and
 * whole numbers. readCommandLine sorts each argument into a file or an option, looks the option up
 * by name and hands its value to the reader in the table. Readers store into variables of the
 * caller by reference, so those must outlive the table. The first problem ends the reading, and
 * options before it have already taken effect.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>

std::optional<std::string> readCommandLine(
    const CommandLineSyntax &syntax, const std::vector<std::string> &args, std::vector<std::string> &files)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // The size tests keep a lone "-" a file. In a command without files, "--" is too short for
        // an option and is refused below.
        const bool option = syntax.takesFiles ? !optionsEnded && arg.size() > 1 && arg.front() == '-'
                                              : arg.size() > 2 && arg.starts_with("--");
        if (!option) {
            if (!syntax.takesFiles)
                return std::string(syntax.command) + " takes no " + arg;
            files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // "--jobs=4" has its equals sign at 6, so the name is "--jobs"; without a sign, npos
        // leaves the whole argument.
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const auto known = std::find_if(syntax.options.begin(), syntax.options.end(),
            [&](const Option &candidate) { return candidate.name == name; });
        if (known == syntax.options.end())
            return "unknown option " + std::string(name);
        // A flag refuses even an empty value, as in "--lines=".
        if (equals != std::string::npos && !known->takesValue)
            return "unknown option " + arg;
        std::string_view value;
        // "--name=" counts as an empty value, not a missing one.
        if (equals != std::string::npos) {
            value = std::string_view(arg).substr(equals + 1);
        } else if (known->takesValue) {
            if (i + 1 >= args.size()) {
                return known->missingValue.empty() ? std::string(name) + " needs a value"
                                                   : std::string(known->missingValue);
            }
            // Moving i on keeps the value from being read again as an argument of its own.
            value = args[++i];
        }
        if (std::optional<std::string> problem = known->read(value))
            return problem;
    }
    return std::nullopt;
}

Option flagOption(std::string_view name, bool &flag)
{
    return {name, false, [&flag](std::string_view) {
                flag = true;
                return std::optional<std::string>();
            }};
}

Option textOption(std::string_view name, std::string &value, std::string_view missingValue)
{
    return {name, true,
        [&value](std::string_view text) {
            value = text;
            return std::optional<std::string>();
        },
        missingValue};
}

std::optional<std::uint64_t> parseWholeNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::uint64_t value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" stops before its end and 18446744073709551616 does not fit, so both give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}
