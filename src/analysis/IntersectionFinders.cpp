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

// For a 9-bit mask of two or more places, 1 + k for the triple of bits
// 3k..3k+2 that holds them all (a line's segment in a box, a box's row), or
// 0.
constexpr auto LockedTriple = [] {
    std::array<std::uint8_t, 512> table{};
    for (int mask = 0; mask < 512; ++mask) {
        for (int k = 0; k < 3; ++k) {
            if (bitCount(static_cast<std::uint16_t>(mask)) >= 2 && (mask & ~(0x7 << (3 * k))) == 0)
                table[mask] = static_cast<std::uint8_t>(1 + k);
        }
    }
    return table;
}();

// The same for the bits k, k + 3, k + 6 (a box's column).
constexpr auto LockedColumn = [] {
    std::array<std::uint8_t, 512> table{};
    for (int mask = 0; mask < 512; ++mask) {
        for (int k = 0; k < 3; ++k) {
            if (bitCount(static_cast<std::uint16_t>(mask)) >= 2 && (mask & ~(0x49 << k)) == 0)
                table[mask] = static_cast<std::uint8_t>(1 + k);
        }
    }
    return table;
}();

// The three units of unit's kind (boxes, rows or columns) that cross other,
// a unit of another kind (a box and a line), ascending.
std::array<int, 3> crossingOfKind(int unit, int other)
{
    int first;
    int step;
    if (isBoxUnit(unit)) {
        first = isRowUnit(other) ? 18 + (other / 3) * 3 : 18 + (other - 9) / 3;
        step = isRowUnit(other) ? 1 : 3;
    } else {
        const int box = other - 18;
        first = isRowUnit(unit) ? (box / 3) * 3 : 9 + (box % 3) * 3;
        step = 1;
    }
    return {first, first + step, first + 2 * step};
}

// The other units of the source's kind that cross target and, once target
// loses the digit outside source, have one place left for it: that place, or
// -1. A unit whose only place is already single is left to hidden singles.
int followingHiddenSingle(const CandidateGrid &grid, Intersection pair, int digit)
{
    for (const int unit : crossingOfKind(pair.source, pair.target)) {
        if (unit == pair.source)
            continue;
        const std::uint16_t positions = grid.positions(unit, digit);
        if (bitCount(positions) < 2)
            continue;
        const std::uint16_t outside = static_cast<std::uint16_t>(positions & ~segmentIn(unit, pair.target));
        if (bitCount(outside) == 1)
            return geometry().unitCells[unit][std::countr_zero(outside)];
    }
    return -1;
}

std::optional<Step> findLocked(const CandidateGrid &grid, bool pointing, bool direct)
{
    const Technique technique = pointing ? (direct ? Technique::DirectPointing : Technique::Pointing)
                                         : (direct ? Technique::DirectClaiming : Technique::Claiming);
    // Boxes with columns, boxes with rows; or columns, then rows, with boxes.
    for (int pass = 0; pass < 2; ++pass) {
        const int lineBase = pass == 0 ? 9 : 0;
        const auto &lockedIn = pointing && lineBase == 9 ? LockedColumn : LockedTriple;
        for (int i = 0; i < 9; ++i) {
            const int source = pointing ? 18 + i : lineBase + i;
            // lockedDigits[1 + k]: the digits whose places in source lie in its
            // k-th crossing unit (a digit has them in one at most), gathered
            // without a branch.
            std::array<DigitMask, 4> lockedDigits{};
            for (int digit = 1; digit <= 9; ++digit) {
                DigitMask &digits = lockedDigits[lockedIn[grid.positions(source, digit)]];
                digits = static_cast<DigitMask>(digits | maskOf(digit));
            }
            for (int k = 0; k < 3; ++k) {
                if (lockedDigits[1 + k] == 0)
                    continue;
                // The k-th line crossing box i, or the k-th box crossing line i.
                int target;
                if (pointing)
                    target = lineBase + (lineBase == 0 ? (i / 3) * 3 : (i % 3) * 3) + k;
                else
                    target = 18 + (lineBase == 0 ? (i / 3) * 3 + k : k * 3 + i / 3);
                const Intersection pair{source, target};
                const std::uint16_t outsideSource = static_cast<std::uint16_t>(~segmentIn(target, source));
                for (unsigned rest = lockedDigits[1 + k]; rest != 0; rest &= rest - 1) {
                    const int digit = std::countr_zero(rest) + 1;
                    if ((grid.positions(target, digit) & outsideSource) == 0)
                        continue;
                    const int single = direct ? followingHiddenSingle(grid, pair, digit) : -1;
                    if (direct && single < 0)
                        continue;
                    Step step = makeStep(technique);
                    for (const int cell : geometry().unitCells[pair.target]) {
                        if (!grid.has(cell, digit))
                            continue;
                        // A direct step only places its single: the grid goes
                        // on without the eliminations that lead to it.
                        if (unitHasCell(pair.source, cell))
                            addCell(step, cell);
                        else if (!direct)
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

std::optional<Step> findDirectPointing(const CandidateGrid &grid, SearchContext &)
{
    return findLocked(grid, true, true);
}

std::optional<Step> findDirectClaiming(const CandidateGrid &grid, SearchContext &)
{
    return findLocked(grid, false, true);
}

std::optional<Step> findPointing(const CandidateGrid &grid, SearchContext &)
{
    return findLocked(grid, true, false);
}

std::optional<Step> findClaiming(const CandidateGrid &grid, SearchContext &)
{
    return findLocked(grid, false, false);
}
