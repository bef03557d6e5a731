/*
 * Builds the usage and help texts from the command table and prints bad command lines with the
 * usage below them. Both texts are made on the first call and kept, so the returned references
 * stay valid between calls.
 */
#include "cli/Usage.h"

#include "cli/Commands.h"

#include <cstdio>

const std::string &usageText()
{
    static const std::string Text = [] {
        std::string lines;
        for (const Command &command : commands()) {
            for (std::string_view usage = command.usage; !usage.empty();) {
                const std::size_t end = usage.find('\n');
                // Seven spaces, the width of "Usage: ", line up the later commands.
                lines += lines.empty() ? "Usage: " : "       ";
                lines.append(usage.substr(0, end));
                lines += '\n';
                // At the last line end is npos, and end + 1 would wrap to 0 and repeat that line
                // forever.
                usage = end == std::string_view::npos ? std::string_view() : usage.substr(end + 1);
            }
        }
        return lines;
    }();
    return Text;
}

const std::string &helpText()
{
    static const std::string Text = usageText()
        + "\nrate, explain and generate rate puzzles on the classic scale of Sudoku Explainer,\n"
          "version 1.2.1, as its command-line rater serate 1.2.1.3 rates them.\n";
    return Text;
}

int usageError(std::string_view problem)
{
    // A string_view need not end in a zero, so its length is passed along.
    std::fprintf(stderr, "gridvane-cli: %.*s\n%s", static_cast<int>(problem.size()), problem.data(),
        usageText().c_str());
    return 2;
}
