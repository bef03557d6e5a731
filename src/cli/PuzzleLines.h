#pragma once

#include "analysis/Puzzle.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A line of a collection of one-line puzzles that is not skipped.
struct PuzzleInputLine
{
    std::string_view text; // without its line end
    std::size_t number = 0; // counted from 1
    std::optional<Puzzle> puzzle; // nothing when the line is not a puzzle
};

// Cuts text into lines at LF (a CR before it belongs to the line end) and
// reads each as a puzzle (see ParsePuzzleLine). Empty lines and lines that
// start with '#' are skipped. The lines point into text.
std::vector<PuzzleInputLine> ReadPuzzleLines(std::string_view text);
