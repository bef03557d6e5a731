#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

// The single candidate of digit in unit as a cell, or -1.
int OnlyPlace(const CandidateGrid &grid, int unit, int digit)
{
    const std::uint16_t positions = grid.positions(unit, digit);
    if (BitCount(positions) != 1)
        return -1;
    return Cells().unitCells[unit][std::countr_zero(positions)];
}

Step SingleStep(Technique technique, int rating, int unit, int cell, int digit)
{
    Step step = MakeStep(technique, rating);
    AddPlacement(step, cell, digit);
    AddCell(step, cell);
    AddUnit(step, unit);
    step.digits = MaskOf(digit);
    return step;
}

std::optional<Step> FindHiddenSingle(const CandidateGrid &grid, int firstUnit, int lastUnit)
{
    for (int at = firstUnit; at <= lastUnit; ++at) {
        const int unit = BoxesColumnsRows[at];
        if (EmptyCellsOf(grid, unit) < 2)
            continue;
        for (int digit = 1; digit <= 9; ++digit) {
            const int cell = OnlyPlace(grid, unit, digit);
            if (cell < 0)
                continue;
            const Technique technique = IsBoxUnit(unit) ? Technique::HiddenSingleBox
                : IsRowUnit(unit)                       ? Technique::HiddenSingleRow
                                                        : Technique::HiddenSingleColumn;
            return SingleStep(technique, IsBoxUnit(unit) ? 12 : 15, unit, cell, digit);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> FindFullHouse(const CandidateGrid &grid)
{
    for (const int unit : BoxesColumnsRows) {
        if (EmptyCellsOf(grid, unit) != 1)
            continue;
        for (const int cell : Cells().unitCells[unit]) {
            const DigitMask candidates = grid.candidates(cell);
            if (grid.value(cell) == 0 && BitCount(candidates) == 1)
                return SingleStep(Technique::FullHouse, 10, unit, cell, std::countr_zero(candidates) + 1);
        }
    }
    return std::nullopt;
}

std::optional<Step> FindHiddenSingleBox(const CandidateGrid &grid)
{
    return FindHiddenSingle(grid, 0, 8);
}

std::optional<Step> FindHiddenSingleLine(const CandidateGrid &grid)
{
    return FindHiddenSingle(grid, 9, 26);
}

std::optional<Step> FindNakedSingle(const CandidateGrid &grid)
{
    for (int cell = 0; cell < 81; ++cell) {
        const DigitMask candidates = grid.candidates(cell);
        if (BitCount(candidates) != 1)
            continue;
        Step step = MakeStep(Technique::NakedSingle, 23);
        const int digit = std::countr_zero(candidates) + 1;
        AddPlacement(step, cell, digit);
        AddCell(step, cell);
        step.digits = candidates;
        return step;
    }
    return std::nullopt;
}
