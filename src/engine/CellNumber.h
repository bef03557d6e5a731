#pragma once

#include <cstdint>
#include <optional>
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

// How a solver run reads a cell text: "" or blanks only is an empty cell
// that is no given; any other text is a given (also "0", an empty cell
// with a given's mark) whose trimmed text must be a number of 0..9.
struct CellReading
{
    std::uint8_t value = 0;
    bool given = false;
    bool readable = true;
};

CellReading readCellText(std::string_view text);
