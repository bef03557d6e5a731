#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

constexpr std::array<Technique, 5> NakedTechniques = {Technique::NakedSingle, Technique::NakedSingle,
    Technique::NakedPair, Technique::NakedTriple, Technique::NakedQuad};
constexpr std::array<Technique, 5> HiddenTechniques = {Technique::NakedSingle, Technique::NakedSingle,
    Technique::HiddenPair, Technique::HiddenTriple, Technique::HiddenQuad};
constexpr std::array<Technique, 4> DirectHiddenTechniques = {Technique::NakedSingle, Technique::NakedSingle,
    Technique::DirectHiddenPair, Technique::DirectHiddenTriple};

// size cells of a unit whose candidates together are size digits: those
// digits leave the unit's other cells. Only units with at least twice size
// empty cells are searched: in a smaller one the hidden set of the other
// cells is the simpler view.
std::optional<Step> findNakedSet(const CandidateGrid &grid, int size, SearchContext &context)
{
    UnitsKnownEmpty &known = context.cache<UnitsKnownEmpty>(NakedTechniques[size]);
    // Made once: an empty optional of a step costs a clearing of its size.
    std::optional<Step> found;
    for (const int unit : BoxesColumnsRows) {
        if (grid.emptyIn(unit) < 2 * size || known.holdsNothing(grid, unit))
            continue;
        const auto &cells = geometry().unitCells[unit];
        // The cells that can take part: two to size candidates.
        std::array<SubsetItem, 9> usable;
        int usableCount = 0;
        for (int i = 0; i < 9; ++i) {
            const DigitMask candidates = grid.candidates(cells[i]);
            const int count = bitCount(candidates);
            // Written in any case and kept by the count: no branch to mispredict.
            usable[usableCount] = SubsetItem{static_cast<std::uint16_t>(1u << i), candidates};
            usableCount += count >= 2 && count <= size;
        }
        const auto offer = [&](std::uint16_t chosen, DigitMask digits) {
            bool removes = false;
            for (int i = 0; i < 9 && !removes; ++i)
                removes = !(chosen >> i & 1) && (grid.candidates(cells[i]) & digits);
            if (!removes)
                return false;
            Step step = makeStep(NakedTechniques[size]);
            for (int i = 0; i < 9; ++i) {
                if (chosen >> i & 1) {
                    addCell(step, cells[i]);
                    continue;
                }
                const DigitMask removed = static_cast<DigitMask>(grid.candidates(cells[i]) & digits);
                for (int digit = 1; digit <= 9; ++digit) {
                    if (removed & maskOf(digit))
                        addElimination(step, cells[i], digit);
                }
            }
            if (step.eliminations.empty())
                return false;
            addUnit(step, unit);
            step.digits = digits;
            found = std::move(step);
            return true;
        };
        if (usableCount >= size && forEachCoveringSubset(usable.data(), usableCount, size, offer))
            return found;
        known.rememberEmpty(grid, unit);
    }
    return std::nullopt;
}

// size digits of a unit whose places together are size cells: those cells
// lose their other candidates. A direct one is given only when that leaves a
// hidden single in the unit, which it places.
std::optional<Step> findHiddenSet(const CandidateGrid &grid, int size, bool direct, SearchContext &context)
{
    const Technique technique = direct ? DirectHiddenTechniques[size] : HiddenTechniques[size];
    UnitsKnownEmpty &known = context.cache<UnitsKnownEmpty>(technique);
    std::optional<Step> found;
    for (const int unit : BoxesColumnsRows) {
        const int empty = grid.emptyIn(unit);
        if ((direct ? empty <= size : empty <= 2 * size) || known.holdsNothing(grid, unit))
            continue;
        const auto &cells = geometry().unitCells[unit];
        std::array<std::uint16_t, 10> positions;
        // The digits that can take part: two to size places.
        std::array<SubsetItem, 9> usable;
        int usableCount = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            positions[digit] = grid.positions(unit, digit);
            const int count = bitCount(positions[digit]);
            usable[usableCount] = SubsetItem{maskOf(digit), positions[digit]};
            usableCount += count >= 2 && count <= size;
        }
        const auto offer = [&](DigitMask digits, std::uint16_t places) {
            bool removes = false;
            for (int i = 0; i < 9 && !removes; ++i)
                removes = (places >> i & 1) && (grid.candidates(cells[i]) & ~digits);
            if (!removes)
                return false;
            int singleCell = -1;
            int singleDigit = 0;
            if (direct) {
                for (int digit = 1; digit <= 9 && singleCell < 0; ++digit) {
                    if ((digits & maskOf(digit)) || bitCount(positions[digit]) < 2)
                        continue;
                    const std::uint16_t left = static_cast<std::uint16_t>(positions[digit] & ~places);
                    if (bitCount(left) == 1) {
                        singleCell = cells[std::countr_zero(left)];
                        singleDigit = digit;
                    }
                }
                if (singleCell < 0)
                    return false;
            }
            Step step = makeStep(technique);
            for (int i = 0; i < 9; ++i) {
                if (!(places >> i & 1))
                    continue;
                addCell(step, cells[i]);
                // A direct step only places its single, whether or not the
                // set has candidates to lose.
                if (direct)
                    continue;
                const DigitMask removed = static_cast<DigitMask>(grid.candidates(cells[i]) & ~digits);
                for (int digit = 1; digit <= 9; ++digit) {
                    if (removed & maskOf(digit))
                        addElimination(step, cells[i], digit);
                }
            }
            if (direct)
                addPlacement(step, singleCell, singleDigit);
            addUnit(step, unit);
            step.digits = digits;
            found = std::move(step);
            return true;
        };
        if (usableCount >= size && forEachCoveringSubset(usable.data(), usableCount, size, offer))
            return found;
        known.rememberEmpty(grid, unit);
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findDirectHiddenPair(const CandidateGrid &grid, SearchContext &context)
{
    return findHiddenSet(grid, 2, true, context);
}

std::optional<Step> findDirectHiddenTriple(const CandidateGrid &grid, SearchContext &context)
{
    return findHiddenSet(grid, 3, true, context);
}

std::optional<Step> findNakedPair(const CandidateGrid &grid, SearchContext &context)
{
    return findNakedSet(grid, 2, context);
}

std::optional<Step> findHiddenPair(const CandidateGrid &grid, SearchContext &context)
{
    return findHiddenSet(grid, 2, false, context);
}

std::optional<Step> findNakedTriple(const CandidateGrid &grid, SearchContext &context)
{
    return findNakedSet(grid, 3, context);
}

std::optional<Step> findHiddenTriple(const CandidateGrid &grid, SearchContext &context)
{
    return findHiddenSet(grid, 3, false, context);
}

std::optional<Step> findNakedQuad(const CandidateGrid &grid, SearchContext &context)
{
    return findNakedSet(grid, 4, context);
}

std::optional<Step> findHiddenQuad(const CandidateGrid &grid, SearchContext &context)
{
    return findHiddenSet(grid, 4, false, context);
}
