#include "analysis/Chains.h"

#include "analysis/LinkGraph.h"
#include "analysis/StepText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

namespace {

// The longest chains searched for: past 64 candidates a chain rates no better
// than the forcing chains that find the same.
constexpr int MaxChainLength = 64;

// The chain found by a search: its candidates in order, and what it does.
struct FoundChain
{
    std::array<std::uint16_t, MaxChainLength + 3> nodes{};
    int nodeCount = 0;
    bool placement = false;
    // A continuous loop: the last candidate's strong link closes on the first.
    bool loop = false;
    std::array<std::uint16_t, 32> eliminations{};
    int eliminationCount = 0;
};

// A set of candidates: for each digit a plane of 81 cells, in two words.
// Left uninitialized unless value-initialized (CandidateSet set{}): the
// chain search clears only the words it works on.
struct CandidateSet
{
    std::array<std::uint64_t, 18> words;

    static int wordOf(int node) { return (digitOfNode(node) - 1) * 2 + cellOfNode(node) / 64; }
    static std::uint64_t bitOf(int node) { return std::uint64_t{1} << (cellOfNode(node) % 64); }

    bool has(int node) const { return (words[wordOf(node)] & bitOf(node)) != 0; }
    void add(int node) { words[wordOf(node)] |= bitOf(node); }
    bool empty() const
    {
        std::uint64_t any = 0;
        for (const std::uint64_t word : words)
            any |= word;
        return any == 0;
    }
};

template <typename Visit>
void forEachNode(const CandidateSet &set, Visit &&visit, int first = 0, int last = 18)
{
    for (int w = first; w < last; ++w) {
        for (std::uint64_t bits = set.words[w]; bits; bits &= bits - 1)
            visit(nodeOf((w & 1) * 64 + std::countr_zero(bits), w / 2 + 1));
    }
}

// The peers of each cell, as 81 bits in two words.
constexpr auto PeerBits = [] {
    std::array<std::array<std::uint64_t, 2>, 81> bits{};
    for (int cell = 0; cell < 81; ++cell) {
        for (int other = 0; other < 81; ++other) {
            if (seesEachOther(cell, other))
                bits[cell][other / 64] |= std::uint64_t{1} << (other % 64);
        }
    }
    return bits;
}();

// Breadth-first search from each candidate assumed false, a layer at a time:
// from the false candidates of a layer strong links make their partners
// true, and from the true ones weak links make their partners false.
//
// A search starts thousands of times per puzzle and most end after a layer
// or two, so it works in place on its own sets and only on the words of the
// digits it can reach (see focus): the other words of those sets hold
// whatever an earlier search left there.
class ChainSearch
{
public:
    ChainSearch(const LinkGraph &graph, bool firstLoopsOnly)
        : m_graph(graph)
        , m_cellLinks((graph.kinds() & LinkGraph::CellLinks) != 0)
        , m_firstOnly(firstLoopsOnly)
    {
        // Candidates with more strong links first: they tend to start short
        // chains, which bound the search from the others. A candidate has at
        // most four, one in its cell and one in each of its units.
        std::array<int, 5> withLinks{};
        for (int cell = 0; cell < 81; ++cell) {
            for (DigitMask rest = graph.grid().candidates(cell); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int node = nodeOf(cell, std::countr_zero(rest) + 1);
                m_candidates.add(node);
                ++withLinks[graph.strongCount(node)];
            }
        }
        std::array<int, 5> next{};
        for (int links = 3; links > 0; --links)
            next[links] = next[links + 1] + withLinks[links + 1];
        m_startCount = next[1] + withLinks[1];
        for (int cell = 0; cell < 81; ++cell) {
            for (DigitMask rest = graph.grid().candidates(cell); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int node = nodeOf(cell, std::countr_zero(rest) + 1);
                const int links = graph.strongCount(node);
                if (links > 0) {
                    m_linked.add(node);
                    m_starts[next[links]++] = static_cast<std::uint16_t>(node);
                }
            }
        }
    }

