#pragma once

#include "analysis/CandidateGrid.h"

#include <array>
#include <bit>
#include <cstdint>

// A candidate as one number: cell * 9 + digit - 1, 0..728.
constexpr int nodeOf(int cell, int digit)
{
    return cell * 9 + digit - 1;
}
constexpr int cellOfNode(int node)
{
    return node / 9;
}
constexpr int digitOfNode(int node)
{
    return node % 9 + 1;
}

// The cells of unit at the two places of a 9-bit mask of positions (see
// CandidateGrid::positions) that has exactly two.
inline std::array<int, 2> twoPlaces(int unit, std::uint16_t places)
{
    std::array<int, 2> cells{};
    int found = 0;
    for (int i = 0; i < 9 && found < 2; ++i) {
        if (places & (1u << i))
            cells[found++] = geometry().unitCells[unit][i];
    }
    return cells;
}

// What the length of a chain adds to the base rating of its kind, in tenths:
// nothing up to 4 links' worth of candidates, then one tenth more each time the
// length passes 4, 6, 8, 12, 16, 24, 32, 48... (the ceiling grows by half and
// by a third in turn).
constexpr int chainLengthTenths(int length)
{
    int added = 0;
    int ceiling = 4;
    bool byThird = false;
    while (length > ceiling) {
        ++added;
        ceiling = byThird ? ceiling * 4 / 3 : ceiling * 3 / 2;
        byThird = !byThird;
    }
    return added;
}
