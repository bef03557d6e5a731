#include "analysis/Chains.h"

#include "analysis/CellSet.h"
#include "analysis/FinderSupport.h"
#include "analysis/LinkGraph.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>

namespace {

// The links a pass of the search follows. From a true candidate the others
// of its unit (and, with cell links, of its cell) are false; from a false
// one the other place of its digit in a unit where it has two places (and,
// with cell links, the other digit of a bivalue cell) is true.
enum class LinkKinds : std::uint8_t { Units, Cells, Both };

// A candidate in a state: its node (see LinkGraph.h) times two, plus one
// when true.
constexpr int stateOf(int node, bool on)
{
    return node * 2 + (on ? 1 : 0);
}
constexpr int nodeOfState(int state)
{
    return state >> 1;
}
constexpr bool isOn(int state)
{
    return (state & 1) != 0;
}

// The rating of a chain of the scale's kind as its reference rater sums it,
// in floating point: the base and a tenth for each length bound passed (see
// chainLengthTenths), the tenths added one after the other. Bases 6.5, 6.6
// and 7.0 give sums that differ in their last bits where the tenths agree,
// and the order of the steps follows the sums.
double chainRating(double base, int complexity)
{
    double added = 0;
    for (int tenths = chainLengthTenths(complexity - 2); tenths > 0; --tenths)
        added += 0.1;
    return base + added;
}

int tenthsOf(double rating)
{
    return static_cast<int>((rating + 0.05) * 10);
}

// Where a step stands in the order in which the search takes them: by
// rating, then by its complexity (the candidates of its chain, see Chains.h),
// then by its kind (loops of one digit, of bivalue cells, then of both), then
// as found: pass by pass, start by start, a start's loops before its chains.
struct Rank
{
    double rating = 0;
    int complexity = 0;
    int kind = 0;

    bool operator<(const Rank &other) const
    {
        if (rating != other.rating)
            return rating < other.rating;
        if (complexity != other.complexity)
            return complexity < other.complexity;
        return kind < other.kind;
    }
};

constexpr int MaxComplexity = 400;

// chainRating for each complexity up to MaxComplexity, of the three bases.
struct RatingTable
{
    std::array<std::array<double, MaxComplexity + 1>, 3> ratings{};

    RatingTable()
    {
        const std::array<double, 3> bases = {6.5, 6.6, 7.0};
        for (std::size_t base = 0; base < bases.size(); ++base) {
            for (int complexity = 0; complexity <= MaxComplexity; ++complexity)
                ratings[base][complexity] = chainRating(bases[base], complexity);
        }
    }
};

const RatingTable Ratings;

// The largest complexity, at most MaxComplexity, with which a step of the
// base (0..2: 6.5, 6.6, 7.0) and kind would still come before best and rate
// below ratedBelow; below 4 when none would.
int longestBefore(int base, int kind, const Rank *best, int ratedBelow)
{
    int complexity = 3;
    while (complexity < MaxComplexity) {
        const Rank rank{Ratings.ratings[base][complexity + 1], complexity + 1, kind};
        if (tenthsOf(rank.rating) >= ratedBelow || (best && !(rank < *best)))
            break;
        ++complexity;
    }
    return complexity;
}

struct Pass
{
    LinkKinds links;
    // The bases of its loops and chains as RatingTable numbers them; -1
    // where the pass looks for loops only.
    int loopBase;
    int chainBase;
    int kind;
};

constexpr std::array<Pass, 3> Passes = {{
    {LinkKinds::Units, 0, 1, 2},
    {LinkKinds::Cells, 0, -1, 3},
    {LinkKinds::Both, 2, 2, 4},
}};

// A step found: where it ranks, and which start of which pass gives it; for
// the step given also its chain, the states from the start, and what a loop
// eliminates.
struct Found
{
    Rank rank;
    int pass = 0;
    enum class Shape : std::uint8_t { Loop, Elimination, Placement } shape = Shape::Loop;
    int start = 0;
    std::array<std::uint16_t, 2 * MaxComplexity> states{};
    int count = 0;
    std::array<std::uint16_t, 729> eliminations{};
    int eliminationCount = 0;
};

// Candidates by digit: for each digit the cells where it stands.
using DigitCells = std::array<CellSet, 9>;

Step stepOf(const CandidateGrid &grid, const Found &found);

// What one start gives in one pass within bounds on complexity: the
// complexity of its first loop that eliminates something among the least
// complex, of the chain that makes it false and of the one that makes it
// true; 0 for none up to the bound searched.
struct StartResult
{
    std::uint16_t loop = 0;
    std::uint16_t loopBound = 0;
    std::uint16_t elimination = 0;
    std::uint16_t eliminationBound = 0;
    std::uint16_t placement = 0;
    std::uint16_t placementBound = 0;
};

// What the chain search keeps from grid to grid: its working sets, and what
// the starts of each digit gave in the pass of one digit, which depends on
// that digit's candidates alone and holds while they stay the same.
class ChainsWork final : public FinderCache
{
public:
    void clear() noexcept override { m_digitAt.fill(0); }