    // The shortest chain of at most maxLength candidates, or rather one of
    // those that rate as the shortest does: each start is searched only for
    // chains that rate below the best found so far.
    bool find(int maxLength, FoundChain &found)
    {
        bool any = false;
        FoundChain candidate;
        for (int i = 0; i < m_startCount && maxLength >= 0; ++i) {
            if (!searchFrom(m_starts[i], maxLength, candidate))
                continue;
            found = candidate;
            any = true;
            const int length = found.placement ? found.nodeCount - 2 : found.nodeCount;
            // The longest length that still rates lower.
            maxLength = length;
            while (maxLength >= 0 && chainLengthTenths(maxLength) == chainLengthTenths(length))
                --maxLength;
        }
        return any;
    }

    // Whether there is a chain of at most maxLength candidates at all.
    bool findAny(int maxLength)
    {
        FoundChain candidate;
        for (int i = 0; i < m_startCount; ++i) {
            if (searchFrom(m_starts[i], maxLength, candidate))
                return true;
        }
        return false;
    }

    // The shortest continuous loop of at most maxLength + 2 candidates that
    // eliminates something, searched for as find searches for chains.
    bool findLoop(int maxLength, FoundChain &found)
    {
        bool any = false;
        FoundChain candidate;
        for (int i = 0; i < m_startCount && maxLength >= 0; ++i) {
            if (!loopFrom(m_starts[i], maxLength, candidate))
                continue;
            found = candidate;
            any = true;
            const int length = found.nodeCount - 2;
            maxLength = length;
            while (maxLength >= 0 && chainLengthTenths(maxLength) == chainLengthTenths(length))
                --maxLength;
        }
        return any;
    }

private:
    // Without cell links a chain keeps to the digit of its start: the sets
    // are worked on in that digit's words only.
    void focus(int start)
    {
        m_first = m_cellLinks ? 0 : (digitOfNode(start) - 1) * 2;
        m_last = m_cellLinks ? 18 : m_first + 2;
    }

    template <typename Visit> void forEachIn(const CandidateSet &set, Visit &&visit) const
    {
        forEachNode(set, visit, m_first, m_last);
    }

    void clear(CandidateSet &set) const
    {
        for (int i = m_first; i < m_last; ++i)
            set.words[i] = 0;
    }

    bool isEmpty(const CandidateSet &set) const
    {
        std::uint64_t any = 0;
        for (int i = m_first; i < m_last; ++i)
            any |= set.words[i];
        return any == 0;
    }

    bool meet(const CandidateSet &a, const CandidateSet &b) const
    {
        std::uint64_t any = 0;
        for (int i = m_first; i < m_last; ++i)
            any |= a.words[i] & b.words[i];
        return any != 0;
    }

    // The candidates weakly linked to any of set, into result.
    void weakOf(const CandidateSet &set, CandidateSet &result) const
    {
        std::array<std::uint64_t, 2> inAny{};
        std::array<std::uint64_t, 2> inTwo{};
        for (int d = m_first / 2; d < m_last / 2; ++d) {
            if ((set.words[d * 2] | set.words[d * 2 + 1]) == 0) {
                result.words[d * 2] = 0;
                result.words[d * 2 + 1] = 0;
                continue;
            }
            std::array<std::uint64_t, 2> seen{};
            for (int w = 0; w < 2; ++w) {
                const std::uint64_t members = set.words[d * 2 + w];
                inTwo[w] |= inAny[w] & members;
                inAny[w] |= members;
                for (std::uint64_t bits = members; bits; bits &= bits - 1) {
                    const auto &peers = PeerBits[w * 64 + std::countr_zero(bits)];
                    seen[0] |= peers[0];
                    seen[1] |= peers[1];
                }
            }
            result.words[d * 2] = seen[0] & m_candidates.words[d * 2];
            result.words[d * 2 + 1] = seen[1] & m_candidates.words[d * 2 + 1];
        }
        if (m_cellLinks) {
            // The other digits of every cell that holds a member.
            for (int w = 0; w < 2; ++w) {
                if (inAny[w] == 0)
                    continue;
                for (int d = 0; d < 9; ++d) {
                    const std::uint64_t members = set.words[d * 2 + w];
                    const std::uint64_t others = (inAny[w] & ~members) | (inTwo[w] & members);
                    result.words[d * 2 + w] |= others & m_candidates.words[d * 2 + w];
                }
            }
        }
    }

