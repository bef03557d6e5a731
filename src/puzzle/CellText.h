#pragma once

#include "puzzle/Puzzle.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text of a cell without its leading and trailing spaces and control
// characters (every byte of code 32 or less).
std::string_view trimCell(std::string_view text);

// The number syntax of puzzle files and cell texts: an optional "+" or "-",
// then either decimal digits, or hexadecimal digits (either case) behind one
// of the prefixes "$", "x", "X", "0x" or "0X". The whole text must convert;
// it is not trimmed here, so " 5" is no number.
//
// A decimal number must lie in the 32-bit signed range, its sign included
// ("-2147483648" is a number, "2147483648" is not). A hexadecimal number must
// fit in 32 bits (any number of leading zeros, at most eight significant
// digits); its bits are read as a 32-bit two's-complement value, and a "-"
// then negates that value modulo 2^32: "$FFFFFFFF" is -1, "-$FFFFFFFF" is 1,
// "-$80000000" stays -2147483648.
//
// Anything else gives nullopt. Linear in the length of the text.
std::optional<std::int32_t> parseCellNumber(std::string_view trimmedText);

// What a cell's text holds, as every reader of cells takes it: the texts of
// a board view, of a puzzle file's fields, of a pasted puzzle.
struct CellContent
{
    enum class Kind : std::uint8_t {
        Empty, // no text, only blanks, or the number 0
        Digit, // a number 1..9
        OutOfRange, // any other number: a puzzle with such a cell is erroneous
        NotANumber, // a bad field, as Load calls it
    };
    Kind kind = Kind::Empty;
    std::int32_t number = 0; // the number, for Digit and OutOfRange
};

// The text is trimmed first (trimCell), then read by parseCellNumber.
CellContent classifyCell(std::string_view text);

// The texts of the 81 cells row by row (cell = row * 9 + column), as a
// board view or a puzzle file holds them.
using BoardTexts = std::array<std::string, 81>;

// The puzzle that 81 cell texts hold, each classified by classifyCell.
struct PuzzleCells
{
    // The digits; a cell that is neither empty nor a digit is empty here.
    Puzzle puzzle;
    // The first cell, row by row, that is neither empty nor a digit, -1 for
    // none; what it holds, and its trimmed text.
    int badCell = -1;
    CellContent bad;
    std::string badText;
};

// textOf(cell) gives the text of each cell, 0..80 row by row, as anything
// that a std::string_view can view.
template <typename TextOf> PuzzleCells readPuzzleCells(TextOf textOf)
{
    PuzzleCells cells;
    for (int cell = 0; cell < 81; ++cell) {
        const auto &text = textOf(cell);
        const CellContent content = classifyCell(text);
        if (content.kind == CellContent::Kind::Digit) {
            cells.puzzle[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(content.number);
        } else if (content.kind != CellContent::Kind::Empty && cells.badCell < 0) {
            cells.badCell = cell;
            cells.bad = content;
            cells.badText = trimCell(text);
        }
    }
    return cells;
}

PuzzleCells readPuzzleCells(const BoardTexts &texts);