    // The results of the starts of digit, forgotten when it changed.
    std::array<StartResult, 81> &resultsOf(const CandidateGrid &grid, int digit)
    {
        if (grid.digitChangedAt(digit) > m_digitAt[digit - 1]) {
            m_results[digit - 1].fill(StartResult{});
            m_digitAt[digit - 1] = grid.changeCount();
        }
        return m_results[digit - 1];
    }

    // The layers of the last search from a true start: the true candidates
    // first reached at each even depth, and the false ones first reached
    // just after them.
    std::array<CellSet, MaxComplexity / 2 + 2> digitOn;
    std::array<CellSet, MaxComplexity / 2 + 2> digitOff;
    std::array<DigitCells, MaxComplexity / 2 + 2> on;
    std::array<DigitCells, MaxComplexity / 2 + 2> off;
    // The breadth-first search by candidates: each state's first parent and
    // depth where it was reached in the search of this stamp.
    std::uint32_t stamp = 0;
    std::array<std::uint32_t, 1458> seenAt{};
    std::array<std::int16_t, 1458> parent{};
    std::array<std::uint16_t, 1458> depth{};
    std::array<std::uint16_t, 1458> queue{};
    // A loop being looked at.
    Found loop;

private:
    std::array<std::array<StartResult, 81>, 9> m_results{};
    std::array<std::uint32_t, 9> m_digitAt{};
};

// The links of the grid's candidates, with the layers they lead to: from
// true candidates to those they make false, from false ones to those they
// make true.
class Links
{
public:
    explicit Links(const CandidateGrid &grid) : m_grid(grid)
    {
        for (int digit = 1; digit <= 9; ++digit) {
            m_cellsWith[digit - 1] = grid.cellsWith(digit);
            for (int unit = 0; unit < 27; ++unit) {
                const std::uint16_t places = grid.positions(unit, digit);
                if (bitCount(places) != 2)
                    continue;
                const auto [a, b] = twoPlaces(unit, places);
                m_partners[digit - 1][a].insert(b);
                m_partners[digit - 1][b].insert(a);
            }
        }
        m_bivalue = CellSet::where([&](int cell) { return grid.candidateCount(cell) == 2; });
        for (int d = 0; d < 9; ++d) {
            m_cellsWith[d].forEach([&](int cell) {
                if (!m_partners[d][cell].empty())
                    m_unitLinked[d].insert(cell);
            });
        }
    }

    const CandidateGrid &grid() const { return m_grid; }
    const CellSet &cellsWith(int digit) const { return m_cellsWith[digit - 1]; }
    // The other places of digit in the units of cell where it has two.
    const CellSet &partners(int digit, int cell) const { return m_partners[digit - 1][cell]; }
    const CellSet &bivalue() const { return m_bivalue; }
    // The cells where digit has the other place in a unit with two: only
    // there a false candidate of it leads on by a unit link.
    const CellSet &unitLinked(int digit) const { return m_unitLinked[digit - 1]; }

    // One digit's true candidates make false its others in their units.
    CellSet falseFrom(int digit, const CellSet &on) const
    {
        CellSet seen;
        on.forEach([&](int cell) { seen |= PeerSets[cell]; });
        return seen & m_cellsWith[digit - 1];
    }
    // Its false candidates make true its other place in units with two.
    CellSet trueFrom(int digit, const CellSet &off) const
    {
        CellSet on;
        off.forEach([&](int cell) { on |= partners(digit, cell); });
        return on;
    }