    // Whether node is weakly linked to any candidate of set: weakOf(node)
    // meets set, without building weakOf(node).
    bool weakToAny(int node, const CandidateSet &set) const
    {
        const int cell = cellOfNode(node);
        const int digit = digitOfNode(node);
        const auto &peers = PeerBits[cell];
        const int word = (digit - 1) * 2;
        if ((peers[0] & set.words[word]) != 0 || (peers[1] & set.words[word + 1]) != 0)
            return true;
        if (!m_cellLinks)
            return false;
        const std::uint64_t cellBit = std::uint64_t{1} << (cell % 64);
        for (int d = 0; d < 9; ++d) {
            if (d != digit - 1 && (set.words[d * 2 + cell / 64] & cellBit) != 0)
                return true;
        }
        return false;
    }

    // The strong partners of layer's candidates that visited lacks, into
    // next; they are added to visited.
    void strongStep(const CandidateSet &layer, CandidateSet &visited, CandidateSet &next) const
    {
        clear(next);
        forEachIn(layer, [&](int node) {
            for (int i = 0; i < m_graph.strongCount(node); ++i)
                next.add(m_graph.strongPartner(node, i));
        });
        for (int i = m_first; i < m_last; ++i) {
            next.words[i] &= ~visited.words[i];
            visited.words[i] |= next.words[i];
        }
    }

    // The candidates weakly linked to node, as a whole set.
    CandidateSet weakOf(int node) const
    {
        CandidateSet single{};
        single.add(node);
        CandidateSet result{};
        weakOf(single, result);
        return result;
    }

    // Into off, the candidates of next that visitedOff lacks and that can
    // lead on by a strong link; they are added to visitedOff. Whether off is
    // empty.
    bool nextOff(const CandidateSet &next, CandidateSet &off)
    {
        std::uint64_t any = 0;
        for (int i = m_first; i < m_last; ++i) {
            off.words[i] = next.words[i] & ~m_visitedOff.words[i] & m_linked.words[i];
            m_visitedOff.words[i] |= off.words[i];
            any |= off.words[i];
        }
        return any == 0;
    }

    bool searchFrom(int start, int maxLength, FoundChain &found)
    {
        focus(start);
        clear(m_visitedOff);
        clear(m_visitedOn);
        m_visitedOff.add(start);
        clear(m_layers[0]);
        m_layers[0].add(start);
        // Layer i holds the candidates i + 1 links from the start; the odd
        // ones true. A placement does not count the start twice.
        for (int depth = 1; depth + 1 <= maxLength + 2; depth += 2) {
            CandidateSet &on = m_layers[depth];
            strongStep(m_layers[depth - 1], m_visitedOn, on);
            if (isEmpty(on))
                return false;
            const int onDepth = depth + 1;
            if (on.has(start) && onDepth - 2 <= maxLength) {
                found.placement = true;
                found.loop = false;
                found.eliminationCount = 0;
                trace(start, onDepth, found);
                return true;
            }
            weakOf(on, m_next);
            // The start's weak links meet those of this layer: a chain may
            // end here.
            if (onDepth <= maxLength && weakToAny(start, m_next) && conclude(on, start, onDepth, found))
                return true;
            if (nextOff(m_next, m_layers[depth + 1]))
                return false;
        }
        return false;
    }

