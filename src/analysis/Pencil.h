#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/CellSet.h"
#include "analysis/Geometry.h"

#include <array>
#include <bit>
#include <cstdint>

// The candidates that a grid, or a grid with some of its candidates known
// false, still holds: by cell, by unit and digit (positions as in
// CandidateGrid::positions), and by digit.
struct Pencil
{
    std::array<DigitMask, 81> candidates{};
    std::array<std::array<std::uint16_t, 9>, 27> places{};
    std::array<CellSet, 9> cells{};

    bool has(int cell, int digit) const { return (candidates[cell] & maskOf(digit)) != 0; }
    inline void remove(int cell, int digit);
};

// A cell's place in each of its three units: box, row, column.
struct CellUnits
{
    std::array<std::uint8_t, 3> unit;
    std::array<std::uint8_t, 3> index;
};

constexpr std::array<CellUnits, 81> CellUnitTable = [] {
    std::array<CellUnits, 81> table{};
    for (int cell = 0; cell < 81; ++cell) {
        table[cell].unit = {static_cast<std::uint8_t>(boxUnit(cell)),
            static_cast<std::uint8_t>(rowUnit(cell)), static_cast<std::uint8_t>(columnUnit(cell))};
        table[cell].index = {static_cast<std::uint8_t>(indexInBox(cell)),
            static_cast<std::uint8_t>(indexInRow(cell)), static_cast<std::uint8_t>(indexInColumn(cell))};
    }
    return table;
}();

inline constexpr bool singleBit(unsigned mask)
{
    return mask != 0 && (mask & (mask - 1)) == 0;
}

inline Pencil pencilOf(const CandidateGrid &grid)
{
    Pencil pencil;
    for (int cell = 0; cell < 81; ++cell) {
        pencil.candidates[cell] = grid.candidates(cell);
        for (DigitMask rest = pencil.candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
            pencil.cells[std::countr_zero(rest)].insert(cell);
    }
    for (int unit = 0; unit < 27; ++unit) {
        for (int digit = 1; digit <= 9; ++digit)
            pencil.places[unit][digit - 1] = grid.positions(unit, digit);
    }
    return pencil;
}

void Pencil::remove(int cell, int digit)
{
    candidates[cell] = static_cast<DigitMask>(candidates[cell] & ~maskOf(digit));
    cells[digit - 1].erase(cell);
    const CellUnits &units = CellUnitTable[cell];
    for (int k = 0; k < 3; ++k) {
        std::uint16_t &unitPlaces = places[units.unit[k]][digit - 1];
        unitPlaces = static_cast<std::uint16_t>(unitPlaces & ~(1u << units.index[k]));
    }
}