    // The same for all digits, with unit links or not (bivalue cells only),
    // and cell links: a true candidate makes false the other digits of its
    // cell, a false one of a bivalue cell makes true the other.
    DigitCells falseFrom(const DigitCells &on) const
    {
        DigitCells off;
        DigitCells before;
        CellSet all;
        for (int d = 0; d < 9; ++d) {
            before[d] = all;
            all |= on[d];
            CellSet seen;
            on[d].forEach([&](int cell) { seen |= PeerSets[cell]; });
            off[d] = seen;
        }
        CellSet after;
        for (int d = 8; d >= 0; --d) {
            off[d] = (off[d] | before[d] | after) & m_cellsWith[d];
            after |= on[d];
        }
        return off;
    }
    DigitCells trueFrom(const DigitCells &off, bool unitLinks) const
    {
        DigitCells on;
        for (int d = 0; d < 9; ++d) {
            if (unitLinks)
                on[d] = trueFrom(d + 1, off[d]);
        }
        for (int d = 0; d < 9; ++d) {
            (off[d] & m_bivalue).forEach([&](int cell) {
                const DigitMask other = static_cast<DigitMask>(m_grid.candidates(cell) & ~maskOf(d + 1));
                on[std::countr_zero(other)].insert(cell);
            });
        }
        return on;
    }

private:
    const CandidateGrid &m_grid;
    DigitCells m_cellsWith;
    std::array<std::array<CellSet, 81>, 9> m_partners{};
    CellSet m_bivalue;
    DigitCells m_unitLinked{};
};

bool isEmpty(const DigitCells &cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const CellSet &set) { return set.empty(); });
}
bool isEmpty(const CellSet &cells)
{
    return cells.empty();
}
void take(DigitCells &cells, const DigitCells &taken)
{
    for (int d = 0; d < 9; ++d)
        cells[d] = cells[d] - taken[d];
}
void take(CellSet &cells, const CellSet &taken)
{
    cells = cells - taken;
}
void join(DigitCells &cells, const DigitCells &added)
{
    for (int d = 0; d < 9; ++d)
        cells[d] |= added[d];
}
void join(CellSet &cells, const CellSet &added)
{
    cells |= added;
}
void keepIn(DigitCells &cells, const DigitCells &kept)
{
    for (int d = 0; d < 9; ++d)
        cells[d] &= kept[d];
}
void keepIn(CellSet &cells, const CellSet &kept)
{
    cells &= kept;
}
bool meet(const DigitCells &a, const DigitCells &b)
{
    for (int d = 0; d < 9; ++d) {
        if (!(a[d] & b[d]).empty())
            return true;
    }
    return false;
}
bool meet(const CellSet &a, const CellSet &b)
{
    return !(a & b).empty();
}

// The layered search of one pass: of one digit on CellSets, of all digits
// on DigitCells.
struct DigitLayers
{
    const Links &links;
    int digit;

    using Layer = CellSet;
    // Only the false candidates that lead on: the others end every way
    // through them, and the shortest ways pass through none of them but at
    // their ends (see shortestThrough).
    Layer falseFrom(const Layer &on) const { return links.falseFrom(digit, on) & links.unitLinked(digit); }
    Layer trueFrom(const Layer &off) const { return links.trueFrom(digit, off); }
    static Layer of(int, int cell) { return CellSet::of(cell); }
    static bool has(const Layer &layer, int, int cell) { return layer.has(cell); }
    static void erase(Layer &layer, int, int cell) { layer.erase(cell); }
    template <typename Visit> void forEachIn(const Layer &layer, Visit &&visit) const
    {
        layer.forEach([&](int cell) { visit(digit, cell); });
    }
};

struct AllLayers
{
    const Links &links;
    bool unitLinks;

    using Layer = DigitCells;
    // Only the false candidates that lead on, as for one digit.
    Layer falseFrom(const Layer &on) const
    {
        Layer off = links.falseFrom(on);
        for (int d = 0; d < 9; ++d)
            off[d] &= unitLinks ? links.unitLinked(d + 1) | links.bivalue() : links.bivalue();
        return off;
    }
    Layer trueFrom(const Layer &off) const { return links.trueFrom(off, unitLinks); }
    static Layer of(int digit, int cell)
    {
        Layer layer;
        layer[digit - 1].insert(cell);
        return layer;
    }
    static bool has(const Layer &layer, int digit, int cell) { return layer[digit - 1].has(cell); }
    static void erase(Layer &layer, int digit, int cell) { layer[digit - 1].erase(cell); }
    template <typename Visit> static void forEachIn(const Layer &layer, Visit &&visit)
    {
        for (int d = 0; d < 9; ++d)
            layer[d].forEach([&](int cell) { visit(d + 1, cell); });
    }
};

// The search of the scale's forcing chains and bidirectional cycles, with
// the choice among them of its reference rater: three passes (units only,
// bivalue cells only, both), each from every candidate of every cell with
// two digits or more in reading order (from bivalue cells only in the second
// pass). From a start assumed true come its loops, the true candidates'
// links that lead back to the start through its strong links, and the
// first time it is made false: the start is false (an elimination). From
// the start assumed false, the first time it is made true: the start is
// true (a placement). Breadth first, each candidate keeps the link it was
// first reached by, which makes the chain.
//
// Of all the steps the lowest ranked is given (see Rank); the search looks
// only for steps that rank before the best so far. The chains' lengths are
// found layer by layer on sets of cells; only a start that may close a loop
// short enough, and the step given, are followed candidate by candidate.
class ChainSearch
{
public:
    ChainSearch(const CandidateGrid &grid, ChainsWork &work, int ratedBelow)
        : m_grid(grid), m_links(grid), m_work(work), m_ratedBelow(ratedBelow)
    { }