    // The shortest loop from start assumed true back to it: in a loop each
    // link has exactly one true end, so a candidate weakly linked to both ends
    // of any link goes.
    bool loopFrom(int start, int maxLength, FoundChain &found)
    {
        focus(start);
        // With m_firstOnly each loop is searched for from its first candidate
        // in the order of the set's words and bits only: the candidates
        // before the start count as visited. Faster, it finds fewer loops,
        // as each search stops at the shortest loop through its start.
        clear(m_visitedOff);
        if (m_firstOnly) {
            const int startWord = CandidateSet::wordOf(start);
            for (int w = 0; w < startWord; ++w)
                m_visitedOff.words[w] = ~std::uint64_t{0};
            m_visitedOff.words[startWord] = CandidateSet::bitOf(start) - 1;
        }
        m_visitedOff.add(start);
        for (int i = m_first; i < m_last; ++i)
            m_visitedOn.words[i] = m_visitedOff.words[i];
        CandidateSet closers{};
        for (int i = 0; i < m_graph.strongCount(start); ++i) {
            if (!m_visitedOn.has(m_graph.strongPartner(start, i)))
                closers.add(m_graph.strongPartner(start, i));
        }
        if (closers.empty())
            return false;
        clear(m_layers[0]);
        m_layers[0].add(start);
        for (int depth = 1; depth - 1 <= maxLength; depth += 2) {
            weakOf(m_layers[depth - 1], m_next);
            // A weak link from this true layer to a strong partner of the
            // start closes a loop of depth + 1 candidates.
            if (depth >= 3 && meet(m_next, closers) && closeLoop(depth, closers, found))
                return true;
            if (nextOff(m_next, m_layers[depth]))
                return false;
            CandidateSet &on = m_layers[depth + 1];
            strongStep(m_layers[depth], m_visitedOn, on);
            if (isEmpty(on))
                return false;
        }
        return false;
    }

    bool closeLoop(int depth, const CandidateSet &closers, FoundChain &found)
    {
        bool closed = false;
        forEachIn(m_layers[depth - 1], [&](int end) {
            if (closed)
                return;
            forEachIn(closers, [&](int closer) {
                if (!closed && m_graph.weaklyLinked(end, closer))
                    closed = tryLoop(end, closer, depth, found);
            });
        });
        return closed;
    }

    // Calls visit for every candidate weakly linked to both a and b, two
    // linked candidates, in the order of a set's words: the other digits of
    // their cell, or the digit's candidates that see both their cells.
    template <typename Visit> void forEachWeakToBoth(int a, int b, Visit &&visit) const
    {
        const int cell = cellOfNode(a);
        if (cell == cellOfNode(b)) {
            if (!m_cellLinks)
                return;
            DigitMask others = static_cast<DigitMask>(
                m_graph.grid().candidates(cell) & ~maskOf(digitOfNode(a)) & ~maskOf(digitOfNode(b)));
            for (; others; others = static_cast<DigitMask>(others & (others - 1)))
                visit(nodeOf(cell, std::countr_zero(others) + 1));
            return;
        }
        const int digit = digitOfNode(a);
        if (digit != digitOfNode(b))
            return;
        const int other = cellOfNode(b);
        for (int w = 0; w < 2; ++w) {
            for (std::uint64_t bits
                 = PeerBits[cell][w] & PeerBits[other][w] & m_candidates.words[(digit - 1) * 2 + w];
                 bits; bits &= bits - 1)
                visit(nodeOf(w * 64 + std::countr_zero(bits), digit));
        }
    }

    // The loop from the start to end, depth candidates, then closer.
    bool tryLoop(int end, int closer, int depth, FoundChain &found)
    {
        FoundChain loop;
        trace(end, depth, loop, true);
        loop.nodes[depth] = static_cast<std::uint16_t>(closer);
        loop.nodeCount = depth + 1;
        CandidateSet members{};
        for (int i = 0; i < loop.nodeCount; ++i) {
            if (members.has(loop.nodes[i]))
                return false;
            members.add(loop.nodes[i]);
        }
        found.eliminationCount = 0;
        CandidateSet taken{};
        for (int i = 0; i < loop.nodeCount; ++i) {
            forEachWeakToBoth(loop.nodes[i], loop.nodes[(i + 1) % loop.nodeCount], [&](int node) {
                if (members.has(node) || taken.has(node))
                    return;
                taken.add(node);
                if (found.eliminationCount < static_cast<int>(found.eliminations.size()))
                    found.eliminations[found.eliminationCount++] = static_cast<std::uint16_t>(node);
            });
        }
        if (found.eliminationCount == 0)
            return false;
        // Written from the first strong link: the second candidate on.
        found.nodeCount = loop.nodeCount;
        for (int i = 0; i < loop.nodeCount; ++i)
            found.nodes[i] = loop.nodes[(i + 1) % loop.nodeCount];
        found.placement = false;
        found.loop = true;
        return true;
    }

