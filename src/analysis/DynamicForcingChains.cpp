#include "analysis/DynamicForcingChains.h"

#include "analysis/BranchWriter.h"
#include "analysis/ImplicationEngine.h"
#include "analysis/LinkGraph.h"
#include "analysis/StateCells.h"
#include "analysis/Technique.h"

#include <array>
#include <bit>
#include <climits>

namespace {

// The simplest contradiction that a Nishio search found among the
// candidates of one digit.
struct DigitBest
{
    CellSet cells;
    bool known = false;
    int complexity = INT_MAX;
    // The assumption that leads to the contradiction.
    int state = -1;
};

// What a dynamic or a Nishio search keeps along a solving run. Each dynamic
// search follows the assumptions on the grid of the last but for the few
// candidates its step took: what was followed is kept wherever those changes
// cannot reach it. Nishio searches keep the simplest contradiction of each
// digit instead.
struct DynamicChainCache final : FinderCache
{
    static constexpr bool KeptForLaterRuns = true;

    ImplicationEngine engine;
    std::array<DigitBest, 9> digitBests{};

    void clear() noexcept override
    {
        engine.forgetAll();
        digitBests.fill(DigitBest{});
    }
};

class DynamicSearch
{
public:
    DynamicSearch(const CandidateGrid &grid, bool nishio, DynamicChainCache &cache)
        : m_grid(grid), m_nishio(nishio), m_cache(cache), m_engine(cache.engine)
    {
        for (int unit = 0; unit < 27; ++unit) {
            for (int digit = 1; digit <= 9; ++digit)
                m_places[unit][digit - 1] = grid.positions(unit, digit);
        }
        for (int cell = 0; cell < 81; ++cell) {
            m_candidates[cell] = grid.candidates(cell);
            for (DigitMask rest = m_candidates[cell]; rest; rest = static_cast<DigitMask>(rest & (rest - 1)))
                m_gridCells[std::countr_zero(rest)] |= CellSet::of(cell);
        }
        m_cells = m_gridCells;
        if (!nishio)
            m_engine.moveTo(m_candidates, touchedSince);
    }

    std::optional<Step> run()
    {
        if (m_nishio)
            return nishio();
        for (int node = 0; node < 729; ++node) {
            if (m_grid.has(cellOfNode(node), digitOfNode(node))) {
                for (const bool on : {true, false}) {
                    if (!m_engine.known(of(node, on)))
                        propagate(node, on);
                }
            }
        }
        // Of steps as complex the first offered stays: the scale's order of
        // kinds.
        doubles();
        cells();
        units();
        contradictions();
        return m_best;
    }

private:
    // What the changes from the grid before to now alter of what was followed
    // on it: a propagation reads, for each state it reaches, the candidates
    // of its cell and its digit in the cell's units, so a candidate taken
    // away changes those that reached its cell, or its digit in a peer.
    static StateCells touchedSince(
        const std::array<DigitMask, 81> &before, const std::array<DigitMask, 81> &now)
    {
        StateCells touched{};
        for (int cell = 0; cell < 81; ++cell) {
            const DigitMask gone = static_cast<DigitMask>(before[cell] & ~now[cell]);
            if (gone == 0)
                continue;
            for (int digit = 1; digit <= 9; ++digit) {
                for (int on = 0; on < 2; ++on) {
                    touched[digit - 1][on] |= CellSet::of(cell);
                    if (gone & maskOf(digit))
                        touched[digit - 1][on] |= PeerSets[cell];
                }
            }
        }
        return touched;
    }

    // Nishio forcing chains keep to one digit, so a digit whose cells are
    // those of the last search gives the same contradictions again: the
    // simplest contradiction of each digit is kept from search to search,
    // and the step is written from the simplest of all, the first in the
    // order of the candidates (each assumed true, then false) on a tie.
    std::optional<Step> nishio()
    {
        const auto order = [](int state) { return state ^ 1; };
        int complexity = INT_MAX;
        int state = -1;
        for (int digit = 1; digit <= 9; ++digit) {
            DigitBest &best = m_cache.digitBests[digit - 1];
            if (!best.known || best.cells != m_gridCells[digit - 1]) {
                // Kept only once the digit's search is complete.
                DigitBest found{m_gridCells[digit - 1], true, INT_MAX, -1};
                m_engine.forgetAll();
                everyCell(m_gridCells[digit - 1], [&](int cell) {
                    for (const bool on : {true, false}) {
                        const Propagation &p = propagate(nodeOf(cell, digit), on);
                        if (p.contradictionOn < 0)
                            continue;
                        const Branch branches[2] = {{&p, p.contradictionOn}, {&p, p.contradictionOff}};
                        const int complexity = complexityOf(branches, 2, found.complexity);
                        if (complexity < found.complexity) {
                            found.complexity = complexity;
                            found.state = stateOf(nodeOf(cell, digit), on);
                        }
                    }
                    return true;
                });
                best = found;
            }
            if (best.complexity < complexity
                || (best.complexity == complexity && order(best.state) < order(state))) {
                complexity = best.complexity;
                state = best.state;
            }
        }
        if (state < 0)
            return std::nullopt;
        m_engine.forgetAll();
        const Propagation &p = propagate(state >> 1, state & 1);
        const Branch branches[2] = {{&p, p.contradictionOn}, {&p, p.contradictionOff}};
        offer(Technique::NishioForcingChain, branches, 2, state ^ 1);
        return m_best;
    }

