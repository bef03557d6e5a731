#pragma once

#include "cli/LineSplitter.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The line commands of gridvane-cli read a collection of one-line puzzles
// as a stream: lines are read in small batches, worked on by several
// threads, and their output is written in input order, with no more lines
// in memory than the batches in flight.

// Turns one input line into its output. line: without its line end, cut
// to MaxLineLength bytes; number: its line number in the input, from 1.
// Appends the line's output to out and its messages (each ended by a line
// feed) to messages; returns the exit status the line asks for (0, 1 or 2).
// Called on several threads at once.
using LineWork
    = std::function<int(std::string_view line, std::size_t number, std::string &out, std::string &messages)>;

// The input of a line command: standard input for "-" or an empty name,
// else the named file, which may be a regular file or a FIFO (a pipe from
// the shell), never a folder or a device. On failure returns -1 and sets
// errorText to "cannot read NAME: REASON".
int openLineInput(const std::string &fileName, std::string &errorText);

// Reads fd to its end and hands every line to work, on jobs threads; empty
// lines and lines that start with "#" are skipped. A line ends at LF, CR LF
// or a lone CR. The lines' output goes to standard output and their
// messages to standard error, both buffered and in input order. inputName
// names the input in a read error. Returns the highest status a line asked
// for, or 2 after a message when the input cannot be read or the output
// cannot be written. Throws what work throws (std::bad_alloc) once every
// thread has stopped: a thread whose line threw takes no other, and no
// thread starts a line after that.
int streamLines(int fd, const std::string &inputName, int jobs, const LineWork &work);
