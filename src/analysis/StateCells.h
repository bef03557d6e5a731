#pragma once

#include "analysis/CellSet.h"

#include <array>
#include <cstdint>

// States of candidates as cells: for each digit, the cells where it is false
// ([digit - 1][0]) and those where it is true ([digit - 1][1]).
using StateCells = std::array<std::array<CellSet, 2>, 9>;

inline bool meet(const StateCells &a, const StateCells &b)
{
    std::uint64_t any = 0;
    for (int digit = 0; digit < 9; ++digit) {
        for (int on = 0; on < 2; ++on)
            any |= (a[digit][on].low & b[digit][on].low) | (a[digit][on].high & b[digit][on].high);
    }
    return any != 0;
}