    // The first true candidate of on whose weak links meet those of the
    // start: the chain ends there and takes what both see.
    bool conclude(const CandidateSet &on, int start, int depth, FoundChain &found)
    {
        const CandidateSet targets = weakOf(start);
        int end = -1;
        forEachIn(on, [&](int node) {
            if (end < 0 && weakToAny(node, targets))
                end = node;
        });
        if (end < 0)
            return false;
        const CandidateSet seen = weakOf(end);
        found.placement = false;
        found.loop = false;
        found.eliminationCount = 0;
        forEachIn(targets, [&](int node) {
            if (seen.has(node) && found.eliminationCount < static_cast<int>(found.eliminations.size()))
                found.eliminations[found.eliminationCount++] = static_cast<std::uint16_t>(node);
        });
        trace(end, depth, found);
        return true;
    }

    // The way back from end, depth candidates from the start, layer by layer.
    void trace(int end, int depth, FoundChain &found, bool startOn = false) const
    {
        found.nodeCount = depth;
        found.nodes[depth - 1] = static_cast<std::uint16_t>(end);
        for (int i = depth - 1; i > 0; --i) {
            const int node = found.nodes[i];
            // Layer i - 1 false leads by a strong link to a true candidate of
            // layer i, true by a weak link to a false one.
            const bool onStep = ((i % 2) == 1) != startOn;
            int previous = -1;
            forEachIn(m_layers[i - 1], [&](int candidate) {
                if (previous >= 0)
                    return;
                if (onStep) {
                    for (int k = 0; k < m_graph.strongCount(candidate); ++k) {
                        if (m_graph.strongPartner(candidate, k) == node)
                            previous = candidate;
                    }
                } else if (m_graph.weaklyLinked(candidate, node)) {
                    previous = candidate;
                }
            });
            found.nodes[i - 1] = static_cast<std::uint16_t>(previous);
        }
    }

