#include "analysis/ForcingChains.h"

#include "analysis/BranchWriter.h"
#include "analysis/ImplicationEngine.h"
#include "analysis/LinkGraph.h"
#include "analysis/StateCells.h"
#include "analysis/Technique.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

namespace {

// The states that a propagation reached, by state, for the branches to look
// them up in.
using StateBits = std::array<std::uint64_t, (StateCount + 63) / 64>;

// What the cell and unit forcing chains keep along a solving run. They
// follow the same assumptions, one after the other, and each searches the
// same grid as the last but for the few candidates its step took: what was
// followed is kept wherever those changes cannot reach it. Each assumption
// is a candidate assumed true, and the search looks each state of the
// shortest branch up in the others' bits.
struct ForcingChainCache final : FinderCache
{
    static constexpr bool KeptForLaterRuns = true;

    ImplicationEngine engine;
    // By node, for the propagation of the node assumed true.
    std::array<StateBits, 729> reachedStates{};

    void clear() noexcept override { engine.forgetAll(); }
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
        : m_engine(cache.engine), m_reachedStates(cache.reachedStates)
    {
        for (int cell = 0; cell < 81; ++cell) {
            m_candidates[cell] = grid.candidates(cell);
            for (DigitMask rest = m_candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
                m_cells[std::countr_zero(rest)] |= CellSet::of(cell);
        }
        m_engine.moveTo(m_candidates,
            [this](const std::array<DigitMask, 81> &before, const auto &) { return touchedSince(before); });
        // The strong links, in the order the search takes them: the cell's,
        // then those of its box, row and column.
        for (int cell = 0; cell < 81; ++cell) {
            if (bitCount(m_candidates[cell]) == 2) {
                const int a = std::countr_zero(m_candidates[cell]) + 1;
                const int b = 16 - std::countl_zero(m_candidates[cell]);
                addStrong(nodeOf(cell, a), nodeOf(cell, b));
            }
        }
        for (const int unit : {18, 19, 20, 21, 22, 23, 24, 25, 26, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                 13, 14, 15, 16, 17}) {
            for (int digit = 1; digit <= 9; ++digit) {
                const std::uint16_t places = grid.positions(unit, digit);
                if (bitCount(places) == 2) {
                    const auto [a, b] = twoPlaces(unit, places);
                    addStrong(nodeOf(a, digit), nodeOf(b, digit));
                }
            }
        }
    }

    // Keeps the branches' conclusion that comes first in the order of the
    // scale's reference rater: the least complex (the candidates of all
    // branches together), then of the given kind (cells before units), then
    // the first found: sources in the order offered, each source's true
    // conclusions before its false ones, each in the order its first
    // assumption reached them.
    void offer(const Branches &branches, Technique technique)
    {
        for (int i = 0; i < branches.count; ++i)
            follow(branches.nodes[i]);
        const int kind = technique == Technique::CellForcingChain ? 0 : 1;
        const Propagation &first = assumed(branches.nodes[0]);
        for (const int on : {1, 0}) {
            for (std::uint32_t at = 0; at < first.count; ++at) {
                const int state = m_engine.stateAt(first, at);
                if ((state & 1) != on)
                    continue;
                bool everywhere = true;
                for (int i = 1; i < branches.count && everywhere; ++i)
                    everywhere = (m_reachedStates[branches.nodes[i]][state / 64] >> (state % 64)) & 1;
                if (!everywhere)
                    continue;
                int total = 0;
                for (int i = 0; i < branches.count; ++i) {
                    const Propagation &p = assumed(branches.nodes[i]);
                    total += m_engine.depthAt(p, m_engine.entryOf(p, state));
                }
                if (m_conclusion >= 0
                    && (total > m_bestTotal || (total == m_bestTotal && kind >= m_bestKind)))
                    continue;
                m_bestTotal = total;
                m_bestKind = kind;
                m_bestTechnique = technique;
                m_best = branches;
                m_conclusion = state;
            }
        }
    }

    std::optional<Step> result() const
    {
        if (m_conclusion < 0)
            return std::nullopt;
        Step step;
        step.technique = m_bestTechnique;
        step.rating = techniqueRating(m_bestTechnique) + chainLengthTenths(m_bestTotal - 2);
        const int node = m_conclusion >> 1;
        const CellDigit candidate{
            static_cast<std::uint8_t>(cellOfNode(node)), static_cast<std::uint8_t>(digitOfNode(node))};
        if (m_conclusion & 1)
            step.placements.push_back(candidate);
        else
            step.eliminations.push_back(candidate);
        BranchWriter writer(m_engine, step);
        for (int i = 0; i < m_best.count; ++i) {
            const Propagation &p = assumed(m_best.nodes[i]);
            writer.append(p, m_engine.entryOf(p, m_conclusion));
        }
        return step;
    }

private:
    void addStrong(int a, int b)
    {
        m_strong[a][m_strongCount[a]++] = static_cast<std::uint16_t>(b);
        m_strong[b][m_strongCount[b]++] = static_cast<std::uint16_t>(a);
    }

    // The propagation of node assumed true.
    const Propagation &assumed(int node) const { return m_engine.of(stateOf(node, true)); }

    // What the changes from the grid before to this one alter of what was
    // followed on it: a candidate taken away (such a state is all that a
    // link of the candidate gives), and the false side of a candidate that
    // has a strong link now and had none then.
    StateCells touchedSince(const std::array<DigitMask, 81> &before) const
    {
        StateCells touched{};
        std::array<CellSet, 9> cellsBefore{};
        for (int cell = 0; cell < 81; ++cell) {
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
        for (int unit = 0; unit < 27; ++unit) {
            const CellSet &unitCells = UnitSets[unit];
            for (int digit = 1; digit <= 9; ++digit) {
                const CellSet places = unitCells & m_cells[digit - 1];
                if (places.count() == 2 && (unitCells & cellsBefore[digit - 1]).count() != 2)
                    touched[digit - 1][0] |= places;
            }
        }
        return touched;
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

    // From start assumed true, as the scale's reference rater follows it: a
    // true candidate makes its weak partners false (the cell's other
    // digits, then its peers of the digit in its box, row and column), a
    // false one its strong partners true (the cell's other digit, then the
    // other place of the digit in its box, row and column). The true ones
    // reached are followed first, in the order reached, then the next false
    // one. The first candidate that would be both true and false ends it:
    // the assumption is false, and what it reached so far is what it gives.
    void follow(int start)
    {
        Propagation &c = m_engine.of(stateOf(start, true));
        if (m_engine.known(c))
            return;
        ImplicationEngine::Recorder recorder = m_engine.begin(c);
        // Kept apart from the engine while followed, which the compiler
        // cannot tell the stores of the recorder from.
        const std::array<DigitMask, 81> candidates = m_candidates;
        StateCells reached{};
        StateBits reachedStates{};
        bool contradiction = false;
        // Whether the candidate is reached in the other state; else reaches
        // it, where it is new.
        auto reach = [&](int cell, int digit, bool on, int depth, std::uint16_t parent) {
            if (reached[digit - 1][on ? 0 : 1].has(cell))
                return true;
            if (reached[digit - 1][on ? 1 : 0].has(cell))
                return false;
            reached[digit - 1][on ? 1 : 0] |= CellSet::of(cell);
            const int state = stateOf(nodeOf(cell, digit), on);
            reachedStates[state / 64] |= std::uint64_t{1} << (state % 64);
            recorder.reach(state, depth, parent);
            return false;
        };
        reach(cellOfNode(start), digitOfNode(start), true, 1, ImplicationEngine::NoParent);
        // The next true and the next false entry to follow.
        std::uint32_t nextOn = 0;
        std::uint32_t nextOff = 0;
        while (!contradiction) {
            while (nextOn < recorder.count() && !(recorder.stateAt(nextOn) & 1))
                ++nextOn;
            while (nextOff < recorder.count() && (recorder.stateAt(nextOff) & 1))
                ++nextOff;
            const bool on = nextOn < recorder.count();
            if (!on && nextOff >= recorder.count())
                break;
            const std::uint32_t at = on ? nextOn++ : nextOff++;
            const int state = recorder.stateAt(at);
            const int node = state >> 1;
            const int cell = cellOfNode(node);
            const int digit = digitOfNode(node);
            const int depth = recorder.depthAt(at) + 1;
            const auto parent = static_cast<std::uint16_t>(at);
            // A longer way rates no better than a guess.
            if (depth > 250)
                continue;
            if (on) {
                for (DigitMask others = static_cast<DigitMask>(candidates[cell] & ~maskOf(digit));
                     others && !contradiction; others = static_cast<DigitMask>(others & (others - 1)))
                    contradiction = reach(cell, std::countr_zero(others) + 1, false, depth, parent);
                for (const int peer : geometry().peersByUnit[cell]) {
                    if (contradiction)
                        break;
                    if (candidates[peer] & maskOf(digit))
                        contradiction = reach(peer, digit, false, depth, parent);
                }
                continue;
            }
            for (int i = 0; i < m_strongCount[node] && !contradiction; ++i) {
                const int other = m_strong[node][i];
                contradiction = reach(cellOfNode(other), digitOfNode(other), true, depth, parent);
            }
        }
        c.reachedCells = reached;
        m_engine.end(c, recorder);
        m_reachedStates[start] = reachedStates;
    }

    // The grid's candidates of each cell, and cells of each digit.
    std::array<DigitMask, 81> m_candidates{};
    std::array<CellSet, 9> m_cells{};
    // Only the first m_strongCount[node] partners of a node are set; one
    // that a row or column shares with a box comes twice.
    std::array<std::array<std::uint16_t, 4>, 729> m_strong;
    std::array<std::uint8_t, 729> m_strongCount{};
    ImplicationEngine &m_engine;
    std::array<StateBits, 729> &m_reachedStates;
    Technique m_bestTechnique = Technique::CellForcingChain;
    Branches m_best;
    int m_bestTotal = 0;
    int m_bestKind = 0;
    int m_conclusion = -1;
};

} // namespace

std::optional<Step> findForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    ForcingSearch search(grid, context.cache<ForcingChainCache>(Technique::CellForcingChain));
    // Cell by cell: for each digit the units in which the cell is its first
    // place, then the cell itself.
    for (int cell = 0; cell < 81; ++cell) {
        if (grid.candidateCount(cell) < 3)
            continue;
        Branches branches;
        for (DigitMask rest = grid.candidates(cell); rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
            const int digit = std::countr_zero(rest) + 1;
            branches.nodes[branches.count++] = static_cast<std::uint16_t>(nodeOf(cell, digit));
            for (const int unit : {boxUnit(cell), rowUnit(cell), columnUnit(cell)}) {
                const auto &cells = geometry().unitCells[unit];
                const std::uint16_t places = grid.positions(unit, digit);
                if (bitCount(places) < 2 || cells[std::countr_zero(places)] != cell)
                    continue;
                Branches unitBranches;
                for (std::uint16_t left = places; left; left = static_cast<std::uint16_t>(left & (left - 1)))
                    unitBranches.nodes[unitBranches.count++]
                        = static_cast<std::uint16_t>(nodeOf(cells[std::countr_zero(left)], digit));
                search.offer(unitBranches, Technique::UnitForcingChain);
            }
        }
        search.offer(branches, Technique::CellForcingChain);
    }
    return search.result();
}
