/*
 * Finds the steps that place one digit at once: the last empty cell of a unit, a digit with one
 * place left in a unit, and a cell with one candidate left. Each finder scans in a fixed order and
 * returns the first hit, or nothing. The two hidden single finders share one scan over different
 * ranges of units and keep, in the context's cache, the units already searched in vain.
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
    // The lowest set bit is the index within the unit: positions 0b100000 gives index 5.
    return geometry().unitCells[unit][std::countr_zero(positions)];
}

Step singleStep(Technique technique, int unit, int cell, int digit)
{
    Step step = makeStep(technique);
    addPlacement(step, cell, digit);
    addCell(step, cell);
    addUnit(step, unit);
    step.digits = maskOf(digit);
    return step;
}

std::optional<Step> findHiddenSingle(
    const CandidateGrid &grid, int firstUnit, int lastUnit, UnitsKnownEmpty &known)
{
    for (int at = firstUnit; at <= lastUnit; ++at) {
        const int unit = BoxesColumnsRows[at];
        // A unit with a single empty cell is left to findFullHouse.
        if (grid.emptyIn(unit) < 2 || known.holdsNothing(grid, unit))
            continue;
        for (int digit = 1; digit <= 9; ++digit) {
            const int cell = onlyPlace(grid, unit, digit);
            if (cell < 0)
                continue;
            const Technique technique = isBoxUnit(unit) ? Technique::HiddenSingleBox
                : isRowUnit(unit)                       ? Technique::HiddenSingleRow
                                                        : Technique::HiddenSingleColumn;
            return singleStep(technique, unit, cell, digit);
        }
        // Reached only after all nine digits failed, so a unit that gave a step is not recorded.
        known.rememberEmpty(grid, unit);
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findFullHouse(const CandidateGrid &grid, SearchContext &)
{
    for (const int unit : BoxesColumnsRows) {
        if (grid.emptyIn(unit) != 1)
            continue;
        for (const int cell : geometry().unitCells[unit]) {
            const DigitMask candidates = grid.candidates(cell);
            // An empty cell without candidates gives no step. Bit 0 stands for digit 1, so mask
            // 0b1000 gives 3 + 1 = 4.
            if (grid.value(cell) == 0 && bitCount(candidates) == 1)
                return singleStep(Technique::FullHouse, unit, cell, std::countr_zero(candidates) + 1);
        }
    }
    return std::nullopt;
}

std::optional<Step> findHiddenSingleBox(const CandidateGrid &grid, SearchContext &context)
{
    return findHiddenSingle(grid, 0, 8, context.cache<UnitsKnownEmpty>(Technique::HiddenSingleBox));
}

std::optional<Step> findHiddenSingleLine(const CandidateGrid &grid, SearchContext &context)
{
    // Columns and rows share this one cache, while the step's technique still follows the unit
    // found.
    return findHiddenSingle(grid, 9, 26, context.cache<UnitsKnownEmpty>(Technique::HiddenSingleRow));
}

std::optional<Step> findNakedSingle(const CandidateGrid &grid, SearchContext &)
{
    for (int cell = 0; cell < 81; ++cell) {
        const DigitMask candidates = grid.candidates(cell);
        if (bitCount(candidates) != 1)
            continue;
        Step step = makeStep(Technique::NakedSingle);
        const int digit = std::countr_zero(candidates) + 1;
        addPlacement(step, cell, digit);
        addCell(step, cell);
        step.digits = candidates;
        return step;
    }
    return std::nullopt;
}
