#include "analysis/DynamicForcingChains.h"

#include "analysis/LinkGraph.h"
#include "analysis/StepText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <vector>

namespace {

constexpr int StateCount = 729 * 2;
constexpr std::uint16_t Unreached = 0xFFFF;

constexpr int stateOf(int node, bool on)
{
    return node * 2 + (on ? 1 : 0);
}

// Everything one assumption leads to: for each candidate made true or false,
// the candidates that made it so.
struct Propagation
{
    // Unreached for every state not in reachedStates.
    std::array<std::uint16_t, StateCount> parentBegin = [] {
        std::array<std::uint16_t, StateCount> begin{};
        begin.fill(Unreached);
        return begin;
    }();
    std::array<std::uint8_t, StateCount> parentCount{};
    std::vector<std::uint16_t> parents;
    // The states reached, in the order reached.
    std::vector<std::uint16_t> reachedStates;
    // A candidate made both true and false: its two states, else -1.
    int contradictionOn = -1;
    int contradictionOff = -1;

    bool reached(int state) const { return parentBegin[state] != Unreached; }
};

class DynamicSearch
{
public:
    DynamicSearch(const CandidateGrid &grid, bool nishio) : m_grid(grid), m_nishio(nishio)
    {
        static thread_local std::vector<Propagation> storage(StateCount);
        m_propagations = storage.data();
        for (int unit = 0; unit < 27; ++unit) {
            for (int digit = 1; digit <= 9; ++digit)
                m_places[unit][digit - 1] = grid.positions(unit, digit);
        }
    }

    std::optional<Step> run()
    {
        for (int node = 0; node < 729; ++node) {
            if (m_grid.has(cellOfNode(node), digitOfNode(node))) {
                propagate(node, true);
                propagate(node, false);
            }
        }
        contradictions();
        if (!m_nishio) {
            doubles();
            cells();
            units();
        }
        return m_best;
    }

private:
    Propagation &of(int node, bool on) { return m_propagations[stateOf(node, on)]; }

    // Follows the assumption that node is on (or off): true candidates make
    // their weak partners false first, then each false candidate is taken
    // from the copy, and a cell or unit it leaves with one place makes that
    // place true.
    void propagate(int node, bool on)
    {
        Propagation &p = of(node, on);
        for (const std::uint16_t state : p.reachedStates)
            p.parentBegin[state] = Unreached;
        p.parents.clear();
        p.reachedStates.clear();
        p.contradictionOn = -1;
        p.contradictionOff = -1;
        std::array<DigitMask, 81> candidates{};
        for (int cell = 0; cell < 81; ++cell)
            candidates[cell] = m_grid.candidates(cell);
        auto places = m_places;
        int onHead = 0;
        int onTail = 0;
        int offHead = 0;
        int offTail = 0;
        const int root = stateOf(node, on);
        p.parentBegin[root] = 0;
        p.parentCount[root] = 0;
        p.reachedStates.push_back(static_cast<std::uint16_t>(root));
        (on ? m_onQueue[onTail++] : m_offQueue[offTail++]) = static_cast<std::uint16_t>(root);

        // Records state with its parents; false when it meets its opposite.
        auto reach = [&](int state, const std::uint16_t *parents, int count) {
            if (p.reached(state))
                return true;
            p.parentBegin[state] = static_cast<std::uint16_t>(p.parents.size());
            p.parentCount[state] = static_cast<std::uint8_t>(count);
            p.parents.insert(p.parents.end(), parents, parents + count);
            p.reachedStates.push_back(static_cast<std::uint16_t>(state));
            if (p.reached(state ^ 1)) {
                p.contradictionOn = state | 1;
                p.contradictionOff = state & ~1;
                return false;
            }
            (state & 1 ? m_onQueue[onTail++] : m_offQueue[offTail++]) = static_cast<std::uint16_t>(state);
            return true;
        };

        while (onHead < onTail || offHead < offTail) {
            if (onHead < onTail) {
                const int state = m_onQueue[onHead++];
                const int n = state >> 1;
                const int cell = cellOfNode(n);
                const int digit = digitOfNode(n);
                const std::uint16_t parent = static_cast<std::uint16_t>(state);
                const DigitMask others
                    = m_nishio ? 0 : static_cast<DigitMask>(candidates[cell] & ~maskOf(digit));
                for (DigitMask rest = others; rest; rest = static_cast<DigitMask>(rest & (rest - 1))) {
                    if (!reach(stateOf(nodeOf(cell, std::countr_zero(rest) + 1), false), &parent, 1))
                        return;
                }
                for (const int peer : geometry().peers[cell]) {
                    if ((candidates[peer] & maskOf(digit))
                        && !reach(stateOf(nodeOf(peer, digit), false), &parent, 1))
                        return;
                }
                continue;
            }
            const int state = m_offQueue[offHead++];
            const int n = state >> 1;
            const int cell = cellOfNode(n);
            const int digit = digitOfNode(n);
            if (!(candidates[cell] & maskOf(digit)))
                continue;
            // The cell's last candidate, with all the candidates taken from it.
            const DigitMask left = static_cast<DigitMask>(candidates[cell] & ~maskOf(digit));
            std::array<std::uint16_t, 9> parents{};
            if (!m_nishio && bitCount(left) == 1) {
                int count = 0;
                parents[count++] = static_cast<std::uint16_t>(state);
                for (DigitMask gone = static_cast<DigitMask>(m_grid.candidates(cell) & ~candidates[cell]);
                     gone; gone = static_cast<DigitMask>(gone & (gone - 1)))
                    parents[count++] = static_cast<std::uint16_t>(
                        stateOf(nodeOf(cell, std::countr_zero(gone) + 1), false));
                if (!reach(stateOf(nodeOf(cell, std::countr_zero(left) + 1), true), parents.data(), count))
                    return;
            }
            const std::array<int, 3> units{rowUnit(cell), columnUnit(cell), boxUnit(cell)};
            const std::array<int, 3> indexes{indexInRow(cell), indexInColumn(cell), indexInBox(cell)};
            for (int u = 0; u < 3; ++u) {
                const int unit = units[u];
                const auto &unitCells = geometry().unitCells[unit];
                const std::uint16_t rest
                    = static_cast<std::uint16_t>(places[unit][digit - 1] & ~(1u << indexes[u]));
                if (bitCount(rest) != 1)
                    continue;
                int count = 0;
                parents[count++] = static_cast<std::uint16_t>(state);
                for (std::uint16_t gone
                     = static_cast<std::uint16_t>(m_places[unit][digit - 1] & ~places[unit][digit - 1]);
                     gone; gone = static_cast<std::uint16_t>(gone & (gone - 1)))
                    parents[count++] = static_cast<std::uint16_t>(
                        stateOf(nodeOf(unitCells[std::countr_zero(gone)], digit), false));
                if (!reach(stateOf(nodeOf(unitCells[std::countr_zero(rest)], digit), true), parents.data(),
                        count))
                    return;
            }
            candidates[cell] = static_cast<DigitMask>(candidates[cell] & ~maskOf(digit));
            for (int u = 0; u < 3; ++u)
                places[units[u]][digit - 1]
                    = static_cast<std::uint16_t>(places[units[u]][digit - 1] & ~(1u << indexes[u]));
        }
    }

