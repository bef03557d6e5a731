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

// Reads the collection in inputFile ("-" or empty for standard input), hands
// every line that SplitInputLines keeps to work on the given number of
// threads, and writes the output to standard output and the messages to
// standard error, both in input order. Returns the highest status a line
// asked for, or 2 when the input cannot be read or the output not written.
int RunLineJobs(const QString &inputFile, int jobs, const LineWork &work);