    const LinkGraph &m_graph;
    bool m_cellLinks;
    bool m_firstOnly;
    int m_first = 0;
    int m_last = 18;
    CandidateSet m_candidates{};
    // The candidates with a strong link: only they lead on from a false one.
    CandidateSet m_linked{};
    // A search's own sets, cleared where it works by each search.
    CandidateSet m_visitedOff;
    CandidateSet m_visitedOn;
    CandidateSet m_next;
    std::array<CandidateSet, MaxChainLength + 3> m_layers;
    std::array<std::uint16_t, 729> m_starts{};
    int m_startCount = 0;
};

// "(4)r2c5=r2c8-(4)r7c8=r7c1": each strong link with its digit, or its two
// digits where it joins the digits of one cell.
std::string eurekaText(const FoundChain &chain)
{
    std::string text;
    for (int i = 0; i + 1 < chain.nodeCount; i += 2) {
        const int a = chain.nodes[i];
        const int b = chain.nodes[i + 1];
        if (i > 0)
            text += '-';
        text += '(';
        text += static_cast<char>('0' + digitOfNode(a));
        if (LinkGraph::isCellLink(a, b)) {
            text += '=';
            text += static_cast<char>('0' + digitOfNode(b));
            text += ')';
            text += cellName(cellOfNode(a));
        } else {
            text += ')';
            text += cellName(cellOfNode(a));
            text += '=';
            text += cellName(cellOfNode(b));
        }
    }
    if (chain.loop) {
        const int first = chain.nodes[0];
        text += "-(";
        text += static_cast<char>('0' + digitOfNode(first));
        text += ')';
        text += cellName(cellOfNode(first));
    }
    return text;
}

Step stepOf(const FoundChain &chain, Technique technique, int tenths)
{
    Step step;
    step.technique = technique;
    step.rating = tenths;
    const int length = chain.placement || chain.loop ? chain.nodeCount - 2 : chain.nodeCount;
    step.rating += chainLengthTenths(length);
    if (chain.placement) {
        const int node = chain.nodes[0];
        step.placements.push_back(
            {static_cast<std::uint8_t>(cellOfNode(node)), static_cast<std::uint8_t>(digitOfNode(node))});
    }
    for (int i = 0; i < chain.eliminationCount && !chain.placement; ++i) {
        const int node = chain.eliminations[i];
        step.eliminations.push_back(
            {static_cast<std::uint8_t>(cellOfNode(node)), static_cast<std::uint8_t>(digitOfNode(node))});
    }
    for (int i = 0; i < chain.nodeCount; ++i) {
        const auto cell = static_cast<std::uint8_t>(cellOfNode(chain.nodes[i]));
        if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
            step.cells.push_back(cell);
        step.digits = static_cast<DigitMask>(step.digits | maskOf(digitOfNode(chain.nodes[i])));
    }
    step.chain = eurekaText(chain);
    return step;
}

// The longest chain length, at most MaxChainLength, whose rating from tenths
// stays below ratedBelow; -1 when none does.
int longestRatedBelow(int tenths, int ratedBelow)
{
    int length = MaxChainLength;
    while (length >= 0 && tenths + chainLengthTenths(length) >= ratedBelow)
        --length;
    return length;
}

// The chain or continuous loop that rates lowest, if it rates below
// ratedBelow; loops are rated from loopTenths, with two candidates fewer
// counted.
//
// Each search gives, from each start, the shortest chain or loop there is, if
// it is short enough: a bound only drops starts, so the bounded searches find
// exactly what the unbounded ones would where that rates below the bound.
std::optional<Step> shortestChain(const CandidateGrid &grid, std::uint8_t kinds, Technique technique,
    int tenths, int loopTenths, int ratedBelow)
{
    const LinkGraph graph(grid, kinds);
    // Loops of both kinds of link rate at best a tenth below the chains
    // they contain, and the graph of all links is large: the faster loop
    // search serves there.
    ChainSearch search(graph, kinds == LinkGraph::AllLinks);
    FoundChain chain;
    const int chainBound = longestRatedBelow(tenths, ratedBelow);
    if (chainBound >= 0 && search.find(chainBound, chain)) {
        const int length = chain.placement ? chain.nodeCount - 2 : chain.nodeCount;
        // Loops, which are rare, only where they would rate lower.
        const int loopBound = longestRatedBelow(loopTenths, tenths + chainLengthTenths(length));
        FoundChain loop;
        if (loopBound >= 0 && search.findLoop(loopBound, loop))
            return stepOf(loop, technique, loopTenths);
        return stepOf(chain, technique, tenths);
    }
    // No chain rates below the bound, so only a loop can. A loop that takes a
    // candidate seeing both ends of one of its weak links leaves a chain
    // between those ends that takes it too: without chains, loops are not
    // searched for.
    const int loopBound = longestRatedBelow(loopTenths, ratedBelow);
    if (chainBound == MaxChainLength || loopBound < 0)
        return std::nullopt;
    FoundChain loop;
    if (search.findLoop(loopBound, loop) && search.findAny(MaxChainLength))
        return stepOf(loop, technique, loopTenths);
    return std::nullopt;
}

} // namespace

std::optional<Step> findXChain(const CandidateGrid &grid, int ratedBelow)
{
    return shortestChain(grid, LinkGraph::UnitLinks, Technique::XChain, 66, 65, ratedBelow);
}

std::optional<Step> findXYChain(const CandidateGrid &grid, int ratedBelow)
{
    return shortestChain(grid, LinkGraph::CellLinks, Technique::XYChain, 70, 65, ratedBelow);
}

std::optional<Step> findAlternatingInferenceChain(const CandidateGrid &grid, int ratedBelow)
{
    return shortestChain(grid, LinkGraph::AllLinks, Technique::AlternatingInferenceChain, 70, 70, ratedBelow);
}

std::optional<Step> findXChain(const CandidateGrid &grid)
{
    return findXChain(grid, INT_MAX);
}

std::optional<Step> findXYChain(const CandidateGrid &grid)
{
    return findXYChain(grid, INT_MAX);
}

std::optional<Step> findAlternatingInferenceChain(const CandidateGrid &grid)
{
    return findAlternatingInferenceChain(grid, INT_MAX);
}
