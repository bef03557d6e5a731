#include "BasicSteps.h"

#include <bit>

namespace {

bool Backtrack(Puzzle &values, std::array<DigitMask, 27> &used)
{
    int best = -1;
    DigitMask bestFree = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (values[cell] != 0)
            continue;
        const DigitMask free = static_cast<DigitMask>(
            AllDigitsMask & ~(used[RowUnit(cell)] | used[ColumnUnit(cell)] | used[BoxUnit(cell)]));
        if (best < 0 || BitCount(free) < BitCount(bestFree)) {
            best = cell;
            bestFree = free;
        }
    }
    if (best < 0)
        return true;
    for (int digit = 1; digit <= 9; ++digit) {
        const DigitMask bit = MaskOf(digit);
        if (!(bestFree & bit))
            continue;
        values[best] = static_cast<std::uint8_t>(digit);
        for (const int unit : {RowUnit(best), ColumnUnit(best), BoxUnit(best)})
            used[unit] = static_cast<DigitMask>(used[unit] | bit);
        if (Backtrack(values, used))
            return true;
        for (const int unit : {RowUnit(best), ColumnUnit(best), BoxUnit(best)})
            used[unit] = static_cast<DigitMask>(used[unit] & ~bit);
    }
    values[best] = 0;
    return false;
}

bool NakedSingle(CandidateGrid &grid)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (grid.value(cell) == 0 && grid.candidateCount(cell) == 1) {
            grid.place(cell, std::countr_zero(grid.candidates(cell)) + 1);
            return true;
        }
    }
    return false;
}

bool HiddenSingle(CandidateGrid &grid)
{
    for (int unit = 0; unit < 27; ++unit) {
        for (int digit = 1; digit <= 9; ++digit) {
            const std::uint16_t places = grid.positions(unit, digit);
            if (BitCount(places) == 1) {
                grid.place(Cells().unitCells[unit][std::countr_zero(places)], digit);
                return true;
            }
        }
    }
    return false;
}

bool LockedCandidates(CandidateGrid &grid)
{
    for (int unit = 0; unit < 27; ++unit) {
        for (int digit = 1; digit <= 9; ++digit) {
            const std::uint16_t places = grid.positions(unit, digit);
            if (places == 0)
                continue;
            // The unit meeting unit at all of its places, if any other.
            for (int other = 0; other < 27; ++other) {
                if (other == unit)
                    continue;
                bool inside = true;
                bool elsewhere = false;
                for (int i = 0; i < 9; ++i) {
                    const int cell = Cells().unitCells[unit][i];
                    const bool meets
                        = RowUnit(cell) == other || ColumnUnit(cell) == other || BoxUnit(cell) == other;
                    if ((places & (1u << i)) && !meets)
                        inside = false;
                }
                if (!inside)
                    continue;
                for (const int cell : Cells().unitCells[other]) {
                    const bool inUnit
                        = RowUnit(cell) == unit || ColumnUnit(cell) == unit || BoxUnit(cell) == unit;
                    if (!inUnit && grid.has(cell, digit)) {
                        grid.eliminate(cell, digit);
                        elsewhere = true;
                    }
                }
                if (elsewhere)
                    return true;
            }
        }
    }
    return false;
}

// Naked sets: n cells of a unit with n digits among them. Hidden sets: n
// digits of a unit with n cells among them.
bool Subsets(CandidateGrid &grid, int size)
{
    for (int unit = 0; unit < 27; ++unit) {
        const auto &cells = Cells().unitCells[unit];
        for (unsigned subset = 1; subset < 512; ++subset) {
            if (BitCount(subset) != size)
                continue;
            DigitMask naked = 0;
            bool empty = true;
            std::uint16_t hidden = 0;
            for (int i = 0; i < 9; ++i) {
                if (!(subset & (1u << i)))
                    continue;
                naked = static_cast<DigitMask>(naked | grid.candidates(cells[i]));
                empty = empty && grid.value(cells[i]) == 0;
                hidden = static_cast<std::uint16_t>(hidden | grid.positions(unit, i + 1));
            }
            bool changed = false;
            if (empty && BitCount(naked) == size) {
                for (int i = 0; i < 9; ++i) {
                    if (!(subset & (1u << i)) && (grid.candidates(cells[i]) & naked)) {
                        for (int d = 1; d <= 9; ++d) {
                            if (naked & MaskOf(d))
                                grid.eliminate(cells[i], d);
                        }
                        changed = true;
                    }
                }
            }
            // Digits subset, places hidden.
            bool present = true;
            for (int i = 0; i < 9; ++i) {
                if ((subset & (1u << i)) && grid.positions(unit, i + 1) == 0)
                    present = false;
            }
            if (present && BitCount(hidden) == size) {
                for (int i = 0; i < 9; ++i) {
                    if (!(hidden & (1u << i)))
                        continue;
                    const DigitMask extra = static_cast<DigitMask>(grid.candidates(cells[i]) & ~subset);
                    for (int d = 1; d <= 9; ++d) {
                        if (extra & MaskOf(d)) {
                            grid.eliminate(cells[i], d);
                            changed = true;
                        }
                    }
                }
            }
            if (changed)
                return true;
        }
    }
    return false;
}

} // namespace

std::optional<Puzzle> SolveByBacktracking(const Puzzle &puzzle)
{
    Puzzle values = puzzle;
    std::array<DigitMask, 27> used{};
    for (int cell = 0; cell < 81; ++cell) {
        if (values[cell] == 0)
            continue;
        const DigitMask bit = MaskOf(values[cell]);
        for (const int unit : {RowUnit(cell), ColumnUnit(cell), BoxUnit(cell)}) {
            if (used[unit] & bit)
                return std::nullopt;
            used[unit] = static_cast<DigitMask>(used[unit] | bit);
        }
    }
    if (!Backtrack(values, used))
        return std::nullopt;
    return values;
}

bool ApplyBasicStep(CandidateGrid &grid)
{
    return NakedSingle(grid) || HiddenSingle(grid) || LockedCandidates(grid) || Subsets(grid, 2)
        || Subsets(grid, 3);
}

void ApplyBasicSteps(CandidateGrid &grid)
{
    while (ApplyBasicStep(grid)) { }
}
