#include "analysis/ForcingChains.h"

#include "analysis/LinkGraph.h"
#include "analysis/StateCells.h"
#include "analysis/StepText.h"
#include "analysis/Technique.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <span>
#include <vector>

namespace {

constexpr int StateCount = 729 * 2;

// What assuming one candidate true leads to: the candidates it makes true or
// false, in the order reached, each with how many candidates the shortest way
// there takes and the way back. They lie in the search's entries, first to
// first + count - 1.
struct Consequences
{
    StateCells reached{};
    // The same by state, for the branches to look states up in.
    std::array<std::uint64_t, (StateCount + 63) / 64> reachedStates{};
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // Followed on the grid of the search.
    bool known = false;
};

// The states that the assumptions followed reached, packed one assumption
// after the other: each reaches a few dozen states, so memory is what they
// cost.
struct Entries
{
    // Only the first count are set.
    std::vector<std::uint16_t> states;
    std::vector<std::uint8_t> depths;
    // The index of the entry it was reached from within its assumption's,
    // NoParent for the assumption.
    std::vector<std::uint16_t> parents;
    std::uint32_t count = 0;

    static constexpr std::uint16_t NoParent = 0xFFFF;

    // Room for the most that one more assumption can reach. All three grow
    // together or, when an allocation fails, none does.
    void makeRoom()
    {
        if (states.size() >= count + StateCount)
            return;
        const std::size_t size = 2 * (count + StateCount);
        std::vector<std::uint16_t> moreStates(size);
        std::vector<std::uint8_t> moreDepths(size);
        std::vector<std::uint16_t> moreParents(size);
        std::copy_n(states.begin(), count, moreStates.begin());
        std::copy_n(depths.begin(), count, moreDepths.begin());
        std::copy_n(parents.begin(), count, moreParents.begin());
        states.swap(moreStates);
        depths.swap(moreDepths);
        parents.swap(moreParents);
    }
};

// What the cell and unit forcing chains keep along a solving run. They
// follow the same assumptions, one after the other, and each searches the
// same grid as the last but for the few candidates its step took: what was
// followed is kept wherever those changes cannot reach it.
struct ForcingChainCache final : FinderCache
{
    static constexpr bool KeptForLaterRuns = true;

    std::array<Consequences, 729> consequences{};
    Entries entries;
    // The grid the consequences were followed on.
    std::array<DigitMask, 81> followedOn{};

    void clear() noexcept override
    {
        for (Consequences &c : consequences)
            c.known = false;
        entries.count = 0;
        followedOn.fill(0);
    }
};

// The source of a forcing chain: the candidates assumed in turn.
struct Branches
{
    std::array<std::uint16_t, 9> nodes{};
    int count = 0;
};

class ForcingSearch
{
public:
    ForcingSearch(const CandidateGrid &grid, ForcingChainCache &cache)
        : m_consequences(cache.consequences.data()), m_entries(&cache.entries)
    {
        std::array<DigitMask, 81> &followedOn = cache.followedOn;
        for (int cell = 0; cell < 81; ++cell) {
            m_candidates[cell] = grid.candidates(cell);
            for (DigitMask rest = m_candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
                m_cells[std::countr_zero(rest)] |= CellSet::of(cell);
        }
        if (m_candidates != followedOn) {
            forgetChangedFrom(followedOn);
            followedOn = m_candidates;
        }
        // The strong links, in the order the search takes them: the cell's,
        // then those of its row, column and box.
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(m_candidates[cell]) == 2) {
                const int a = std::countr_zero(m_candidates[cell]) + 1;
                const int b = 16 - std::countl_zero(m_candidates[cell]);
                addStrong(nodeOf(cell, a), nodeOf(cell, b));
            }
        }
        for (int unit = 0; unit < 27; ++unit) {
            for (int digit = 1; digit <= 9; ++digit) {
                const std::uint16_t places = grid.positions(unit, digit);
                if (bitCount(places) == 2) {
                    const auto [a, b] = twoPlaces(unit, places);
                    addStrong(nodeOf(a, digit), nodeOf(b, digit));
                }
            }
        }
    }

    // Keeps the best conclusions of the branches, with technique.
    void offer(const Branches &branches, Technique technique)
    {
        const Entries &entries = *m_entries;
        int fewest = 0;
        for (int i = 0; i < branches.count; ++i) {
            follow(branches.nodes[i]);
            if (m_consequences[branches.nodes[i]].count < m_consequences[branches.nodes[fewest]].count)
                fewest = i;
        }
        const Consequences &scan = m_consequences[branches.nodes[fewest]];
        for (std::uint32_t at = scan.first; at < scan.first + scan.count; ++at) {
            const int state = entries.states[at];
            bool everywhere = true;
            for (int i = 0; i < branches.count && everywhere; ++i)
                everywhere
                    = (m_consequences[branches.nodes[i]].reachedStates[state / 64] >> (state % 64)) & 1;
            if (!everywhere)
                continue;
            int total = 0;
            for (int i = 0; i < branches.count; ++i)
                total += entries.depths[entryOf(m_consequences[branches.nodes[i]], state)];
            const int rating = techniqueRating(technique) + chainLengthTenths(total - 2);
            if (rating > m_bestRating)
                continue;
            if (rating < m_bestRating) {
                m_bestRating = rating;
                m_bestTechnique = technique;
                m_best = branches;
                m_conclusionCount = 0;
            } else if (technique != m_bestTechnique || !sameSource(branches)) {
                continue;
            }
            // A row or column whose places lie in one box gives the box's
            // branches again.
            const auto end = m_conclusions.begin() + m_conclusionCount;
            if (m_conclusionCount < static_cast<int>(m_conclusions.size())
                && std::find(m_conclusions.begin(), end, state) == end)
                m_conclusions[m_conclusionCount++] = static_cast<std::uint16_t>(state);
        }
    }