    // The number of candidates that lead to state in p, state included.
    int ancestors(const Propagation &p, int state)
    {
        ++m_epoch;
        int count = 0;
        int top = 0;
        m_stack[top++] = static_cast<std::uint16_t>(state);
        m_seen[state] = m_epoch;
        while (top > 0) {
            const int s = m_stack[--top];
            ++count;
            for (int i = 0; i < p.parentCount[s]; ++i) {
                const int parent = p.parents[p.parentBegin[s] + i];
                if (m_seen[parent] != m_epoch) {
                    m_seen[parent] = m_epoch;
                    m_stack[top++] = static_cast<std::uint16_t>(parent);
                }
            }
        }
        return count;
    }

    struct Branch
    {
        const Propagation *propagation;
        int state;
    };

    void offer(Technique technique, const Branch *branches, int count, int conclusion)
    {
        int complexity = 0;
        for (int i = 0; i < count; ++i)
            complexity += ancestors(*branches[i].propagation, branches[i].state);
        const int rating = (m_nishio ? 75 : 85) + chainLengthTenths(complexity - 2);
        if (rating > m_bestRating || (rating == m_bestRating && complexity >= m_bestComplexity))
            return;
        m_bestRating = rating;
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
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                step.chain += "; ";
            appendBranch(step, *branches[i].propagation, branches[i].state);
        }
        m_best = std::move(step);
    }

    // The first way back from state to the assumption.
    void appendBranch(Step &step, const Propagation &p, int state) const
    {
        std::array<std::uint16_t, StateCount> path;
        int length = 0;
        for (int s = state;; s = p.parents[p.parentBegin[s]]) {
            path[length++] = static_cast<std::uint16_t>(s);
            if (p.parentCount[s] == 0 || length == StateCount)
                break;
        }
        appendStatePath(step, path.data(), length);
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
                offer(m_nishio ? Technique::NishioForcingChain : Technique::DynamicForcingChain, branches, 2,
                    stateOf(node, !on));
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
            const Propagation &scan = on.reachedStates.size() < off.reachedStates.size() ? on : off;
            for (const int state : scan.reachedStates) {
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
        const Propagation *scan = &of(nodes[0], true);
        for (int i = 1; i < count; ++i) {
            if (of(nodes[i], true).reachedStates.size() < scan->reachedStates.size())
                scan = &of(nodes[i], true);
        }
        for (const int state : scan->reachedStates) {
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

    void units()
    {
        for (int unit = 0; unit < 27; ++unit) {
            for (int digit = 1; digit <= 9; ++digit) {
                const std::uint16_t places = m_places[unit][digit - 1];
                if (bitCount(places) < 2)
                    continue;
                std::array<int, 9> nodes{};
                int count = 0;
                for (std::uint16_t rest = places; rest; rest = static_cast<std::uint16_t>(rest & (rest - 1)))
                    nodes[count++] = nodeOf(geometry().unitCells[unit][std::countr_zero(rest)], digit);
                combine(Technique::DynamicForcingChain, nodes, count);
            }
        }
    }

    const CandidateGrid &m_grid;
    // Nishio: one digit at a time, no cell's other digits, contradictions only.
    bool m_nishio;
    Propagation *m_propagations = nullptr;
    std::array<std::array<std::uint16_t, 9>, 27> m_places{};
    std::array<std::uint16_t, StateCount> m_onQueue{};
    std::array<std::uint16_t, StateCount> m_offQueue{};
    std::array<std::uint32_t, StateCount> m_seen{};
    std::array<std::uint16_t, StateCount> m_stack{};
    std::uint32_t m_epoch = 0;
    int m_bestRating = INT_MAX;
    int m_bestComplexity = INT_MAX;
    std::optional<Step> m_best;
};

} // namespace

std::optional<Step> findDynamicForcingChain(const CandidateGrid &grid)
{
    return DynamicSearch(grid, false).run();
}

std::optional<Step> findNishioForcingChain(const CandidateGrid &grid)
{
    return DynamicSearch(grid, true).run();
}
