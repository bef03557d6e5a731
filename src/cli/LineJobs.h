#pragma once

#include "cli/LineStream.h"

#include <algorithm>
#include <string>
#include <string_view>

// A line command from start to end: opens inputFile as openLineInput does
// ("-" or empty for standard input), streams its lines to work on the given
// number of threads as streamLines does, and returns its status; a failed
// open gives a message and status 2.
int runLineJobs(const std::string &inputFile, int jobs, const LineWork &work);

// Appends a line as it was read, for the output of a line that is no
// puzzle, with each tab written as a space so that the output line keeps
// its tab-separated columns.
inline void appendLineAsRead(std::string &out, std::string_view line)
{
    const std::size_t start = out.size();
    out.append(line);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '\t', ' ');
}