    Propagation &of(int node, bool on) { return m_engine.of(stateOf(node, on)); }

    int stateAt(const Propagation &p, int entry) const
    {
        return m_engine.stateAt(p, static_cast<std::uint32_t>(entry));
    }

    int entryOf(const Propagation &p, int state) const
    {
        return static_cast<int>(m_engine.entryOf(p, state));
    }

    // Follows the assumption that node is on (or off) on the working copy,
    // which it leaves as it found it.
    const Propagation &propagate(int node, bool on)
    {
        Propagation &p = of(node, on);
        // Each state has at most nine parents.
        ImplicationEngine::Recorder recorder = m_engine.begin(p, 8);
        m_removedCount = 0;
        p.reachedCells = {};
        follow(p, recorder, stateOf(node, on));
        m_engine.end(p, recorder);
        for (int i = 0; i < m_removedCount; ++i) {
            const int cell = cellOfNode(m_removed[i]);
            const int digit = digitOfNode(m_removed[i]);
            m_candidates[cell] = static_cast<DigitMask>(m_candidates[cell] | maskOf(digit));
            m_cells[digit - 1] |= CellSet::of(cell);
        }
        return p;
    }

    // True candidates make their weak partners false first, then each false
    // candidate is taken from the copy, and a cell or unit it leaves with one
    // place makes that place true.
    void follow(Propagation &p, ImplicationEngine::Recorder &recorder, int root)
    {
        StateCells &reached = p.reachedCells;
        int onHead = 0;
        int onTail = 0;
        int offHead = 0;
        int offTail = 0;

        // Records state, which it had not reached, with its parents; false
        // when it meets its opposite.
        auto reach = [&](int state, int cell, int digit, const std::uint16_t *parents, int count) {
            reached[digit - 1][state & 1] |= CellSet::of(cell);
            m_entryOf[state] = recorder.reach(state, 0, parents, count);
            if (reached[digit - 1][(state & 1) ^ 1].has(cell)) {
                p.contradictionOn = state | 1;
                p.contradictionOff = state & ~1;
                return false;
            }
            (state & 1 ? m_onQueue[onTail++] : m_offQueue[offTail++]) = static_cast<std::uint16_t>(state);
            return true;
        };
        reach(root, cellOfNode(root >> 1), digitOfNode(root >> 1), nullptr, 0);

        while (onHead < onTail || offHead < offTail) {
            if (onHead < onTail) {
                const int state = m_onQueue[onHead++];
                const int n = state >> 1;
                const int cell = cellOfNode(n);
                const int digit = digitOfNode(n);
                const std::uint16_t parent = m_entryOf[state];
                const DigitMask others
                    = m_nishio ? 0 : static_cast<DigitMask>(m_candidates[cell] & ~maskOf(digit));
                for (DigitMask rest = others; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                    const int other = std::countr_zero(rest) + 1;
                    if (!reached[other - 1][0].has(cell)
                        && !reach(stateOf(nodeOf(cell, other), false), cell, other, &parent, 1))
                        return;
                }
                // The peers unit by unit, box, row, then column, as the
                // scale follows them: the order decides which contradiction
                // comes first.
                const CellSet &holding = m_cells[digit - 1];
                for (const int peer : geometry().peersByUnit[cell]) {
                    if (holding.has(peer) && !reached[digit - 1][0].has(peer)
                        && !reach(stateOf(nodeOf(peer, digit), false), peer, digit, &parent, 1))
                        return;
                }
                continue;
            }
            const int state = m_offQueue[offHead++];
            const int n = state >> 1;
            const int cell = cellOfNode(n);
            const int digit = digitOfNode(n);
            if (!(m_candidates[cell] & maskOf(digit)))
                continue;
            // The cell's last candidate, with all the candidates taken from it.
            const DigitMask left = static_cast<DigitMask>(m_candidates[cell] & ~maskOf(digit));
            std::array<std::uint16_t, 9> parents{};
            const int last = std::countr_zero(left) + 1;
            if (!m_nishio && bitCount(left) == 1 && !reached[last - 1][1].has(cell)) {
                int count = 0;
                parents[count++] = m_entryOf[state];
                for (DigitMask gone = static_cast<DigitMask>(m_grid.candidates(cell) & ~m_candidates[cell]);
                     gone; gone = static_cast<DigitMask>(gone & (gone - 1)))
                    parents[count++] = m_entryOf[stateOf(nodeOf(cell, std::countr_zero(gone) + 1), false)];
                if (!reach(stateOf(nodeOf(cell, last), true), cell, last, parents.data(), count))
                    return;
            }
            const CellSet here = CellSet::of(cell);
            const CellSet &now = m_cells[digit - 1];
            for (const int unit : {boxUnit(cell), rowUnit(cell), columnUnit(cell)}) {
                const CellSet &unitCells = UnitSets[unit];
                const CellSet rest = unitCells & now & ~here;
                if (!rest.single() || reached[digit - 1][1].has(rest.first()))
                    continue;
                int count = 0;
                parents[count++] = m_entryOf[state];
                everyCell(unitCells & m_gridCells[digit - 1] & ~now, [&](int gone) {
                    parents[count++] = m_entryOf[stateOf(nodeOf(gone, digit), false)];
                    return true;
                });
                const int place = rest.first();
                if (!reach(stateOf(nodeOf(place, digit), true), place, digit, parents.data(), count))
                    return;
            }
            m_candidates[cell] = static_cast<DigitMask>(m_candidates[cell] & ~maskOf(digit));
            m_cells[digit - 1] &= ~here;
            m_removed[m_removedCount++] = static_cast<std::uint16_t>(n);
        }
    }

