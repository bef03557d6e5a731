/*
 * Cuts a text into views of its lines without copying them, so the text has to outlive the
 * returned vector.
 */
#include "InputLines.h"

std::vector<InputLine> SplitInputLines(std::string_view text)
{
    std::vector<InputLine> lines;
    std::size_t number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        lines.push_back(InputLine{line, number});
    }
    return lines;
}
