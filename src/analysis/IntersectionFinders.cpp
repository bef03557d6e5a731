#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

// The units that the finder pairs, in its order: for pointing a box and a
// crossing line (columns before rows), for claiming a line and a crossing
// box.
struct Intersection
{
    int source; // all candidates of the digit in it lie in target
    int target; // loses the digit outside source
};

// The positions within unit of the cells it shares with other, a crossing
// unit of the other kind (a box and a line).
std::uint16_t segmentIn(int unit, int other)
{
    if (isBoxUnit(unit)) {
        return isRowUnit(other) ? static_cast<std::uint16_t>(0x7 << (3 * (other % 3)))
                                : static_cast<std::uint16_t>(0x49 << ((other - 9) % 3));
    }
    const int box = other - 18;
    return static_cast<std::uint16_t>(0x7 << (3 * (isRowUnit(unit) ? box % 3 : box / 3)));
}

// Whether digit has two or more places in source, all of them in target,
// and target has places for it outside source.
bool locked(const CandidateGrid &grid, int source, int target, int digit)
{
    const std::uint16_t positions = grid.positions(source, digit);
    return bitCount(positions) >= 2 && (positions & ~segmentIn(source, target)) == 0
        && (grid.positions(target, digit) & ~segmentIn(target, source)) != 0;
}

// The other units of the source's kind that cross target and, once target
// loses the digit outside source, have one place left for it: that place, or
// -1. A unit whose only place is already single is left to hidden singles.
int followingHiddenSingle(const CandidateGrid &grid, Intersection pair, int digit)
{
    const int first = isBoxUnit(pair.source) ? 18 : isRowUnit(pair.source) ? 0 : 9;
    for (int unit = first; unit < first + 9; ++unit) {
        if (unit == pair.source || !unitsCross(unit, pair.target))
            continue;
        const std::uint16_t positions = grid.positions(unit, digit);
        if (bitCount(positions) < 2)
            continue;
        int remaining = 0;
        int place = -1;
        for (int i = 0; i < 9; ++i) {
            const int cell = geometry().unitCells[unit][i];
            if ((positions >> i & 1) && !unitHasCell(pair.target, cell)) {
                ++remaining;
                place = cell;
            }
        }
        if (remaining == 1)
            return place;
    }
    return -1;
}

std::optional<Step> findLocked(const CandidateGrid &grid, bool pointing, bool direct)
{
    Technique technique;
    int rating;
    if (pointing) {
        technique = direct ? Technique::DirectPointing : Technique::Pointing;
        rating = direct ? 17 : 26;
    } else {
        technique = direct ? Technique::DirectClaiming : Technique::Claiming;
        rating = direct ? 19 : 28;
    }
    // Boxes with columns, boxes with rows; or columns, then rows, with boxes.
    for (int pass = 0; pass < 2; ++pass) {
        const int lineBase = pass == 0 ? 9 : 0;
        for (int i = 0; i < 9; ++i) {
            for (int k = 0; k < 3; ++k) {
                // The k-th line crossing box i, or the k-th box crossing line i.
                int line;
                int box;
                if (pointing) {
                    box = i;
                    line = lineBase + (lineBase == 0 ? (i / 3) * 3 : (i % 3) * 3) + k;
                } else {
                    line = lineBase + i;
                    box = lineBase == 0 ? (i / 3) * 3 + k : k * 3 + i / 3;
                }
                const Intersection pair
                    = pointing ? Intersection{18 + box, line} : Intersection{line, 18 + box};
                for (int digit = 1; digit <= 9; ++digit) {
                    if (!locked(grid, pair.source, pair.target, digit))
                        continue;
                    const int single = direct ? followingHiddenSingle(grid, pair, digit) : -1;
                    if (direct && single < 0)
                        continue;
                    Step step = makeStep(technique, rating);
                    for (const int cell : geometry().unitCells[pair.target]) {
                        if (!grid.has(cell, digit))
                            continue;
                        if (unitHasCell(pair.source, cell))
                            addCell(step, cell);
                        else
                            addElimination(step, cell, digit);
                    }
                    if (direct)
                        addPlacement(step, single, digit);
                    addUnit(step, pair.source);
                    addUnit(step, pair.target);
                    step.digits = maskOf(digit);
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findDirectPointing(const CandidateGrid &grid)
{
    return findLocked(grid, true, true);
}

std::optional<Step> findDirectClaiming(const CandidateGrid &grid)
{
    return findLocked(grid, false, true);
}

std::optional<Step> findPointing(const CandidateGrid &grid)
{
    return findLocked(grid, true, false);
}

std::optional<Step> findClaiming(const CandidateGrid &grid)
{
    return findLocked(grid, false, false);
}
