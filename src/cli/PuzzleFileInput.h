#pragma once

#include "bytes/SudFormat.h"
#include "puzzle/CellText.h"

#include <optional>
#include <string>

// Reads a puzzle file as the window's Load reads it; the commands read its
// cells with readPuzzleCells. A file that cannot be read, or that holds a bad field,
// gets its message on standard error ("gridvane-cli: cannot read ...", or
// "Error reading data from:" and the name on the next line, as Load says it)
// and gives nothing: exit status 2.
std::optional<SudFields> readPuzzleFileInput(const std::string &file);

// The commands' one answer for a puzzle of which a cell holds a number
// outside 1-9, cells.badCell: "FILE: erroneous (r1c1 holds 12, not a digit
// 1-9)", exit status 1.
std::string erroneousAnswer(const std::string &file, const PuzzleCells &cells);