    struct Branch
    {
        const Propagation *propagation;
        int state;
    };

    // The candidates that lead to the states of the branches, all of them
    // added up, counted up to limit.
    int complexityOf(const Branch *branches, int count, int limit)
    {
        int complexity = 0;
        for (int i = 0; i < count && complexity < limit; ++i) {
            const Propagation &p = *branches[i].propagation;
            complexity += m_engine.ancestors(p, m_engine.entryOf(p, branches[i].state), limit - complexity);
        }
        return complexity;
    }

    void offer(Technique technique, const Branch *branches, int count, int conclusion)
    {
        // The rating grows with the complexity, and of two steps as complex
        // the first stays: a step wins only by a lower complexity, so the
        // counting stops at the best one's.
        const int complexity = complexityOf(branches, count, m_bestComplexity);
        if (complexity >= m_bestComplexity)
            return;
        const int rating = techniqueRating(technique) + chainLengthTenths(complexity - 2);
        m_bestComplexity = complexity;
        Step step;
        step.technique = technique;
        step.rating = rating;
        const int node = conclusion >> 1;
        const CellDigit candidate{
            static_cast<std::uint8_t>(cellOfNode(node)), static_cast<std::uint8_t>(digitOfNode(node))};
        if (conclusion & 1)
            step.placements.push_back(candidate);
        else
            step.eliminations.push_back(candidate);
        BranchWriter writer(m_engine, step);
        for (int i = 0; i < count; ++i) {
            const Propagation &p = *branches[i].propagation;
            writer.append(p, m_engine.entryOf(p, branches[i].state));
        }
        m_best = std::move(step);
    }

    bool live(int node) const { return m_grid.has(cellOfNode(node), digitOfNode(node)); }

    void contradictions()
    {
        for (int node = 0; node < 729; ++node) {
            if (!live(node))
                continue;
            for (const bool on : {true, false}) {
                const Propagation &p = of(node, on);
                if (p.contradictionOn < 0)
                    continue;
                const Branch branches[2] = {{&p, p.contradictionOn}, {&p, p.contradictionOff}};
                offer(Technique::DynamicForcingChain, branches, 2, stateOf(node, !on));
            }
        }
    }

