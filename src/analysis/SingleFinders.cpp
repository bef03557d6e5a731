/*
 * Finds the steps that place one digit: the last empty cell of a unit, a digit with one place in a
 * unit, and a cell with one candidate. Each finder returns the first such step in its scan order,
 * or nothing, and leaves the grid unchanged. The hidden single finders share one search over a
 * range of BoxesColumnsRows, with or without a memory of units already searched in vain.
 */
#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

// The single candidate of digit in unit as a cell, or -1.
int onlyPlace(const CandidateGrid &grid, int unit, int digit)
{
    const std::uint16_t positions = grid.positions(unit, digit);
    if (bitCount(positions) != 1)
        return -1;
    // Bit i of positions stands for the i-th cell of the unit, so 0x10 gives the cell at index 4.
    return geometry().unitCells[unit][std::countr_zero(positions)];
}

Step singleStep(Technique technique, int rating, int unit, int cell, int digit)
{
    Step step = makeStep(technique, rating);
    addPlacement(step, cell, digit);
    addCell(step, cell);
    addUnit(step, unit);
    step.digits = maskOf(digit);
    return step;
}

std::optional<Step> findHiddenSingle(
    const CandidateGrid &grid, int firstUnit, int lastUnit, FinderMemory *memory)
{
    for (int at = firstUnit; at <= lastUnit; ++at) {
        const int unit = BoxesColumnsRows[at];
        // A unit with a single empty cell is left to findFullHouse, which rates it lower (10
        // against 12 or 15).
        if (grid.emptyIn(unit) < 2 || (memory && memory->knownEmpty(unit, grid.unitChangedAt(unit))))
            continue;
        for (int digit = 1; digit <= 9; ++digit) {
            const int cell = onlyPlace(grid, unit, digit);
            if (cell < 0)
                continue;
            const Technique technique = isBoxUnit(unit) ? Technique::HiddenSingleBox
                : isRowUnit(unit)                       ? Technique::HiddenSingleRow
                                                        : Technique::HiddenSingleColumn;
            return singleStep(technique, isBoxUnit(unit) ? 12 : 15, unit, cell, digit);
        }
        // Reached only after all nine digits failed; a unit that yields a single returns earlier
        // and is not remembered as empty.
        if (memory)
            memory->rememberEmpty(unit, grid.changeCount());
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findFullHouse(const CandidateGrid &grid)
{
    for (const int unit : BoxesColumnsRows) {
        if (grid.emptyIn(unit) != 1)
            continue;
        for (const int cell : geometry().unitCells[unit]) {
            const DigitMask candidates = grid.candidates(cell);
            // On a contradictory grid the last empty cell may have no candidate; the unit then
            // gives no step.
            if (grid.value(cell) == 0 && bitCount(candidates) == 1)
                return singleStep(Technique::FullHouse, 10, unit, cell, std::countr_zero(candidates) + 1);
        }
    }
    return std::nullopt;
}

std::optional<Step> findHiddenSingleBox(const CandidateGrid &grid)
{
    return findHiddenSingle(grid, 0, 8, nullptr);
}

std::optional<Step> findHiddenSingleBox(const CandidateGrid &grid, FinderMemory &memory)
{
    return findHiddenSingle(grid, 0, 8, &memory);
}

std::optional<Step> findHiddenSingleLine(const CandidateGrid &grid)
{
    return findHiddenSingle(grid, 9, 26, nullptr);
}

std::optional<Step> findHiddenSingleLine(const CandidateGrid &grid, FinderMemory &memory)
{
    return findHiddenSingle(grid, 9, 26, &memory);
}

std::optional<Step> findNakedSingle(const CandidateGrid &grid)
{
    for (int cell = 0; cell < 81; ++cell) {
        const DigitMask candidates = grid.candidates(cell);
        if (bitCount(candidates) != 1)
            continue;
        Step step = makeStep(Technique::NakedSingle, 23);
        const int digit = std::countr_zero(candidates) + 1;
        addPlacement(step, cell, digit);
        addCell(step, cell);
        // The mask holds exactly one bit here, so it already equals maskOf(digit). No unit is
        // added, because the step rests on the cell alone.
        step.digits = candidates;
        return step;
    }
    return std::nullopt;
}