    std::optional<Step> run()
    {
        for (int pass = 0; pass < static_cast<int>(Passes.size()); ++pass) {
            const Pass &kind = Passes[pass];
            if (!boundsFor(kind))
                continue;
            for (int cell = 0; cell < 81 && (m_loopBound >= 4 || m_chainBound >= 4); ++cell) {
                const int count = m_grid.candidateCount(cell);
                if (count < 2 || (kind.links == LinkKinds::Cells && count != 2))
                    continue;
                for (DigitMask rest = m_grid.candidates(cell); rest;
                     rest = static_cast<DigitMask>(rest & (rest - 1)))
                    fromStart(pass, nodeOf(cell, std::countr_zero(rest) + 1));
            }
        }
        if (!m_found)
            return std::nullopt;
        if (m_found->shape == Found::Shape::Loop)
            followLoops(*m_found);
        else
            followChain(*m_found);
        return stepOf(m_grid, *m_found);
    }

private:
    // The bounds on the complexity of the pass's loops and chains; false when
    // neither can come before the best.
    bool boundsFor(const Pass &kind)
    {
        const Rank *best = m_found ? &m_found->rank : nullptr;
        m_loopBound = longestBefore(kind.loopBase, kind.kind, best, m_ratedBelow);
        m_chainBound = kind.chainBase >= 0 ? longestBefore(kind.chainBase, kind.kind, best, m_ratedBelow) : 0;
        return m_loopBound >= 4 || m_chainBound >= 4;
    }

    // What one start gives in a pass: its loop, then its chains, in the
    // order the reference rater takes them. The pass of one digit is
    // searched without bounds and its results kept while the digit stays the
    // same.
    void fromStart(int pass, int node)
    {
        const Pass &kind = Passes[pass];
        StartResult result;
        StartResult *kept = nullptr;
        int loopBound = m_loopBound;
        int chainBound = kind.chainBase >= 0 ? m_chainBound : 0;
        if (kind.links == LinkKinds::Units) {
            kept = &m_work.resultsOf(m_grid, digitOfNode(node))[cellOfNode(node)];
            result = *kept;
            loopBound = std::max(loopBound, MaxComplexity);
            chainBound = std::max(chainBound, MaxComplexity);
        }
        const bool loops = result.loop == 0 && result.loopBound < m_loopBound;
        const bool chains
            = result.elimination == 0 && result.eliminationBound < m_chainBound && kind.chainBase >= 0;
        if (loops || chains) {
            if (kind.links == LinkKinds::Units)
                fromTrue(DigitLayers{m_links, digitOfNode(node)}, node, kind, result, loops ? loopBound : 0,
                    chains ? chainBound : 0);
            else
                fromTrue(AllLayers{m_links, kind.links == LinkKinds::Both}, node, kind, result,
                    loops ? loopBound : 0, chains ? chainBound : 0);
        }
        if (result.loop > 0)
            offer(pass, node, Found::Shape::Loop, Ratings.ratings[kind.loopBase][result.loop], result.loop);
        if (result.elimination > 0)
            offer(pass, node, Found::Shape::Elimination, Ratings.ratings[kind.chainBase][result.elimination],
                result.elimination);
        if (kind.chainBase >= 0 && result.placement == 0 && result.placementBound < m_chainBound) {
            if (kind.links == LinkKinds::Units)
                fromFalse(DigitLayers{m_links, digitOfNode(node)}, node, result, chainBound);
            else
                fromFalse(AllLayers{m_links, true}, node, result, chainBound);
        }
        if (result.placement > 0)
            offer(pass, node, Found::Shape::Placement, Ratings.ratings[kind.chainBase][result.placement],
                result.placement);
        if (kept)
            *kept = result;
    }

    void offer(int pass, int node, Found::Shape shape, double rating, int complexity)
    {
        const Rank rank{rating, complexity, Passes[pass].kind};
        if (tenthsOf(rating) >= m_ratedBelow || (m_found && !(rank < m_found->rank)))
            return;
        if (!m_found)
            m_found.emplace();
        m_found->rank = rank;
        m_found->pass = pass;
        m_found->shape = shape;
        m_found->start = node;
        boundsFor(Passes[pass]);
    }

    // The shortest way from a start to its other state, from the layers so
    // far: a candidate reached true on the way at one depth and false at
    // another gives a way of their sum, the start leading to the candidate
    // and the candidate, by the way to its other state read backwards, to
    // the start's other state. A shortest way is found once the layers reach
    // half its length, by its candidate halfway.
    template <typename Layer>
    static int shortestThrough(const Layer &added, int addedDepth,
        const std::array<Layer, MaxComplexity / 2 + 2> &other, int otherCount, int otherFirstDepth,
        int shortest)
    {
        for (int i = 0; i < otherCount; ++i) {
            const int length = addedDepth + otherFirstDepth + 2 * i;
            if (shortest > 0 && length >= shortest)
                break;
            if (meet(added, other[i]))
                return length;
        }
        return shortest;
    }

