#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Turns one line of a collection into its output: appends the output to out
// and any message (each ended by a line feed) to messages, and returns the
// exit status the line asks for. Called on several threads at once.
using LineWork
    = std::function<int(std::string_view line, std::size_t number, std::string &out, std::string &messages)>;

// A line command from start to end: opens inputFile as OpenLineInput does
// ("-" or empty for standard input), streams its lines to work on the given
// number of threads as StreamLines does, and returns its status; a failed
// open gives a message and status 2.
int runLineJobs(const QString &inputFile, int jobs, const LineWork &work);
