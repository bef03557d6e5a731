#include "analysis/ForcingChains.h"

#include "analysis/LinkGraph.h"
#include "analysis/StepText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int StateCount = 729 * 2;

// What assuming one candidate true leads to: for every candidate true or
// false, how many candidates the shortest way there takes (0 where it does not
// lead), and the way back.
struct Consequences
{
    std::array<std::uint8_t, StateCount> depth{};
    std::array<std::int16_t, StateCount> parent{};
    // The states reached, in the order reached.
    std::array<std::uint16_t, StateCount> reached{};
    int reachedCount = 0;
    bool done = false;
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
    explicit ForcingSearch(const CandidateGrid &grid) : m_graph(grid, LinkGraph::AllLinks)
    {
        // Cell and unit forcing chains follow the same assumptions on the
        // same grid, one after the other: what the first followed is kept.
        static thread_local std::vector<Consequences> storage(729);
        static thread_local std::array<DigitMask, 81> followedOn{};
        m_consequences = storage.data();
        std::array<DigitMask, 81> candidates{};
        for (int cell = 0; cell < 81; ++cell)
            candidates[cell] = grid.candidates(cell);
        if (candidates != followedOn) {
            followedOn = candidates;
            for (int node = 0; node < 729; ++node)
                m_consequences[node].done = false;
        }
    }

    // Keeps the best conclusions of the branches, with technique.
    void offer(const Branches &branches, Technique technique)
    {
        int fewest = 0;
        for (int i = 0; i < branches.count; ++i) {
            follow(branches.nodes[i]);
            if (m_consequences[branches.nodes[i]].reachedCount
                < m_consequences[branches.nodes[fewest]].reachedCount)
                fewest = i;
        }
        const Consequences &scan = m_consequences[branches.nodes[fewest]];
        for (int r = 0; r < scan.reachedCount; ++r) {
            const int state = scan.reached[r];
            int total = 0;
            for (int i = 0; i < branches.count && total >= 0; ++i) {
                const int depth = m_consequences[branches.nodes[i]].depth[state];
                total = depth == 0 ? -1 : total + depth;
            }
            if (total < 0)
                continue;
            const int rating = 80 + chainLengthTenths(total - 2);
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

    const LinkGraph &graph() const { return m_graph; }

private:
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
    // partners false, a false one makes its strong partners true.
    void follow(int start)
    {
        Consequences &c = m_consequences[start];
        if (c.done)
            return;
        c.done = true;
        std::memset(c.depth.data(), 0, c.depth.size());
        auto &queue = c.reached;
        int head = 0;
        int tail = 0;
        const int first = start * 2 + 1;
        c.depth[first] = 1;
        c.parent[first] = -1;
        queue[tail++] = static_cast<std::uint16_t>(first);
        while (head < tail) {
            const int state = queue[head++];
            const int node = state >> 1;
            const int depth = c.depth[state];
            // A longer way rates no better than a guess.
            if (depth >= 250)
                continue;
            auto reach = [&](int next) {
                if (c.depth[next] != 0)
                    return;
                c.depth[next] = static_cast<std::uint8_t>(depth + 1);
                c.parent[next] = static_cast<std::int16_t>(state);
                queue[tail++] = static_cast<std::uint16_t>(next);
            };
            if (state & 1) {
                m_graph.forEachWeak(node, [&](int other) { reach(other * 2); });
            } else {
                for (int i = 0; i < m_graph.strongCount(node); ++i)
                    reach(m_graph.strongPartner(node, i) * 2 + 1);
            }
        }
        c.reachedCount = tail;
    }

    void appendBranch(Step &step, int start, int target) const
    {
        const Consequences &c = m_consequences[start];
        std::array<std::uint16_t, StateCount> path;
        int length = 0;
        for (int s = target; s >= 0; s = c.parent[s])
            path[length++] = static_cast<std::uint16_t>(s);
        appendStatePath(step, path.data(), length);
    }

    LinkGraph m_graph;
    Consequences *m_consequences = nullptr;
    int m_bestRating = INT_MAX;
    Technique m_bestTechnique = Technique::CellForcingChain;
    Branches m_best;
    std::array<std::uint16_t, 64> m_conclusions{};
    int m_conclusionCount = 0;
};

} // namespace

std::optional<Step> findCellForcingChain(const CandidateGrid &grid)
{
    ForcingSearch search(grid);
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

std::optional<Step> findUnitForcingChain(const CandidateGrid &grid)
{
    ForcingSearch search(grid);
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