    // The start assumed true, layer by layer: the shortest chain that makes
    // it false, and the first loop that eliminates something, up to the
    // bounds on their complexity (0 for none wanted).
    template <typename Layers>
    void fromTrue(
        const Layers &layers, int node, const Pass &kind, StartResult &result, int loopBound, int chainBound)
    {
        using Layer = typename Layers::Layer;
        const int cell = cellOfNode(node);
        const int digit = digitOfNode(node);
        // The candidates whose being false makes the start true, each made
        // false one step from the start: a true candidate that makes one of
        // them false again, on a way that does not start with it, closes a
        // loop.
        Layer back{};
        if (kind.links != LinkKinds::Cells)
            back = layersOf(layers, digit, m_links.partners(digit, cell));
        if (kind.links != LinkKinds::Units && m_links.bivalue().has(cell)) {
            const int other
                = std::countr_zero(static_cast<DigitMask>(m_grid.candidates(cell) & ~maskOf(digit))) + 1;
            join(back, Layers::of(other, cell));
        }
        const int loopDepth = loopBound > 0 && !isEmpty(back) ? loopBound - 2 : -1;
        // The longest way wanted from the start to its false state.
        const int chainLength = chainBound - 1;
        auto &onLayers = layersFor<Layer>(true);
        auto &offLayers = layersFor<Layer>(false);
        Layer on = Layers::of(digit, cell);
        Layer seenOn = on;
        Layer seenOff{};
        int shortest = 0;
        bool loopMayClose = false;
        int count = 0;
        for (int depth = 0; !isEmpty(on); depth += 2) {
            onLayers[count] = on;
            if (chainLength > 0)
                shortest = shortestThrough(on, depth, offLayers, count, 1, shortest);
            Layer off = layers.falseFrom(on);
            if (depth >= 2 && depth <= loopDepth && !loopMayClose)
                loopMayClose = meet(off, back);
            take(off, seenOff);
            join(seenOff, off);
            offLayers[count++] = off;
            if (chainLength > 0)
                shortest = shortestThrough(off, depth + 1, onLayers, count, 0, shortest);
            const int chainsNeed = shortest > 0 ? (shortest + 1) / 2 : (chainLength + 1) / 2;
            if (depth + 2 > loopDepth && depth + 1 >= chainsNeed)
                break;
            on = layers.trueFrom(off);
            take(on, seenOn);
            join(seenOn, on);
        }
        if (chainBound > 0) {
            result.eliminationBound = static_cast<std::uint16_t>(chainBound);
            if (shortest > 0 && shortest <= chainLength)
                result.elimination = static_cast<std::uint16_t>(shortest + 1);
        }
        if (loopBound > 0) {
            result.loopBound = static_cast<std::uint16_t>(loopBound);
            if (loopMayClose && mayCloseAvoiding(layers, back, count, loopDepth)) {
                Found &loop = m_work.loop;
                loop.pass = static_cast<int>(&kind - Passes.data());
                loop.start = node;
                if (firstLoop(loop, loopBound))
                    result.loop = static_cast<std::uint16_t>(loop.rank.complexity);
            }
        }
    }

    // Whether some candidate of back is made false again by a true candidate
    // reached, at its depth, on a way that does not start with that one: the
    // layers of the search again without it.
    template <typename Layers>
    bool mayCloseAvoiding(const Layers &layers, const typename Layers::Layer &back, int count, int loopDepth)
    {
        using Layer = typename Layers::Layer;
        const auto &onLayers = layersFor<Layer>(true);
        const auto &offLayers = layersFor<Layer>(false);
        bool closes = false;
        layers.forEachIn(back, [&](int digit, int cell) {
            Layer off = offLayers[0];
            Layers::erase(off, digit, cell);
            for (int layer = 1; layer < count && 2 * layer <= loopDepth && !closes; ++layer) {
                Layer on = layers.trueFrom(off);
                keepIn(on, onLayers[layer]);
                if (isEmpty(on))
                    break;
                off = layers.falseFrom(on);
                closes = Layers::has(off, digit, cell);
                if (layer + 1 < count)
                    keepIn(off, offLayers[layer]);
            }
        });
        if (closes)
            return true;
        return false;
    }

    // The start assumed false: the shortest chain that makes it true, up to
    // the bound on its complexity.
    template <typename Layers>
    void fromFalse(const Layers &layers, int node, StartResult &result, int chainBound)
    {
        using Layer = typename Layers::Layer;
        const int cell = cellOfNode(node);
        const int digit = digitOfNode(node);
        const int chainLength = chainBound - 1;
        result.placementBound = static_cast<std::uint16_t>(chainBound);
        auto &onLayers = layersFor<Layer>(true);
        auto &offLayers = layersFor<Layer>(false);
        Layer off = Layers::of(digit, cell);
        Layer seenOff = off;
        Layer seenOn{};
        int shortest = 0;
        for (int depth = 0, count = 0; !isEmpty(off); depth += 2) {
            offLayers[count] = off;
            shortest = shortestThrough(off, depth, onLayers, count, 1, shortest);
            Layer on = layers.trueFrom(off);
            take(on, seenOn);
            join(seenOn, on);
            onLayers[count++] = on;
            shortest = shortestThrough(on, depth + 1, offLayers, count, 0, shortest);
            if (depth + 1 >= (shortest > 0 ? (shortest + 1) / 2 : (chainLength + 1) / 2))
                break;
            off = layers.falseFrom(on);
            take(off, seenOff);
            join(seenOff, off);
        }
        if (shortest > 0 && shortest <= chainLength)
            result.placement = static_cast<std::uint16_t>(shortest + 1);
    }