    // What a candidate being true and its being false both lead to.
    void doubles()
    {
        for (int node = 0; node < 729; ++node) {
            if (!live(node) || m_grid.candidateCount(cellOfNode(node)) < 3)
                continue;
            const Propagation &on = of(node, true);
            const Propagation &off = of(node, false);
            if (on.contradictionOn >= 0 || off.contradictionOn >= 0)
                continue;
            // Those made true, then those made false, in the order the
            // assumption made true reached them, as the scale takes them.
            for (std::uint32_t at = 0; at < 2 * on.count; ++at) {
                const int state = stateAt(on, static_cast<int>(at % on.count));
                if ((state & 1) != (at < on.count ? 1 : 0))
                    continue;
                if ((state >> 1) != node && on.reached(state) && off.reached(state) && decides(state)) {
                    const Branch branches[2] = {{&on, state}, {&off, state}};
                    offer(Technique::DynamicForcingChain, branches, 2, state);
                }
            }
        }
    }

    // A state that changes the grid: a candidate made false, or one made
    // true in a cell not yet solved.
    bool decides(int state) const { return live(state >> 1); }

    void combine(Technique technique, const std::array<int, 9> &nodes, int count)
    {
        for (int i = 0; i < count; ++i) {
            if (of(nodes[i], true).contradictionOn >= 0)
                return;
        }
        // The conclusions in the order of the scale: those made true, then
        // those made false, each in the order the first branch reached them.
        const Propagation &scan = of(nodes[0], true);
        for (std::uint32_t at = 0; at < 2 * scan.count; ++at) {
            const std::uint32_t entry = at % scan.count;
            const int state = stateAt(scan, static_cast<int>(entry));
            if ((state & 1) != (at < scan.count ? 1 : 0))
                continue;
            bool everywhere = decides(state);
            for (int i = 0; i < count && everywhere; ++i)
                everywhere = of(nodes[i], true).reached(state) && (state >> 1) != nodes[i];
            if (!everywhere)
                continue;
            std::array<Branch, 9> branches{};
            for (int i = 0; i < count; ++i)
                branches[i] = {&of(nodes[i], true), state};
            offer(technique, branches.data(), count, state);
        }
    }

    void cells()
    {
        for (int cell = 0; cell < 81; ++cell) {
            if (m_grid.candidateCount(cell) < 2)
                continue;
            std::array<int, 9> nodes{};
            int count = 0;
            for (DigitMask rest = m_grid.candidates(cell); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1)))
                nodes[count++] = nodeOf(cell, std::countr_zero(rest) + 1);
            combine(Technique::DynamicForcingChain, nodes, count);
        }
    }

    // Each unit's places of a digit at the first of them, cell by cell, digit
    // by digit, the cell's box, row, then column: the scale's order.
    void units()
    {
        for (int cell = 0; cell < 81; ++cell) {
            for (DigitMask digits = m_grid.candidates(cell); digits;
                 digits = static_cast<DigitMask>(digits & (digits - 1))) {
                const int digit = std::countr_zero(digits) + 1;
                for (const int unit : {boxUnit(cell), rowUnit(cell), columnUnit(cell)}) {
                    const std::uint16_t places = m_places[unit][digit - 1];
                    if (bitCount(places) < 2 || geometry().unitCells[unit][std::countr_zero(places)] != cell)
                        continue;
                    std::array<int, 9> nodes{};
                    int count = 0;
                    for (std::uint16_t rest = places; rest;
                         rest = static_cast<std::uint16_t>(rest & (rest - 1)))
                        nodes[count++] = nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], digit);
                    combine(Technique::DynamicForcingChain, nodes, count);
                }
            }
        }
    }

    const CandidateGrid &m_grid;
    // Nishio: one digit at a time, no cell's other digits, contradictions only.
    bool m_nishio;
    DynamicChainCache &m_cache;
    ImplicationEngine &m_engine;
    std::array<std::array<std::uint16_t, 9>, 27> m_places{};
    // The working copy that each propagation changes and restores: the
    // candidates of each cell, the cells of each digit, and the candidates
    // taken from it.
    std::array<DigitMask, 81> m_candidates{};
    std::array<CellSet, 9> m_cells{};
    std::array<CellSet, 9> m_gridCells{};
    std::array<std::uint16_t, 729> m_removed;
    int m_removedCount = 0;
    // For each state the propagation being followed has reached, its entry.
    std::array<std::uint16_t, StateCount> m_entryOf;
    std::array<std::uint16_t, StateCount> m_onQueue;
    std::array<std::uint16_t, StateCount> m_offQueue;
    int m_bestComplexity = INT_MAX;
    std::optional<Step> m_best;
};

} // namespace

std::optional<Step> findDynamicForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    return DynamicSearch(grid, false, context.cache<DynamicChainCache>(Technique::DynamicForcingChain)).run();
}

std::optional<Step> findNishioForcingChain(const CandidateGrid &grid, SearchContext &context)
{
    return DynamicSearch(grid, true, context.cache<DynamicChainCache>(Technique::NishioForcingChain)).run();
}
