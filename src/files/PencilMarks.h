#pragma once

#include "files/PuzzleFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The pencil-mark grid that Sudoku players paste into forums: nine lines of
// nine cells, each the cell's digit or its candidates written one after the
// other ("147"), the columns aligned, " | " between the boxes.

// Candidates row by row (cell = row * 9 + column), bit d - 1 for digit d.
using CandidateMasks = std::array<std::uint16_t, 81>;

// The grid of cells (a digit 1-9 is the cell's digit, any other text writes
// its candidates; an empty text too) and candidates.
QString pencilMarkGridOf(const CellTexts &cells, const CandidateMasks &candidates);

// A pasted pencil-mark grid: a single digit is the cell's digit, several
// digits its candidates.
struct PastedPencilMarks
{
    CellTexts cells; // [column][row], digits 1 to 9 or empty
    CandidateMasks candidates{}; // of the empty cells
};

// What reading a text as a pencil-mark grid gave: the grid, or why not.
struct PencilMarkReading
{
    enum class Outcome : std::uint8_t {
        Read,
        NoGrid, // not meant as one: no cell with more than one digit
        BadRow, // row does not hold nine cells of digits 1 to 9
        MissingRow, // the grid ends before row
        ExtraRow, // row is one more than nine
        NoCandidate, // the digits of row leave cell without a candidate
    };
    Outcome outcome = Outcome::NoGrid;
    std::optional<PastedPencilMarks> grid;
    int row = 0; // from 1
    int cell = -1; // row * 9 + column
};

// Reads text as a pencil-mark grid. Lines without a digit (blank lines, the
// lines of a frame drawn with "-", "+", "*", "=") do not count, nor do "|",
// "*" and "+" between cells; the cells are separated by blanks. A text is
// taken as meant to be such a grid when one of its cells holds more than one
// digit; a text that is not is NoGrid, whatever else it holds. A candidate
// that a digit in the same row, column or box rules out is dropped; a cell
// left without any makes the grid NoCandidate.
PencilMarkReading readPencilMarkGrid(const QString &text);

// The digits of the cells of a grid as readPencilMarkGrid finds them, row by
// row, as masks, a single digit as one digit; nothing unless the text has
// nine rows of nine cells. For a grid whose digits are known otherwise, as
// the file text beside it on the clipboard tells them.
std::optional<CandidateMasks> readPencilMarkCells(const QString &text);