    template <typename Layers>
    static typename Layers::Layer layersOf(const Layers &, int digit, const CellSet &cells)
    {
        typename Layers::Layer layer{};
        cells.forEach([&](int cell) { join(layer, Layers::of(digit, cell)); });
        return layer;
    }

    template <typename Layer> auto &layersFor(bool on)
    {
        if constexpr (std::is_same_v<Layer, CellSet>)
            return on ? m_work.digitOn : m_work.digitOff;
        else
            return on ? m_work.on : m_work.off;
    }

    // Calls visit(state) for the candidates that a true candidate makes
    // false, in the order of the reference rater: with cell links the other
    // digits of its cell, then the other places of its digit in its box, row
    // and column.
    template <typename Visit> void falseFrom(int node, LinkKinds links, Visit &&visit) const
    {
        const int cell = cellOfNode(node);
        const int digit = digitOfNode(node);
        if (links != LinkKinds::Units) {
            for (DigitMask rest = static_cast<DigitMask>(m_grid.candidates(cell) & ~maskOf(digit)); rest;
                 rest = static_cast<DigitMask>(rest & (rest - 1)))
                visit(stateOf(nodeOf(cell, std::countr_zero(rest) + 1), false));
        }
        for (const int peer : geometry().peersByUnit[cell]) {
            if (m_grid.has(peer, digit))
                visit(stateOf(nodeOf(peer, digit), false));
        }
    }

    // The same for a false candidate: with cell links the other digit of a
    // bivalue cell, with unit links the other place of its digit in its box,
    // row and column where it has two.
    template <typename Visit> void trueFrom(int node, LinkKinds links, Visit &&visit) const
    {
        const int cell = cellOfNode(node);
        const int digit = digitOfNode(node);
        if (links != LinkKinds::Units && m_grid.candidateCount(cell) == 2) {
            const DigitMask other = static_cast<DigitMask>(m_grid.candidates(cell) & ~maskOf(digit));
            visit(stateOf(nodeOf(cell, std::countr_zero(other) + 1), true));
        }
        if (links == LinkKinds::Cells)
            return;
        std::array<int, 3> others{};
        int count = 0;
        for (const int unit : {boxUnit(cell), rowUnit(cell), columnUnit(cell)}) {
            const std::uint16_t places = m_grid.positions(unit, digit);
            if (bitCount(places) != 2)
                continue;
            const auto [a, b] = twoPlaces(unit, places);
            const int other = a == cell ? b : a;
            if (std::find(others.begin(), others.begin() + count, other) == others.begin() + count) {
                others[count++] = other;
                visit(stateOf(nodeOf(other, digit), true));
            }
        }
    }

    void startSearch()
    {
        if (++m_work.stamp == 0) {
            m_work.seenAt.fill(0);
            m_work.stamp = 1;
        }
        m_head = 0;
        m_tail = 0;
    }

    bool seen(int state) const { return m_work.seenAt[state] == m_work.stamp; }
    int depthOf(int state) const { return m_work.depth[state]; }

    void reach(int state, int parent, int depth)
    {
        m_work.seenAt[state] = m_work.stamp;
        m_work.parent[state] = static_cast<std::int16_t>(parent);
        m_work.depth[state] = static_cast<std::uint16_t>(depth);
        m_work.queue[m_tail++] = static_cast<std::uint16_t>(state);
    }

    // The loop that the start of found gives, candidate by candidate: its
    // first loop in the order found that eliminates something, among those
    // of the least complexity up to bound.
    bool firstLoop(Found &found, int bound)
    {
        const LinkKinds links = Passes[found.pass].links;
        const int start = stateOf(found.start, true);
        std::array<int, 4> back{};
        int backCount = 0;
        falseFrom(found.start, links, [&](int state) {
            trueFrom(nodeOfState(state), links, [&](int reached) {
                if (reached == start && backCount < 4)
                    back[backCount++] = state;
            });
        });
        startSearch();
        reach(start, -1, 0);
        while (m_head < m_tail) {
            const int state = m_work.queue[m_head++];
            const int depth = depthOf(state);
            bool closed = false;
            if (isOn(state)) {
                if (depth + 2 > bound)
                    return false;
                falseFrom(nodeOfState(state), links, [&](int reached) {
                    if (!closed && depth >= 2
                        && std::find(back.begin(), back.begin() + backCount, reached)
                            != back.begin() + backCount
                        && branchOf(state) != reached)
                        closed = loop(found, state, reached);
                    if (!seen(reached))
                        reach(reached, state, depth + 1);
                });
                if (closed)
                    return true;
            } else {
                trueFrom(nodeOfState(state), links, [&](int reached) {
                    if (!seen(reached))
                        reach(reached, state, depth + 1);
                });
            }
        }
        return false;
    }

