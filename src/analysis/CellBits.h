#pragma once

#include "analysis/FinderSupport.h"
#include "analysis/Geometry.h"

#include <array>
#include <bit>
#include <cstdint>

// A set of cells as bits: cell c is bit c % 64 of word c / 64, so that the
// bits taken lowest first give the cells in ascending order.
struct CellBits
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    static constexpr CellBits of(int cell)
    {
        return cell < 64 ? CellBits{std::uint64_t{1} << cell, 0}
                         : CellBits{0, std::uint64_t{1} << (cell - 64)};
    }
    constexpr CellBits operator&(const CellBits &other) const { return {low & other.low, high & other.high}; }
    constexpr CellBits operator~() const { return {~low, ~high}; }
    constexpr CellBits &operator|=(const CellBits &other)
    {
        low |= other.low;
        high |= other.high;
        return *this;
    }
    constexpr CellBits &operator&=(const CellBits &other)
    {
        low &= other.low;
        high &= other.high;
        return *this;
    }
    // Exactly one cell.
    constexpr bool single() const
    {
        return (low == 0) != (high == 0) && (low & (low - 1)) == 0 && (high & (high - 1)) == 0;
    }
    constexpr bool has(int cell) const { return ((cell < 64 ? low >> cell : high >> (cell - 64)) & 1) != 0; }
    constexpr bool operator==(const CellBits &other) const = default;
    int count() const { return std::popcount(low) + std::popcount(high); }
    // The lowest cell; there must be one.
    constexpr int first() const { return low ? std::countr_zero(low) : 64 + std::countr_zero(high); }
};

// Calls visit(cell) for the cells in ascending order while it returns true;
// returns whether it always did.
template <typename Visit> bool everyCell(const CellBits &cells, Visit &&visit)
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

// States of candidates as cells: for each digit, the cells where it is false
// ([digit - 1][0]) and those where it is true ([digit - 1][1]).
using StateCells = std::array<std::array<CellBits, 2>, 9>;

inline bool meet(const StateCells &a, const StateCells &b)
{
    std::uint64_t any = 0;
    for (int digit = 0; digit < 9; ++digit) {
        for (int on = 0; on < 2; ++on)
            any |= (a[digit][on].low & b[digit][on].low) | (a[digit][on].high & b[digit][on].high);
    }
    return any != 0;
}

// The peers of each cell and the cells of each unit, as bits.
struct CellTables
{
    std::array<CellBits, 81> peers{};
    std::array<CellBits, 27> units{};
};

inline const CellTables &cellTables()
{
    static constexpr CellTables tables = [] {
        CellTables built;
        for (int cell = 0; cell < 81; ++cell) {
            for (int other = 0; other < 81; ++other) {
                if (seesEachOther(cell, other))
                    built.peers[cell] |= CellBits::of(other);
            }
            for (int unit = 0; unit < 27; ++unit) {
                if (unitHasCell(unit, cell))
                    built.units[unit] |= CellBits::of(cell);
            }
        }
        return built;
    }();
    return tables;
}
