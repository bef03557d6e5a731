#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The answer of "check --lines" for one input line: appends
// "PUZZLE<TAB>RESULT<TAB>SOLUTION" and a line feed to out, where PUZZLE is
// the puzzle as 81 characters ('.' for an empty cell), RESULT one of
// "unique", "multiple" and "none", and SOLUTION the solution when it is
// unique, else "-". A line that is no puzzle gives the line itself (its tabs
// as spaces) with
// "invalid" and "-", and a message naming the line number in messages.
// Returns the exit status the line asks for: 0 unique, 1 multiple or none,
// 2 invalid.
int checkLine(std::string_view line, std::size_t number, std::string &out, std::string &messages);
