#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

// size columns (then size rows) whose places for a digit lie in size rows
// (columns) together: the digit leaves those rows (columns) elsewhere. A
// digit needs twice size places still open for the pattern to exist.
// What a fish finder found nothing in: the digits with columns as base, and
// those with rows.
struct FishKnownEmpty final : FinderCache
{
    std::array<DigitsKnownEmpty, 2> byBase;

    void clear() noexcept override
    {
        for (DigitsKnownEmpty &digits : byBase)
            digits.clear();
    }
};

std::optional<Step> findFish(const CandidateGrid &grid, int size, Technique technique, SearchContext &context)
{
    FishKnownEmpty &known = context.cache<FishKnownEmpty>(technique);
    for (const int baseFirst : {9, 0}) {
        DigitsKnownEmpty &knownByBase = known.byBase[baseFirst == 9 ? 0 : 1];
        const int coverFirst = baseFirst == 9 ? 0 : 9;
        // The first set of lines in ascending order of their masks, each
        // digit's first set searched in turn: for one set the lower digit
        // wins, so a later digit's set must come strictly earlier.
        std::optional<Step> found;
        std::uint16_t foundLines = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            if (grid.placedCount(digit) + 2 * size > 9 || knownByBase.holdsNothing(grid, digit))
                continue;
            // The lines that can take part: two to size places.
            std::array<SubsetItem, 9> usable;
            int usableCount = 0;
            for (int i = 0; i < 9; ++i) {
                const std::uint16_t places = grid.positions(baseFirst + i, digit);
                const int count = bitCount(places);
                // Written in any case and kept by the count: no branch to mispredict.
                usable[usableCount] = SubsetItem{static_cast<std::uint16_t>(1u << i), places};
                usableCount += count >= 2 && count <= size;
            }
            const auto offer = [&](std::uint16_t lines, std::uint16_t covers) {
                if (found && lines >= foundLines)
                    return true;
                bool removes = false;
                for (int j = 0; j < 9 && !removes; ++j)
                    removes = (covers >> j & 1) && (grid.positions(coverFirst + j, digit) & ~lines);
                if (!removes)
                    return false;
                Step step = makeStep(technique);
                for (int j = 0; j < 9; ++j) {
                    if (!(covers >> j & 1))
                        continue;
                    const auto &cells = geometry().unitCells[coverFirst + j];
                    for (int i = 0; i < 9; ++i) {
                        if (!grid.has(cells[i], digit))
                            continue;
                        if (lines >> i & 1)
                            addCell(step, cells[i]);
                        else
                            addElimination(step, cells[i], digit);
                    }
                }
                if (step.eliminations.empty())
                    return false;
                for (int i = 0; i < 9; ++i) {
                    if (lines >> i & 1)
                        addUnit(step, baseFirst + i);
                }
                for (int j = 0; j < 9; ++j) {
                    if (covers >> j & 1)
                        addUnit(step, coverFirst + j);
                }
                step.digits = maskOf(digit);
                found = std::move(step);
                foundLines = lines;
                return true;
            };
            // Stopped when it gives a step or can give none earlier than found.
            const bool stopped
                = usableCount >= size && forEachCoveringSubset(usable.data(), usableCount, size, offer);
            if (!stopped)
                knownByBase.rememberEmpty(grid, digit);
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findXWing(const CandidateGrid &grid, SearchContext &context)
{
    return findFish(grid, 2, Technique::XWing, context);
}

std::optional<Step> findSwordfish(const CandidateGrid &grid, SearchContext &context)
{
    return findFish(grid, 3, Technique::Swordfish, context);
}

std::optional<Step> findJellyfish(const CandidateGrid &grid, SearchContext &context)
{
    return findFish(grid, 4, Technique::Jellyfish, context);
}
