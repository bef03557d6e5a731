#include "analysis/AlignedExclusion.h"

#include "analysis/FinderSupport.h"

#include <array>
#include <bit>

namespace {

// The cells that can take part in an exclusion, in reading order, each with
// the cells that can exclude combinations of its digits: its peers of two to
// maxExcluderDigits candidates.
struct BaseCells
{
    std::array<std::uint8_t, 81> cells{};
    std::array<CellSet, 81> excluders{};
    int count = 0;
    CellSet all;
};

BaseCells findBaseCells(const CandidateGrid &grid, int maxExcluderDigits)
{
    const CellSet singles = CellSet::where([&](int cell) { return grid.candidateCount(cell) == 1; });
    const CellSet small = CellSet::where([&](int cell) {
        const int count = grid.candidateCount(cell);
        return count >= 2 && count <= maxExcluderDigits;
    });
    BaseCells base;
    for (int cell = 0; cell < 81; ++cell) {
        if (grid.candidateCount(cell) < 2 || !(PeerSets[cell] & singles).empty())
            continue;
        const CellSet excluders = PeerSets[cell] & small;
        if (excluders.empty())
            continue;
        base.cells[base.count] = static_cast<std::uint8_t>(cell);
        base.excluders[base.count] = excluders;
        ++base.count;
        base.all.insert(cell);
    }
    return base;
}

// Two or three cells with the cells that see them all and can exclude
// combinations of their digits: in the order of the first cell's peers unit
// by unit where the order matters (which of them a step shows), else in
// reading order.
struct Exclusion
{
    int size = 0;
    std::array<int, 3> cells{};
    std::array<DigitMask, 3> digits{};
    std::array<std::array<bool, 3>, 3> sameUnit{};
    std::array<std::uint8_t, 20> excluders{};
    std::array<DigitMask, 20> excluderDigits{};
    int excluderCount = 0;
};

Exclusion makeExclusion(
    const CandidateGrid &grid, const std::array<int, 3> &cells, int size, const CellSet &common, bool ordered)
{
    Exclusion x;
    x.size = size;
    x.cells = cells;
    for (int i = 0; i < size; ++i) {
        x.digits[i] = grid.candidates(cells[i]);
        for (int j = 0; j < size; ++j)
            x.sameUnit[i][j] = seesEachOther(cells[i], cells[j]);
    }
    const auto add = [&](int excluder) {
        x.excluders[x.excluderCount] = static_cast<std::uint8_t>(excluder);
        x.excluderDigits[x.excluderCount] = grid.candidates(excluder);
        ++x.excluderCount;
    };
    if (ordered) {
        for (const int peer : geometry().peersByUnit[cells[0]]) {
            if (common.has(peer))
                add(peer);
        }
    } else {
        common.forEach(add);
    }
    return x;
}

// The first excluding cell that the digits of a combination leave without a
// candidate, or -1.
int excluderOf(const Exclusion &x, DigitMask combination)
{
    for (int i = 0; i < x.excluderCount; ++i) {
        if ((x.excluderDigits[i] & ~combination) == 0)
            return i;
    }
    return -1;
}

// Goes through the combinations of digits of the cells from position At on
// (chosen holding those before it, combination their digits), passing over
// those that put one digit twice in a unit. With all positions chosen, calls
// visit(chosen, excluder), excluder being excluderOf the combination; stops
// when it returns true and returns whether it did. Unless everyCombination,
// a part of a combination that an excluding cell already excludes is not
// extended, and visit is called for the possible combinations alone.
template <int At, typename Visit>
bool forEachCombination(const Exclusion &x, std::array<int, 3> &chosen, DigitMask combination,
    bool everyCombination, Visit &visit)
{
    if constexpr (At < 3) {
        if (At < x.size) {
            for (DigitMask rest = x.digits[At]; rest != 0; rest &= static_cast<DigitMask>(rest - 1)) {
                const int digit = std::countr_zero(rest) + 1;
                bool twice = false;
                for (int i = 0; i < At && !twice; ++i)
                    twice = chosen[i] == digit && x.sameUnit[i][At];
                if (twice)
                    continue;
                const DigitMask extended = static_cast<DigitMask>(combination | maskOf(digit));
                if (!everyCombination && excluderOf(x, extended) >= 0)
                    continue;
                chosen[At] = digit;
                if (forEachCombination<At + 1>(x, chosen, extended, everyCombination, visit))
                    return true;
            }
            return false;
        }
    }
    return visit(chosen, excluderOf(x, combination));
}

// The step of the exclusion, if some digit of its cells is in no possible
// combination.
std::optional<Step> exclusionStep(const CandidateGrid &grid, const std::array<int, 3> &cells, int size,
    const CellSet &common, Technique technique)
{
    const Exclusion x = makeExclusion(grid, cells, size, common, false);
    // Each digit of each cell not yet met in a possible combination looks
    // for one that holds it, which marks all its digits as possible.
    std::array<DigitMask, 3> used{};
    std::array<int, 3> chosen{};
    auto use = [&](const std::array<int, 3> &digits, int) {
        for (int i = 0; i < x.size; ++i)
            used[i] = static_cast<DigitMask>(used[i] | maskOf(digits[i]));
        return true;
    };
    for (int i = 0; i < x.size; ++i) {
        Exclusion one = x;
        for (DigitMask rest = x.digits[i]; rest != 0; rest &= static_cast<DigitMask>(rest - 1)) {
            const DigitMask digit = static_cast<DigitMask>(rest & -rest);
            if (used[i] & digit)
                continue;
            one.digits[i] = digit;
            forEachCombination<0>(one, chosen, 0, false, use);
        }
    }
    std::array<DigitMask, 3> removed{};
    bool any = false;
    for (int i = 0; i < x.size; ++i) {
        removed[i] = static_cast<DigitMask>(x.digits[i] & ~used[i]);
        any = any || removed[i] != 0;
    }
    if (!any)
        return std::nullopt;

    // The excluding cells shown are those that exclude the combinations
    // of the removed digits, each by the first of them in order.
    const Exclusion ordered = makeExclusion(grid, cells, size, common, true);
    std::array<bool, 20> shown{};
    auto show = [&](const std::array<int, 3> &digits, int excluder) {
        for (int i = 0; i < x.size && excluder >= 0; ++i) {
            if (removed[i] & maskOf(digits[i]))
                shown[excluder] = true;
        }
        return false;
    };
    forEachCombination<0>(ordered, chosen, 0, true, show);

    Step step = makeStep(technique);
    for (int i = 0; i < x.size; ++i) {
        addCell(step, x.cells[i]);
        for (int digit = 1; digit <= 9; ++digit) {
            if (removed[i] & maskOf(digit))
                addElimination(step, x.cells[i], digit);
        }
    }
    for (int i = 0; i < ordered.excluderCount; ++i) {
        if (shown[i]) {
            addCell(step, ordered.excluders[i]);
            step.digits = static_cast<DigitMask>(step.digits | ordered.excluderDigits[i]);
        }
    }
    return step;
}

// The grid of the last search of triples, if it found nothing and had no
// cell of one candidate. A triple of three cells gives what it gave then as
// long as neither its cells nor the cells that see all three have changed:
// the excluding cells are among those, and a third cell of an unchanged
// triple was one then too. So the search looks again only at the triples
// that a change can reach.
struct TripleExclusionCache final : FinderCache
{
    std::array<DigitMask, 81> candidates{};
    bool nothingFound = false;

