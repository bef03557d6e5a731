#include "analysis/Chains.h"

#include "analysis/CellSet.h"
#include "analysis/LinkGraph.h"
#include "analysis/Technique.h"

#include <algorithm>
#include <array>
#include <bit>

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

// A set of candidates by their places in a search's order of candidates
// (see ChainSearch), at most 729. Left uninitialized unless value-initialized
// (NodeSet set{}): the search clears only the words it works on.
struct NodeSet
{
    std::array<std::uint64_t, 12> words;

    bool has(int place) const { return (words[place / 64] >> (place % 64) & 1) != 0; }
    void add(int place) { words[place / 64] |= std::uint64_t{1} << (place % 64); }
};

// Breadth-first search from each candidate assumed false, a layer at a time:
// from the false candidates of a layer strong links make their partners
// true, and from the true ones weak links make their partners false.
//
// The search numbers the candidates digit by digit, cell by cell, and works
// on sets of those numbers: a set has as many words as the grid has
// candidates to fill, each candidate's weak links are one such set, and every
// set is walked in that order, which decides which of several equally short
// chains is found. A search starts thousands of times per puzzle and most end
// after a layer or two, so it works in place on its own sets and only on the
// words of the candidates it can reach (see focus): the other words of those
// sets hold whatever an earlier search left there.
class ChainSearch
{
public:
    ChainSearch(const LinkGraph &graph, bool firstLoopsOnly)
        : m_cellLinks((graph.kinds() & LinkGraph::CellLinks) != 0), m_firstOnly(firstLoopsOnly)
    {
        const CandidateGrid &grid = graph.grid();
        std::array<std::int16_t, 729> placeOf;
        for (int digit = 1; digit <= 9; ++digit) {
            m_digitStart[digit - 1] = static_cast<std::int16_t>(m_count);
            grid.cellsWith(digit).forEach([&](int cell) {
                const int node = nodeOf(cell, digit);
                placeOf[node] = static_cast<std::int16_t>(m_count);
                m_node[m_count++] = static_cast<std::uint16_t>(node);
            });
        }
        m_digitStart[9] = static_cast<std::int16_t>(m_count);
        m_words = (m_count + 63) / 64;
        m_first = 0;
        m_last = m_words;
        clear(m_linked);
        std::array<int, 5> withLinks{};
        for (int place = 0; place < m_count; ++place) {
            const int node = m_node[place];
            const int links = graph.strongCount(node);
            m_strongCount[place] = static_cast<std::uint8_t>(links);
            ++withLinks[links];
            // Only candidates with a strong link ever enter a search (the
            // others cannot lead on from a false one), so only theirs are
            // needed.
            if (links == 0)
                continue;
            m_linked.add(place);
            for (int k = 0; k < links; ++k)
                m_strong[place][k] = static_cast<std::uint16_t>(placeOf[graph.strongPartner(node, k)]);
            const int cell = cellOfNode(node);
            const int digit = digitOfNode(node);
            NodeSet &weak = m_weak[place];
            clear(weak);
            (PeerSets[cell] & grid.cellsWith(digit)).forEach([&](int peer) {
                weak.add(placeOf[nodeOf(peer, digit)]);
            });
            if (m_cellLinks) {
                for (DigitMask others = static_cast<DigitMask>(grid.candidates(cell) & ~maskOf(digit));
                     others; others = static_cast<DigitMask>(others & (others - 1)))
                    weak.add(placeOf[nodeOf(cell, std::countr_zero(others) + 1)]);
            }
        }
        // Candidates with more strong links first, else cell by cell: they
        // tend to start short chains, which bound the search from the others.
        // A candidate has at most four, one in its cell and one in each of its
        // units.
        std::array<int, 5> next{};
        for (int links = 3; links > 0; --links)
            next[links] = next[links + 1] + withLinks[links + 1];
        m_startCount = next[1] + withLinks[1];
        for (int cell = 0; cell < 81; ++cell) {
            for (DigitMask rest = grid.candidates(cell); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1))) {
                const int place = placeOf[nodeOf(cell, std::countr_zero(rest) + 1)];
                if (m_strongCount[place] > 0)
                    m_starts[next[m_strongCount[place]]++] = static_cast<std::uint16_t>(place);
            }
        }
    }

    // For each digit, the longest length up to which its candidates are
    // known to hold no chain (or no loop), -1 where nothing is known. A search
    // that keeps to one digit (without cell links) skips the starts of a digit
    // known to hold nothing it could find, and adds what it learns.
    using DigitBounds = std::array<int, 9>;

    // The shortest chain of at most maxLength candidates, or rather one of
    // those that rate as the shortest does: each start is searched only for
    // chains that rate below the best found so far.
    bool find(int maxLength, FoundChain &found, DigitBounds *noneUpTo)
    {
        return searchStarts(false, maxLength, found, noneUpTo);
    }

    // The shortest continuous loop of at most maxLength + 2 candidates that
    // eliminates something, searched for as find searches for chains.
    bool findLoop(int maxLength, FoundChain &found, DigitBounds *noneUpTo)
    {
        return searchStarts(true, maxLength, found, noneUpTo);
    }

    // Whether there is a chain of at most maxLength candidates at all.
    bool findAny(int maxLength, DigitBounds *noneUpTo)
    {
        FoundChain candidate;
        for (int i = 0; i < m_startCount; ++i) {
            if (noneUpTo && (*noneUpTo)[digitOfNode(m_node[m_starts[i]]) - 1] >= maxLength)
                continue;
            if (searchFrom(m_starts[i], maxLength, candidate))
                return true;
        }
        if (noneUpTo) {
            for (int &bound : *noneUpTo)
                bound = std::max(bound, maxLength);
        }
        return false;
    }

