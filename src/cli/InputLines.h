#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// One line of a puzzle collection that is not skipped.
struct InputLine
{
    std::string_view text; // without its line end
    std::size_t number = 0; // counted from 1, skipped lines included
};

// The lines of a collection: each ends at LF or CR LF (or at the end of the
// text); empty lines and lines that start with "#" are skipped.
std::vector<InputLine> SplitInputLines(std::string_view text);
