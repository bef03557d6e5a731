#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A puzzle for analysis: 81 values row by row (cell = row * 9 + column, see
// Geometry.h), 0 for an empty cell, 1..9 for a given.
using Puzzle = std::array<std::uint8_t, 81>;

// Reads the first 81 characters of a puzzle line: '1'..'9' a given, '0' or
// '.' an empty cell. Characters after the 81st are ignored. Gives nothing when
// the line is shorter or holds any other character among its first 81.
std::optional<Puzzle> parsePuzzleLine(std::string_view line);

// The 81-character line of a puzzle, '.' for an empty cell.
std::string puzzleLine(const Puzzle &puzzle);