    std::optional<Step> result() const
    {
        if (m_conclusionCount == 0)
            return std::nullopt;
        Step step;
        step.technique = m_bestTechnique;
        step.rating = m_bestRating;
        for (int i = 0; i < m_conclusionCount; ++i) {
            const int node = m_conclusions[i] >> 1;
            const CellDigit candidate{
                static_cast<std::uint8_t>(cellOfNode(node)), static_cast<std::uint8_t>(digitOfNode(node))};
            if (m_conclusions[i] & 1)
                step.placements.push_back(candidate);
            else
                step.eliminations.push_back(candidate);
        }
        for (int i = 0; i < m_best.count; ++i) {
            if (i > 0)
                step.chain += "; ";
            appendBranch(step, m_best.nodes[i], m_conclusions[0]);
        }
        return step;
    }

private:
    void addStrong(int a, int b)
    {
        m_strong[a][m_strongCount[a]++] = static_cast<std::uint16_t>(b);
        m_strong[b][m_strongCount[b]++] = static_cast<std::uint16_t>(a);
    }

    // Forgets what was followed on the grid before that this one changes:
    // the assumptions that reached a candidate it took away (such a state
    // is all that a link of the candidate gives), or the false side of a
    // candidate that has a strong link now and had none then. With a
    // candidate added, or too many kept, all are forgotten.
    void forgetChangedFrom(const std::array<DigitMask, 81> &before)
    {
        constexpr std::uint32_t MostKept = 1u << 18;
        bool narrowed = m_entries->count < MostKept;
        StateCells touched{};
        std::array<CellSet, 9> cellsBefore{};
        for (int cell = 0; cell < 81 && narrowed; ++cell) {
            narrowed = (m_candidates[cell] & ~before[cell]) == 0;
            const bool newCellLink = bitCount(m_candidates[cell]) == 2 && bitCount(before[cell]) != 2;
            for (int digit = 1; digit <= 9; ++digit) {
                if (before[cell] & maskOf(digit))
                    cellsBefore[digit - 1] |= CellSet::of(cell);
                if ((before[cell] & ~m_candidates[cell]) & maskOf(digit)) {
                    touched[digit - 1][0] |= CellSet::of(cell);
                    touched[digit - 1][1] |= CellSet::of(cell);
                }
                if (newCellLink && (m_candidates[cell] & maskOf(digit)))
                    touched[digit - 1][0] |= CellSet::of(cell);
            }
        }
        if (!narrowed) {
            for (Consequences &c : std::span(m_consequences, 729))
                c.known = false;
            m_entries->count = 0;
            return;
        }
        for (int unit = 0; unit < 27; ++unit) {
            const CellSet &unitCells = UnitSets[unit];
            for (int digit = 1; digit <= 9; ++digit) {
                const CellSet places = unitCells & m_cells[digit - 1];
                if (places.count() == 2 && (unitCells & cellsBefore[digit - 1]).count() != 2)
                    touched[digit - 1][0] |= places;
            }
        }
        for (Consequences &c : std::span(m_consequences, 729)) {
            if (c.known && meet(c.reached, touched))
                c.known = false;
        }
    }

    // The entry of a state that c reached.
    std::uint32_t entryOf(const Consequences &c, int state) const
    {
        const auto states = m_entries->states.begin() + c.first;
        return c.first + static_cast<std::uint32_t>(std::find(states, states + c.count, state) - states);
    }

    bool sameSource(const Branches &branches) const
    {
        if (branches.count != m_best.count)
            return false;
        for (int i = 0; i < branches.count; ++i) {
            if (branches.nodes[i] != m_best.nodes[i])
                return false;
        }
        return true;
    }

