#include "puzzle/Puzzle.h"

std::optional<Puzzle> parsePuzzleLine(std::string_view line)
{
    if (line.size() < 81)
        return std::nullopt;
    // Without a branch on each character, which a given or an empty cell
    // next would send the wrong way half the time.
    Puzzle puzzle;
    bool valid = true;
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = line[i];
        const bool digit = c >= '1' && c <= '9';
        valid &= digit || c == '0' || c == '.';
        puzzle[i] = static_cast<std::uint8_t>(digit ? c - '0' : 0);
    }
    if (!valid)
        return std::nullopt;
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
    // Into a buffer of its own first: written into out, each character might
    // change the cells as far as the compiler knows, one at a time.
    std::array<char, 81> line;
    for (std::size_t i = 0; i < 81; ++i)
        line[i] = puzzle[i] == 0 ? '.' : static_cast<char>('0' + puzzle[i]);
    out.append(line.data(), line.size());
}
