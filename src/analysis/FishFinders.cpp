#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

// size columns (then size rows) whose places for a digit lie in size rows
// (columns) together: the digit leaves those rows (columns) elsewhere. A
// digit needs twice size places still open for the pattern to exist.
std::optional<Step> findFish(const CandidateGrid &grid, int size, Technique technique, int rating)
{
    std::array<int, 10> placed{};
    for (int cell = 0; cell < 81; ++cell)
        ++placed[grid.value(cell)];
    for (const int baseFirst : {9, 0}) {
        const int coverFirst = baseFirst == 9 ? 0 : 9;
        // For each digit the lines that can take part: two to size places.
        std::array<std::uint16_t, 10> usable{};
        for (int digit = 1; digit <= 9; ++digit) {
            for (int i = 0; i < 9; ++i) {
                const int count = bitCount(grid.positions(baseFirst + i, digit));
                if (count >= 2 && count <= size)
                    usable[digit] = static_cast<std::uint16_t>(usable[digit] | 1u << i);
            }
        }
        std::optional<Step> found;
        forEachCombination(size, [&](std::uint16_t lines) {
            for (int digit = 1; digit <= 9; ++digit) {
                if (placed[digit] + 2 * size > 9 || (lines & ~usable[digit]))
                    continue;
                std::uint16_t covers = 0;
                for (int i = 0; i < 9; ++i) {
                    if (lines >> i & 1)
                        covers = static_cast<std::uint16_t>(covers | grid.positions(baseFirst + i, digit));
                }
                if (bitCount(covers) != size)
                    continue;
                bool removes = false;
                for (int j = 0; j < 9 && !removes; ++j)
                    removes = (covers >> j & 1) && (grid.positions(coverFirst + j, digit) & ~lines);
                if (!removes)
                    continue;
                Step step = makeStep(technique, rating);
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
                    continue;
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
                return true;
            }
            return false;
        });
        if (found)
            return found;
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findXWing(const CandidateGrid &grid)
{
    return findFish(grid, 2, Technique::XWing, 32);
}

std::optional<Step> findSwordfish(const CandidateGrid &grid)
{
    return findFish(grid, 3, Technique::Swordfish, 38);
}

std::optional<Step> findJellyfish(const CandidateGrid &grid)
{
    return findFish(grid, 4, Technique::Jellyfish, 52);
}