    void followLoops(Found &found) { firstLoop(found, found.rank.complexity); }

    // The chain found, candidate by candidate: the way from the start to
    // the candidate that turns it into its other state.
    void followChain(Found &found)
    {
        const LinkKinds links = Passes[found.pass].links;
        const bool elimination = found.shape == Found::Shape::Elimination;
        const int start = stateOf(found.start, elimination);
        const int end = stateOf(found.start, !elimination);
        startSearch();
        reach(start, -1, 0);
        while (m_head < m_tail) {
            const int state = m_work.queue[m_head++];
            const int depth = depthOf(state);
            int last = -1;
            const auto visit = [&](int reached) {
                if (reached == end && last < 0)
                    last = state;
                if (!seen(reached))
                    reach(reached, state, depth + 1);
            };
            if (isOn(state))
                falseFrom(nodeOfState(state), links, visit);
            else
                trueFrom(nodeOfState(state), links, visit);
            if (last >= 0) {
                writePath(last, found);
                found.states[found.count++] = static_cast<std::uint16_t>(end);
                return;
            }
        }
    }

    // The state one step from the start on the way to state.
    int branchOf(int state) const
    {
        while (depthOf(state) > 1)
            state = m_work.parent[state];
        return state;
    }

    // Writes the way from the start to last into found, in order.
    void writePath(int last, Found &found) const
    {
        const int count = depthOf(last) + 1;
        for (int i = count - 1, state = last; i >= 0; --i, state = m_work.parent[state])
            found.states[i] = static_cast<std::uint16_t>(state);
        found.count = count;
    }

    // The loop from the start to last, on to the false candidate closing,
    // and back to the start, written into found where it eliminates
    // something. A candidate outside the loop's cells that sees a true and
    // a false candidate of its digit in the loop is false: the loop holds one
    // way round or the other.
    bool loop(Found &found, int last, int closing) const
    {
        writePath(last, found);
        found.states[found.count++] = static_cast<std::uint16_t>(closing);
        CellSet cells;
        DigitCells seenTrue{};
        DigitCells seenFalse{};
        for (int i = 0; i < found.count; ++i) {
            const int node = nodeOfState(found.states[i]);
            cells.insert(cellOfNode(node));
            auto &seenBy = isOn(found.states[i]) ? seenTrue : seenFalse;
            seenBy[digitOfNode(node) - 1] |= PeerSets[cellOfNode(node)];
        }
        found.eliminationCount = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            const CellSet removed
                = (seenTrue[digit - 1] & seenFalse[digit - 1] & m_links.cellsWith(digit)) - cells;
            removed.forEach([&](int cell) {
                found.eliminations[found.eliminationCount++]
                    = static_cast<std::uint16_t>(nodeOf(cell, digit));
            });
        }
        const Pass &kind = Passes[found.pass];
        found.rank = Rank{Ratings.ratings[kind.loopBase][found.count], found.count, kind.kind};
        return found.eliminationCount > 0;
    }

    const CandidateGrid &m_grid;
    const Links m_links;
    ChainsWork &m_work;
    int m_ratedBelow;
    int m_loopBound = 0;
    int m_chainBound = 0;
    std::optional<Found> m_found;
    int m_head = 0;
    int m_tail = 0;
};

// The two candidates are the only places of their digit in a row (or a
// column, for a column).
bool conjugateInLine(const CandidateGrid &grid, int a, int b, bool row)
{
    const int cellA = cellOfNode(a);
    const int cellB = cellOfNode(b);
    if (digitOfNode(a) != digitOfNode(b)
        || (row ? rowOf(cellA) != rowOf(cellB) : columnOf(cellA) != columnOf(cellB)))
        return false;
    const int unit = row ? rowUnit(cellA) : columnUnit(cellA);
    return bitCount(grid.positions(unit, digitOfNode(a))) == 2;
}

// The two candidates of one digit are its only places in a unit they share.
bool conjugate(const CandidateGrid &grid, int a, int b)
{
    const int cellA = cellOfNode(a);
    const int cellB = cellOfNode(b);
    if (digitOfNode(a) != digitOfNode(b) || cellA == cellB || !seesEachOther(cellA, cellB))
        return false;
    for (const int unit : {rowUnit(cellA), columnUnit(cellA), boxUnit(cellA)}) {
        if (unitHasCell(unit, cellB) && bitCount(grid.positions(unit, digitOfNode(a))) == 2)
            return true;
    }
    return false;
}

