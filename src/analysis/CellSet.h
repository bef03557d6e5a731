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

    static constexpr CellSet of(int cell)
    {
        CellSet set;
        set.insert(cell);
        return set;
    }
    constexpr bool has(int cell) const { return ((cell < 64 ? low >> cell : high >> (cell - 64)) & 1) != 0; }
    constexpr int count() const { return std::popcount(low) + std::popcount(high); }
    // Exactly one cell.
    constexpr bool single() const
    {
        return (low == 0) != (high == 0) && (low & (low - 1)) == 0 && (high & (high - 1)) == 0;
    }
    // The lowest cell; there must be one.
    constexpr int first() const { return low ? std::countr_zero(low) : 64 + std::countr_zero(high); }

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
    // All other cells, and the bits past the last cell.
    constexpr CellSet operator~() const { return {~low, ~high}; }
    constexpr CellSet &operator|=(CellSet other)
    {
        low |= other.low;
        high |= other.high;
        return *this;
    }
    constexpr CellSet &operator&=(CellSet other)
    {
        low &= other.low;
        high &= other.high;
        return *this;
    }
    constexpr bool operator==(const CellSet &other) const = default;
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

// UnitSets[unit]: the nine cells of unit.
inline constexpr std::array<CellSet, 27> UnitSets = [] {
    std::array<CellSet, 27> sets{};
    for (int unit = 0; unit < 27; ++unit) {
        for (const int cell : geometry().unitCells[unit])
            sets[unit].insert(cell);
    }
    return sets;
}();

// Calls visit(cell) for the cells in ascending order while it returns true;
// returns whether it always did.
template <typename Visit> bool everyCell(const CellSet &cells, Visit &&visit)
{
    for (std::uint64_t bits = cells.low; bits; bits &= bits - 1) {
        if (!visit(std::countr_zero(bits)))
            return false;
    }
    for (std::uint64_t bits = cells.high; bits; bits &= bits - 1) {
        if (!visit(64 + std::countr_zero(bits)))
            return false;
    }
    return true;
}
