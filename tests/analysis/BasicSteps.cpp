/*
 * Gives the technique tests a solution to compare with and a grid brought forward by easy steps.
 * The backtracker keeps the digits used in each of the 27 units as masks, checks the givens first
 * and then fills cells recursively. The step helpers walk the technique table, find each step in a
 * fresh context and apply it, until no basic technique finds one.
 */
#include "BasicSteps.h"

#include "analysis/TechniqueTable.h"

#include <bit>

namespace {

bool backtrack(Puzzle &values, std::array<DigitMask, 27> &used)
{
    int best = -1;
    DigitMask bestFree = 0;
    for (int cell = 0; cell < 81; ++cell) {
        if (values[cell] != 0)
            continue;
        const DigitMask free = static_cast<DigitMask>(
            AllDigitsMask & ~(used[rowUnit(cell)] | used[columnUnit(cell)] | used[boxUnit(cell)]));
        // The cell with the fewest free digits goes first. A cell with none is picked as well: no
        // digit is then tried, and the search turns back at once.
        if (best < 0 || bitCount(free) < bitCount(bestFree)) {
            best = cell;
            bestFree = free;
        }
    }
    if (best < 0)
        return true;
    for (int digit = 1; digit <= 9; ++digit) {
        const DigitMask bit = maskOf(digit);
        if (!(bestFree & bit))
            continue;
        values[best] = static_cast<std::uint8_t>(digit);
        for (const int unit : {rowUnit(best), columnUnit(best), boxUnit(best)})
            used[unit] = static_cast<DigitMask>(used[unit] | bit);
        if (backtrack(values, used))
            return true;
        for (const int unit : {rowUnit(best), columnUnit(best), boxUnit(best)})
            used[unit] = static_cast<DigitMask>(used[unit] & ~bit);
    }
    values[best] = 0;
    return false;
}

} // namespace

std::optional<Puzzle> solveByBacktracking(const Puzzle &puzzle)
{
    Puzzle values = puzzle;
    std::array<DigitMask, 27> used{};
    for (int cell = 0; cell < 81; ++cell) {
        if (values[cell] == 0)
            continue;
        const DigitMask bit = maskOf(values[cell]);
        for (const int unit : {rowUnit(cell), columnUnit(cell), boxUnit(cell)}) {
            // A given that repeats in a unit ends it here; the recursion would not notice, as it
            // looks only at empty cells.
            if (used[unit] & bit)
                return std::nullopt;
            used[unit] = static_cast<DigitMask>(used[unit] | bit);
        }
    }
    if (!backtrack(values, used))
        return std::nullopt;
    return values;
}

std::optional<Step> findAnew(Finder find, const CandidateGrid &grid, int ratedBelow)
{
    SearchContext context;
    context.setRatedBelow(ratedBelow);
    return find(grid, context);
}

void apply(const Step &step, CandidateGrid &grid)
{
    for (const CellDigit &removed : step.eliminations)
        grid.eliminate(removed.cell, removed.digit);
    for (const CellDigit &placed : step.placements)
        grid.place(placed.cell, placed.digit);
}

bool applyBasicStep(CandidateGrid &grid)
{
    Finder last = nullptr;
    for (const TechniqueRow &row : TechniqueTable) {
        // Relies on the basic rows standing first in the table.
        if (row.group != TechniqueGroup::Basic)
            break;
        // Neighbouring rows may share a finder, which would only repeat a search that has just
        // found nothing.
        if (row.needsUniqueness || !row.finder || row.finder == last)
            continue;
        last = row.finder;
        if (const std::optional<Step> step = findAnew(row.finder, grid)) {
            apply(*step, grid);
            return true;
        }
    }
    return false;
}

void applyBasicSteps(CandidateGrid &grid)
{
    while (applyBasicStep(grid)) { }
}
