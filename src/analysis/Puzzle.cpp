/*
 * Converts between a line of 81 characters and the array of cell values, refusing lines it cannot
 * read in full.
 */
#include "analysis/Puzzle.h"

std::optional<Puzzle> parsePuzzleLine(std::string_view line)
{
    if (line.size() < 81)
        return std::nullopt;
    Puzzle puzzle{};
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        // The array starts zeroed, so '0' and '.' pass without an assignment.
        if (c >= '1' && c <= '9')
            puzzle[i] = static_cast<std::uint8_t>(c - '0');
        else if (c != '0' && c != '.')
            return std::nullopt;
    }
    return puzzle;
}

std::string puzzleLine(const Puzzle &puzzle)
{
    std::string line(81, '.');
    for (std::size_t i = 0; i < 81; ++i) {
        if (puzzle[i] != 0)
            line[i] = static_cast<char>('0' + puzzle[i]);
    }
    return line;
}
