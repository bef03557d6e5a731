#pragma once

#include "analysis/Geometry.h"

#include <array>
#include <bit>
#include <cstdint>

// A set of cells as 81 bits: cells 0..63 in low, 64..80 in high. The finders
// meet the cells that see a few others, or that hold a digit, in one step of
// and-ing in place of a loop over peers.
struct CellSet
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    constexpr void insert(int cell)
    {
        if (cell < 64)
            low |= std::uint64_t{1} << cell;
        else
            high |= std::uint64_t{1} << (cell - 64);
    }
    constexpr void erase(int cell)
    {
        if (cell < 64)
            low &= ~(std::uint64_t{1} << cell);
        else
            high &= ~(std::uint64_t{1} << (cell - 64));
    }
    constexpr bool empty() const { return (low | high) == 0; }

    // The cells for which test(cell) holds, gathered without a branch.
    template <typename Test> static constexpr CellSet where(Test &&test)
    {
        CellSet set;
        for (int cell = 0; cell < 64; ++cell)
            set.low |= std::uint64_t{test(cell)} << cell;
        for (int cell = 64; cell < 81; ++cell)
            set.high |= std::uint64_t{test(cell)} << (cell - 64);
        return set;
    }

    // Takes the lowest cell out of the set, which must not be empty, and
    // gives it.
    constexpr int takeFirst()
    {
        if (low != 0) {
            const int cell = std::countr_zero(low);
            low &= low - 1;
            return cell;
        }
        const int cell = 64 + std::countr_zero(high);
        high &= high - 1;
        return cell;
    }

    // Calls visit(cell) for each cell, ascending.
    template <typename Visit> void forEach(Visit &&visit) const
    {
        for (std::uint64_t rest = low; rest != 0; rest &= rest - 1)
            visit(std::countr_zero(rest));
        for (std::uint64_t rest = high; rest != 0; rest &= rest - 1)
            visit(64 + std::countr_zero(rest));
    }

    friend constexpr CellSet operator&(CellSet a, CellSet b) { return {a.low & b.low, a.high & b.high}; }
    friend constexpr CellSet operator|(CellSet a, CellSet b) { return {a.low | b.low, a.high | b.high}; }
    // The cells of a that are not in b.
    friend constexpr CellSet operator-(CellSet a, CellSet b) { return {a.low & ~b.low, a.high & ~b.high}; }
};

// PeerSets[cell]: the 20 cells that see cell.
inline constexpr std::array<CellSet, 81> PeerSets = [] {
    std::array<CellSet, 81> sets{};
    for (int cell = 0; cell < 81; ++cell) {
        for (int other = 0; other < 81; ++other) {
            if (seesEachOther(cell, other))
                sets[cell].insert(other);
        }
    }
    return sets;
}();