    void clear() noexcept override { nothingFound = false; }
};

bool twoOrMore(const CellSet &cells)
{
    return !cells.empty() && !cells.single();
}

// Whether a digit of one of the two cells is in no possible pair, the
// excluding cells (of two candidates) forbidding the pairs of their digits:
// a quick look before the step is made.
bool pairExcludes(const CandidateGrid &grid, int cell0, int cell1, const CellSet &excluders)
{
    // forbidden[d - 1]: the digits that cannot go with d.
    std::array<DigitMask, 9> forbidden{};
    excluders.forEach([&](int excluder) {
        const DigitMask digits = grid.candidates(excluder);
        const int low = std::countr_zero(digits);
        const int high = std::countr_zero(static_cast<DigitMask>(digits & (digits - 1)));
        forbidden[low] = static_cast<DigitMask>(forbidden[low] | (1u << high));
        forbidden[high] = static_cast<DigitMask>(forbidden[high] | (1u << low));
    });
    const bool sameUnit = seesEachOther(cell0, cell1);
    const auto lacksPartner = [&](DigitMask digits, DigitMask others) {
        for (DigitMask rest = digits; rest != 0; rest &= static_cast<DigitMask>(rest - 1)) {
            const int bit = std::countr_zero(rest);
            DigitMask partners = static_cast<DigitMask>(others & ~forbidden[bit]);
            if (sameUnit)
                partners = static_cast<DigitMask>(partners & ~(1u << bit));
            if (partners == 0)
                return true;
        }
        return false;
    };
    return lacksPartner(grid.candidates(cell0), grid.candidates(cell1))
        || lacksPartner(grid.candidates(cell1), grid.candidates(cell0));
}

// Calls visit(first, second) for each pair of base cells in the order of
// the second, then of the first; stops when it returns a step.
template <typename Visit> std::optional<Step> forEachPair(const BaseCells &base, Visit &&visit)
{
    for (int second = 1; second < base.count; ++second) {
        for (int first = 0; first < second; ++first) {
            if (std::optional<Step> step = visit(first, second))
                return step;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> findAlignedPairExclusion(const CandidateGrid &grid, SearchContext &context)
{
    if (context.ratedBelow() <= techniqueRating(Technique::AlignedPairExclusion))
        return std::nullopt;
    const BaseCells base = findBaseCells(grid, 2);
    return forEachPair(base, [&](int first, int second) -> std::optional<Step> {
        const CellSet common = base.excluders[first] & base.excluders[second];
        if (!twoOrMore(common) || !pairExcludes(grid, base.cells[first], base.cells[second], common))
            return std::nullopt;
        return exclusionStep(
            grid, {base.cells[first], base.cells[second], 0}, 2, common, Technique::AlignedPairExclusion);
    });
}

std::optional<Step> findAlignedTripleExclusion(const CandidateGrid &grid, SearchContext &context)
{
    if (context.ratedBelow() <= techniqueRating(Technique::AlignedTripleExclusion))
        return std::nullopt;
    TripleExclusionCache &cache = context.cache<TripleExclusionCache>(Technique::AlignedTripleExclusion);
    CellSet changed = CellSet::where(
        [&](int cell) { return !cache.nothingFound || grid.candidates(cell) != cache.candidates[cell]; });
    const BaseCells base = findBaseCells(grid, 3);
    std::array<int, 81> indexOf{};
    for (int i = 0; i < base.count; ++i)
        indexOf[base.cells[i]] = i;
    std::optional<Step> found = forEachPair(base, [&](int first, int second) -> std::optional<Step> {
        const CellSet pairCommon = base.excluders[first] & base.excluders[second];
        if (!twoOrMore(pairCommon))
            return std::nullopt;
        const int cell0 = base.cells[first];
        const int cell1 = base.cells[second];
        // Where neither the two cells nor those that see both have
        // changed, only the triples with a changed third cell can.
        const CellSet seenByBoth = PeerSets[cell0] & PeerSets[cell1];
        const bool cellsChanged = changed.has(cell0) || changed.has(cell1);
        if (!cellsChanged && (seenByBoth & changed).empty()
            && ((base.excluders[first] | base.excluders[second]) & changed).empty())
            return std::nullopt;
        // The third cell: an excluding cell of the first or the second that
        // is a base cell too, the first's in the order of its peers unit by
        // unit, then the second's.
        CellSet taken = CellSet::of(cell0);
        taken.insert(cell1);
        for (const int owner : {first, second}) {
            for (const int third : geometry().peersByUnit[base.cells[owner]]) {
                if (!base.excluders[owner].has(third) || !base.all.has(third) || taken.has(third))
                    continue;
                taken.insert(third);
                const CellSet common = pairCommon & base.excluders[indexOf[third]];
                if (!twoOrMore(common))
                    continue;
                if (!cellsChanged && !changed.has(third) && (seenByBoth & PeerSets[third] & changed).empty())
                    continue;
                if (std::optional<Step> step = exclusionStep(
                        grid, {cell0, cell1, third}, 3, common, Technique::AlignedTripleExclusion))
                    return step;
            }
        }
        return std::nullopt;
    });
    // A cell of one candidate keeps its peers out of the triples, which
    // were then not looked at.
    bool single = false;
    for (int cell = 0; cell < 81; ++cell) {
        cache.candidates[cell] = grid.candidates(cell);
        single = single || grid.candidateCount(cell) == 1;
    }
    cache.nothingFound = !found && !single;
    return found;
}