private:
    using Path = std::array<std::uint16_t, MaxChainLength + 3>;

    bool searchStarts(bool loops, int maxLength, FoundChain &found, DigitBounds *noneUpTo)
    {
        // The length up to which each digit's starts have been searched, or
        // are known to hold nothing; a digit without starts holds nothing.
        DigitBounds searched;
        searched.fill(MaxChainLength);
        std::array<bool, 9> foundIn{};
        bool any = false;
        FoundChain candidate;
        for (int i = 0; i < m_startCount; ++i) {
            const int start = m_starts[i];
            const int digit = digitOfNode(m_node[start]) - 1;
            if (noneUpTo && (*noneUpTo)[digit] >= maxLength) {
                searched[digit] = std::min(searched[digit], (*noneUpTo)[digit]);
                continue;
            }
            searched[digit] = std::min(searched[digit], maxLength);
            if (maxLength < 0
                || !(loops ? loopFrom(start, maxLength, candidate) : searchFrom(start, maxLength, candidate)))
                continue;
            found = candidate;
            any = true;
            foundIn[digit] = true;
            const int length = loops || found.placement ? found.nodeCount - 2 : found.nodeCount;
            // The longest length that still rates lower.
            maxLength = length;
            while (maxLength >= 0 && chainLengthTenths(maxLength) == chainLengthTenths(length))
                --maxLength;
        }
        if (noneUpTo) {
            for (int digit = 0; digit < 9; ++digit) {
                if (!foundIn[digit])
                    (*noneUpTo)[digit] = std::max((*noneUpTo)[digit], searched[digit]);
            }
        }
        return any;
    }

    // Without cell links a chain keeps to the digit of its start: the sets
    // are worked on in the words of that digit's candidates only.
    void focus(int start)
    {
        if (m_cellLinks)
            return;
        const int digit = digitOfNode(m_node[start]);
        m_first = m_digitStart[digit - 1] / 64;
        m_last = (m_digitStart[digit] - 1) / 64 + 1;
    }

    template <typename Visit> void forEachIn(const NodeSet &set, Visit &&visit) const
    {
        for (int w = m_first; w < m_last; ++w) {
            for (std::uint64_t bits = set.words[w]; bits; bits &= bits - 1)
                visit(w * 64 + std::countr_zero(bits));
        }
    }

    // All words: a few stores of fixed size cost less than clearing only
    // the words worked on, which the compiler makes a call.
    static void clear(NodeSet &set) { set.words.fill(0); }

    bool meet(const NodeSet &a, const NodeSet &b) const
    {
        std::uint64_t any = 0;
        for (int i = m_first; i < m_last; ++i)
            any |= a.words[i] & b.words[i];
        return any != 0;
    }

    // The candidates weakly linked to any of set, into result.
    void weakOf(const NodeSet &set, NodeSet &result) const
    {
        clear(result);
        forEachIn(set, [&](int place) {
            const NodeSet &weak = m_weak[place];
            for (int i = m_first; i < m_last; ++i)
                result.words[i] |= weak.words[i];
        });
    }

    // The strong partners of layer's candidates that visited lacks, into
    // next; they are added to visited. Whether next is empty.
    bool strongStep(const NodeSet &layer, NodeSet &visited, NodeSet &next) const
    {
        clear(next);
        forEachIn(layer, [&](int place) {
            for (int k = 0; k < m_strongCount[place]; ++k)
                next.add(m_strong[place][k]);
        });
        std::uint64_t any = 0;
        for (int i = m_first; i < m_last; ++i) {
            next.words[i] &= ~visited.words[i];
            visited.words[i] |= next.words[i];
            any |= next.words[i];
        }
        return any == 0;
    }

    // Into off, the candidates of next that visitedOff lacks and that can
    // lead on by a strong link; they are added to visitedOff. Whether off is
    // empty.
    bool nextOff(const NodeSet &next, NodeSet &off)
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
            NodeSet &on = m_layers[depth];
            if (strongStep(m_layers[depth - 1], m_visitedOn, on))
                return false;
            const int onDepth = depth + 1;
            if (on.has(start) && onDepth - 2 <= maxLength) {
                found.placement = true;
                found.loop = false;
                found.eliminationCount = 0;
                Path path;
                trace(start, onDepth, path);
                write(path, onDepth, found);
                return true;
            }
            // Past the length, only a placement was still possible.
            if (onDepth > maxLength)
                return false;
            weakOf(on, m_next);
            // The start's weak links meet those of this layer: a chain may
            // end here.
            if (meet(m_weak[start], m_next) && conclude(on, start, onDepth, found))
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
        // in the search's order only: the candidates before the start count
        // as visited. Faster, it finds fewer loops, as each search stops at
        // the shortest loop through its start.
        clear(m_visitedOff);
        if (m_firstOnly) {
            for (int w = 0; w < start / 64; ++w)
                m_visitedOff.words[w] = ~std::uint64_t{0};
            m_visitedOff.words[start / 64] = (std::uint64_t{1} << (start % 64)) - 1;
        }
        m_visitedOff.add(start);
        m_visitedOn = m_visitedOff;
        NodeSet closers;
        clear(closers);
        bool anyCloser = false;
        for (int k = 0; k < m_strongCount[start]; ++k) {
            if (!m_visitedOn.has(m_strong[start][k])) {
                closers.add(m_strong[start][k]);
                anyCloser = true;
            }
        }
        if (!anyCloser)
            return false;
        clear(m_layers[0]);
        m_layers[0].add(start);
        for (int depth = 1; depth - 1 <= maxLength; depth += 2) {
            weakOf(m_layers[depth - 1], m_next);
            // A weak link from this true layer to a strong partner of the
            // start closes a loop of depth + 1 candidates.
            if (depth >= 3 && meet(m_next, closers) && closeLoop(depth, closers, found))
                return true;
            if (depth + 1 > maxLength || nextOff(m_next, m_layers[depth]))
                return false;
            NodeSet &on = m_layers[depth + 1];
            if (strongStep(m_layers[depth], m_visitedOn, on))
                return false;
        }
        return false;
    }

    bool closeLoop(int depth, const NodeSet &closers, FoundChain &found)
    {
        bool closed = false;
        forEachIn(m_layers[depth - 1], [&](int end) {
            if (closed)
                return;
            forEachIn(closers, [&](int closer) {
                if (!closed && m_weak[end].has(closer))
                    closed = tryLoop(end, closer, depth, found);
            });
        });
        return closed;
    }

    // The loop from the start to end, depth candidates, then closer.
    bool tryLoop(int end, int closer, int depth, FoundChain &found)
    {
        Path loop;
        trace(end, depth, loop, true);
        loop[depth] = static_cast<std::uint16_t>(closer);
        const int count = depth + 1;
        NodeSet members{};
        for (int i = 0; i < count; ++i) {
            if (members.has(loop[i]))
                return false;
            members.add(loop[i]);
        }
        found.eliminationCount = 0;
        NodeSet taken{};
        for (int i = 0; i < count; ++i) {
            // The candidates weakly linked to both ends of the link: the
            // other digits of their cell, or the digit's candidates that see
            // both their cells.
            const NodeSet &a = m_weak[loop[i]];
            const NodeSet &b = m_weak[loop[(i + 1) % count]];
            for (int w = 0; w < m_words; ++w) {
                for (std::uint64_t bits = a.words[w] & b.words[w] & ~members.words[w] & ~taken.words[w]; bits;
                     bits &= bits - 1) {
                    const int place = w * 64 + std::countr_zero(bits);
                    taken.add(place);
                    if (found.eliminationCount < static_cast<int>(found.eliminations.size()))
                        found.eliminations[found.eliminationCount++] = m_node[place];
                }
            }
        }
        if (found.eliminationCount == 0)
            return false;
        // Written from the first strong link: the second candidate on.
        std::rotate(loop.begin(), loop.begin() + 1, loop.begin() + count);
        write(loop, count, found);
        found.placement = false;
        found.loop = true;
        return true;
    }

    // The first true candidate of on whose weak links meet those of the
    // start: the chain ends there and takes what both see.
    bool conclude(const NodeSet &on, int start, int depth, FoundChain &found)
    {
        const NodeSet &targets = m_weak[start];
        int end = -1;
        forEachIn(on, [&](int place) {
            if (end < 0 && meet(m_weak[place], targets))
                end = place;
        });
        if (end < 0)
            return false;
        const NodeSet &seen = m_weak[end];
        found.placement = false;
        found.loop = false;
        found.eliminationCount = 0;
        forEachIn(targets, [&](int place) {
            if (seen.has(place) && found.eliminationCount < static_cast<int>(found.eliminations.size()))
                found.eliminations[found.eliminationCount++] = m_node[place];
        });
        Path path;
        trace(end, depth, path);
        write(path, depth, found);
        return true;
    }

    // The way back from end, depth candidates from the start, layer by layer.
    void trace(int end, int depth, Path &path, bool startOn = false) const
    {
        path[depth - 1] = static_cast<std::uint16_t>(end);
        for (int i = depth - 1; i > 0; --i) {
            const int place = path[i];
            // Layer i - 1 false leads by a strong link to a true candidate of
            // layer i, true by a weak link to a false one.
            const bool onStep = ((i % 2) == 1) != startOn;
            int previous = -1;
            forEachIn(m_layers[i - 1], [&](int candidate) {
                if (previous >= 0)
                    return;
                if (onStep) {
                    for (int k = 0; k < m_strongCount[candidate]; ++k) {
                        if (m_strong[candidate][k] == place)
                            previous = candidate;
                    }
                } else if (m_weak[candidate].has(place)) {
                    previous = candidate;
                }
            });
            path[i - 1] = static_cast<std::uint16_t>(previous);
        }
    }

    // The candidates of path as found's chain.
    void write(const Path &path, int count, FoundChain &found) const
    {
        found.nodeCount = count;
        for (int i = 0; i < count; ++i)
            found.nodes[i] = m_node[path[i]];
    }

    bool m_cellLinks;
    bool m_firstOnly;
    // The candidates in the search's order, and where each digit's begin.
    std::array<std::uint16_t, 729> m_node;
    int m_count = 0;
    std::array<std::int16_t, 10> m_digitStart;
    int m_words = 0;
    // The words a search works on: all, or those of its digit.
    int m_first = 0;
    int m_last = 0;
    // The weak links and strong partners of each candidate that has a
    // strong link.
    std::array<NodeSet, 729> m_weak;
    std::array<std::array<std::uint16_t, 4>, 729> m_strong;
    std::array<std::uint8_t, 729> m_strongCount;
    // The candidates with a strong link: only they lead on from a false one.
    NodeSet m_linked;
    // A search's own sets, cleared where it works by each search.
    NodeSet m_visitedOff;
    NodeSet m_visitedOn;
    NodeSet m_next;
    std::array<NodeSet, MaxChainLength + 3> m_layers;
    std::array<std::uint16_t, 729> m_starts;
    int m_startCount = 0;
};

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
    step.chainKind = chain.loop ? ChainKind::Loop : ChainKind::Alternating;
    for (int i = 0; i < chain.nodeCount; ++i) {
        const auto cell = static_cast<std::uint8_t>(cellOfNode(chain.nodes[i]));
        const auto digit = static_cast<std::uint8_t>(digitOfNode(chain.nodes[i]));
        step.chain.push_back({cell, digit, i % 2 == 1, false});
        if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
            step.cells.push_back(cell);
        step.digits = static_cast<DigitMask>(step.digits | maskOf(digit));
    }
    return step;
}

