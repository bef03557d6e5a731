#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/Step.h"

#include <array>
#include <bit>
#include <cstdint>

// Small pieces shared by the finders.

constexpr bool isRowUnit(int unit)
{
    return unit < 9;
}
constexpr bool isColumnUnit(int unit)
{
    return unit >= 9 && unit < 18;
}
constexpr bool isBoxUnit(int unit)
{
    return unit >= 18;
}

// The order in which the finders look through units: boxes, then columns,
// then rows.
inline constexpr std::array<std::uint8_t, 27> BoxesColumnsRows
    = {18, 19, 20, 21, 22, 23, 24, 25, 26, 9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 1, 2, 3, 4, 5, 6, 7, 8};

// Whether the units share a cell; a unit crosses itself.
constexpr bool unitsCross(int a, int b)
{
    if (a == b)
        return true;
    if (isBoxUnit(a) && isBoxUnit(b))
        return false;
    if (isBoxUnit(b))
        return unitsCross(b, a);
    if (isBoxUnit(a)) {
        const int box = a - 18;
        return isRowUnit(b) ? b / 3 == box / 3 : (b - 9) / 3 == box % 3;
    }
    return isRowUnit(a) != isRowUnit(b);
}

constexpr bool unitHasCell(int unit, int cell)
{
    return isRowUnit(unit)   ? rowOf(cell) == unit
        : isColumnUnit(unit) ? columnOf(cell) == unit - 9
                             : boxIndexOf(cell) == unit - 18;
}

inline Step makeStep(Technique technique, int rating)
{
    Step step;
    step.technique = technique;
    step.rating = rating;
    return step;
}

inline void addCell(Step &step, int cell)
{
    step.cells.push_back(static_cast<std::uint8_t>(cell));
}
inline void addUnit(Step &step, int unit)
{
    step.units.push_back(static_cast<std::uint8_t>(unit));
}
inline void addElimination(Step &step, int cell, int digit)
{
    step.eliminations.push_back(CellDigit{static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
}
inline void addPlacement(Step &step, int cell, int digit)
{
    step.placements.push_back(CellDigit{static_cast<std::uint8_t>(cell), static_cast<std::uint8_t>(digit)});
}

// The 9-bit masks of exactly size bits (size 1..4), ascending.
template <int Size>
inline constexpr auto Combinations = [] {
    constexpr int count = Size == 1 ? 9 : Size == 2 ? 36 : Size == 3 ? 84 : 126;
    std::array<std::uint16_t, count> masks{};
    int n = 0;
    for (int mask = 0; mask < 512; ++mask) {
        if (bitCount(static_cast<std::uint16_t>(mask)) == Size)
            masks[n++] = static_cast<std::uint16_t>(mask);
    }
    return masks;
}();

// Calls visit(mask) for every mask of exactly size bits (2..4) taken from the
// 9-bit pool, ascending, as forEachCombination would but without passing over
// the masks that leave the pool; stops when visit returns true and returns
// whether it did.
template <typename Visit> bool forEachCombinationWithin(std::uint16_t pool, int size, Visit &&visit)
{
    std::array<std::uint16_t, 9> bits{};
    int count = 0;
    for (unsigned rest = pool; rest != 0; rest &= rest - 1)
        bits[count++] = static_cast<std::uint16_t>(rest & -rest);
    // The picks of size of the pool's bits, as masks of their indices in
    // ascending order (the next one with as many bits: Gosper's step), give
    // the masks in ascending order, as the pool's bits keep their order.
    for (unsigned pick = (1u << size) - 1; pick < (1u << count);) {
        std::uint16_t mask = 0;
        for (unsigned rest = pick; rest != 0; rest &= rest - 1)
            mask = static_cast<std::uint16_t>(mask | bits[std::countr_zero(rest)]);
        if (visit(mask))
            return true;
        const unsigned lowest = pick & -pick;
        const unsigned ripple = pick + lowest;
        pick = (((ripple ^ pick) >> 2) / lowest) | ripple;
    }
    return false;
}

// Calls visit(mask) for every 9-bit mask of exactly size bits (2..4),
// ascending; stops when visit returns true and returns whether it did.
template <typename Visit> bool forEachCombination(int size, Visit &&visit)
{
    const auto run = [&](const auto &masks) {
        for (const std::uint16_t mask : masks) {
            if (visit(mask))
                return true;
        }
        return false;
    };
    return size == 2 ? run(Combinations<2>) : size == 3 ? run(Combinations<3>) : run(Combinations<4>);
}
