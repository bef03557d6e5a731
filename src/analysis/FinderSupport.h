#pragma once

#include "analysis/CandidateGrid.h"
#include "analysis/KnownEmpty.h"
#include "analysis/Step.h"
#include "analysis/Technique.h"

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

// A step of technique at the technique's rating.
inline Step makeStep(Technique technique)
{
    Step step;
    step.technique = technique;
    step.rating = techniqueRating(technique);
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

// One of the things a subset is chosen from (cells, digits or lines): its bit
// in the 9-bit mask of a choice, and the mask that it covers (its candidates
// or its places).
struct SubsetItem
{
    std::uint16_t bit;
    std::uint16_t covers;
};

namespace detail {

// Picks Left more items among items[0..below), the highest first, each pick
// in ascending order, so that the choices come in ascending order of their
// masks; a pick whose cover already exceeds size bits is dropped with all the
// choices that would extend it.
template <int Left, typename Visit>
bool pickSubset(
    const SubsetItem *items, int below, int size, std::uint16_t chosen, std::uint16_t covered, Visit &visit)
{
    if constexpr (Left == 0) {
        return bitCount(covered) == size && visit(chosen, covered);
    } else {
        for (int i = Left - 1; i < below; ++i) {
            const std::uint16_t cover = static_cast<std::uint16_t>(covered | items[i].covers);
            if (bitCount(cover) > size)
                continue;
            if (pickSubset<Left - 1>(
                    items, i, size, static_cast<std::uint16_t>(chosen | items[i].bit), cover, visit))
                return true;
        }
        return false;
    }
}

} // namespace detail

// Calls visit(chosen, covered) for every choice of size (2..4) of the count
// items (given in ascending order of their bits) whose covers together are
// exactly size bits: chosen is the or of their bits, covered of their covers.
// The choices come in ascending order of chosen. Stops when visit returns
// true and returns whether it did.
template <typename Visit>
bool forEachCoveringSubset(const SubsetItem *items, int count, int size, Visit &&visit)
{
    return size == 2 ? detail::pickSubset<2>(items, count, size, 0, 0, visit)
        : size == 3  ? detail::pickSubset<3>(items, count, size, 0, 0, visit)
                     : detail::pickSubset<4>(items, count, size, 0, 0, visit);
}