// What the chains of one digit are known not to hold: no chain and no loop
// up to these lengths.
struct EmptyUpTo
{
    ChainSearch::DigitBounds chains;
    ChainSearch::DigitBounds loops;
};

// The longest chain length, at most MaxChainLength, whose rating from tenths
// stays below ratedBelow; -1 when none does.
int longestRatedBelow(int tenths, int ratedBelow)
{
    int length = MaxChainLength;
    while (length >= 0 && tenths + chainLengthTenths(length) >= ratedBelow)
        --length;
    return length;
}

// The chain or continuous loop of technique that rates lowest, if it rates
// below ratedBelow; loops are rated from the technique's loop rating, with
// two candidates fewer counted.
//
// Each search gives, from each start, the shortest chain or loop there is, if
// it is short enough: a bound only drops starts, so the bounded searches find
// exactly what the unbounded ones would where that rates below the bound.
//
// known, for a search of one digit's chains only, holds for each digit what it
// is known to hold none of, and learns what the search finds out.
std::optional<Step> shortestChain(const CandidateGrid &grid, std::uint8_t kinds, Technique technique,
    int ratedBelow, EmptyUpTo *known = nullptr)
{
    const int tenths = techniqueRating(technique);
    const int loopTenths = loopRating(technique);
    const int chainBound = longestRatedBelow(tenths, ratedBelow);
    // Without chains below the bound only a loop can rate below it (see
    // below).
    const int loopBound = longestRatedBelow(loopTenths, ratedBelow);
    if (known) {
        const auto holdsNone = [](const ChainSearch::DigitBounds &bounds, int length) {
            return std::all_of(bounds.begin(), bounds.end(), [&](int bound) { return bound >= length; });
        };
        if ((chainBound < 0 || holdsNone(known->chains, chainBound))
            && (chainBound == MaxChainLength || loopBound < 0 || holdsNone(known->loops, loopBound)))
            return std::nullopt;
    }
    const LinkGraph graph(grid, kinds);
    // Loops of both kinds of link rate at best a tenth below the chains
    // they contain, and the graph of all links is large: the faster loop
    // search serves there.
    ChainSearch search(graph, kinds == LinkGraph::AllLinks);
    FoundChain chain;
    ChainSearch::DigitBounds *noChains = known ? &known->chains : nullptr;
    ChainSearch::DigitBounds *noLoops = known ? &known->loops : nullptr;
    if (chainBound >= 0 && search.find(chainBound, chain, noChains)) {
        const int length = chain.placement ? chain.nodeCount - 2 : chain.nodeCount;
        // Loops, which are rare, only where they would rate lower.
        const int loopBound = longestRatedBelow(loopTenths, tenths + chainLengthTenths(length));
        FoundChain loop;
        if (loopBound >= 0 && search.findLoop(loopBound, loop, noLoops))
            return stepOf(loop, technique, loopTenths);
        return stepOf(chain, technique, tenths);
    }
    // No chain rates below the bound, so only a loop can. A loop that takes a
    // candidate seeing both ends of one of its weak links leaves a chain
    // between those ends that takes it too: without chains, loops are not
    // searched for.
    if (chainBound == MaxChainLength || loopBound < 0)
        return std::nullopt;
    FoundChain loop;
    if (search.findLoop(loopBound, loop, noLoops) && search.findAny(MaxChainLength, noChains))
        return stepOf(loop, technique, loopTenths);
    return std::nullopt;
}

