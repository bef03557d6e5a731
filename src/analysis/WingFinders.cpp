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

// The two places of digit in unit, or false when it has another number.
bool twoPlaces(const CandidateGrid &grid, int unit, int digit, int &first, int &second)
{
    const std::uint16_t positions = grid.positions(unit, digit);
    if (bitCount(positions) != 2)
        return false;
    first = geometry().unitCells[unit][std::countr_zero(positions)];
    second = geometry().unitCells[unit][15 - std::countl_zero(positions)];
    return true;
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

// Two parallel lines with two places each for a digit, one end of each in a
// common crossing line: the two other ends cannot both be empty of it.
namespace {

std::optional<Step> skyscraper(const CandidateGrid &grid, DigitsKnownEmpty &known)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (known.holdsNothing(grid, digit))
            continue;
        for (const int first : {0, 9}) {
            for (int a = first; a < first + 9; ++a) {
                int a1;
                int a2;
                if (!twoPlaces(grid, a, digit, a1, a2))
                    continue;
                for (int b = a + 1; b < first + 9; ++b) {
                    int b1;
                    int b2;
                    if (!twoPlaces(grid, b, digit, b1, b2))
                        continue;
                    // The crossing position of each place along its line.
                    const auto across = [&](int cell) { return first == 0 ? columnOf(cell) : rowOf(cell); };
                    int topA;
                    int topB;
                    if (across(a1) == across(b1) && across(a2) != across(b2)) {
                        topA = a2;
                        topB = b2;
                    } else if (across(a2) == across(b2) && across(a1) != across(b1)) {
                        topA = a1;
                        topB = b1;
                    } else {
                        continue;
                    }
                    Step step = makeStep(Technique::Skyscraper);
                    eliminateSeenByAll(grid, step, digit, std::array<int, 2>{topA, topB});
                    if (step.eliminations.empty())
                        continue;
                    for (const int cell : {a1, a2, b1, b2})
                        addCell(step, cell);
                    addUnit(step, a);
                    addUnit(step, b);
                    step.digits = maskOf(digit);
                    return step;
                }
            }
        }
        known.rememberEmpty(grid, digit);
    }
    return std::nullopt;
}

// A row and a column with two places each for a digit, one of each in a
// common box: one of the two far ends holds the digit.
std::optional<Step> twoStringKite(const CandidateGrid &grid, DigitsKnownEmpty &known)
{
    for (int digit = 1; digit <= 9; ++digit) {
        if (known.holdsNothing(grid, digit))
            continue;
        for (int row = 0; row < 9; ++row) {
            int r1;
            int r2;
            if (!twoPlaces(grid, row, digit, r1, r2) || boxIndexOf(r1) == boxIndexOf(r2))
                continue;
            for (int column = 9; column < 18; ++column) {
                int c1;
                int c2;
                if (!twoPlaces(grid, column, digit, c1, c2) || boxIndexOf(c1) == boxIndexOf(c2))
                    continue;
                for (const auto &[rowNear, rowFar] : {std::pair{r1, r2}, std::pair{r2, r1}}) {
                    for (const auto &[columnNear, columnFar] : {std::pair{c1, c2}, std::pair{c2, c1}}) {
                        if (rowNear == columnNear || rowFar == columnFar
                            || boxIndexOf(rowNear) != boxIndexOf(columnNear))
                            continue;
                        Step step = makeStep(Technique::TwoStringKite);
                        eliminateSeenByAll(grid, step, digit, std::array<int, 2>{rowFar, columnFar});
                        if (step.eliminations.empty())
                            continue;
                        for (const int cell : {rowNear, rowFar, columnNear, columnFar})
                            addCell(step, cell);
                        addUnit(step, row);
                        addUnit(step, column);
                        addUnit(step, boxUnit(rowNear));
                        step.digits = maskOf(digit);
                        return step;
                    }
                }
            }
        }
        known.rememberEmpty(grid, digit);
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findSkyscraper(const CandidateGrid &grid, SearchContext &context)
{
    return skyscraper(grid, context.cache<DigitsKnownEmpty>(Technique::Skyscraper));
}

std::optional<Step> findTwoStringKite(const CandidateGrid &grid, SearchContext &context)
{
    return twoStringKite(grid, context.cache<DigitsKnownEmpty>(Technique::TwoStringKite));
}

// Two cells with the same two candidates ab that do not see each other, and
// a unit whose only two places for b see one cell each: one of the two cells
// is a, so a leaves every cell that sees both.
std::optional<Step> findWWing(const CandidateGrid &grid, SearchContext &)
{
    for (int first = 0; first < 81; ++first) {
        const DigitMask pair = grid.candidates(first);
        if (bitCount(pair) != 2)
            continue;
        for (int second = first + 1; second < 81; ++second) {
            if (grid.candidates(second) != pair || seesEachOther(first, second))
                continue;
            for (int link = 1; link <= 9; ++link) {
                if (!(pair & maskOf(link)))
                    continue;
                const int digit = std::countr_zero(static_cast<unsigned>(pair & ~maskOf(link))) + 1;
                for (int unit = 0; unit < 27; ++unit) {
                    int p;
                    int q;
                    if (!twoPlaces(grid, unit, link, p, q))
                        continue;
                    if (p == first || p == second || q == first || q == second)
                        continue;
                    if (!seesEachOther(p, first) || !seesEachOther(q, second))
                        std::swap(p, q);
                    if (!seesEachOther(p, first) || !seesEachOther(q, second))
                        continue;
                    Step step = makeStep(Technique::WWing);
                    eliminateSeenByAll(grid, step, digit, std::array<int, 2>{first, second});
                    if (step.eliminations.empty())
                        continue;
                    for (const int cell : {first, p, q, second})
                        addCell(step, cell);
                    addUnit(step, unit);
                    step.digits = pair;
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}