// The name of an elimination's chain by its shape: nodes, false and true in
// turn, strongly linked in pairs (0 and 1, 2 and 3, ...).
Technique techniqueOf(const CandidateGrid &grid, int pass, const std::uint16_t *nodes, int count)
{
    if (pass == 0) {
        if (count == 4) {
            for (const bool row : {true, false}) {
                const bool parallel = conjugateInLine(grid, nodes[0], nodes[1], row)
                    && conjugateInLine(grid, nodes[2], nodes[3], row);
                const int a = cellOfNode(nodes[1]);
                const int b = cellOfNode(nodes[2]);
                if (parallel && (row ? columnOf(a) == columnOf(b) : rowOf(a) == rowOf(b)))
                    return Technique::Skyscraper;
            }
            for (const bool row : {true, false}) {
                if (conjugateInLine(grid, nodes[0], nodes[1], row)
                    && conjugateInLine(grid, nodes[2], nodes[3], !row)
                    && boxIndexOf(cellOfNode(nodes[1])) == boxIndexOf(cellOfNode(nodes[2])))
                    return Technique::TwoStringKite;
            }
        }
        bool coloured = count >= 4;
        for (int i = 1; i + 1 < count && coloured; i += 2)
            coloured = conjugate(grid, nodes[i], nodes[i + 1]);
        return coloured ? Technique::SimpleColouring : Technique::XChain;
    }
    bool bivalueLinks = true;
    for (int i = 0; i + 1 < count && bivalueLinks; i += 2)
        bivalueLinks = cellOfNode(nodes[i]) == cellOfNode(nodes[i + 1]);
    for (int i = 1; i + 1 < count && bivalueLinks; i += 2)
        bivalueLinks = cellOfNode(nodes[i]) != cellOfNode(nodes[i + 1]);
    // Two bivalue cells of the same two digits, joined through a strong link
    // of one of them between two other cells.
    if (count == 6 && cellOfNode(nodes[0]) == cellOfNode(nodes[1])
        && cellOfNode(nodes[4]) == cellOfNode(nodes[5]) && cellOfNode(nodes[1]) != cellOfNode(nodes[2])
        && cellOfNode(nodes[2]) != cellOfNode(nodes[3]) && cellOfNode(nodes[3]) != cellOfNode(nodes[4])
        && digitOfNode(nodes[1]) == digitOfNode(nodes[2]) && digitOfNode(nodes[3]) == digitOfNode(nodes[4])
        && digitOfNode(nodes[0]) == digitOfNode(nodes[5]))
        return Technique::WWing;
    return bivalueLinks ? Technique::XYChain : Technique::AlternatingInferenceChain;
}

Step stepOf(const CandidateGrid &grid, const Found &found)
{
    // The chain as players write it: for an elimination the candidates
    // between the start's two states, for a placement from the start false
    // to the start true, for a loop from the candidate after the start round
    // to the start, so that each begins with a strong link.
    std::array<std::uint16_t, 2 * MaxComplexity> nodes{};
    int count = 0;
    const int first = found.shape == Found::Shape::Placement ? 0 : 1;
    const int last = found.shape == Found::Shape::Elimination ? found.count - 1 : found.count;
    for (int i = first; i < last; ++i)
        nodes[count++] = static_cast<std::uint16_t>(nodeOfState(found.states[i]));
    if (found.shape == Found::Shape::Loop)
        nodes[count++] = static_cast<std::uint16_t>(nodeOfState(found.states[0]));
    Step step;
    const int start = found.start;
    if (found.shape == Found::Shape::Loop) {
        step.technique = found.pass == 0 ? Technique::XChain
            : found.pass == 1            ? Technique::XYChain
                                         : Technique::AlternatingInferenceChain;
        step.chainKind = ChainKind::Loop;
        std::array<std::uint16_t, 729> removed = found.eliminations;
        std::sort(removed.begin(), removed.begin() + found.eliminationCount);
        for (int i = 0; i < found.eliminationCount; ++i)
            addElimination(step, cellOfNode(removed[i]), digitOfNode(removed[i]));
    } else if (found.shape == Found::Shape::Elimination) {
        step.technique = techniqueOf(grid, found.pass, nodes.data(), count);
        step.chainKind = ChainKind::Alternating;
        addElimination(step, cellOfNode(start), digitOfNode(start));
    } else {
        step.technique = found.pass == 0 ? Technique::XChain : Technique::AlternatingInferenceChain;
        step.chainKind = ChainKind::Alternating;
        addPlacement(step, cellOfNode(start), digitOfNode(start));
    }
    step.rating = tenthsOf(found.rank.rating);
    for (int i = 0; i < count; ++i) {
        const auto cell = static_cast<std::uint8_t>(cellOfNode(nodes[i]));
        const auto digit = static_cast<std::uint8_t>(digitOfNode(nodes[i]));
        step.chain.push_back({cell, digit, i % 2 == 1, false});
        if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
            step.cells.push_back(cell);
        step.digits = static_cast<DigitMask>(step.digits | maskOf(digit));
    }
    return step;
}

} // namespace

std::optional<Step> findChain(const CandidateGrid &grid, SearchContext &context)
{
    ChainsWork &work = context.cache<ChainsWork>(Technique::XChain);
    return ChainSearch(grid, work, context.ratedBelow()).run();
}
