#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A 9 x 9 Sudoku puzzle as a value: each cell empty (0) or a digit 1..9.
// Rows and columns count from 0; the cells are stored row by row, cell =
// row * 9 + column, as the puzzle's 81-character line lists them.
class Puzzle
{
public:
    std::uint8_t at(int row, int col) const { return m_cells[static_cast<std::size_t>(row * 9 + col)]; }
    std::uint8_t &at(int row, int col) { return m_cells[static_cast<std::size_t>(row * 9 + col)]; }
    std::uint8_t operator[](std::size_t cell) const { return m_cells[cell]; }
    std::uint8_t &operator[](std::size_t cell) { return m_cells[cell]; }

    // The 81 values row by row.
    const std::array<std::uint8_t, 81> &cells() const { return m_cells; }

    friend bool operator==(const Puzzle &, const Puzzle &) = default;

private:
    std::array<std::uint8_t, 81> m_cells{};
};

// The one reader of puzzle lines: the first 81 characters, row by row, '1'..'9'
// a digit, '0' or '.' an empty cell; characters after the 81st are ignored.
// Nothing when the line is shorter or holds any other character among its
// first 81.
std::optional<Puzzle> parsePuzzleLine(std::string_view line);

// The 81-character line of a puzzle, '.' for an empty cell; appended to out.
std::string puzzleLine(const Puzzle &puzzle);
void appendPuzzleLine(std::string &out, const Puzzle &puzzle);
