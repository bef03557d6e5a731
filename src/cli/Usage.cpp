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
                lines += lines.empty() ? "Usage: " : "       ";
                lines.append(usage.substr(0, end));
                lines += '\n';
                usage = end == std::string_view::npos ? std::string_view() : usage.substr(end + 1);
            }
        }
        return lines;
    }();
    return Text;
}

int usageError(std::string_view problem)
{
    std::fprintf(stderr, "gridvane-cli: %.*s\n%s", static_cast<int>(problem.size()), problem.data(),
        usageText().c_str());
    return 2;
}