    // Breadth first from start assumed true: a true candidate makes its weak
    // partners false (the cell's other digits, then its peers of the digit),
    // a false one makes its strong partners true (the cell's other digit,
    // then the other place of the digit in its row, column and box).
    void follow(int start)
    {
        Consequences &c = m_consequences[start];
        if (c.known)
            return;
        Entries &entries = *m_entries;
        entries.makeRoom();
        c.known = true;
        c.first = entries.count;
        // Kept apart from the entries while followed: a store through their
        // bytes could change anything else in memory, as far as the compiler
        // knows.
        std::uint16_t *const states = entries.states.data() + c.first;
        std::uint8_t *const depths = entries.depths.data() + c.first;
        std::uint16_t *const parents = entries.parents.data() + c.first;
        const std::array<DigitMask, 81> candidates = m_candidates;
        const std::array<CellSet, 9> cells = m_cells;
        StateCells reached{};
        std::array<std::uint64_t, (StateCount + 63) / 64> reachedStates{};
        std::uint32_t count = 0;
        auto reach = [&](int cell, int digit, bool on, int depth, std::uint16_t parent) {
            reached[digit - 1][on ? 1 : 0] |= CellSet::of(cell);
            const int state = nodeOf(cell, digit) * 2 + (on ? 1 : 0);
            reachedStates[state / 64] |= std::uint64_t{1} << (state % 64);
            states[count] = static_cast<std::uint16_t>(state);
            depths[count] = static_cast<std::uint8_t>(depth);
            parents[count] = parent;
            ++count;
        };
        reach(cellOfNode(start), digitOfNode(start), true, 1, Entries::NoParent);
        for (std::uint32_t at = 0; at < count; ++at) {
            const int state = states[at];
            const int node = state >> 1;
            const int cell = cellOfNode(node);
            const int digit = digitOfNode(node);
            const int depth = depths[at] + 1;
            const auto parent = static_cast<std::uint16_t>(at);
            // A longer way rates no better than a guess.
            if (depth > 250)
                continue;
            if (state & 1) {
                for (DigitMask others = static_cast<DigitMask>(candidates[cell] & ~maskOf(digit)); others;
                     others = static_cast<DigitMask>(others & (others - 1))) {
                    const int other = std::countr_zero(others) + 1;
                    if (!reached[other - 1][0].has(cell))
                        reach(cell, other, false, depth, parent);
                }
                everyCell(PeerSets[cell] & cells[digit - 1] & ~reached[digit - 1][0], [&](int peer) {
                    reach(peer, digit, false, depth, parent);
                    return true;
                });
                continue;
            }
            for (int i = 0; i < m_strongCount[node]; ++i) {
                const int other = m_strong[node][i];
                if (!reached[digitOfNode(other) - 1][1].has(cellOfNode(other)))
                    reach(cellOfNode(other), digitOfNode(other), true, depth, parent);
            }
        }
        c.reached = reached;
        c.reachedStates = reachedStates;
        c.count = count;
        entries.count += count;
    }

    void appendBranch(Step &step, int start, int target) const
    {
        const Entries &entries = *m_entries;
        const Consequences &c = m_consequences[start];
        std::array<std::uint16_t, StateCount> path;
        int length = 0;
        for (std::uint32_t at = entryOf(c, target);; at = c.first + entries.parents[at]) {
            path[length++] = entries.states[at];
            if (entries.parents[at] == Entries::NoParent)
                break;
        }
        appendStatePath(step, path.data(), length);
    }

    // The grid's candidates of each cell, and cells of each digit.
    std::array<DigitMask, 81> m_candidates{};
    std::array<CellSet, 9> m_cells{};
    // Only the first m_strongCount[node] partners of a node are set; one
    // that a row or column shares with a box comes twice.
    std::array<std::array<std::uint16_t, 4>, 729> m_strong;
    std::array<std::uint8_t, 729> m_strongCount{};
    Consequences *m_consequences = nullptr;
    Entries *m_entries = nullptr;
    int m_bestRating = INT_MAX;
    Technique m_bestTechnique = Technique::CellForcingChain;
    Branches m_best;
    std::array<std::uint16_t, 64> m_conclusions{};
    int m_conclusionCount = 0;
};

} // namespace

std::optional<Step> findCellForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    ForcingSearch search(grid, context.cache<ForcingChainCache>(Technique::CellForcingChain));
    for (int cell = 0; cell < 81; ++cell) {
        if (grid.candidateCount(cell) < 3)
            continue;
        Branches branches;
        for (DigitMask rest = grid.candidates(cell); rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
            branches.nodes[branches.count++]
                = static_cast<std::uint16_t>(nodeOf(cell, std::countr_zero(rest) + 1));
        search.offer(branches, Technique::CellForcingChain);
    }
    return search.result();
}

std::optional<Step> findUnitForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    // The cell forcing chains' cache: both follow the same assumptions.
    ForcingSearch search(grid, context.cache<ForcingChainCache>(Technique::CellForcingChain));
    for (int unit = 0; unit < 27; ++unit) {
        const auto &cells = geometry().unitCells[unit];
        for (int digit = 1; digit <= 9; ++digit) {
            const std::uint16_t places = grid.positions(unit, digit);
            if (bitCount(places) < 2 || grid.candidateCount(cells[std::countr_zero(places)]) < 3)
                continue;
            Branches branches;
            for (std::uint16_t rest = places; rest; rest = static_cast<std::uint16_t>(rest & (rest - 1)))
                branches.nodes[branches.count++]
                    = static_cast<std::uint16_t>(nodeOf(cells[std::countr_zero(rest)], digit));
            search.offer(branches, Technique::UnitForcingChain);
        }
    }
    return search.result();
}
