#include "analysis/Chains.h"

#include "analysis/LinkGraph.h"
#include "analysis/StepText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr int StateCount = 729 * 2;

constexpr int StateOf(int node, bool on)
{
    return node * 2 + (on ? 1 : 0);
}

// The longest chains searched for: past 64 candidates a chain rates no better
// than the forcing chains that find the same.
constexpr int MaxChainLength = 64;

// The chain found by a search: its candidates in order, and what it does.
struct FoundChain
{
    std::array<std::uint16_t, StateCount> nodes{};
    int nodeCount = 0;
    bool placement = false;
    std::array<std::uint16_t, 32> eliminations{};
    int eliminationCount = 0;
};

// Breadth-first search from each candidate assumed false: a state is a
// candidate and whether the assumption makes it true or false. From a false
// candidate a strong link makes its partner true; from a true candidate weak
// links make their partners false.
class ChainSearch
{
public:
    explicit ChainSearch(const LinkGraph &graph) : m_graph(graph) { }

    // Any chain of at most maxLength candidates; the search stops at the
    // first one.
    bool find(int maxLength, FoundChain &found)
    {
        for (int start = 0; start < 729; ++start) {
            if (m_graph.strongCount(start) > 0 && searchFrom(start, maxLength, found))
                return true;
        }
        return false;
    }

private:
    bool searchFrom(int start, int maxLength, FoundChain &found)
    {
        std::memset(m_depth.data(), 0, m_depth.size());
        int head = 0;
        int tail = 0;
        const int first = StateOf(start, false);
        m_depth[first] = 1;
        m_parent[first] = -1;
        m_queue[tail++] = static_cast<std::uint16_t>(first);
        // A placement does not count the start twice.
        const int maxDepth = maxLength + 2;
        while (head < tail) {
            const int state = m_queue[head++];
            const int node = state >> 1;
            const int depth = m_depth[state];
            if (depth + 1 > maxDepth)
                continue;
            if ((state & 1) == 0) {
                for (int i = 0; i < m_graph.strongCount(node); ++i) {
                    const int next = StateOf(m_graph.strongPartner(node, i), true);
                    if (m_depth[next] != 0)
                        continue;
                    m_depth[next] = static_cast<std::uint8_t>(depth + 1);
                    m_parent[next] = static_cast<std::int16_t>(state);
                    if (conclude(start, next, maxLength, found))
                        return true;
                    m_queue[tail++] = static_cast<std::uint16_t>(next);
                }
            } else {
                m_graph.forEachWeak(node, [&](int other) {
                    const int next = StateOf(other, false);
                    if (m_depth[next] != 0)
                        return;
                    m_depth[next] = static_cast<std::uint8_t>(depth + 1);
                    m_parent[next] = static_cast<std::int16_t>(state);
                    m_queue[tail++] = static_cast<std::uint16_t>(next);
                });
            }
        }
        return false;
    }

    // The chain from start to the true candidate of state: does it place or
    // eliminate anything?
    bool conclude(int start, int state, int maxLength, FoundChain &found)
    {
        const int end = state >> 1;
        const int depth = m_depth[state];
        if (end == start) {
            if (depth - 2 > maxLength)
                return false;
            found.placement = true;
        } else {
            if (depth > maxLength)
                return false;
            found.eliminationCount = 0;
            m_graph.forEachWeak(start, [&](int other) {
                if (m_graph.weaklyLinked(other, end)
                    && found.eliminationCount < static_cast<int>(found.eliminations.size()))
                    found.eliminations[found.eliminationCount++] = static_cast<std::uint16_t>(other);
            });
            if (found.eliminationCount == 0)
                return false;
            found.placement = false;
        }
        found.nodeCount = depth;
        for (int s = state, i = depth - 1; s >= 0; s = m_parent[s], --i)
            found.nodes[i] = static_cast<std::uint16_t>(s >> 1);
        return true;
    }

    const LinkGraph &m_graph;
    std::array<std::uint8_t, StateCount> m_depth{};
    std::array<std::int16_t, StateCount> m_parent{};
    std::array<std::uint16_t, StateCount> m_queue{};
};

// "(4)r2c5=r2c8-(4)r7c8=r7c1": each strong link with its digit, or its two
// digits where it joins the digits of one cell.
std::string EurekaText(const FoundChain &chain)
{
    std::string text;
    for (int i = 0; i + 1 < chain.nodeCount; i += 2) {
        const int a = chain.nodes[i];
        const int b = chain.nodes[i + 1];
        if (i > 0)
            text += '-';
        text += '(';
        text += static_cast<char>('0' + DigitOfNode(a));
        if (LinkGraph::isCellLink(a, b)) {
            text += '=';
            text += static_cast<char>('0' + DigitOfNode(b));
            text += ')';
            text += CellName(CellOfNode(a));
        } else {
            text += ')';
            text += CellName(CellOfNode(a));
            text += '=';
            text += CellName(CellOfNode(b));
        }
    }
    return text;
}

Step StepOf(const FoundChain &chain, Technique technique, int tenths)
{
    Step step;
    step.technique = technique;
    step.rating = tenths;
    const int length = chain.placement ? chain.nodeCount - 2 : chain.nodeCount;
    step.rating += ChainLengthTenths(length);
    if (chain.placement) {
        const int node = chain.nodes[0];
        step.placements.push_back(
            {static_cast<std::uint8_t>(CellOfNode(node)), static_cast<std::uint8_t>(DigitOfNode(node))});
    }
    for (int i = 0; i < chain.eliminationCount && !chain.placement; ++i) {
        const int node = chain.eliminations[i];
        step.eliminations.push_back(
            {static_cast<std::uint8_t>(CellOfNode(node)), static_cast<std::uint8_t>(DigitOfNode(node))});
    }
    for (int i = 0; i < chain.nodeCount; ++i) {
        const auto cell = static_cast<std::uint8_t>(CellOfNode(chain.nodes[i]));
        if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
            step.cells.push_back(cell);
        step.digits = static_cast<DigitMask>(step.digits | MaskOf(DigitOfNode(chain.nodes[i])));
    }
    step.chain = EurekaText(chain);
    return step;
}

// The shortest chain, searched for by lengths that rate alike: first all of
// at most 4 candidates, then at most 6, 8, 12 and so on.
std::optional<Step> ShortestChain(
    const CandidateGrid &grid, std::uint8_t kinds, Technique technique, int tenths)
{
    const LinkGraph graph(grid, kinds);
    ChainSearch search(graph);
    FoundChain found;
    for (int length = 4; length <= MaxChainLength; ++length) {
        // Only the longest length of each rating: a search finds all shorter.
        if (ChainLengthTenths(length + 1) == ChainLengthTenths(length))
            continue;
        if (search.find(length, found))
            return StepOf(found, technique, tenths);
    }
    return std::nullopt;
}

} // namespace

std::optional<Step> FindXChain(const CandidateGrid &grid)
{
    return ShortestChain(grid, LinkGraph::UnitLinks, Technique::XChain, 66);
}

std::optional<Step> FindXYChain(const CandidateGrid &grid)
{
    return ShortestChain(grid, LinkGraph::CellLinks, Technique::XYChain, 70);
}

std::optional<Step> FindAlternatingInferenceChain(const CandidateGrid &grid)
{
    return ShortestChain(grid, LinkGraph::AllLinks, Technique::AlternatingInferenceChain, 70);
}
