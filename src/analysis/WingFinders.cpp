#include "analysis/BasicFinders.h"
#include "analysis/FinderSupport.h"

namespace {

// Removes digit from every cell other than the pattern's that sees all of
// seen.
template <std::size_t N>
void eliminateSeenByAll(const CandidateGrid &grid, Step &step, int digit, const std::array<int, N> &seen)
{
    CellSet cells = grid.cellsWith(digit);
    for (const int cell : seen)
        cells = cells & PeerSets[cell];
    cells.forEach([&](int cell) { addElimination(step, cell, digit); });
}

// A pivot with two candidates xy (or three, xyz) that sees two wings xz and
// yz: one of the wings is z, so z leaves every cell that sees both wings
// (and the pivot, for the XYZ-Wing).
std::optional<Step> findWing(const CandidateGrid &grid, bool withZ)
{
    const CellSet bivalue = CellSet::where([&](int cell) { return grid.candidateCount(cell) == 2; });
    const CellSet pivots
        = withZ ? CellSet::where([&](int cell) { return grid.candidateCount(cell) == 3; }) : bivalue;
    for (CellSet rest = pivots; !rest.empty();) {
        const int pivot = rest.takeFirst();
        const DigitMask pivotDigits = grid.candidates(pivot);
        // The bivalue peers that can be wings, box, row and column in turn
        // (peersByUnit): for the XYZ-Wing their digits are the pivot's, for
        // the XY-Wing they share one digit with it.
        std::array<std::uint8_t, 20> wings;
        int wingCount = 0;
        for (const int peer : geometry().peersByUnit[pivot]) {
            const DigitMask digits = grid.candidates(peer);
            wings[wingCount] = static_cast<std::uint8_t>(peer);
            wingCount += bivalue.has(peer)
                && (withZ ? (digits & ~pivotDigits) == 0
                          : bitCount(static_cast<DigitMask>(digits & pivotDigits)) == 1);
        }
        for (int a = 0; a < wingCount; ++a) {
            const int wing1 = wings[a];
            const DigitMask digits1 = grid.candidates(wing1);
            for (int b = a + 1; b < wingCount; ++b) {
                const int wing2 = wings[b];
                const DigitMask digits2 = grid.candidates(wing2);
                if (digits1 == digits2)
                    continue;
                const DigitMask z = static_cast<DigitMask>(digits1 & digits2);
                if (bitCount(z) != 1)
                    continue;
                if (withZ) {
                    if ((digits1 | digits2) != pivotDigits)
                        continue;
                } else if ((z & pivotDigits) || (digits1 ^ digits2) != pivotDigits) {
                    continue;
                }
                const int digit = std::countr_zero(z) + 1;
                Step step = makeStep(withZ ? Technique::XYZWing : Technique::XYWing);
                if (withZ)
                    eliminateSeenByAll(grid, step, digit, std::array<int, 3>{pivot, wing1, wing2});
                else
                    eliminateSeenByAll(grid, step, digit, std::array<int, 2>{wing1, wing2});
                if (step.eliminations.empty())
                    continue;
                addCell(step, pivot);
                addCell(step, wing1);
                addCell(step, wing2);
                step.digits = static_cast<DigitMask>(pivotDigits | digits1 | digits2);
                return step;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findXYWing(const CandidateGrid &grid, SearchContext &)
{
    return findWing(grid, false);
}

std::optional<Step> findXYZWing(const CandidateGrid &grid, SearchContext &)
{
    return findWing(grid, true);
}
