#pragma once

#include "puzzle/CellText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The .sud puzzle file format on its bytes (Windows-1252), with its two
// readers and its writer. Cells are counted row by row, as BoardTexts
// counts them.

// What LoadPuzzle's reading rules take from a puzzle file.
struct SudFields
{
    std::string comment; // the first comment line with text, trimmed
    int rowsRead = 0; // rows 0..rowsRead-1 were filled
    BoardTexts cells; // the trimmed texts of the fields read, as in the file
    bool badField = false;
};

// What the print reader takes from a puzzle file.
struct SudSheet
{
    std::string title; // the last comment line, trimmed, also when empty
    std::array<std::uint8_t, 81> cells{}; // 0 = empty
};

// Both readers take the file's bytes and never fail. A UTF-8 byte-order
// mark at the start, as other tools write one, is no part of the text.
SudFields readSudFields(std::string_view bytes);
SudSheet readSudSheet(std::string_view bytes);

// The lines that Save writes, without line ends: the "; " comment line when
// comment is not empty, then nine data lines of the trimmed cells joined by
// ",". Line breaks and Ctrl+Z in the comment become spaces, because they
// would end the comment line (or the file) when it is read back.
std::vector<std::string> sudLines(std::string_view comment, const BoardTexts &cells);

// The file as Save writes it: the lines of sudLines, each ended by CR LF.
std::string writeSud(std::string_view comment, const BoardTexts &cells);