// What the X-chain finder keeps: for each digit, up to which lengths it held
// no chain and no loop, and at which of the grid's counts.
class ChainsKnownEmpty final : public FinderCache
{
public:
    // A digit's chains depend on its own candidates only: what a search
    // found of a digit holds until the digit changes.
    EmptyUpTo known(const CandidateGrid &grid) const
    {
        EmptyUpTo known;
        for (int digit = 1; digit <= 9; ++digit) {
            const bool same = grid.digitChangedAt(digit) <= m_foundAt[digit - 1];
            known.chains[digit - 1] = same ? m_found.chains[digit - 1] : -1;
            known.loops[digit - 1] = same ? m_found.loops[digit - 1] : -1;
        }
        return known;
    }
    void remember(const CandidateGrid &grid, const EmptyUpTo &known)
    {
        m_found = known;
        m_foundAt.fill(grid.changeCount());
    }

    void clear() noexcept override { m_foundAt.fill(0); }

private:
    EmptyUpTo m_found{};
    // 0 for never, as the grid counts from 1.
    std::array<std::uint32_t, 9> m_foundAt{};
};

} // namespace

std::optional<Step> findXChain(const CandidateGrid &grid, SearchContext &context)
{
    ChainsKnownEmpty &cache = context.cache<ChainsKnownEmpty>(Technique::XChain);
    EmptyUpTo known = cache.known(grid);
    std::optional<Step> step
        = shortestChain(grid, LinkGraph::UnitLinks, Technique::XChain, context.ratedBelow(), &known);
    cache.remember(grid, known);
    return step;
}

std::optional<Step> findXYChain(const CandidateGrid &grid, SearchContext &context)
{
    return shortestChain(grid, LinkGraph::CellLinks, Technique::XYChain, context.ratedBelow());
}

std::optional<Step> findAlternatingInferenceChain(const CandidateGrid &grid, SearchContext &context)
{
    return shortestChain(
        grid, LinkGraph::AllLinks, Technique::AlternatingInferenceChain, context.ratedBelow());
}
