#pragma once

#include <cstdint>
#include <string_view>

// How a solver run reads a cell text (classifyCell): "" or blanks only is an
// empty cell that is no given; any other text is a given (also "0", an empty
// cell with a given's mark), readable when it is empty or a digit.
struct CellReading
{
    std::uint8_t value = 0;
    bool given = false;
    bool readable = true;
};

CellReading readCellText(std::string_view text);
