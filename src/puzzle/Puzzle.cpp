#include "puzzle/Puzzle.h"

std::optional<Puzzle> parsePuzzleLine(std::string_view line)
{
    if (line.size() < 81)
        return std::nullopt;
    Puzzle puzzle;
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        if (c >= '1' && c <= '9')
            puzzle[i] = static_cast<std::uint8_t>(c - '0');
        else if (c != '0' && c != '.')
            return std::nullopt;
    }
    return puzzle;
}

std::string puzzleLine(const Puzzle &puzzle)
{
    std::string line;
    appendPuzzleLine(line, puzzle);
    return line;
}

void appendPuzzleLine(std::string &out, const Puzzle &puzzle)
{
    const std::size_t start = out.size();
    out.resize(start + 81);
    for (std::size_t i = 0; i < 81; ++i)
        out[start + i] = puzzle[i] == 0 ? '.' : static_cast<char>('0' + puzzle[i]);
}
